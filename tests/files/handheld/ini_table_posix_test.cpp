#include <gtest/gtest.h>

#include <string>

#include "files/ini_table.h"

namespace {

// A file that opens for writing but takes no bytes ("/dev/full" fails every write with "no
// space left") is reported as not written, not passed over as saved.
TEST(IniTablePosixTest, ASaveWhoseBytesDoNotReachTheFileIsReported) {
  IniTable table;
  table.WriteValue("S", "k", "v");
  table.fileName = "/dev/full";
  testing::internal::CaptureStdout();
  table.Save();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "can't write to file: /dev/full\n");
}

}  // namespace
