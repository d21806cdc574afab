// The waiting commands on the desktop's devices, with keys and mouse buttons injected into the
// system while the engine started in process waits for them.
#include <gtest/gtest.h>

#include "devices/commands/input_commands.h"
#include "devices/desktop/direct_input.h"
#include "devices/desktop/input_device_back_end.h"
#include "injected_input.h"
#include "tests/shell/desktop/desktop_engine_fixture.h"
#include "tests/shell/desktop/user_input.h"

namespace {

// Far longer than any wait here needs; a wait still going then has missed its input.
constexpr DWORD kWaitLimitMs = 20000;
constexpr DWORD kInputAfterMs = 300;
constexpr int kWaitPasses = 15;
// A pass reads the keyboard once to poll it, once for each of the two Escape codes (Escape
// ends the program while it waits), then once for each scan code from 0 until a key is down.
constexpr int kReadsBeforeTheKeys = 1 + 2;
constexpr int kReadsPerPass = kReadsBeforeTheKeys + 255;

// DirectInput's keyboard, counting its reads; everything else goes to the keyboard itself.
class CountedKeyboard : public IDirectInputDeviceA {
 public:
  explicit CountedKeyboard(IDirectInputDeviceA* keyboard) : keyboard_(keyboard) {}
  int reads = 0;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    return keyboard_->QueryInterface(id, object);
  }
  // The input device does not release it: the test puts the keyboard itself back first.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetCapabilities(LPDIDEVCAPS capabilities) override {
    return keyboard_->GetCapabilities(capabilities);
  }
  HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context,
                                        DWORD flags) override {
    return keyboard_->EnumObjects(callback, context, flags);
  }
  HRESULT STDMETHODCALLTYPE GetProperty(REFGUID property, LPDIPROPHEADER header) override {
    return keyboard_->GetProperty(property, header);
  }
  HRESULT STDMETHODCALLTYPE SetProperty(REFGUID property, LPCDIPROPHEADER header) override {
    return keyboard_->SetProperty(property, header);
  }
  HRESULT STDMETHODCALLTYPE Acquire() override { return keyboard_->Acquire(); }
  HRESULT STDMETHODCALLTYPE Unacquire() override { return keyboard_->Unacquire(); }
  HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD bytes, LPVOID into) override {
    ++reads;
    return keyboard_->GetDeviceState(bytes, into);
  }
  HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD bytes, LPDIDEVICEOBJECTDATA data, LPDWORD count,
                                          DWORD flags) override {
    return keyboard_->GetDeviceData(bytes, data, count, flags);
  }
  HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) override {
    return keyboard_->SetDataFormat(format);
  }
  HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE event) override {
    return keyboard_->SetEventNotification(event);
  }
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) override {
    return keyboard_->SetCooperativeLevel(window, level);
  }
  HRESULT STDMETHODCALLTYPE GetObjectInfo(LPDIDEVICEOBJECTINSTANCEA info, DWORD object,
                                          DWORD how) override {
    return keyboard_->GetObjectInfo(info, object, how);
  }
  HRESULT STDMETHODCALLTYPE GetDeviceInfo(LPDIDEVICEINSTANCEA info) override {
    return keyboard_->GetDeviceInfo(info);
  }
  HRESULT STDMETHODCALLTYPE RunControlPanel(HWND owner, DWORD flags) override {
    return keyboard_->RunControlPanel(owner, flags);
  }
  HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE instance, DWORD version, REFGUID id) override {
    return keyboard_->Initialize(instance, version, id);
  }

 private:
  IDirectInputDeviceA* keyboard_;
};

HWND ScreenWindow() { return static_cast<HWND>(gMainWindow); }

bool LeftButtonDown() { return gInput->MouseButtonDown() == 1; }

class InputWaitTest : public DesktopEngineTest {
 protected:
  void SetUp() override {
    DesktopEngineTest::SetUp();
    gEscEnds = 1;  // as programs start: the waits look at Escape
    ASSERT_TRUE(BringToFront(ScreenWindow()));
    PutCursorInClientArea(ScreenWindow());
    ASSERT_NE(gInput->backEnd->keyboard, nullptr) << "no DirectInput keyboard";
  }

  // The keyboard reads of one WaitForAnyInput.
  static int KeyboardReadsOfAWait() {
    IDirectInputDeviceA* const keyboard = gInput->backEnd->keyboard;
    CountedKeyboard counted(keyboard);
    gInput->backEnd->keyboard = &counted;
    WaitForAnyInput();
    gInput->backEnd->keyboard = keyboard;
    return counted.reads;
  }
};

TEST_F(InputWaitTest, WaitForAnyInputGivesUpAfterItsQuietPasses) {
  WaitForAnyInput();  // the pointer may differ from what the last wait saw
  EXPECT_EQ(KeyboardReadsOfAWait(), kWaitPasses * kReadsPerPass);
}

TEST_F(InputWaitTest, WaitForAnyInputEndsAtTheFirstKeyThatIsDown) {
  WaitForAnyInput();
  const HeldKey a(keys::kA);
  ASSERT_TRUE(PumpScreenUntil([] { return gInput->IsKeyDown(keys::kA.scanCode) == 1; }));
  // One pass, up to the key's own scan code.
  EXPECT_EQ(KeyboardReadsOfAWait(), kReadsBeforeTheKeys + keys::kA.scanCode + 1);
}

TEST_F(InputWaitTest, WaitForAnyInputEndsWhenThePointerMoves) {
  WaitForAnyInput();
  POINT cursor = {};
  GetCursorPos(&cursor);
  SetCursorPos(cursor.x + 9, cursor.y - 5);
  EXPECT_EQ(KeyboardReadsOfAWait(), kReadsPerPass);
  POINT moved = {cursor.x + 9, cursor.y - 5};
  ScreenToClient(ScreenWindow(), &moved);
  EXPECT_EQ(gInput->pointerX, moved.x);
  EXPECT_EQ(gInput->pointerY, moved.y);
}

TEST_F(InputWaitTest, WaitKeyReturnsOnceAKeyIsTyped) {
  const InputLater typed(kInputAfterMs, [] { PressKey(keys::kA); });
  {
    const WaitLimit limit(kWaitLimitMs, "CmdWaitKey");
    CmdWaitKey();
  }
  EXPECT_TRUE(typed.Began()) << "returned before the key was typed";
  EXPECT_EQ(gInput->lastTypedChar, 'a');
  ReleaseKey(keys::kA);
}

// A key that was down before the wait, its character already reported, types nothing new.
TEST_F(InputWaitTest, WaitKeyWaitsPastAKeyHeldFromBefore) {
  const HeldKey a(keys::kA);
  ASSERT_TRUE(PumpScreenUntil([] { return gInput->AnyKeyDown() == 1; }));
  const InputLater typed(kInputAfterMs, [] { PressKey(keys::kQ); });
  {
    const WaitLimit limit(kWaitLimitMs, "CmdWaitKey");
    CmdWaitKey();
  }
  EXPECT_TRUE(typed.Began()) << "returned for the key held from before";
  EXPECT_EQ(gInput->lastTypedChar, 'q');
  ReleaseKey(keys::kQ);
}

TEST_F(InputWaitTest, WaitMouseReturnsAtAPressOfAnyButton) {
  const struct {
    DWORD down, up;
  } buttons[] = {{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                 {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                 {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}};
  for (const auto& button : buttons) {
    const InputLater pressed(kInputAfterMs, [&] { SendMouseButton(button.down); });
    {
      const WaitLimit limit(kWaitLimitMs, "CmdWaitMouse");
      CmdWaitMouse();
    }
    EXPECT_TRUE(pressed.Began()) << "returned before button " << button.down << " went down";
    SendMouseButton(button.up);
    ASSERT_TRUE(PumpScreenUntil([] { return gInput->MouseButtonDown() == 0; }));
  }
}

// A button held when the wait begins has to go up, and down again.
TEST_F(InputWaitTest, WaitMouseWaitsForAHeldButtonToBePressedAgain) {
  SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(PumpScreenUntil(LeftButtonDown));
  const InputLater released(kInputAfterMs, [] { SendMouseButton(MOUSEEVENTF_LEFTUP); });
  const InputLater pressedAgain(2 * kInputAfterMs,
                                [] { SendMouseButton(MOUSEEVENTF_LEFTDOWN); });
  {
    const WaitLimit limit(kWaitLimitMs, "CmdWaitMouse");
    CmdWaitMouse();
  }
  EXPECT_TRUE(pressedAgain.Began()) << "returned for the button held from before";
  SendMouseButton(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(PumpScreenUntil([] { return gInput->MouseButtonDown() == 0; }));
}

}  // namespace
