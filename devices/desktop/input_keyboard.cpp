// The desktop keyboard: keys by scan code, and the characters they type.
#include "devices/desktop/direct_input.h"
#include "devices/desktop/input_device.h"

namespace {

constexpr int kBackCharacter = 8;
constexpr int kNewLineCharacter = 10;
constexpr int kFirstPrintable = 32;
constexpr uint8_t kKeyDownBit = 0x80;

// Keys that type nothing of their own: Ctrl, both Shifts, Alt, Caps Lock, Num Lock and the
// Applications key.
constexpr int kSilentScanCodes[] = {29, 42, 54, 56, 58, 69, 221};

bool IsSilent(int scanCode) {
  for (int silent : kSilentScanCodes) {
    if (scanCode == silent) return true;
  }
  return false;
}

// The keyboard layout of the program's thread, read once.
HKL KeyboardLayout() {
  static const HKL layout = GetKeyboardLayout(0);
  return layout;
}

}  // namespace

int ScanCodeToChar(int scanCode) {
  if (scanCode == scan_codes::kBackspace) return kBackCharacter;
  if (scanCode == scan_codes::kEnter || scanCode == scan_codes::kPadEnter) {
    return kNewLineCharacter;
  }
  if (IsSilent(scanCode)) return 0;
  BYTE keys[256];
  if (!GetKeyboardState(keys)) return 0;
  const UINT virtualKey = MapVirtualKeyExA(UINT(scanCode), MAPVK_VSC_TO_VK, KeyboardLayout());
  WORD typed = 0;
  if (ToAsciiEx(virtualKey, UINT(scanCode), keys, &typed, 0, KeyboardLayout()) < 1) return 0;
  const int character = typed & 0xFF;
  if (character == kBackCharacter || character == kNewLineCharacter) return character;
  return character >= kFirstPrintable ? character : 0;
}

void InputDevice::Poll() {
  if (keyboard == nullptr) {
    GetKeyboardState(keyState);
    return;
  }
  // The keys are read from DirectInput alone: the window gets no key messages.
  if (GetInputState()) {
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
  }
  if (FAILED(keyboard->Acquire())) {
    keyboard->SetDataFormat(&c_dfDIKeyboard);
    keyboard->SetCooperativeLevel(static_cast<HWND>(window), input_levels::kExclusiveForeground);
    keyboard->Acquire();
  }
  // A keyboard that cannot be read (another window has it) has no key down, rather than the
  // keys of the last read held for ever.
  if (FAILED(keyboard->GetDeviceState(sizeof keyState, keyState))) {
    for (uint8_t& key : keyState) key = 0;
  }
}

bool InputDevice::KeyHeld(int scanCode) const {
  if (keyboard != nullptr) return (keyState[scanCode] & kKeyDownBit) != 0;
  return GetAsyncKeyState(scanCodeTable[scanCode]) != 0;
}

int InputDevice::IsKeyDown(int scanCode) {
  Poll();
  return KeyHeld(scanCode & 0xFF) ? 1 : 0;
}

int InputDevice::QuitKeysHeld() {
  return IsKeyDown(scan_codes::kEscape) != 0 || IsKeyDown(scan_codes::kExtendedEscape) != 0;
}

int InputDevice::HeldCharacter() {
  Poll();
  for (int code = 0; code < kScanCodeCount - 1; ++code) {
    if (!KeyHeld(code)) continue;
    const int character = ScanCodeToChar(code);
    if (character == 0) continue;
    const bool shifted = KeyHeld(scan_codes::kLeftShift) || KeyHeld(scan_codes::kRightShift);
    return shifted && character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
  }
  return 0;
}

int InputDevice::NewCharacter() {
  const int character = HeldCharacter();
  if (character == lastTypedChar) return 0;
  lastTypedChar = uint8_t(character);
  return character;
}

int InputDevice::GetTypedChar() { return NewCharacter(); }

int InputDevice::AnyKeyDown() { return NewCharacter() != 0 ? 1 : 0; }
