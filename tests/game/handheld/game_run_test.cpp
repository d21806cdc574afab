// Whole runs of the handheld program from a copy in a fresh directory: the simulated handheld
// headless on the virtual clock, buttons from a script, chosen frames saved as pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "devices/bmp_file.h"
#include "devices/png_file.h"
#include "devices/rgba_image.h"
#include "game_fixture.h"
#include "shell/handheld/program_run.h"
#include "support/child_programs.h"
#include "support/scratch_directory.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The program and its data files copied into a scratch directory, which becomes the
// program's directory and so receives its highscore.
class GameRun : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(GAME_PROGRAM, directory_.path() / "skarnfeld-gp2x");
    CopyGameData(directory_);
  }

  // Runs the game with buttons held from the given frames on ("frame word" lines) and the
  // frames to save ("1,5,10-12").
  ProgramRun Run(const std::string& buttons, const std::string& framesToSave) {
    directory_.Write("buttons.txt", buttons);
    std::filesystem::create_directories(directory_.path() / "frames");
    return RunCommand("SKARNFELD_SIM_CLOCK=1577836800 SKARNFELD_SIM_BUTTONS='" +
                      directory_.File("buttons.txt") + "' SKARNFELD_SIM_DUMP_FRAMES=" +
                      framesToSave + " SKARNFELD_SIM_DUMP_DIR='" + directory_.File("frames") +
                      "' env -u _ " + ProgramCommand(directory_.File("skarnfeld-gp2x")));
  }

  std::string FramePath(int frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", frame);
    return directory_.File("frames/" + std::string(name));
  }

  ScratchDirectory directory_;
};

// A picture file as the handheld's screen shows it: RGB565, expanded with the low bits 0.
struct ScreenPicture {
  RGBAImage image;

  uint32_t At(int x, int y) const {
    const uint8_t* p = image.Pixel(x, y);
    return uint32_t(p[0] & 0xF8) << 16 | uint32_t(p[1] & 0xFC) << 8 | (p[2] & 0xF8);
  }
  bool Opaque(int x, int y) const { return image.Pixel(x, y)[3] != 0; }
};

bool LoadShownFrame(const std::string& path, ScreenPicture* frame) {
  return LoadPNGImage(frame->image, path.c_str(), -1) == 1 && frame->image.width == kWidth &&
         frame->image.height == kHeight;
}

bool LoadDataPicture(const std::string& name, int32_t key, ScreenPicture* picture) {
  return LoadBMPImage(picture->image, (std::string(GAME_DATA_DIR) + "/" + name).c_str(), key) == 1;
}

// Pixels in rows first..last where the frame differs from what `expected` gives.
int CountDifferences(const ScreenPicture& frame, int first, int last,
                     const std::function<uint32_t(int x, int y)>& expected) {
  int differences = 0;
  for (int y = first; y <= last; ++y)
    for (int x = 0; x < kWidth; ++x) differences += frame.At(x, y) != expected(x, y);
  return differences;
}

// The demo of game/demo_buttons.txt, which the game plays headless. With the clock starting
// at 2020-01-01 the random numbers are seeded alike on every run. Frames: 0 opens the display,
// 1 and 2 are start-up's, the logo fades in over 3-93 and holds until 393, the backdrop fades
// in over 394-484 and holds until 584; the title starts at 585. Start at 600 gives the round
// start at 601-800 and play from 801. This seed sends asteroid 0 through the craft while the
// shield is up, so the 201st pass (frame 1001) runs the game-over sequence (1001-1320); the
// title opens again at 1322, where R quits.
TEST_F(GameRun, TheDemoPlaysFromTheLogoThroughAGameOverBackToTheTitleAndQuits) {
  const ProgramRun run = Run(ScratchDirectory::Read(DEMO_BUTTONS),
                             "93,590,700,900,1100,1222,1225,1330,1401");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(FindLine(run.lines, "Init OK"), -1);
  for (const std::string& line : run.lines) {
    EXPECT_EQ(line.find("LOADSPRITE"), std::string::npos) << line;
    EXPECT_EQ(line.find("PLAYMUSIC"), std::string::npos) << line;
  }
  // The game scored 201 passes, and the title stored that as the new best.
  EXPECT_EQ(ScratchDirectory::Read(directory_.File("hc.txt")), "201\r\n");

  ScreenPicture logo, backdrop, space, craft, gameOver;
  ASSERT_TRUE(LoadDataPicture("logo.bmp", -1, &logo));
  ASSERT_TRUE(LoadDataPicture("blank.bmp", -1, &backdrop));
  ASSERT_TRUE(LoadDataPicture("space.bmp", 0x8000FF, &space));
  ASSERT_TRUE(LoadDataPicture("raumer.bmp", 0x8000FF, &craft));
  ASSERT_TRUE(LoadDataPicture("gameover.bmp", 0x8000FF, &gameOver));
  auto backdropAt = [&](int x, int y) { return backdrop.At(x, y); };

  ScreenPicture frame;
  // The logo, whole, once its fade is over.
  ASSERT_TRUE(LoadShownFrame(FramePath(93), &frame));
  EXPECT_EQ(CountDifferences(frame, 0, kHeight - 1, [&](int x, int y) { return logo.At(x, y); }),
            0);

  // The title over the backdrop: its lines in blue 255, green 100, red 100, and nothing
  // between the title lettering (and the turning asteroids) and the help lines.
  ASSERT_TRUE(LoadShownFrame(FramePath(590), &frame));
  EXPECT_EQ(frame.At(160, 140), 0x6064F8u);
  EXPECT_EQ(frame.At(3, 215), 0x6064F8u);
  EXPECT_EQ(frame.At(2, 215), backdrop.At(2, 215));
  EXPECT_EQ(CountDifferences(frame, 80, 94, backdropAt), 0);

  // The round start: the star field with its lettering, no asteroids and no craft below it.
  ASSERT_TRUE(LoadShownFrame(FramePath(700), &frame));
  EXPECT_EQ(CountDifferences(frame, 152, kHeight - 1, [&](int x, int y) { return space.At(x, y); }),
            0);

  // Play: the craft where the round start put it, over everything else.
  ASSERT_TRUE(LoadShownFrame(FramePath(900), &frame));
  int craftDifferences = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 25; ++x)
      if (craft.Opaque(x, y)) craftDifferences += frame.At(150 + x, 110 + y) != craft.At(x, y);
  EXPECT_EQ(craftDifferences, 0);

  // The game-over picture over the backdrop, still and then mirrored (which the handheld
  // draws upright); at zoom 0 only the backdrop. Zoomed pictures are drawn stretched, and
  // even at zoom 1 the stretch's 16.16 steps (65536 / 320 and 65536 / 240, truncated) fall a
  // little short, so a pixel shows the picture's pixel at (step x 320 x x) >> 16.
  auto gameOverAt = [&](int x, int y) {
    const int u = (65536 / kWidth * kWidth * x) >> 16;
    const int v = (65536 / kHeight * kHeight * y) >> 16;
    return gameOver.Opaque(u, v) ? gameOver.At(u, v) : backdrop.At(x, y);
  };
  ASSERT_TRUE(LoadShownFrame(FramePath(1100), &frame));
  EXPECT_EQ(CountDifferences(frame, 0, kHeight - 1, gameOverAt), 0);
  ASSERT_TRUE(LoadShownFrame(FramePath(1222), &frame));
  EXPECT_EQ(CountDifferences(frame, 0, kHeight - 1, gameOverAt), 0);
  ASSERT_TRUE(LoadShownFrame(FramePath(1225), &frame));
  EXPECT_EQ(CountDifferences(frame, 0, kHeight - 1, backdropAt), 0);

  // The title again; R at 1400 ends the program before another frame is shown.
  ASSERT_TRUE(LoadShownFrame(FramePath(1330), &frame));
  EXPECT_EQ(frame.At(160, 140), 0x6064F8u);
  EXPECT_FALSE(std::filesystem::exists(FramePath(1401)));
}

// The highscore file belongs to the game: without it the program ends as soon as it has
// started, before the logo's first frame.
TEST_F(GameRun, WithoutTheHighscoreFileEndsRightAfterStartUp) {
  std::filesystem::remove(directory_.path() / "hc.txt");
  const ProgramRun run = Run("", "2,3");
  EXPECT_EQ(run.exitStatus, 0);
  const int initOk = FindLine(run.lines, "Init OK");
  ASSERT_NE(initOk, -1);
  EXPECT_NE(FindLine(run.lines, "shutdown", initOk), -1);
  EXPECT_TRUE(std::filesystem::exists(FramePath(2)));   // "Loading..."
  EXPECT_FALSE(std::filesystem::exists(FramePath(3)));  // no logo
  EXPECT_FALSE(std::filesystem::exists(directory_.File("hc.txt")));
}

}  // namespace
