#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "devices/desktop/movie.h"
#include "devices/input_device.h"
#include "injected_input.h"
#include "support/media_files.h"
#include "support/scratch_directory.h"
#include "tests/shell/desktop/desktop_engine_fixture.h"
#include "tests/shell/desktop/user_input.h"

namespace {

struct DestinationCase {
  int movieWidth, movieHeight, clientWidth, clientHeight;
  RECT expected;
};

// As large as fits without changing its shape, centred; a movie without a size (sound only)
// takes an empty rectangle in the middle instead of dividing by zero.
TEST(MovieDestination, FitsTheMovieIntoTheClientAreaKeepingItsShape) {
  const DestinationCase cases[] = {
      {320, 240, 640, 480, {0, 0, 640, 480}},
      {160, 160, 640, 480, {80, 0, 560, 480}},
      {400, 100, 640, 480, {0, 160, 640, 320}},
      {0, 0, 640, 480, {320, 240, 320, 240}},
      {320, 0, 640, 480, {320, 240, 320, 240}},
  };
  for (const DestinationCase& c : cases) {
    const RECT r = MovieDestination(c.movieWidth, c.movieHeight, c.clientWidth, c.clientHeight);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{c.expected.left, c.expected.top, c.expected.right,
                                 c.expected.bottom}))
        << c.movieWidth << "x" << c.movieHeight;
  }
}

class MovieTest : public DesktopEngineTest {};

// An uncompressed movie plays in the game's window to its end, and the command returns then.
TEST_F(MovieTest, AnUncompressedMoviePlaysToItsEndAndReturns) {
  ScratchDirectory scratch;
  const std::string movie = scratch.Write("short.avi", AviFileBytes(32, 24, 20, 10));
  const DWORD start = GetTickCount();
  EXPECT_EQ(PlayMovieFile(BasicString(movie.c_str()), false), kMoviePlayed);
  // Twenty frames at ten a second: it waited for the movie, not merely for its window (with
  // room for a player that drops frames under load).
  EXPECT_GE(GetTickCount() - start, 1000u);
}

// A looping movie never ends by itself: only the user's input ends it, or the limit fails
// the test.
class MovieInterruptionTest : public MovieTest {
 protected:
  static constexpr DWORD kWaitLimitMs = 20000;
  static constexpr DWORD kInputAfterMs = 500;

  void SetUp() override {
    MovieTest::SetUp();
    const HWND window = static_cast<HWND>(gMainWindow);
    ASSERT_TRUE(BringToFront(window));
    PutCursorInClientArea(window);
    movie_ = scratch_.Write("loop.avi", AviFileBytes(32, 24, 10, 10));
  }

  int PlayLoopingMovie() {
    const WaitLimit limit(kWaitLimitMs, "a looping movie");
    return PlayMovieFile(BasicString(movie_.c_str()), true);
  }

  ScratchDirectory scratch_;
  std::string movie_;
};

TEST_F(MovieInterruptionTest, ATypedKeyOrAPressedButtonEndsALoopingMovie) {
  const struct {
    const char* what;
    std::function<void()> press, release;
  } inputs[] = {
      {"a key", [] { PressKey(keys::kA); }, [] { ReleaseKey(keys::kA); }},
      {"the left button", [] { SendMouseButton(MOUSEEVENTF_LEFTDOWN); },
       [] { SendMouseButton(MOUSEEVENTF_LEFTUP); }},
      {"the right button", [] { SendMouseButton(MOUSEEVENTF_RIGHTDOWN); },
       [] { SendMouseButton(MOUSEEVENTF_RIGHTUP); }},
  };
  for (const auto& input : inputs) {
    const InputLater pressed(kInputAfterMs, input.press);
    EXPECT_EQ(PlayLoopingMovie(), kMoviePlayed) << input.what;
    EXPECT_TRUE(pressed.Began()) << "ended before " << input.what << " was pressed";
    input.release();
    ASSERT_TRUE(PumpScreenUntil(
        [] { return gInput->AnyKeyDown() == 0 && gInput->MouseButtonDown() == 0; }))
        << input.what;
  }
}

TEST_F(MovieInterruptionTest, AKeyHeldFromBeforeTheMovieDoesNotEndIt) {
  const HeldKey a(keys::kA);
  ASSERT_TRUE(PumpScreenUntil([] { return gInput->IsKeyDown(keys::kA.scanCode) == 1; }));
  const InputLater pressed(kInputAfterMs, [] { SendMouseButton(MOUSEEVENTF_LEFTDOWN); });
  EXPECT_EQ(PlayLoopingMovie(), kMoviePlayed);
  EXPECT_TRUE(pressed.Began()) << "the held key ended the movie";
  SendMouseButton(MOUSEEVENTF_LEFTUP);
}

TEST_F(MovieTest, AFileThatIsNotThereIsNotOpened) {
  ScratchDirectory scratch;
  EXPECT_EQ(PlayMovieFile(BasicString(scratch.File("missing.avi").c_str()), false),
            kMovieNotOpened);
}

}  // namespace
