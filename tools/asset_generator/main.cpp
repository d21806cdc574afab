// Makes the game's data files: pictures, fonts, sounds, music and the highscore file. Every
// file is the game's own, drawn or synthesized here, and the same on every run.
//
//   skarnfeld_asset_generator <directory>
//
// The desktop program's icon, compiled into the program rather than shipped beside it, is
// made on its own:
//
//   skarnfeld_asset_generator --icon <file.ico>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "audio.h"
#include "fonts.h"
#include "icon.h"
#include "screens.h"
#include "sprites.h"

namespace {

using assets::Picture;
using assets::Sound;

struct DataFile {
  const char* name;
  std::function<bool(const std::string& path)> write;
};

DataFile PictureFile(const char* name, Picture (*draw)()) {
  return {name, [draw](const std::string& path) { return draw().SaveBmp(path); }};
}

DataFile WavFile(const char* name, Sound (*synthesize)()) {
  return {name, [synthesize](const std::string& path) { return SaveWav(path, synthesize()); }};
}

// The best score so far: one number line, none yet. A highscore file that is already there
// holds the player's best score and is kept, so that rebuilding the game never loses it.
bool WriteFreshHighscore(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (file == nullptr) return errno == EEXIST;
  const bool written = std::fputs("0\r\n", file) >= 0;
  return std::fclose(file) == 0 && written;
}

const std::vector<DataFile>& DataFiles() {
  static const std::vector<DataFile> files = {
      PictureFile("asteroid.bmp", assets::Asteroid),
      PictureFile("raumer.bmp", assets::Craft),
      PictureFile("space.bmp", assets::StarField),
      PictureFile("gameover.bmp", assets::GameOver),
      PictureFile("logo.bmp", assets::Logo),
      PictureFile("blank.bmp", assets::Backdrop),
      PictureFile("smalfont.bmp", assets::SmallFont),
      PictureFile("font.bmp", assets::HelpFont),
      PictureFile("font2.bmp", assets::KeyHelpFont),
      PictureFile("fontbig.bmp", assets::BigFont),
      PictureFile("fontscroller.bmp", assets::ScrollerFont),
      WavFile("explosion.wav", assets::Explosion),
      WavFile("keyclick.wav", assets::KeyClick),
      WavFile("fanfare.wav", assets::Fanfare),
      // The mixer chooses its decoder by the name's extension, so the title music must really
      // be MPEG audio.
      {"music.mp3", [](const std::string& path) { return SaveMp3(path, assets::TitleMusic()); }},
      {"hc.txt", WriteFreshHighscore},
  };
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--icon") {
    return assets::SaveProgramIcon(argv[2]) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory> | --icon <file.ico>\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  int failures = 0;
  for (const DataFile& file : DataFiles()) {
    const std::string path = directory + "/" + file.name;
    if (!file.write(path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
