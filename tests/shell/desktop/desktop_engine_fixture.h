#pragma once
// The desktop engine started in the test's own process, as the desktop program's start-up
// starts it, with a temporary directory of the test's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/engine_lifecycle.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_flags.h"
#include "tests/shell/desktop/private_temp_directory.h"
#include "shell/desktop/desktop_shell.h"

class DesktopEngineTest : public testing::Test {
 protected:
  static constexpr const char* kTitle = "Engine test";

  void SetUp() override {
    ExitDuringTestFails();
    gTestRunning = true;
    gPaused = 0;  // a window of an earlier test in this process may have left it set
    gProjectSettings = ProjectSettings{320, 240, 60, 0, 0, debug_, 0};
    InitEngine(GetModuleHandleA(nullptr), nullptr, "", SW_SHOWNORMAL, kTitle);
  }

  void TearDown() override {
    ShutdownEngine();
    gProjectSettings = ProjectSettings{};
    gTestRunning = false;
  }

  std::string Caption() const {
    char text[256] = {};
    GetWindowTextA(static_cast<HWND>(gMainWindow), text, sizeof text);
    return text;
  }

  int debug_ = 0;  // set before SetUp runs
  PrivateTempDirectory temp_;

 private:
  // A test that ends the process through the engine's end would otherwise leave with status 0,
  // which would read as a pass.
  static void ExitDuringTestFails() {
    static const bool registered = std::atexit([] {
      if (gTestRunning) {
        std::fputs("the process ended in the middle of a test\n", stderr);
        std::_Exit(3);
      }
    }) == 0;
    (void)registered;
  }

  static inline bool gTestRunning = false;
};
