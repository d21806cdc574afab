/*
 * Creates the folder, copies in each .bmp, .wav and .mp3 file found directly in the data
 * directory, then copies the program under a fixed name.
 */
#include "tests/shell/desktop/game_folder.h"

#include <filesystem>

#include "tests/shell/desktop/started_program.h"

void MakeGameFolder(const std::string& folder, const std::string& dataDirectory,
                    const std::string& program) {
  const std::filesystem::path target = folder;
  std::filesystem::create_directories(target);
  const std::filesystem::path data = WindowsPathOf(dataDirectory);
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string extension = entry.path().extension().string();
    // The match is case-sensitive, so a file ending in .BMP is not copied.
    if (extension == ".bmp" || extension == ".wav" || extension == ".mp3") {
      std::filesystem::copy_file(entry.path(), target / entry.path().filename());
    }
  }
  std::filesystem::copy_file(WindowsPathOf(program), target / "skarnfeld-win32.exe");
}
