/*
 * Checks the highscore save and load through the shared Highscore global. Each test sets or clears
 * the global, calls SaveHighscore or LoadHighscore inside a fresh ScratchDirectory, then compares
 * hc.txt or the global with the expected value. A load with no file, or with an empty one, ends
 * the process with exit code 3.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/game_globals.h"
#include "game/highscore.h"
#include "support/scratch_directory.h"

namespace {

struct StoredScore {
  double score;
  const char* line;
};

// gtest prints a parameter through this overload, so failure output shows only the score and not
// the line text.
void PrintTo(const StoredScore& stored, std::ostream* out) { *out << stored.score; }

class HighscoreFile : public testing::TestWithParam<StoredScore> {};

// Scores are whole numbers of frames: their digits alone, up to ten of them.
TEST_P(HighscoreFile, IsOneNumberLineThatReadsBack) {
  ScratchDirectory directory(true);
  Highscore = GetParam().score;
  SaveHighscore();
  EXPECT_EQ(ScratchDirectory::Read(directory.File("hc.txt")), GetParam().line);
  // None of the stored scores is -1, so the check below fails if the load leaves the global
  // untouched.
  Highscore = -1;
  LoadHighscore();
  EXPECT_EQ(Highscore, GetParam().score);
}

std::string ScoreName(const testing::TestParamInfo<StoredScore>& info) {
  // The cast keeps 9999999999, which does not fit in 32 bits, as whole digits, so the case is
  // named Score9999999999.
  return "Score" + std::to_string(static_cast<long long>(info.param.score));
}

INSTANTIATE_TEST_SUITE_P(Scores, HighscoreFile,
                         testing::Values(StoredScore{1234, "1234\r\n"}, StoredScore{0, "0\r\n"},
                                         StoredScore{9999999999, "9999999999\r\n"}),
                         ScoreName);

TEST(Highscore, SavingReplacesTheWholeFile) {
  ScratchDirectory directory(true);
  directory.Write("hc.txt", "123456789\r\n");
  Highscore = 42;
  SaveHighscore();
  EXPECT_EQ(ScratchDirectory::Read(directory.File("hc.txt")), "42\r\n");
}

TEST(Highscore, ReadsTheFirstLineAsANumber) {
  ScratchDirectory directory(true);
  // The leading spaces and the text after 77 do not stop the read, and the second line is never
  // used.
  directory.Write("hc.txt", "  77 points\r\n12\r\n");
  LoadHighscore();
  EXPECT_EQ(Highscore, 77);
}

// The game ships its highscore file; reading a missing or empty one is a file error.
TEST(HighscoreDeathTest, MissingFileEndsTheProgramWithError3) {
  ScratchDirectory directory(true);
  EXPECT_EXIT(LoadHighscore(), testing::ExitedWithCode(3), "");
}

TEST(HighscoreDeathTest, EmptyFileEndsTheProgramWithError3) {
  ScratchDirectory directory(true);
  directory.Write("hc.txt", "");
  EXPECT_EXIT(LoadHighscore(), testing::ExitedWithCode(3), "");
}

}  // namespace
