/*
 * Gives InputDevice its keyboard path on Windows: BuildScanCodeTable fills scanCodeTable with a
 * Windows virtual key for each scan code, and IsKeyDown looks the code up there and asks
 * GetAsyncKeyState. The table is filled from three lists in turn (runs of consecutive keys, the
 * letter rows and single keys), and later lists win where they overlap. Both the constructor and
 * Open build the table for the built-in layout. The pointer, joystick and typed-character methods
 * return fixed answers or do nothing.
 */
#include "win32/devices/input_device.h"

#include <windows.h>

#include "runtime/call_trace.h"

// Null until something outside this file sets it.
InputDevice* gInput = nullptr;

namespace {

// Codes firstScanCode..lastScanCode map to firstVirtualKey plus the offset from firstScanCode.
struct ScanCodeRange {
  int firstScanCode;
  int lastScanCode;
  uint16_t firstVirtualKey;  // the keys follow one another
};

// Character i of virtualKeys is the virtual key of scan code firstScanCode + i.
struct ScanCodeKeys {
  int firstScanCode;
  const char* virtualKeys;  // one character per scan code
};

// Scan codes whose virtual keys run in order.
constexpr ScanCodeRange kScanCodeRanges[] = {
    {2, 10, '1'},   {11, 11, '0'},  {14, 14, VK_BACK},   {15, 15, VK_TAB},
    {59, 68, VK_F1}, {87, 88, VK_F11},
};

// The letter rows of a German key layout: scan code 21 answers Z and 44 answers Y.
constexpr ScanCodeKeys kLetterRows[] = {
    {16, "QWERTZUIOP"},
    {30, "ASDFGHJKL"},
    {44, "YXCVBNM"},
};

// Single scan codes and their virtual keys.
constexpr uint16_t kSingleKeys[][2] = {
    {0, VK_RETURN},     {1, VK_ESCAPE},    {12, 219},          {13, 221},
    {26, 186},          {27, 187},         {28, VK_RETURN},    {29, VK_CONTROL},
    {39, 192},          {40, 222},         {41, 220},          {42, VK_SHIFT},
    {43, 191},          {51, 188},         {52, 190},          {53, 189},
    {54, VK_SHIFT},     {55, VK_MULTIPLY}, {56, VK_MENU},      {57, VK_SPACE},
    {58, 0},            {69, VK_NUMLOCK},  {70, VK_SCROLL},    {71, VK_NUMPAD7},
    {72, VK_NUMPAD8},   {73, VK_NUMPAD9},  {74, VK_SUBTRACT},  {75, VK_NUMPAD4},
    {76, VK_NUMPAD5},   {77, VK_NUMPAD6},  {78, VK_ADD},       {79, VK_NUMPAD1},
    {80, VK_NUMPAD2},   {81, VK_NUMPAD3},  {82, VK_NUMPAD0},   {83, VK_DECIMAL},
    {86, 226},          {156, VK_RETURN},  {157, VK_CONTROL},  {181, VK_DIVIDE},
    {184, VK_MENU},     {199, VK_HOME},    {200, VK_UP},       {201, VK_PRIOR},
    {203, VK_LEFT},     {205, VK_RIGHT},   {207, VK_END},      {208, VK_DOWN},
    {209, VK_NEXT},     {210, VK_INSERT},  {211, VK_DELETE},   {219, VK_LWIN},
    {220, VK_RWIN},     {221, VK_APPS},
};

}  // namespace

InputDevice::InputDevice() {
  TraceCall("InputDevice::InputDevice");
  BuildScanCodeTable(false);
}

InputDevice::~InputDevice() { TraceCall("InputDevice::~InputDevice"); }

int InputDevice::Open(void* newWindow, void* /*instance*/, int pointerHidden) {
  TraceCallf("InputDevice::Open %d", pointerHidden);
  window = newWindow;
  BuildScanCodeTable(false);
  // Any nonzero pointerHidden gives pointerVisible 0, and zero gives 1.
  pointerVisible = pointerHidden != 0 ? 0 : 1;
  return 1;
}

void InputDevice::BuildScanCodeTable(bool keyboardReportsScanCodes) {
  if (keyboardReportsScanCodes) {
    // The identity table returns before the keyboard handle is touched.
    for (int code = 0; code < kScanCodeCount; ++code) scanCodeTable[code] = uint16_t(code);
    return;
  }
  keyboard = nullptr;
  // Codes that no list names answer kNoVirtualKey.
  for (uint16_t& key : scanCodeTable) key = kNoVirtualKey;
  for (const ScanCodeRange& range : kScanCodeRanges) {
    for (int code = range.firstScanCode; code <= range.lastScanCode; ++code) {
      // Scan code 5 gives '1' + 3 = '4', and 68 gives VK_F1 + 9, the F10 key.
      scanCodeTable[code] = uint16_t(range.firstVirtualKey + (code - range.firstScanCode));
    }
  }
  for (const ScanCodeKeys& row : kLetterRows) {
    for (int i = 0; row.virtualKeys[i] != '\0'; ++i) {
      // The uppercase letter is its own virtual key: code 16 + 5 = 21 gives 'Z'.
      scanCodeTable[row.firstScanCode + i] = uint16_t(row.virtualKeys[i]);
    }
  }
  for (const auto& single : kSingleKeys) scanCodeTable[single[0]] = single[1];
}

void InputDevice::Poll() { GetKeyboardState(keyState); }

int InputDevice::IsKeyDown(int scanCode) {
  Poll();
  // Masking keeps the index within the 256-entry table, so 0x101 reads entry 1. Any nonzero result
  // counts as down; the keyState that Poll fills is not used here.
  return GetAsyncKeyState(scanCodeTable[scanCode & 0xFF]) != 0 ? 1 : 0;
}

int InputDevice::QuitKeysHeld() {
  return IsKeyDown(scan_codes::kEscape) != 0 || IsKeyDown(scan_codes::kExtendedEscape) != 0;
}

int InputDevice::ReadMouse(MouseState* state) {
  *state = MouseState();
  return 1;
}

int InputDevice::MouseButtonDown() { return 0; }

int InputDevice::ReadJoystick(int, JoystickState*) { return 0; }

// Indexes outside 0..joystickCount - 1 give an empty name.
void InputDevice::GetJoystickName(int index, BasicString* name) const {
  *name = index >= 0 && index < joystickCount ? joystickNames[index] : "";
}

void InputDevice::ForceFeedback(int, int, int, int, int) {}

int InputDevice::GetTypedChar() { return 0; }

int InputDevice::AnyKeyDown() { return 0; }
