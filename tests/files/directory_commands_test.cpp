/*
 * Tests three things: wildcard matching of names, listing directory entries into a BASIC string
 * array, and changing and naming the current directory. The fixture enters a scratch directory, so
 * relative names and the current directory refer to it.
 */
#include "files/directory_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

struct WildcardCase {
  const char* pattern;
  const char* text;
  // 1 when the whole text matches the pattern, 0 when it does not.
  int matches;
};

TEST(MatchWildcardTest, MatchesWholeNames) {
  // Matching ignores letter case and must cover the whole name. '?' takes exactly one character
  // other than a dot, '*' may match nothing, and an empty pattern matches only an empty name.
  const std::vector<WildcardCase> cases = {
      {"*.bmp", "a.b.bmp", 1},   {"*.BMP", "Ship.Bmp", 1},  {"*.bmp", "ship.bmpx", 0},
      {"a?c", "abc", 1},         {"a?c", "a.c", 0},         {"a?c", "ac", 0},
      {"*", "notes.txt", 1},     {"*", ".", 1},             {"", "x", 0},
      {"", "", 1},               {"**a", "a", 1},           {"a*", "a", 1},
      {"a*b*c", "axxbyyc", 1},   {"a*b*c", "axxbyy", 0},    {"a*b*c", "abcbc", 1},
      {"abc", "abcd", 0},        {"abcd", "abc", 0},        {"abc*", "abc", 1},
      {"*.*", "noext", 0},       {"*?", "a", 1},            {"*?", "", 0},
      {"?*", ".hidden", 0},      {"*ss*ss", "mississippiss", 1},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(MatchWildcard(c.pattern, c.text), c.matches)
        << '"' << c.pattern << "\" on \"" << c.text << '"';
  }
}

class DirectoryCommandsTest : public testing::Test {
 protected:
  ScratchDirectory dir_{/*enter=*/true};
};

// Copies the elements from index from up to, but not including, to; the tests compare them as
// sets, so order within a group does not matter.
std::vector<std::string> Elements(const BasicArray<BasicString>& array, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i < to; ++i) names.push_back(array.At(i).CStr());
  return names;
}

TEST_F(DirectoryCommandsTest, ListsDirectoriesFirstThenMatchingFiles) {
  dir_.Write("ship.bmp", "s");
  dir_.Write("ROCK.Bmp", "r");
  dir_.Write("notes.txt", "n");
  std::filesystem::create_directory(dir_.path() / "gfx.bmp.d");
  BasicArray<BasicString> entries;
  entries.Dim(50);
  // The result packs two counts: the matching files in the low part and the directories times
  // 65536. Here that is 2 files and 3 directories (".", ".." and gfx.bmp.d), and the directories
  // are listed whatever the pattern.
  EXPECT_EQ(CmdListDirectoryEntries("*.BMP", entries), 2 + 65536 * 3);
  // The array is resized to the five entries, with directories first.
  ASSERT_EQ(entries.DimSize(0), 5);
  const std::vector<std::string> directories = Elements(entries, 0, 3);
  const std::vector<std::string> files = Elements(entries, 3, 5);
  EXPECT_EQ(std::set<std::string>(directories.begin(), directories.end()),
            (std::set<std::string>{".", "..", "gfx.bmp.d"}));
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()),
            (std::set<std::string>{"ship.bmp", "ROCK.Bmp"}));

  // An empty pattern matches no file, which leaves only the 3 directories; "*" matches all three
  // files.
  EXPECT_EQ(CmdListDirectoryEntries("", entries), 65536 * 3);
  EXPECT_EQ(entries.DimSize(0), 3);
  EXPECT_EQ(CmdListDirectoryEntries("*", entries), 3 + 65536 * 3);
}

TEST_F(DirectoryCommandsTest, ChangesAndNamesTheCurrentDirectory) {
  std::filesystem::create_directory(dir_.path() / "sub");
  testing::internal::CaptureStdout();
  EXPECT_EQ(CmdChangeDirectory("sub"), 1);
  EXPECT_EQ(CmdChangeDirectory("missing"), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  // Only the handheld prints each change of directory along with its result.
  EXPECT_EQ(printed, kBuildTarget == BuildTarget::Handheld
                         ? "chdir(\"sub\") = 1\nchdir(\"missing\") = 0\n"
                         : "");
  // The failed change to "missing" leaves the current directory at sub.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), dir_.path() / "sub"));
  // The current directory comes back with forward slashes and a trailing slash.
  EXPECT_STREQ(CmdCurrentDirectory().CStr(),
               (std::filesystem::current_path().generic_string() + "/").c_str());
}

TEST_F(DirectoryCommandsTest, TheRootDirectoryEndsInOneSlash) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(CmdChangeDirectory(dir_.path().root_path().generic_string().c_str()), 1);
  testing::internal::GetCapturedStdout();
  const std::string root = CmdCurrentDirectory().CStr();
  // The root already ends in a slash, and no second one is added.
  EXPECT_EQ(root, dir_.path().root_path().generic_string());
  EXPECT_EQ(root.back(), '/');
  EXPECT_EQ(root.find('\\'), std::string::npos);
  EXPECT_EQ(root.find("//"), std::string::npos);
}

}  // namespace
