/*
 * Tests how FindProgramDirectory picks the program's directory and what it prints on the way, and
 * how ChangeDirectoryReported prints each directory change. The fixture saves the "_" environment
 * variable before each test and restores it after, because the tests set or remove it. Find
 * captures standard output around one call, so both the directory and the report can be checked. A
 * "_" naming this very file is taken without a report; any other value falls back to the /proc
 * link, which is then printed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "shell/handheld/program_directory.h"

namespace {

// Resolves the running test's own path through the /proc/self/exe link. One byte is kept back for
// the terminator, and a failed readlink (-1) leaves an empty string.
std::string OwnExecutable() {
  char path[1024];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  path[length > 0 ? length : 0] = '\0';
  return path;
}

// Everything before the last slash, so "/a/b/prog" gives "/a/b"; a path with no slash gives npos,
// and then substr returns the whole path.
std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

class FindProgramDirectoryTest : public testing::Test {
 protected:
  // Remembers whether "_" was set and its value, so that TearDown can give later tests the same
  // environment.
  void SetUp() override {
    const char* underscore = std::getenv("_");
    hadUnderscore_ = underscore != nullptr;
    if (hadUnderscore_) savedUnderscore_ = underscore;
  }
  void TearDown() override {
    if (hadUnderscore_) {
      setenv("_", savedUnderscore_.c_str(), 1);
    } else {
      unsetenv("_");
    }
  }

  // The directory found and what was printed on the way.
  static std::pair<std::string, std::string> Find() {
    BasicString directory;
    // Capturing starts before the call so that the "exepath via /proc/" report lands in `printed`
    // and not on the console.
    testing::internal::CaptureStdout();
    FindProgramDirectory(&directory);
    const std::string printed = testing::internal::GetCapturedStdout();
    return {directory.CStr(), printed};
  }

  bool hadUnderscore_ = false;
  std::string savedUnderscore_;
};

TEST_F(FindProgramDirectoryTest, WithoutUnderscoreTheProcessLinkNamesTheProgram) {
  unsetenv("_");
  const auto [directory, printed] = Find();
  EXPECT_EQ(directory, DirectoryOf(OwnExecutable()));
  EXPECT_EQ(printed, "exepath via /proc/ = " + OwnExecutable() + "\n");
}

TEST_F(FindProgramDirectoryTest, UnderscoreIsTakenWhenItIsThisVeryFile) {
  // A hard link in another directory is the same file: its directory is the one taken.
  char pattern[] = "spine_dir_XXXXXX";  // beside the test, on the executable's file system
  // mkdtemp fills in the X's in place, so `pattern` then names the new directory, relative to the
  // current one.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  // The expected directory is compared as an absolute path, so the relative name is resolved
  // first.
  char* resolved = realpath(pattern, nullptr);
  const std::string linkDirectory = resolved;
  std::free(resolved);
  const std::string linked = linkDirectory + "/program";
  // Hard links cannot cross file systems; when link fails, the hard-link half is skipped and only
  // the same-path check below runs.
  const bool linkedOk = link(OwnExecutable().c_str(), linked.c_str()) == 0;
  if (linkedOk) {
    setenv("_", linked.c_str(), 1);
    const auto [directory, printed] = Find();
    EXPECT_EQ(directory, linkDirectory);
    EXPECT_EQ(printed, "");
    unlink(linked.c_str());
  }
  // The directory is removed whether or not the link was made; rmdir only succeeds once the link
  // has been unlinked.
  rmdir(linkDirectory.c_str());
  setenv("_", OwnExecutable().c_str(), 1);
  const auto [directory, printed] = Find();
  EXPECT_EQ(directory, DirectoryOf(OwnExecutable()));
  EXPECT_EQ(printed, "");
}

TEST_F(FindProgramDirectoryTest, UnderscoreNamingAnyOtherFileIsIgnored) {
  // Another executable, a file that is not a program, a missing path and the empty string all
  // differ from this file, so each falls back to /proc and prints the report.
  for (const char* other : {"/bin/sh", "/etc/passwd", "/nonexistent/program", ""}) {
    setenv("_", other, 1);
    const auto [directory, printed] = Find();
    EXPECT_EQ(directory, DirectoryOf(OwnExecutable())) << other;
    EXPECT_EQ(printed, "exepath via /proc/ = " + OwnExecutable() + "\n") << other;
  }
}

TEST(ChangeDirectoryReported, ReportsSuccessAsOneAndFailureAsZero) {
  char start[4096];
  // The current directory is saved because the first call moves to "/", and the last line must
  // return there for the tests that follow.
  ASSERT_NE(getcwd(start, sizeof start), nullptr);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ChangeDirectoryReported("/"));
  // From "/", a relative "game" that does not exist fails, and so does the empty path; each
  // attempt is printed with 1 or 0.
  EXPECT_FALSE(ChangeDirectoryReported("game"));
  EXPECT_FALSE(ChangeDirectoryReported(""));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "chdir(\"/\") = 1\nchdir(\"game\") = 0\nchdir(\"\") = 0\n");
  ASSERT_EQ(chdir(start), 0);
}

}  // namespace
