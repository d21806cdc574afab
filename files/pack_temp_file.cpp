#include "files/pack_temp_file.h"

#include <cstring>

namespace {

std::string& ChosenDirectory() {
  static std::string directory;
  return directory;
}

bool EndsInSeparator(const std::string& directory) {
  return !directory.empty() && (directory.back() == '/' || directory.back() == '\\');
}

// The name is the asked file's own, so only bytes that would change where it lands, or make
// the create fail, are replaced.
char OnDiskByte(char byte) {
  const bool control = static_cast<unsigned char>(byte) < 32 || byte == 127;
  return control || std::strchr("/\\:*?\"<>|", byte) != nullptr ? '_' : byte;
}

}  // namespace

std::string PackTempDirectory() {
  return ChosenDirectory().empty() ? DefaultPackTempDirectory() : ChosenDirectory();
}

void SetPackTempDirectory(const char* directory) {
  std::string chosen = directory != nullptr ? directory : "";
  if (!chosen.empty() && !EndsInSeparator(chosen)) chosen += '/';
  ChosenDirectory() = chosen;
}

std::string PackTempFileName(const std::string& directory, uint32_t dataOffset,
                             uint32_t storedSize, const std::string& entryName) {
  std::string path = directory + "sbx";
  path += static_cast<char>('A' + dataOffset % 26);
  path += static_cast<char>('A' + storedSize % 26);
  for (char byte : entryName) path += OnDiskByte(byte);
  return path;
}
