#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

#include "tests/shell/desktop/desktop_engine_fixture.h"
#include "shell/desktop/file_requester.h"

namespace {

// The dialog's filter list: the texts between the bars, each ended by a zero byte, and an
// empty text ending the list.
TEST(DialogFilter, BarsSeparateTheTextsAndTheListEndsWithAnEmptyOne) {
  char buffer[kDialogFilterBytes];
  FillDialogFilter("Pictures|*.png|All|*.*", buffer);
  EXPECT_EQ(std::string(buffer, 24), std::string("Pictures\0*.png\0All\0*.*\0\0", 24));
}

TEST(DialogFilter, ATextLongerThanTheBufferIsCutAndStillEnded) {
  char buffer[kDialogFilterBytes];
  const std::string filter = "Long|" + std::string(2000, 'x');
  FillDialogFilter(filter.c_str(), buffer);
  EXPECT_EQ(std::strlen(buffer + 5), size_t{kLongestDialogFilter - 5});
  EXPECT_EQ(buffer[kDialogFilterBytes - 2], '\0');
  EXPECT_EQ(buffer[kDialogFilterBytes - 1], '\0');
}

class FileRequesterTest : public DesktopEngineTest {};

// Cancels the first dialog box that this process shows within the time; whether there was one.
bool CancelTheDialog() {
  const DWORD process = GetCurrentProcessId();
  for (int tries = 0; tries < 1000; ++tries) {
    HWND dialog = nullptr;
    while ((dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr)) != nullptr) {
      DWORD owner = 0;
      GetWindowThreadProcessId(dialog, &owner);
      if (owner == process && IsWindowVisible(dialog)) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
      }
    }
    Sleep(20);
  }
  return false;
}

// A cancelled dialog gives "", and the game's window and current directory are as before.
TEST_F(FileRequesterTest, ACancelledDialogGivesAnEmptyText) {
  char before[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, before);
  bool dialogShown = false;
  std::thread canceller([&dialogShown] { dialogShown = CancelTheDialog(); });
  const BasicString chosen = CmdFileRequester(1, BasicString("Pictures|*.png"));
  canceller.join();
  EXPECT_TRUE(dialogShown);
  EXPECT_STREQ(chosen.CStr(), "");
  char after[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, after);
  EXPECT_STREQ(after, before);
  EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(gMainWindow)));
}

}  // namespace
