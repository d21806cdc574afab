#include <gtest/gtest.h>

#include <string>

#include "files/file_handle.h"
#include "support/scratch_directory.h"

namespace {

// Engine files open in any letter case of their last component on the handheld; the exact
// open used by the PNG reader does not.
TEST(HandheldFileBackendTest, EngineFilesOpenInAnotherCaseExactOpensDoNot) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("data/level.txt", "level");
  testing::internal::CaptureStdout();
  FileHandle handle;
  EXPECT_EQ(handle.OpenRead("data/LEVEL.TXT"), 1);
  EXPECT_EQ(handle.size, 5);
  EXPECT_EQ(FileOpenReadExact("data/LEVEL.TXT"), nullptr);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("can open(\"data/level.txt\", \"rb\");"), std::string::npos);
}

// A full device takes buffered bytes without complaint; the failure shows when they are flushed.
TEST(HandheldFileBackendTest, ClosingReportsBytesThatDidNotReachTheFile) {
  FileStream* full = FileCreate("/dev/full");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(FileWrite(full, "abc", 3), 3u);
  EXPECT_FALSE(FileClose(full));
  EXPECT_TRUE(FileClose(nullptr));
}

TEST(HandheldFileBackendTest, DiagnosticsGoToStandardOutput) {
  testing::internal::CaptureStdout();
  PrintFileDiagnostic("can't open(%d): %s\n", 3, "x.bmp");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "can't open(3): x.bmp\n");
}

}  // namespace
