// The desktop input device's life: opening DirectInput (or the fallbacks) on the window, the
// scan-code table, and releasing everything.
#include "devices/desktop/input_device_back_end.h"

#include "runtime/call_trace.h"
#include "devices/desktop/direct_input.h"
#include "devices/desktop/error_log.h"

InputDevice* gInput = nullptr;

namespace {

constexpr const char* kDirectInputLibrary = "dinput.dll";
constexpr DWORD kDirectInputVersion = 0x0700;

using DirectInputCreateFunction = HRESULT(WINAPI*)(HINSTANCE, DWORD, IDirectInputA**, IUnknown*);

// Codes firstScanCode to lastScanCode take firstVirtualKey plus their offset: {2, 10, '1'} gives
// code 2 '1' through code 10 '9'.
struct ScanCodeRange {
  int firstScanCode;
  int lastScanCode;
  uint16_t firstVirtualKey;  // the keys follow one another
};

// Codes from firstScanCode on take the string's characters in turn, up to its end: {16,
// "QWERTZUIOP"} gives 16 'Q' and 21 'Z'.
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

// Releases once and nulls the pointer, so a second call on the same slot, as each Open's
// ReleaseDevices makes, does nothing.
template <typename Device>
void Release(Device*& device) {
  if (device == nullptr) return;
  device->Release();
  device = nullptr;
}

template <typename Device>
void UnacquireAndRelease(Device*& device) {
  if (device == nullptr) return;
  device->Unacquire();
  Release(device);
}

// DirectInput as this system has it; 0 when its library or entry point is missing, else
// what the creation returned.
HRESULT CreateDirectInput(SystemLibrary* library, void* instance, IDirectInputA** created) {
  *created = nullptr;
  // A 0 rather than a failure code marks a missing library or entry point; *created stays null
  // either way, and Open goes by that pointer.
  if (!library->Load(kDirectInputLibrary)) return 0;
  const auto create =
      reinterpret_cast<DirectInputCreateFunction>(library->Find("DirectInputCreateA"));
  if (create == nullptr) return 0;
  const HRESULT result =
      create(static_cast<HINSTANCE>(instance), kDirectInputVersion, created, nullptr);
  if (FAILED(result)) *created = nullptr;
  return result;
}

void OpenKeyboard(InputDevice* input) {
  InputDevice::BackEnd& own = *input->backEnd;
  // A keyboard that cannot be created is null here, so the call below builds the virtual-key table
  // instead.
  if (FAILED(own.directInput->CreateDevice(GUID_SysKeyboard, &own.keyboard, nullptr))) {
    own.keyboard = nullptr;
  }
  if (own.keyboard != nullptr) {
    own.keyboard->SetDataFormat(&c_dfDIKeyboard);
    // DirectInput may refuse a level without (non-)exclusive access; the keyboard is then
    // acquired at the first Poll.
    if (SUCCEEDED(own.keyboard->SetCooperativeLevel(static_cast<HWND>(own.window),
                                                    input_levels::kForeground)) &&
        FAILED(own.keyboard->Acquire())) {
      AppendErrorLog("No DX_KB");
    }
  }
  input->BuildScanCodeTable(own.keyboard != nullptr);
}

void OpenMouse(InputDevice* input, int pointerHidden) {
  InputDevice::BackEnd& own = *input->backEnd;
  // Only a hidden pointer gets a DirectInput mouse; with a shown one pointerVisible is 1 and the
  // system cursor serves.
  input->pointerVisible = 0;
  if (pointerHidden == 0) {
    input->pointerVisible = 1;
    return;
  }
  if (FAILED(own.directInput->CreateDevice(GUID_SysMouse, &own.mouse, nullptr))) {
    own.mouse = nullptr;
    return;
  }
  own.mouse->SetDataFormat(&c_dfDIMouse);
  own.mouseLevel = input_levels::kExclusiveForeground;
  if (FAILED(own.mouse->SetCooperativeLevel(static_cast<HWND>(own.window), own.mouseLevel)) ||
      FAILED(own.mouse->Acquire())) {
    AppendErrorLog("No DX_Mouse");
  }
}

void ReleaseDevices(InputDevice* input) {
  InputDevice::BackEnd& own = *input->backEnd;
  // Effects go before their joysticks, and every device goes before DirectInput, which created
  // them.
  for (IDirectInputEffect*& effect : own.forceEffects) Release(effect);
  UnacquireAndRelease(own.mouse);
  UnacquireAndRelease(own.keyboard);
  for (IDirectInputDevice2A*& joystick : own.joysticks) UnacquireAndRelease(joystick);
  // Reset so the next enumeration or winmm count fills the tables from index 0.
  input->joystickCount = 0;
  Release(own.directInput);
}

}  // namespace

InputDevice::InputDevice() : backEnd(std::make_unique<BackEnd>()) {
  TraceCall("InputDevice::InputDevice");
  // The virtual-key table is in place before any Open, so key lookups have one even when Open
  // never runs.
  BuildScanCodeTable(false);
}

InputDevice::~InputDevice() {
  TraceCall("InputDevice::~InputDevice");
  // A hidden pointer is shown again before its mouse is released.
  if (pointerVisible == 0) ShowPointer(1);
  ReleaseDevices(this);
}

int InputDevice::Open(void* newWindow, void* instance, int pointerHidden) {
  TraceCallf("InputDevice::Open %d", pointerHidden);
  // Releasing first lets Open run again on a new window without keeping the last call's devices.
  ReleaseDevices(this);
  BackEnd& own = *backEnd;
  const HRESULT created = CreateDirectInput(&own.directInputLibrary, instance, &own.directInput);
  if (own.directInput == nullptr) AppendErrorLog("No DX_Input");
  own.window = newWindow;
  POINT cursor = {};
  GetCursorPos(&cursor);
  // The program's pointer starts where the system cursor is, in the window's client coordinates.
  ScreenToClient(static_cast<HWND>(own.window), &cursor);
  pointerX = cursor.x;
  pointerY = cursor.y;
  if (own.directInput == nullptr) {
    OpenWinmmJoysticks(this);
    BuildScanCodeTable(false);
    // Here created is 0 for a missing library or entry point, else DirectInput's failure code; the
    // fallbacks get winmm joysticks and the virtual-key table.
    return int(created);
  }
  OpenKeyboard(this);
  OpenMouse(this, pointerHidden);
  own.directInput->EnumDevices(DIDEVTYPE_JOYSTICK, EnumJoysticksProc, this, DIEDFL_ATTACHEDONLY);
  // 1 whenever DirectInput exists, even when the keyboard or mouse could not be set up.
  return 1;
}

void InputDevice::SetWindow(void* newWindow) {
  backEnd->window = newWindow;
  // Only the joysticks are rebound here; the keyboard and mouse take a level again when acquiring
  // them fails.
  BindJoysticksToWindow(backEnd.get());
}

void InputDevice::BuildScanCodeTable(bool withDirectInputKeyboard) {
  uint16_t* const table = backEnd->scanCodeTable;
  if (withDirectInputKeyboard) {
    // DirectInput's key state is indexed by scan code, so code n stays n.
    for (int code = 0; code < kScanCodeCount; ++code) table[code] = uint16_t(code);
    return;
  }
  // The virtual-key table and a DirectInput keyboard never coexist: building this table drops the
  // keyboard.
  UnacquireAndRelease(backEnd->keyboard);
  // Every code starts as kNoVirtualKey, so codes that no table names, such as those above 221,
  // answer 255.
  for (uint16_t& key : backEnd->scanCodeTable) key = BackEnd::kNoVirtualKey;
  for (const ScanCodeRange& range : kScanCodeRanges) {
    for (int code = range.firstScanCode; code <= range.lastScanCode; ++code) {
      table[code] = uint16_t(range.firstVirtualKey + (code - range.firstScanCode));
    }
  }
  for (const ScanCodeKeys& row : kLetterRows) {
    for (int i = 0; row.virtualKeys[i] != '\0'; ++i) {
      table[row.firstScanCode + i] = uint16_t(row.virtualKeys[i]);
    }
  }
  // The three tables name disjoint codes, so their order here changes nothing; codes 0, 28 and 156
  // all give VK_RETURN.
  for (const auto& single : kSingleKeys) table[single[0]] = single[1];
}
