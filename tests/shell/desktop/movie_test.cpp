#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/media_files.h"
#include "support/scratch_directory.h"
#include "tests/shell/desktop/desktop_engine_fixture.h"
#include "devices/desktop/movie.h"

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

TEST_F(MovieTest, AFileThatIsNotThereIsNotOpened) {
  ScratchDirectory scratch;
  EXPECT_EQ(PlayMovieFile(BasicString(scratch.File("missing.avi").c_str()), false),
            kMovieNotOpened);
}

}  // namespace
