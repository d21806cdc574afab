/*
 * Checks the error log file: its path in the temporary directory, appending lines and deleting it.
 * Each test holds its own PrivateTempDirectory while it runs, and reads the log back through it.
 */
#include "devices/desktop/error_log.h"

#include <gtest/gtest.h>

#include "tests/shell/desktop/private_temp_directory.h"

namespace {

TEST(ErrorLog, LiesInTheTemporaryDirectoryWithBackslashes) {
  const PrivateTempDirectory temp;
  const std::string path = ErrorLogPath();
  // The path has backslashes only and is the temporary directory followed directly by
  // ErrorLog.txt, since GetTempPathA ends with a separator.
  EXPECT_EQ(path.find('/'), std::string::npos) << path;
  const std::string name = "ErrorLog.txt";
  ASSERT_GE(path.size(), name.size());
  EXPECT_EQ(path.substr(path.size() - name.size()), name);
  char directory[1024] = {};
  GetTempPathA(sizeof directory, directory);
  EXPECT_EQ(path.substr(0, path.size() - name.size()), directory);
}

TEST(ErrorLog, AppendsEachLineWithCrLfAndNullAsItsName) {
  const PrivateTempDirectory temp;
  AppendErrorLog("first");
  AppendErrorLog(nullptr);
  AppendErrorLog("");
  AppendErrorLog("last");
  // Each line ends with CR LF; a null line is written as "null" and an empty one as a bare line
  // end.
  EXPECT_EQ(temp.ErrorLog(), "first\r\nnull\r\n\r\nlast\r\n");
}

TEST(ErrorLog, DeletingLeavesNoLogAndTheNextLineStartsAfresh) {
  const PrivateTempDirectory temp;
  AppendErrorLog("old run");
  DeleteErrorLog();
  EXPECT_FALSE(temp.HasErrorLog());
  DeleteErrorLog();  // none there: nothing happens
  AppendErrorLog("new run");
  EXPECT_EQ(temp.ErrorLog(), "new run\r\n");
}

}  // namespace
