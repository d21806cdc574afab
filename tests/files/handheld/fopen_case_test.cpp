/*
 * Tests fopen_case, which opens a name as given and, when a read open fails, lists the directory
 * named in the path and opens the first entry whose last component matches ignoring case, using
 * the requested mode. Each step is printed to standard output, and the tests compare those lines
 * word for word. Writing modes are never searched and never print. A directory component in the
 * wrong case is not corrected, so the open fails. Every test enters a scratch directory, so
 * relative names resolve inside it.
 */
#include "files/handheld/fopen_case.h"

#include <dirent.h>
#include <strings.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/scratch_directory.h"

namespace {

struct Opened {
  std::string contents;  // empty when nothing opened
  // Everything fopen_case printed during the call, and nothing printed while reading.
  std::string printed;
};

// Opens name with mode, reads it whole and closes it, capturing what fopen_case prints.
Opened OpenAndRead(const char* name, const char* mode = "rb") {
  // Capture starts just before the call and ends right after it, so the read and close below add
  // nothing to printed.
  testing::internal::CaptureStdout();
  FILE* file = fopen_case(name, mode);
  Opened result;
  result.printed = testing::internal::GetCapturedStdout();
  if (file != nullptr) {
    char buffer[256];
    // At most 256 bytes are kept, which is more than any file these tests write.
    const size_t got = std::fread(buffer, 1, sizeof buffer, file);
    result.contents.assign(buffer, got);
    std::fclose(file);
  }
  return result;
}

TEST(FopenCaseTest, ExactNameOpensWithoutAnyLine) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("ship.bmp", "ship");
  const Opened opened = OpenAndRead("ship.bmp");
  EXPECT_EQ(opened.contents, "ship");
  // An exact name succeeds on the first plain open, so the case search and its messages never run.
  EXPECT_EQ(opened.printed, "");
}

TEST(FopenCaseTest, NameInAnotherCaseInTheCurrentDirectory) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("ship.bmp", "ship");
  const Opened opened = OpenAndRead("Ship.BMP");
  EXPECT_EQ(opened.contents, "ship");
  // The search prints two lines: the failed attempt with its mode, then the entry it found and the
  // mode it opens that entry with.
  EXPECT_EQ(opened.printed,
            "fopen(\"Ship.BMP\", \"rb\") failed. Mode is rb\n"
            "can open(\"ship.bmp\", \"rb\");\n");
}

TEST(FopenCaseTest, NameInAnotherCaseInASubdirectory) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("gfx/ship.bmp", "gfx ship");
  const Opened opened = OpenAndRead("gfx/Ship.BMP");
  EXPECT_EQ(opened.contents, "gfx ship");
  // A name with a directory part prints the internal error line, but the search still goes on
  // inside gfx and opens the match there.
  EXPECT_EQ(opened.printed,
            "fopen(\"gfx/Ship.BMP\", \"rb\") failed. Mode is rb\n"
            "internal error: relative pathname and non-matching case sensitivity\n"
            "can open(\"gfx/ship.bmp\", \"rb\");\n");
}

TEST(FopenCaseTest, TheEntryIsSearchedInTheNamedDirectoryOnly) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("ship.bmp", "current");
  dir.Write("gfx/ship.bmp", "gfx");
  dir.Write("sub/placeholder", "");
  // The current directory also holds a ship.bmp with other contents, so reading "gfx" shows that
  // only the named directory is searched.
  EXPECT_EQ(OpenAndRead("./gfx/Ship.BMP").contents, "gfx");
  // The sub directory exists because writing sub/placeholder created it, so "../gfx" is resolved
  // from inside it.
  std::filesystem::current_path(dir.path() / "sub");
  const Opened fromParent = OpenAndRead("../gfx/Ship.BMP");
  EXPECT_EQ(fromParent.contents, "gfx");
  EXPECT_NE(fromParent.printed.find("can open(\"../gfx/ship.bmp\", \"rb\");"),
            std::string::npos);
}

TEST(FopenCaseTest, DirectoryInTheWrongCaseFails) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("gfx/ship.bmp", "gfx");
  const Opened opened = OpenAndRead("GFX/ship.bmp");
  // Only the last component is matched ignoring case: GFX cannot be listed, so nothing opens and
  // contents stay empty.
  EXPECT_EQ(opened.contents, "");
  EXPECT_EQ(opened.printed,
            "fopen(\"GFX/ship.bmp\", \"rb\") failed. Mode is rb\n"
            "internal error: relative pathname and non-matching case sensitivity\n"
            "cannot read directory GFX - watch case sensitivity for directory names!\n"
            "fopen_case - bailing out\n");
}

TEST(FopenCaseTest, NameInNoCaseFails) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("other.bmp", "other");
  testing::internal::CaptureStdout();
  EXPECT_EQ(fopen_case("ship.bmp", "rb"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "fopen(\"ship.bmp\", \"rb\") failed. Mode is rb\n"
            "fopen_case - bailing out\n");
}

TEST(FopenCaseTest, WritingIsNeverSearchedNorReported) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("gfx/keep.txt", "");
  testing::internal::CaptureStdout();
  // Write and append opens into missing or wrong-case directories fail without a search and
  // without printing anything.
  EXPECT_EQ(fopen_case("missing/out.txt", "wb"), nullptr);
  FILE* file = fopen_case("GFX/out.txt", "ab");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(file, nullptr);
  // Written under the name as given, even when another case of it exists.
  dir.Write("Out.txt", "old");
  // A "wb" open creates out.txt next to Out.txt instead of overwriting the entry that differs only
  // in case.
  FILE* created = fopen_case("out.txt", "wb");
  ASSERT_NE(created, nullptr);
  std::fclose(created);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out.txt"));
  EXPECT_EQ(ScratchDirectory::Read(dir.File("Out.txt")), "old");
}

TEST(FopenCaseTest, OfEntriesDifferingOnlyInCaseTheFirstDeliveredOpens) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("A.txt", "upper");
  dir.Write("a.txt", "lower");
  std::string firstDelivered;
  DIR* listing = opendir(".");
  ASSERT_NE(listing, nullptr);
  // The order of readdir depends on the file system, so the test lists the directory itself to
  // find which of A.txt and a.txt comes first.
  while (dirent* entry = readdir(listing)) {
    if (strcasecmp(entry->d_name, "a.txt") == 0) {
      firstDelivered = entry->d_name;
      break;
    }
  }
  closedir(listing);
  EXPECT_EQ(OpenAndRead("A.TXT").contents, firstDelivered == "A.txt" ? "upper" : "lower");
}

TEST(FopenCaseTest, TheRequestedModeIsUsedForTheFoundEntry) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("notes.txt", "abc");
  testing::internal::CaptureStdout();
  FILE* file = fopen_case("NOTES.TXT", "r+b");
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fputs("X", file), 1);
  std::fclose(file);
  EXPECT_EQ(ScratchDirectory::Read(dir.File("notes.txt")), "Xbc");
  // The first line quotes "rb" while "Mode is" names r+b, and the found entry is opened r+b, so
  // fputs overwrites the first byte: abc becomes Xbc.
  EXPECT_EQ(printed,
            "fopen(\"NOTES.TXT\", \"rb\") failed. Mode is r+b\n"
            "can open(\"notes.txt\", \"r+b\");\n");
}

}  // namespace
