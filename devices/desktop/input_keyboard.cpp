// The desktop keyboard: keys by scan code, and the characters they type.
#include "devices/desktop/direct_input.h"
#include "devices/desktop/input_device_back_end.h"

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
  BackEnd& own = *backEnd;
  if (own.keyboard == nullptr) {
    GetKeyboardState(own.keyState);
    return;
  }
  // The keys are read from DirectInput alone: the window gets no key messages.
  if (GetInputState()) {
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
  }
  if (FAILED(own.keyboard->Acquire())) {
    own.keyboard->SetDataFormat(&c_dfDIKeyboard);
    own.keyboard->SetCooperativeLevel(static_cast<HWND>(own.window),
                                      input_levels::kExclusiveForeground);
    own.keyboard->Acquire();
  }
  // A keyboard that cannot be read (another window has it) has no key down, rather than the
  // keys of the last read held for ever.
  if (FAILED(own.keyboard->GetDeviceState(sizeof own.keyState, own.keyState))) {
    for (uint8_t& key : own.keyState) key = 0;
  }
}

namespace {

// A key that the last Poll saw down, as IsKeyDown tests it.
bool KeyHeld(const InputDevice::BackEnd& input, int scanCode) {
  if (input.keyboard != nullptr) return (input.keyState[scanCode] & kKeyDownBit) != 0;
  return GetAsyncKeyState(input.scanCodeTable[scanCode]) != 0;
}

// The first held key (0..254) that types a character, Shift applied; 0 when none.
int HeldCharacter(InputDevice* input) {
  input->Poll();
  const InputDevice::BackEnd& own = *input->backEnd;
  for (int code = 0; code < kScanCodeCount - 1; ++code) {
    if (!KeyHeld(own, code)) continue;
    const int character = ScanCodeToChar(code);
    if (character == 0) continue;
    const bool shifted =
        KeyHeld(own, scan_codes::kLeftShift) || KeyHeld(own, scan_codes::kRightShift);
    return shifted && character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
  }
  return 0;
}

// The character found now when it differs from the last one found, else 0.
int NewCharacter(InputDevice* input) {
  const int character = HeldCharacter(input);
  if (character == input->lastTypedChar) return 0;
  input->lastTypedChar = character;
  return character;
}

}  // namespace

int InputDevice::IsKeyDown(int scanCode) {
  Poll();
  return KeyHeld(*backEnd, scanCode & 0xFF) ? 1 : 0;
}

int InputDevice::QuitKeysHeld() {
  return IsKeyDown(scan_codes::kEscape) != 0 || IsKeyDown(scan_codes::kExtendedEscape) != 0;
}

int InputDevice::GetTypedChar() { return NewCharacter(this); }

int InputDevice::AnyKeyDown() { return NewCharacter(this) != 0 ? 1 : 0; }
