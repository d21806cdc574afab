// The desktop game's frames against the handheld build's frames of the same moments: the first
// frame of the title, of a round and of the game over. Both builds run on virtual clocks from
// the same start, so the random numbers that place the asteroids and the number of frames that
// the timed cross-fades of the logo take are the same in both, and with the start key held from
// the logo on, the round begins in the frame after the title's first in both. The handheld's
// frames come from its own run (the fixture handheld_game_frames, on its simulated 565
// screen); the desktop's are its back buffer read with glReadPixels as the program presents
// them (its frame dumps). Each pixel is compared in RGB565, the handheld's screen format, to
// which the desktop's 8-bit channels are brought by keeping their top bits, as the handheld
// does with every colour; differences that follow from how each build draws are named below
// with the pixels they may explain, and every other difference fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "devices/picture_file.h"
#include "devices/rgba_image.h"
#include "tests/shell/desktop/game_folder.h"
#include "tests/shell/desktop/private_temp_directory.h"
#include "tests/shell/desktop/started_program.h"

namespace {

constexpr DWORD kStartMs = 60000;
// The logo's cross-fades and its held frames take about ten seconds before the title, the round
// start and its play under twenty more, at 60 frames a second.
constexpr DWORD kFrameWaitMs = 120000;
constexpr DWORD kPollMs = 50;
constexpr int kEnterScanCode = 28;  // the title's start key
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int32_t kSpriteKey = 0x8000FF;  // the game's sprites are keyed with it
// The handheld's display shows a frame of its own when it opens (its frame 0), before start-up
// reads the clock for the random seed; the desktop's first frame is its start-up frame. So the
// desktop's frame n is the handheld's n + 1, and the desktop's clock starts one frame period
// (1000 / 60 ms in whole microseconds, as the handheld's virtual clock steps) later.
constexpr int kHandheldFramesBefore = 1;
constexpr double kHandheldFramePeriodMs = 16.667;

struct Rgb565 {
  int red = 0;    // 0 to 31
  int green = 0;  // 0 to 63
  int blue = 0;   // 0 to 31
  bool operator==(const Rgb565& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
  bool IsBlack() const { return red == 0 && green == 0 && blue == 0; }
};

Rgb565 ToRgb565(const uint8_t* rgba) { return {rgba[0] >> 3, rgba[1] >> 2, rgba[2] >> 3}; }

int StepsBetween(const Rgb565& a, const Rgb565& b) {
  return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
                   std::abs(a.blue - b.blue)});
}

struct Area {
  int x, y, width, height;
  bool Holds(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

// A difference between the builds' frames that follows from how each of them draws: the areas
// where it can show and the pixels (x, y) it explains there, given what each build shows.
struct KnownDifference {
  using Explains = std::function<bool(int x, int y, const Rgb565& desktop,
                                      const Rgb565& handheld)>;
  const char* name;
  std::vector<Area> areas;
  Explains explains;
};

// The desktop turns a sprite as a GL quad, sampled bilinearly with the texture inset by half a
// texel at its low edges and cut by the alpha test at 0.15; the handheld turns it in software,
// pixel by pixel. Even at angle 0 the two pictures are not the same.
KnownDifference TurnedSprites(std::vector<Area> areas) {
  return {"turned sprites", std::move(areas),
          [](int, int, const Rgb565&, const Rgb565&) { return true; }};
}

// The handheld keys a glyph pixel out when its RGB565 value is black (the fonts' key); the
// desktop keys by the 8-bit colour, so a nearly black glyph pixel shows on the desktop alone.
KnownDifference NearlyBlackGlyphPixels(std::vector<Area> texts) {
  return {"nearly black glyph pixels", std::move(texts),
          [](int, int, const Rgb565& desktop, const Rgb565&) { return desktop.IsBlack(); }};
}

// The handheld stretches a picture in software, stepping through it in 16.16 fixed point by
// 65536 / the destination size (integer division): drawn at its own size, destination column k
// reads source column (65536 / w x w x k) >> 16, a little short of k, so the picture comes out
// shrunk towards its top left by up to a column or a row. The desktop draws it as a GL quad,
// texel for pixel. A pixel is explained when each build shows what its own stepping reads
// there: the picture's colour, or, where that is the key, what lies under the picture (which
// the other build's picture may cover). Where neither build shows the picture, the frames must
// agree.
KnownDifference PictureStretchedToItsOwnSize(const RGBAImage* picture, Area where) {
  return {"picture stretched to its own size",
          {where},
          [picture, where](int x, int y, const Rgb565& desktop, const Rgb565& handheld) {
            const int column = x - where.x;
            const int row = y - where.y;
            const int steppedColumn = int((65536 / where.width) * (picture->width * column) >> 16);
            const int steppedRow = int((65536 / where.height) * (picture->height * row) >> 16);
            const uint8_t* exact = picture->Pixel(column, row);
            const uint8_t* stepped = picture->Pixel(steppedColumn, steppedRow);
            const bool desktopShowsPicture = exact[3] != 0;
            const bool handheldShowsPicture = stepped[3] != 0;
            return (desktopShowsPicture || handheldShowsPicture) &&
                   (!desktopShowsPicture || desktop == ToRgb565(exact)) &&
                   (!handheldShowsPicture || handheld == ToRgb565(stepped));
          }};
}

struct Moment {
  const char* name;
  int handheldFrame;
  std::vector<KnownDifference> differences;
  int DesktopFrame() const { return handheldFrame - kHandheldFramesBefore; }
};

// The title: its two asteroids turn at (10, 20) and (270, 20) (36 x 36); the big letters, the
// help lines, the key lines and the highscore.
Moment TitleMoment() {
  return {"title",
          TITLE_FRAME,
          {TurnedSprites({{10, 20, 36, 36}, {270, 20, 36, 36}}),
           NearlyBlackGlyphPixels({{65, 1, 200, 75}, {9, 95, 184, 30}, {10, 150, 300, 36},
                                   {60, 200, 104, 10}})}};
}

// The round's first frame: the star field, the score line and "GET READY".
Moment RoundMoment() {
  return {"round", ROUND_FRAME, {NearlyBlackGlyphPixels({{0, 0, 320, 16}, {60, 70, 200, 81}})}};
}

// The game over's first frame: the play field of the fatal frame under the "GAME OVER" picture,
// which covers the screen (drawn zoomed by 1, that is stretched to its own size).
Moment GameOverMoment(const RGBAImage* gameOverPicture) {
  return {"game over",
          GAME_OVER_FRAME,
          {PictureStretchedToItsOwnSize(gameOverPicture, {0, 0, kScreenWidth, kScreenHeight})}};
}

struct Comparison {
  int compared = 0;
  int differing = 0;
  int largestSteps = 0;          // in RGB565 steps of one channel
  std::vector<int> explained;    // per known difference
  std::vector<std::string> unexplained;  // "(x, y) desktop r g b, handheld r g b"
  int unexplainedCount = 0;
};

std::string PixelText(int x, int y, const uint8_t* desktop, const uint8_t* handheld) {
  char text[96];
  std::snprintf(text, sizeof text, "(%d, %d) desktop %d %d %d, handheld %d %d %d", x, y,
                desktop[0], desktop[1], desktop[2], handheld[0], handheld[1], handheld[2]);
  return text;
}

Comparison Compare(const RGBAImage& desktop, const RGBAImage& handheld, const Moment& moment) {
  constexpr size_t kListedPixels = 20;
  Comparison result;
  result.explained.assign(moment.differences.size(), 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint8_t* desktopPixel = desktop.Pixel(x, y);
      const uint8_t* handheldPixel = handheld.Pixel(x, y);
      const Rgb565 shown = ToRgb565(desktopPixel);
      const Rgb565 expected = ToRgb565(handheldPixel);
      ++result.compared;
      if (shown == expected) continue;
      ++result.differing;
      result.largestSteps = std::max(result.largestSteps, StepsBetween(shown, expected));
      bool explained = false;
      for (size_t i = 0; i < moment.differences.size() && !explained; ++i) {
        const KnownDifference& difference = moment.differences[i];
        const bool inside = std::any_of(difference.areas.begin(), difference.areas.end(),
                                        [&](const Area& area) { return area.Holds(x, y); });
        if (inside && difference.explains(x, y, shown, expected)) {
          ++result.explained[i];
          explained = true;
        }
      }
      if (explained) continue;
      ++result.unexplainedCount;
      if (result.unexplained.size() < kListedPixels) {
        result.unexplained.push_back(PixelText(x, y, desktopPixel, handheldPixel));
      }
    }
  }
  return result;
}

std::string Report(const Moment& moment, const Comparison& comparison) {
  std::ostringstream text;
  text << moment.name << ": " << comparison.compared << " pixels compared, "
       << comparison.differing << " differ in RGB565 (largest difference "
       << comparison.largestSteps << " steps)";
  for (size_t i = 0; i < moment.differences.size(); ++i) {
    text << "; " << moment.differences[i].name << ": " << comparison.explained[i];
  }
  text << "; unexplained: " << comparison.unexplainedCount;
  for (const std::string& pixel : comparison.unexplained) text << "\n  " << pixel;
  return text.str();
}

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    SetEnvironmentVariableA(name_, value.c_str());
  }
  ~ScopedEnvironment() { SetEnvironmentVariableA(name_, nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
};

std::string DesktopFramePath(const std::string& folder, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "\\frame_%06d.bmp", frame);
  return folder + name;
}

std::string HandheldFramePath(int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "\\frame_%06d.png", frame);
  return WindowsPathOf(HANDHELD_FRAMES_DIRECTORY) + name;
}

// Whether the dump of the frame is complete (a 24-bit BMP of the screen) within the time, while
// the game runs.
bool WaitForDump(const std::string& path, StartedProgram& game, DWORD timeoutMs) {
  constexpr uintmax_t kDumpBytes = 54 + uintmax_t(kScreenWidth) * kScreenHeight * 3;
  for (DWORD waited = 0; waited < timeoutMs; waited += kPollMs) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) == kDumpBytes && !error) return true;
    if (game.WaitForExit(kPollMs) != -1) return false;
  }
  return false;
}

class GameFramesTest : public testing::Test {
 protected:
  void SetUp() override {
#ifndef GAME_DATA_DIRECTORY
    GTEST_SKIP() << "the game's data files and the handheld's frames are made by the handheld "
                    "build: configure with -DSKARNFELD_DESKTOP_GAME_DATA_DIR=<its game folder>";
#else
    folder_ = temp_.WindowsPath() + "\\game";
    dumps_ = temp_.WindowsPath() + "\\frames";
    MakeGameFolder(folder_, GAME_DATA_DIRECTORY, GAME_PROGRAM);
    std::filesystem::create_directories(dumps_);
    temp_.Write("game/hc.txt", std::string(HIGHSCORE) + "\r\n");
#endif
  }

  PrivateTempDirectory temp_;
  std::string folder_;
  std::string dumps_;
};

TEST_F(GameFramesTest, TheTitleARoundAndTheGameOverShowAsOnTheHandheld) {
  RGBAImage gameOverPicture;
  ASSERT_EQ(LoadPictureFile(gameOverPicture, (folder_ + "\\gameover.bmp").c_str(), kSpriteKey),
            1);
  ASSERT_EQ(gameOverPicture.width, kScreenWidth);
  ASSERT_EQ(gameOverPicture.height, kScreenHeight);
  const std::vector<Moment> moments = {TitleMoment(), RoundMoment(),
                                       GameOverMoment(&gameOverPicture)};
  char clock[32];
  std::snprintf(clock, sizeof clock, "%.3f",
                CLOCK_SECONDS * 1000.0 + kHandheldFramesBefore * kHandheldFramePeriodMs);
  std::string frames;
  for (const Moment& moment : moments) {
    frames += (frames.empty() ? "" : ",") + std::to_string(moment.DesktopFrame());
  }
  const ScopedEnvironment virtualClock("SKARNFELD_DESKTOP_CLOCK", clock);
  const ScopedEnvironment dumpFrames("SKARNFELD_DESKTOP_DUMP_FRAMES", frames);
  const ScopedEnvironment dumpFolder("SKARNFELD_DESKTOP_DUMP_DIR", dumps_);

  StartedProgram game(folder_ + "\\skarnfeld-win32.exe", "", folder_);
  ASSERT_NE(game.WaitUntilRunningInFront(kStartMs), nullptr);
  {
    // Enter is ignored on the logo and in play; held from the logo on, the title's first
    // frame reads it and the round begins in the next frame.
    HeldKey enter(kEnterScanCode);
    ASSERT_TRUE(WaitForDump(DesktopFramePath(dumps_, moments[1].DesktopFrame()), game,
                            kFrameWaitMs))
        << "the desktop's run did not reach the round's first frame";
  }
  ASSERT_TRUE(WaitForDump(DesktopFramePath(dumps_, moments[2].DesktopFrame()), game,
                          kFrameWaitMs))
      << "the desktop's run did not reach the game over's first frame";

  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    RGBAImage desktop;
    RGBAImage handheld;
    ASSERT_EQ(LoadPictureFile(desktop, DesktopFramePath(dumps_, moment.DesktopFrame()).c_str(),
                              -1),
              1);
    ASSERT_EQ(LoadPictureFile(handheld, HandheldFramePath(moment.handheldFrame).c_str(), -1), 1);
    ASSERT_EQ(desktop.width, kScreenWidth);
    ASSERT_EQ(desktop.height, kScreenHeight);
    ASSERT_EQ(handheld.width, kScreenWidth);
    ASSERT_EQ(handheld.height, kScreenHeight);
    const Comparison comparison = Compare(desktop, handheld, moment);
    const std::string report = Report(moment, comparison);
    std::printf("%s\n", report.c_str());
    RecordProperty(std::string(moment.name) + " differing pixels", comparison.differing);
    EXPECT_EQ(comparison.unexplainedCount, 0) << report;
  }
}

}  // namespace
