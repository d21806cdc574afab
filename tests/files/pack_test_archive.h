#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/pack_codec.h"

// Builds the bytes of a pack archive file for tests: whatever the file starts with, the
// entries' data, the directory, its end byte and the 7-byte trailer.
class TestPack {
 public:
  struct Entry {
    std::string name;
    std::string stored;      // the bytes at the data offset
    int64_t dataOffset = -1;  // where the data lies; -1: placed by Build
    uint32_t storedSize = 0;  // as written in the directory
  };

  explicit TestPack(std::string leading = "") : leading_(std::move(leading)) {}

  // An entry of these file contents, packed as the resolver reads them.
  TestPack& Add(const std::string& name, const std::string& contents) {
    return AddStored(name, Packed(contents));
  }

  // An entry of these exact stored bytes.
  TestPack& AddStored(const std::string& name, const std::string& stored) {
    entries_.push_back({name, stored, -1, static_cast<uint32_t>(stored.size())});
    return *this;
  }

  // A directory entry whose offset and size are written as given, pointing at no data.
  TestPack& AddPointing(const std::string& name, int64_t dataOffset, uint32_t storedSize) {
    entries_.push_back({name, "", dataOffset, storedSize});
    return *this;
  }

  // The archive file. With offsetsFromEnd the directory and data offsets are negative, counted
  // from the end of the file.
  std::string Build(bool offsetsFromEnd = false) const {
    std::string file = leading_;
    std::vector<Entry> placed = entries_;
    for (Entry& entry : placed) {
      if (entry.dataOffset >= 0) continue;
      entry.dataOffset = static_cast<int64_t>(file.size());
      file += entry.stored;
    }
    const int64_t directoryOffset = static_cast<int64_t>(file.size());
    const int64_t directoryBytes = static_cast<int64_t>(Directory(placed, 0).size());
    const int64_t total = directoryOffset + directoryBytes + 7;
    const int64_t base = offsetsFromEnd ? total : 0;
    file += Directory(placed, base);
    file += "sbX";
    file += LittleEndian(static_cast<uint32_t>(directoryOffset - base));
    return file;
  }

  static std::string Packed(const std::string& contents) {
    auto codec = std::make_unique<PackCodec>();
    codec->mode = PackCodec::kModeLzo;
    codec->Encode(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    return std::string(reinterpret_cast<const char*>(codec->output),
                       static_cast<size_t>(codec->outputSize));
  }

  static std::string LittleEndian(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
  }

 private:
  // The directory with every data offset counted from base, and its end byte.
  static std::string Directory(const std::vector<Entry>& entries, int64_t base) {
    std::string directory;
    for (const Entry& entry : entries) {
      directory += static_cast<char>(entry.name.size());
      directory += entry.name;
      directory += LittleEndian(static_cast<uint32_t>(entry.dataOffset - base));
      directory += LittleEndian(entry.storedSize);
    }
    return directory + '\0';
  }

  std::string leading_;
  std::vector<Entry> entries_;
};
