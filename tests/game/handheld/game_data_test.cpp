// The game's data files as the generator makes them next to the program. The generator is a
// tool of the machine that builds the game: the tests start it as this machine's own program,
// also where the game itself is built for another processor.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "devices/bmp_file.h"
#include "devices/rgba_image.h"
#include "game_fixture.h"
#include "support/scratch_directory.h"

namespace {

std::string DataPath(const std::string& name) { return std::string(GAME_DATA_DIR) + "/" + name; }

uint32_t LittleEndian(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The files are the same on every run. The highscore file next to the program may hold a
// score by now; a fresh one holds none.
TEST(GameData, GeneratorMakesTheSameFilesOnEveryRun) {
  ScratchDirectory directory;
  const std::string command = "'" + std::string(ASSET_GENERATOR) + "' '" +
                              directory.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const std::string& file : GameDataFiles()) {
    const std::string made = ScratchDirectory::Read(directory.File(file));
    EXPECT_FALSE(made.empty()) << file;
    if (file != "hc.txt") {
      EXPECT_TRUE(made == ScratchDirectory::Read(DataPath(file))) << file;
    }
  }
  EXPECT_EQ(ScratchDirectory::Read(directory.File("hc.txt")), "0\r\n");
}

TEST(GameData, GeneratorKeepsAHighscoreThatIsAlreadyThere) {
  ScratchDirectory directory;
  directory.Write("hc.txt", "4711\r\n");
  const std::string command = "'" + std::string(ASSET_GENERATOR) + "' '" +
                              directory.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ScratchDirectory::Read(directory.File("hc.txt")), "4711\r\n");
  EXPECT_FALSE(ScratchDirectory::Read(directory.File("logo.bmp")).empty());
}

// Sound effects: 16-bit PCM at the mixer's 44100 Hz, audible and not clipped flat.
TEST(GameData, SoundEffectsArePcmWavesThatMakeASound) {
  for (const char* name : {"explosion.wav", "keyclick.wav", "fanfare.wav"}) {
    const std::string wav = ScratchDirectory::Read(DataPath(name));
    ASSERT_GT(wav.size(), 44u) << name;
    EXPECT_EQ(wav.substr(0, 4), "RIFF") << name;
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ") << name;
    EXPECT_EQ(LittleEndian(wav, 20, 2), 1u) << name;  // PCM
    EXPECT_EQ(LittleEndian(wav, 24, 4), 44100u) << name;
    EXPECT_EQ(LittleEndian(wav, 34, 2), 16u) << name;
    EXPECT_EQ(wav.substr(36, 4), "data") << name;
    const uint32_t dataBytes = LittleEndian(wav, 40, 4);
    EXPECT_EQ(dataBytes, wav.size() - 44) << name;
    int peak = 0;
    for (size_t at = 44; at + 1 < wav.size(); at += 2)
      peak = std::max(peak, std::abs(static_cast<int16_t>(LittleEndian(wav, at, 2))));
    EXPECT_GT(peak, 8000) << name;
    EXPECT_LT(peak, 32000) << name;
  }
}

// The mixer picks the music decoder by the name's extension, so "music.mp3" must be MPEG
// audio: it starts with an MPEG-1 layer III frame header.
TEST(GameData, MusicIsMpegAudio) {
  const std::string mp3 = ScratchDirectory::Read(DataPath("music.mp3"));
  ASSERT_GT(mp3.size(), 100000u);
  EXPECT_EQ(static_cast<uint8_t>(mp3[0]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(mp3[1]) & 0xFE, 0xFA);  // sync, MPEG-1, layer III
}

// Fonts are cut into a 16 x 8 grid with black as the see-through colour: every printable
// character has some pixels in its cell, the blank and the control codes have none.
TEST(GameData, FontsHaveAGlyphForEveryPrintableCharacter) {
  for (const char* name : {"smalfont.bmp", "font.bmp", "font2.bmp", "fontbig.bmp", "fontscroller.bmp"}) {
    RGBAImage font;
    ASSERT_EQ(LoadBMPImage(font, DataPath(name).c_str(), 0), 1) << name;
    ASSERT_EQ(font.width % 16, 0) << name;
    ASSERT_EQ(font.height % 8, 0) << name;
    ASSERT_LE(font.height, font.width) << name;  // 128 glyphs
    const int cellWidth = font.width / 16, cellHeight = font.height / 8;
    for (int c = 0; c < 128; ++c) {
      int drawn = 0;
      for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
          drawn += font.Pixel((c % 16) * cellWidth + x, (c / 16) * cellHeight + y)[3] != 0;
      const bool printable = c > 32 && c < 127;
      EXPECT_EQ(drawn > 0, printable) << name << " character " << c;
    }
  }
}

// Sprites stand on the engine's default colour key, so that only the drawn shape collides:
// the corners are see-through, the middle is not.
TEST(GameData, SpritesAreShapesOnTheColourKey) {
  struct SpriteFile {
    const char* name;
    int width, height;
  };
  for (const SpriteFile& sprite : {SpriteFile{"asteroid.bmp", 36, 36}, SpriteFile{"raumer.bmp", 25, 20}}) {
    RGBAImage image;
    ASSERT_EQ(LoadBMPImage(image, DataPath(sprite.name).c_str(), 0x8000FF), 1) << sprite.name;
    EXPECT_EQ(image.width, sprite.width) << sprite.name;
    EXPECT_EQ(image.height, sprite.height) << sprite.name;
    EXPECT_EQ(image.Pixel(0, 0)[3], 0) << sprite.name;
    EXPECT_EQ(image.Pixel(image.width - 1, image.height - 1)[3], 0) << sprite.name;
    EXPECT_EQ(image.Pixel(image.width / 2, image.height / 2)[3], 255) << sprite.name;
  }
}

// Full-screen pictures: the backgrounds have no see-through pixel, since a sprite drawn over
// the play field must cover it whole; the game-over lettering stands on the key.
TEST(GameData, ScreenPicturesFillTheScreen) {
  for (const char* name : {"space.bmp", "logo.bmp", "blank.bmp", "gameover.bmp"}) {
    RGBAImage image;
    ASSERT_EQ(LoadBMPImage(image, DataPath(name).c_str(), 0x8000FF), 1) << name;
    EXPECT_EQ(image.width, 320) << name;
    EXPECT_EQ(image.height, 240) << name;
    int transparent = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) transparent += image.Pixel(x, y)[3] == 0;
    if (std::string(name) == "gameover.bmp") {
      EXPECT_GT(transparent, 320 * 240 / 2) << name;
    } else {
      EXPECT_EQ(transparent, 0) << name;
    }
  }
}

}  // namespace

// The desktop program's icon file: an icon directory of two 32-bit images, 32 and 16 pixels a
// side, each inside the file at its entry's offset, clear around the picture and opaque on it.
TEST(GameData, GeneratorMakesTheDesktopIcon) {
  ScratchDirectory directory;
  const std::string path = directory.File("skarnfeld.ico");
  const std::string command = "'" + std::string(ASSET_GENERATOR) + "' --icon '" + path + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string ico = ScratchDirectory::Read(path);
  ASSERT_GE(ico.size(), 6u + 2 * 16);
  EXPECT_EQ(LittleEndian(ico, 0, 2), 0u);
  EXPECT_EQ(LittleEndian(ico, 2, 2), 1u);  // an icon
  ASSERT_EQ(LittleEndian(ico, 4, 2), 2u);
  const uint32_t sides[] = {32, 16};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(sides[i]);
    const size_t entry = 6 + 16 * i;
    const uint32_t side = sides[i];
    EXPECT_EQ(static_cast<uint8_t>(ico[entry]), side);
    EXPECT_EQ(static_cast<uint8_t>(ico[entry + 1]), side);
    EXPECT_EQ(LittleEndian(ico, entry + 6, 2), 32u);  // bits per pixel
    const uint32_t size = LittleEndian(ico, entry + 8, 4);
    const uint32_t offset = LittleEndian(ico, entry + 12, 4);
    const uint32_t maskRow = (side + 31) / 32 * 4;
    ASSERT_EQ(size, 40 + side * side * 4 + maskRow * side);
    ASSERT_LE(offset + size, ico.size());
    EXPECT_EQ(LittleEndian(ico, offset, 4), 40u);
    EXPECT_EQ(LittleEndian(ico, offset + 4, 4), side);
    EXPECT_EQ(LittleEndian(ico, offset + 8, 4), 2 * side);  // colour and mask rows
    EXPECT_EQ(LittleEndian(ico, offset + 14, 2), 32u);
    // Alpha of a pixel (x, y from the top) and its mask bit must agree.
    auto alpha = [&](uint32_t x, uint32_t y) {
      return static_cast<uint8_t>(ico[offset + 40 + ((side - 1 - y) * side + x) * 4 + 3]);
    };
    auto masked = [&](uint32_t x, uint32_t y) {
      const size_t at = offset + 40 + side * side * 4 + (side - 1 - y) * maskRow + x / 8;
      return (static_cast<uint8_t>(ico[at]) & (0x80 >> (x % 8))) != 0;
    };
    int opaque = 0, clear = 0;
    for (uint32_t y = 0; y < side; ++y) {
      for (uint32_t x = 0; x < side; ++x) {
        const uint8_t a = alpha(x, y);
        ASSERT_TRUE(a == 0 || a == 255) << x << "," << y;
        EXPECT_EQ(masked(x, y), a == 0) << x << "," << y;
        (a == 0 ? clear : opaque) += 1;
      }
    }
    EXPECT_EQ(alpha(0, 0), 0);  // the corner beside the rock and above the craft
    EXPECT_GT(opaque, static_cast<int>(side * side / 3));
    EXPECT_GT(clear, static_cast<int>(side * side / 10));
  }
}
