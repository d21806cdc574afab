#include "files/line_file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/line_file_cache.h"
#include "files/pack_archive.h"
#include "files/pack_temp_file.h"
#include "runtime/runtime_error.h"
#include "pack_test_archive.h"
#include "support/scratch_directory.h"

namespace {

// Line commands on files of a scratch directory that is the current directory, through a
// resolver context of their own.
class LineFileTest : public testing::Test {
 protected:
  void SetUp() override {
    gLineFileCache.SwitchFile(nullptr);
    ClearRuntimeErrorForStart();
    if (gPackArchive == nullptr) {
      gPackArchive = new PackArchive();
      ownsPackArchive_ = true;
    }
  }
  void TearDown() override {
    gLineFileCache.SwitchFile(nullptr);  // before the directory goes
    if (ownsPackArchive_) ReleasePackArchive(gPackArchive);
  }

  double ErrorCode() const { return gRuntimeError.errorCode; }
  std::string Contents(const std::string& name) { return ScratchDirectory::Read(dir_.File(name)); }

  ScratchDirectory dir_{/*enter=*/true};
  bool ownsPackArchive_ = false;
};

TEST_F(LineFileTest, AStoredLineIsWrittenBackWithTheLinesBeforeItAtTheEnd) {
  testing::internal::CaptureStdout();  // the handheld's case search prints its lines
  CmdWriteFileLine("new.txt", 5, "text");
  testing::internal::GetCapturedStdout();
  // The file does not load, which is recorded, and takes the line all the same.
  EXPECT_EQ(ErrorCode(), kErrorFileAccess);
  FlushLineFileCacheAtExit();
  EXPECT_EQ(Contents("new.txt"), "\r\n\r\n\r\n\r\n\r\ntext\r\n");
  FlushLineFileCacheAtExit();
  EXPECT_EQ(Contents("new.txt"), "\r\n\r\n\r\n\r\n\r\ntext\r\n");
}

TEST_F(LineFileTest, FetchesGiveTheLineOrNoData) {
  dir_.Write("two.txt", "first\r\nsecond\r\n");
  EXPECT_STREQ(CmdReadFileLine("two.txt", 0).CStr(), "first");
  EXPECT_STREQ(CmdReadFileLine("two.txt", 1.9).CStr(), "second");
  EXPECT_STREQ(CmdReadFileLine("two.txt", 3).CStr(), "NO_DATA");
  EXPECT_STREQ(CmdReadFileLine("two.txt", 255).CStr(), "NO_DATA");
  EXPECT_EQ(ErrorCode(), 0);
}

TEST_F(LineFileTest, OnlyBytesBelowBlankAreTrimmedFromTheEnd) {
  dir_.Write("blanks.txt", "  \t\r\n\x01\x02\r\nx\xE9\x1F\r\n");
  EXPECT_STREQ(CmdReadFileLine("blanks.txt", 0).CStr(), "  ");
  EXPECT_STREQ(CmdReadFileLine("blanks.txt", 1).CStr(), "NO_DATA");
  EXPECT_STREQ(CmdReadFileLine("blanks.txt", 2).CStr(), "x\xE9");
}

TEST_F(LineFileTest, AMissingFileGivesNoFileOnceThenIsCachedEmpty) {
  testing::internal::CaptureStdout();  // the handheld's case search prints its lines
  EXPECT_STREQ(CmdReadFileLine("missing.txt", 0).CStr(), "NO_FILE");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ErrorCode(), kErrorFileAccess);
  ClearRuntimeErrorForStart();
  EXPECT_STREQ(CmdReadFileLine("missing.txt", 0).CStr(), "NO_DATA");
  EXPECT_EQ(ErrorCode(), 0);
  CmdWriteFileLine("missing.txt", 1, "made");
  FlushLineFileCacheAtExit();
  EXPECT_EQ(Contents("missing.txt"), "\r\nmade\r\n");
}

TEST_F(LineFileTest, BadLineNumbersRecordError7AndLeaveTheCacheAlone) {
  dir_.Write("kept.txt", "a\r\n");
  CmdWriteFileLine("kept.txt", 0, "changed");
  for (double line : {256.0, -1.0, 1e10}) {
    ClearRuntimeErrorForStart();
    EXPECT_STREQ(CmdReadFileLine("other.txt", line).CStr(), "NO_DATA") << line;
    EXPECT_EQ(ErrorCode(), kErrorBadChannelOrMemory) << line;
    ClearRuntimeErrorForStart();
    CmdWriteFileLine("other.txt", line, "x");
    EXPECT_EQ(ErrorCode(), kErrorBadChannelOrMemory) << line;
  }
  EXPECT_STREQ(gLineFileCache.name, "kept.txt");
  EXPECT_EQ(Contents("kept.txt"), "a\r\n");
  EXPECT_STREQ(CmdReadFileLine("kept.txt", 0).CStr(), "changed");
  // A fraction above -1 truncates to line 0.
  ClearRuntimeErrorForStart();
  EXPECT_STREQ(CmdReadFileLine("kept.txt", -0.5).CStr(), "changed");
  EXPECT_EQ(ErrorCode(), 0);
}

TEST_F(LineFileTest, NamingAnotherFileWritesTheChangedOneBack) {
  dir_.Write("a.txt", "1\r\n2\r\n3\r\n");
  dir_.Write("b.txt", "x\n");
  CmdWriteFileLine("a.txt", 1, "two");
  EXPECT_EQ(Contents("a.txt"), "1\r\n2\r\n3\r\n");
  EXPECT_STREQ(CmdReadFileLine("b.txt", 0).CStr(), "x");
  EXPECT_EQ(Contents("a.txt"), "1\r\ntwo\r\n3\r\n");
  EXPECT_STREQ(CmdReadFileLine("a.txt", 1).CStr(), "two");
  // b.txt was only read: it keeps its line feed alone.
  EXPECT_EQ(Contents("b.txt"), "x\n");
}

// Names compare exactly, so another letter case is another file to the cache.
TEST_F(LineFileTest, NamesInAnotherCaseSwitchFiles) {
  dir_.Write("case.txt", "old\r\n");
  CmdWriteFileLine("case.txt", 0, "new");
  testing::internal::CaptureStdout();
  CmdReadFileLine("CASE.TXT", 0);
  testing::internal::GetCapturedStdout();
  EXPECT_STREQ(gLineFileCache.name, "CASE.TXT");
  EXPECT_EQ(Contents("case.txt"), "new\r\n");
}

TEST_F(LineFileTest, NumberLinesUseTheNumberText) {
  CmdWriteFileLineNumber("numbers.txt", 0, 0.5);
  CmdWriteFileLineNumber("numbers.txt", 1, 500);
  CmdWriteFileLine("numbers.txt", 2, "  -1.5e3 apples");
  EXPECT_EQ(CmdReadFileLineNumber("numbers.txt", 0), 0.5);
  EXPECT_EQ(CmdReadFileLineNumber("numbers.txt", 1), 500);
  EXPECT_EQ(CmdReadFileLineNumber("numbers.txt", 2), -1500);
  EXPECT_EQ(CmdReadFileLineNumber("numbers.txt", 3), 0);
  FlushLineFileCacheAtExit();
  EXPECT_EQ(Contents("numbers.txt"), kBuildTarget == BuildTarget::Handheld
                                         ? ".5\r\n500\r\n  -1.5e3 apples\r\n"
                                         : "0.5\r\n500\r\n  -1.5e3 apples\r\n");
}

// Lines behind the 256 the commands reach survive a change to the ones before.
TEST_F(LineFileTest, ALongFileKeepsItsLinesBeyondTheLast) {
  std::string file;
  for (int i = 0; i < 300; ++i) file += "line " + std::to_string(i) + "\r\n";
  dir_.Write("long.txt", file);
  EXPECT_STREQ(CmdReadFileLine("long.txt", 255).CStr(), "line 255");
  CmdWriteFileLine("long.txt", 0, "LINE 0");
  FlushLineFileCacheAtExit();
  EXPECT_EQ(Contents("long.txt"), "LINE 0" + file.substr(file.find("\r\n")));
}

// A slot holds what the line reader gives: 1024 bytes. A stored text keeps what reads back as
// one line of the written file: 1022 bytes and its CR LF, and nothing from a line feed on.
TEST_F(LineFileTest, LinesHoldUpTo1024BytesAndStoredTextsReadBackLineForLine) {
  const std::string full(1024, 'f');
  dir_.Write("wide.txt", full + "\r\n");
  EXPECT_EQ(CmdReadFileLine("wide.txt", 0).CStr(), full);
  CmdWriteFileLine("wide.txt", 2, std::string(2000, 'g').c_str());
  CmdWriteFileLine("wide.txt", 3, "longer text");
  CmdWriteFileLine("wide.txt", 3, "two\r\nlines");
  CmdWriteFileLine("wide.txt", 4, "last");
  EXPECT_EQ(CmdReadFileLine("wide.txt", 2).CStr(), std::string(1022, 'g'));
  EXPECT_STREQ(CmdReadFileLine("wide.txt", 3).CStr(), "two");
  FlushLineFileCacheAtExit();
  EXPECT_EQ(CmdReadFileLine("wide.txt", 0).CStr(), full);
  EXPECT_STREQ(CmdReadFileLine("wide.txt", 1).CStr(), "NO_DATA");
  EXPECT_EQ(CmdReadFileLine("wide.txt", 2).CStr(), std::string(1022, 'g'));
  EXPECT_STREQ(CmdReadFileLine("wide.txt", 3).CStr(), "two");
  EXPECT_STREQ(CmdReadFileLine("wide.txt", 4).CStr(), "last");
}

// Only the stored line changes: a line longer than a slot, bytes behind a zero byte, a line
// feed alone and a last line without its end all go back as they were read.
TEST_F(LineFileTest, LinesTheProgramDidNotStoreAreWrittenBackByteForByte) {
  const std::string longLine(1500, 'L');
  const std::string before = longLine + "\r\n" + std::string("a\0b", 3) + "\r\n";
  dir_.Write("odd.txt", before + "lf only\nold\r\nlast");
  CmdWriteFileLine("odd.txt", 4, "new");
  FlushLineFileCacheAtExit();
  EXPECT_EQ(Contents("odd.txt"), before + "lf only\nnew\r\nlast");
  CmdWriteFileLine("odd.txt", 8, "behind");
  FlushLineFileCacheAtExit();
  EXPECT_EQ(Contents("odd.txt"), before + "lf only\nnew\r\nlast\r\n\r\n\r\nbehind\r\n");
  // A last line of 1023 bytes has room for a line feed alone before a line stored behind it.
  const std::string full(1023, 'f');
  dir_.Write("full.txt", full);
  CmdWriteFileLine("full.txt", 1, "next");
  FlushLineFileCacheAtExit();
  EXPECT_EQ(Contents("full.txt"), full + "\nnext\r\n");
  EXPECT_EQ(CmdReadFileLine("full.txt", 0).CStr(), full);
  EXPECT_STREQ(CmdReadFileLine("full.txt", 1).CStr(), "next");
}

// However long the path, the file either works or is left alone.
TEST_F(LineFileTest, LongPathsWorkOrLeaveTheFileAlone) {
  std::string folder;
  for (int i = 0; i < 6; ++i) folder += std::string(50, char('a' + i)) + "/";
  const std::string name = folder + "lines.txt";
  ASSERT_GT(dir_.File(name).size(), 300u);
  const std::string path = dir_.Write(name, "one\r\ntwo\r\n");
  const bool written = Contents(name) == "one\r\ntwo\r\n";
  testing::internal::CaptureStdout();
  const std::string first = CmdReadFileLine(path.c_str(), 0).CStr();
  CmdWriteFileLine(path.c_str(), 1, "TWO");
  FlushLineFileCacheAtExit();
  testing::internal::GetCapturedStdout();
  if (first == "one") {
    EXPECT_EQ(Contents(name), "one\r\nTWO\r\n");
  } else {
    EXPECT_EQ(first, "NO_FILE");
    if (written) {
      EXPECT_EQ(Contents(name), "one\r\ntwo\r\n");
    }
  }
}

TEST_F(LineFileTest, AFailedWriteBackIsReportedAndRecorded) {
  const std::string name = dir_.File("no/such/folder/lines.txt");
  testing::internal::CaptureStdout();
  CmdWriteFileLine(name.c_str(), 0, "lost");
  ClearRuntimeErrorForStart();
  FlushLineFileCacheAtExit();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(ErrorCode(), kErrorFileAccess);
  const bool reported = printed.find("can't write to file: " + name + "\n") != std::string::npos;
  EXPECT_EQ(reported, kBuildTarget == BuildTarget::Handheld);
  EXPECT_EQ(gLineFileCache.name[0], '\0');
}

// A file that ships only inside the pack archive is read from its unpacked copy; a change is
// written under the name the program gave, which from then on is found before the entry.
TEST_F(LineFileTest, AFileOfThePackArchiveIsReadFromItsEntryAndWrittenUnderItsOwnName) {
  dir_.Write("data.pak", TestPack().Add("levels.txt", "one\r\ntwo\r\n").Build());
  std::filesystem::create_directory(dir_.path() / "tmp");
  SetPackTempDirectory(dir_.File("tmp").c_str());
  SetPackArchivePaths("data.pak", "");
  testing::internal::CaptureStdout();  // the handheld's case search prints its lines
  EXPECT_STREQ(CmdReadFileLine("levels.txt", 1).CStr(), "two");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ErrorCode(), 0);
  EXPECT_STREQ(gLineFileCache.name, "levels.txt");
  CmdWriteFileLine("levels.txt", 0, "ONE");
  FlushLineFileCacheAtExit();
  SetPackTempDirectory("");
  EXPECT_EQ(Contents("levels.txt"), "ONE\r\ntwo\r\n");
  EXPECT_STREQ(CmdReadFileLine("levels.txt", 0).CStr(), "ONE");
}

TEST_F(LineFileTest, ANameTooLongToKeepIsNoFile) {
  const std::string name(LineFileCache::kNameBytes, 'n');
  EXPECT_STREQ(CmdReadFileLine(name.c_str(), 0).CStr(), "NO_FILE");
  EXPECT_EQ(ErrorCode(), kErrorFileAccess);
  CmdWriteFileLine(name.c_str(), 0, "nowhere");
  FlushLineFileCacheAtExit();
  EXPECT_EQ(gLineFileCache.changed, 0);
}

}  // namespace
