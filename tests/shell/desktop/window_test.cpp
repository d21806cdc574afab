// The desktop's window procedure, frame step and screen mode on the engine started in process.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "devices/commands/draw_commands.h"
#include "devices/desktop/input_device_back_end.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/sound_device.h"
#include "gfx3d/rainbows3d.h"
#include "net/net_session.h"
#include "runtime/call_trace.h"
#include "runtime/frame_times.h"
#include "runtime/program_strings.h"
#include "runtime/screen_mode.h"
#include "runtime/show_frame.h"
#include "tests/shell/desktop/desktop_engine_fixture.h"
#include "shell/desktop/desktop_shell.h"

namespace {

// The timer belongs to the screen window, so it fires only while this thread dispatches messages,
// which in these tests happens inside CmdShowFrame's wait.
constexpr UINT_PTR kReactivateTimer = 77;
constexpr UINT kReactivateAfterMs = 300;

HWND ScreenWindow() { return static_cast<HWND>(gMainWindow); }

// Another window of this process that takes the activation from the screen's.
class OtherWindow {
 public:
  OtherWindow() {
    window_ = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                              100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~OtherWindow() { DestroyWindow(window_); }
  void Activate() const {
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
  }

 private:
  HWND window_ = nullptr;
};

// Set only by ReactivateScreen; each test resets it before starting the timer.
bool gReactivated = false;

// Kills its own timer so it runs once, then gives the screen window the activation back; a true
// gReactivated after CmdShowFrame shows that the frame step kept dispatching for the 300 ms.
void CALLBACK ReactivateScreen(HWND window, UINT, UINT_PTR timer, DWORD) {
  KillTimer(window, timer);
  gReactivated = true;
  SetForegroundWindow(window);
  SetActiveWindow(window);
}

class DesktopWindowTest : public DesktopEngineTest {};

TEST_F(DesktopWindowTest, StartUpLeavesTheEngineReady) {
  EXPECT_EQ(gMainWindow, gRainbows->backEnd->window);
  EXPECT_TRUE(IsWindowVisible(ScreenWindow()));
  EXPECT_EQ(Caption(), kTitle);
  char className[32] = {};
  GetClassNameA(ScreenWindow(), className, sizeof className);
  EXPECT_STREQ(className, "Corvane");
  EXPECT_NE(gInput, nullptr);
  EXPECT_NE(gSoundDevice, nullptr);
  EXPECT_NE(gSoundSlots, nullptr);
  EXPECT_NE(gNetSession, nullptr);
  EXPECT_NE(gRainbows3D, nullptr);
  EXPECT_EQ(gInput->backEnd->window, gMainWindow);
  EXPECT_EQ(gPaused, 0);
  EXPECT_EQ(gAutoPause, 1);
  EXPECT_EQ(gFrameTimes.now, gFrameTimes.previous);
  EXPECT_EQ(gFrameTimes.now, gFrameTimes.start);
  EXPECT_EQ(gCurrentFont, 0);
  EXPECT_FALSE(temp_.HasErrorLog());
}

TEST_F(DesktopWindowTest, ASecondShutdownReleasesNothingMore) {
  ShutdownEngine();
  EXPECT_EQ(gRainbows, nullptr);
  EXPECT_EQ(gInput, nullptr);
  EXPECT_EQ(gSoundSlots, nullptr);
  EXPECT_EQ(gMainWindow, nullptr);
  // The second call must find every global null and release nothing.
  ShutdownEngine();  // finds every global null
  EXPECT_FALSE(temp_.HasErrorLog());
}

TEST_F(DesktopWindowTest, AnInactiveWindowShowsPauseAndTheFrameStepWaitsForIt) {
  const OtherWindow other;
  other.Activate();
  EXPECT_EQ(Caption(), std::string(kTitle) + " <pause>");
  EXPECT_EQ(gPaused, 1);
  gReactivated = false;
  SetTimer(ScreenWindow(), kReactivateTimer, kReactivateAfterMs, ReactivateScreen);
  // Returns only after the timer has made the screen window active again.
  CmdShowFrame();
  EXPECT_TRUE(gReactivated) << "the frame step went on while the window was inactive";
  EXPECT_EQ(gPaused, 0);
  EXPECT_EQ(Caption(), kTitle);
}

TEST_F(DesktopWindowTest, WithAutoPauseOffAnInactiveWindowRunsOn) {
  gAutoPause = 0;
  const OtherWindow other;
  other.Activate();
  EXPECT_EQ(Caption(), kTitle);
  EXPECT_EQ(gPaused, 0);
  gReactivated = false;
  SetTimer(ScreenWindow(), kReactivateTimer, kReactivateAfterMs, ReactivateScreen);
  CmdShowFrame();
  // With the pause off, the frame step returns before the timer is due; KillTimer below keeps it
  // from firing later, in another test.
  EXPECT_FALSE(gReactivated);
  KillTimer(ScreenWindow(), kReactivateTimer);
}

class DesktopDebugWindowTest : public DesktopEngineTest {
 protected:
  // Set in the constructor, which runs before the fixture's SetUp.
  DesktopDebugWindowTest() { debug_ = 1; }
};

TEST_F(DesktopDebugWindowTest, WithDebugAnInactiveWindowRunsOnAndComesToTheFront) {
  const OtherWindow other;
  other.Activate();
  EXPECT_EQ(Caption(), kTitle);
  EXPECT_EQ(gPaused, 0);
  gReactivated = false;
  SetTimer(ScreenWindow(), kReactivateTimer, kReactivateAfterMs, ReactivateScreen);
  CmdShowFrame();
  EXPECT_FALSE(gReactivated);
  KillTimer(ScreenWindow(), kReactivateTimer);
  // The screen window is active again without the timer.
  EXPECT_EQ(GetActiveWindow(), ScreenWindow());
}

// The system's default handling asks the thread's CBT hook before it carries out a system
// command: the commands the hook hears of are those the window procedure left to the system.
// The hook stops each, so that none is carried out.
class SystemCommandsLeftToTheSystem {
 public:
  SystemCommandsLeftToTheSystem() {
    // heard_ is static because the hook procedure has no object; each instance clears it, and the
    // hook sees only this thread's windows.
    heard_.clear();
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~SystemCommandsLeftToTheSystem() { UnhookWindowsHookEx(hook_); }
  bool Hooked() const { return hook_ != nullptr; }
  const std::vector<WPARAM>& Heard() const { return heard_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
    // Other hook codes go on down the chain; a nonzero return for HCBT_SYSCOMMAND stops the
    // command.
    if (code != HCBT_SYSCOMMAND) return CallNextHookEx(nullptr, code, wparam, lparam);
    heard_.push_back(wparam);
    return 1;
  }
  static inline std::vector<WPARAM> heard_;
  HHOOK hook_ = nullptr;
};

TEST_F(DesktopWindowTest, TheScreenSaverAndMonitorPowerDownAreHeldOffAndNothingIsErased) {
  const SystemCommandsLeftToTheSystem left;
  ASSERT_TRUE(left.Hooked());
  // The low four bits of a command are the system's own.
  for (const WPARAM heldOff : {WPARAM(SC_SCREENSAVE), WPARAM(SC_SCREENSAVE | 3),
                               WPARAM(SC_MONITORPOWER), WPARAM(SC_MONITORPOWER | 2)}) {
    // The later check that exactly SC_MINIMIZE was heard shows that none of these four reached the
    // system's default handling.
    EXPECT_EQ(SendMessageA(ScreenWindow(), WM_SYSCOMMAND, heldOff, 2), 0) << heldOff;
  }
  // The same hook hears a command the procedure leaves to the system.
  SendMessageA(ScreenWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(left.Heard(), (std::vector<WPARAM>{SC_MINIMIZE}));
  // The hook stopped the minimize, so the window must not be minimized.
  EXPECT_FALSE(IsIconic(ScreenWindow()));
  // A return of 1 reports the background as handled, with nothing erased.
  EXPECT_EQ(SendMessageA(ScreenWindow(), WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(DesktopWindowTest, AFrameStepMovesTheFrameTimesAndResetsTheDrawingState) {
  const double before = gFrameTimes.now;
  // A blend factor and viewport off their defaults give the frame step something to reset; the
  // checks expect 320 by 240 afterwards.
  CmdSetBlendFactor(-0.5);
  CmdSetViewport(10, 10, 50, 50);
  CmdShowFrame();
  EXPECT_EQ(gFrameTimes.previous, before);
  EXPECT_GT(gFrameTimes.now, before);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(gRainbows->globalAlpha, 1.0f);
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[3], 1.0f);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 320);
  EXPECT_EQ(viewport[3], 240);
}

std::vector<std::string> gCalls;
void RecordCall(const char* call) { gCalls.push_back(call); }

TEST_F(DesktopWindowTest, AFullScreenRequestTheDisplayRefusesStaysWindowedWithOneLogLine) {
  const HWND window = ScreenWindow();
  gCalls.clear();
  // The recorder is on only around CmdSetScreenMode, so the count of five PresentFrame calls
  // covers that call alone.
  SetCallTraceRecorder(RecordCall);
  CmdSetScreenMode(320, 240, 1);
  SetCallTraceRecorder(nullptr);
  EXPECT_EQ(temp_.ErrorLog(), "No Fullscreen Mode available\r\n");
  EXPECT_EQ(CmdIsFullscreen(), 0);
  EXPECT_EQ(ScreenWindow(), window);
  EXPECT_TRUE(IsWindowVisible(window));
  // The request is stored even though the display stays windowed.
  EXPECT_EQ(gProjectSettings.fullScreen, 1);
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "OpenGLRainbows::PresentFrame"), 5);
}

TEST_F(DesktopWindowTest, AFullScreenSwitchReplacesTheWindowAndKeepsTheTextures) {
  const int displayWidth = GetSystemMetrics(SM_CXSCREEN);
  const int displayHeight = GetSystemMetrics(SM_CYSCREEN);
  GLuint texture = 0;
  // A texture made before the switch shows, through glIsTexture, that the GL objects survive the
  // new window and the switch back.
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const uint8_t texel[4] = {1, 2, 3, 4};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  const HWND windowed = ScreenWindow();
  CmdSetScreenMode(displayWidth, displayHeight, 1);
  // A display that refuses its own size gives no full screen to check.
  if (CmdIsFullscreen() == 0) {
    GTEST_SKIP() << "the display refuses its own size " << displayWidth << "x" << displayHeight
                 << " for full screen: " << temp_.ErrorLog();
  }
  EXPECT_NE(ScreenWindow(), windowed);
  EXPECT_FALSE(IsWindow(windowed));
  EXPECT_EQ(gRainbows->backEnd->window, gMainWindow);
  EXPECT_EQ(gInput->backEnd->window, gMainWindow);
  EXPECT_EQ(Caption(), kTitle);
  EXPECT_TRUE(glIsTexture(texture));
  CmdSetScreenMode(320, 240, 0);
  EXPECT_EQ(CmdIsFullscreen(), 0);
  EXPECT_TRUE(glIsTexture(texture));
  EXPECT_FALSE(temp_.HasErrorLog());
}

}  // namespace
