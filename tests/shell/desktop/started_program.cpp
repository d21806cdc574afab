/*
 * Starts a child program with its standard output and error sent into a pipe, then lets a test
 * wait on it by polling three things: the pipe, the process handle and the list of top-level
 * windows. StartedProgram keeps the process handle and the read end of the pipe. Every wait goes
 * through Lines() or WaitForExit(), and both drain the pipe into text_ through TakeOutput(), so
 * text_ only grows across calls. WaitUntilRunningInFront() chains WaitForLine(), WaitForWindow()
 * and a foreground loop. The key helpers use SendInput, so their keys reach whichever window is in
 * the foreground.
 */
#include "tests/shell/desktop/started_program.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "devices/desktop/open_gl_rainbows_back_end.h"

namespace {

// Poll step for every wait here: timeouts are counted in these steps, not read from a clock, so a
// timeout of 100 gives six passes (0, 20, ..., 100) plus whatever time each pass itself takes.
constexpr DWORD kPollMs = 20;

// Passed to FindScreenWindow through the LPARAM; found stays null when no window matches.
struct WindowSearch {
  DWORD processId;
  HWND found;
};

// Returning FALSE stops EnumWindows at the first visible window of the process with the engine's
// window class; TRUE goes on to the next window.
BOOL CALLBACK FindScreenWindow(HWND window, LPARAM searchAddress) {
  auto* search = reinterpret_cast<WindowSearch*>(searchAddress);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // GetClassNameA truncates a longer class name to fit the buffer, and a truncated name does not
  // match.
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (processId == search->processId && IsWindowVisible(window) &&
      std::string(className) == OpenGLRainbows::kWindowClassName) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Both keys go in one SendInput call, in the given order and with the same flags; HeldAltF4
// presses Alt then F4 and lets them go in the reverse order.
void SendKeys(WORD first, WORD second, DWORD flags) {
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.dwFlags = flags;
  }
  keys[0].ki.wVk = first;
  keys[1].ki.wVk = second;
  SendInput(2, keys, sizeof(INPUT));
}

}  // namespace

// Only prefixes the drive and turns slashes around, e.g. "/tmp/a" gives "Z:\tmp\a".
std::string WindowsPathOf(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

StartedProgram::StartedProgram(const std::string& program, const std::string& arguments,
                               const std::string& directory) {
  // Both pipe ends are made inheritable here; the read end is made non-inheritable just below, so
  // only the write end reaches the child.
  SECURITY_ATTRIBUTES inheritable = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE writeEnd = nullptr;
  // When the pipe cannot be made, process_ stays null and Started() is false.
  if (!CreatePipe(&output_, &writeEnd, &inheritable, 0)) return;
  SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  std::string commandLine = "\"" + program + "\" " + arguments;
  PROCESS_INFORMATION started = {};
  // Handle inheritance must be on for the child to get writeEnd; an empty directory starts the
  // child in this process's current directory.
  if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                     directory.empty() ? nullptr : directory.c_str(), &startup, &started)) {
    CloseHandle(started.hThread);
    process_ = started.hProcess;
    processId_ = started.dwProcessId;
  }
  // This process's copy of the write end is closed whether or not the start succeeded; the child
  // writes through its own copy.
  CloseHandle(writeEnd);
}

StartedProgram::~StartedProgram() {
  if (process_ != nullptr) {
    // A program still running is ended with exit code 99, and the wait that follows makes sure it
    // is gone before the handle is closed.
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 99);
    WaitForSingleObject(process_, INFINITE);
    CloseHandle(process_);
  }
  if (output_ != nullptr) CloseHandle(output_);
}

void StartedProgram::TakeOutput() {
  char bytes[512];
  DWORD waiting = 0;
  while (output_ != nullptr && PeekNamedPipe(output_, nullptr, 0, nullptr, &waiting, nullptr) &&
         waiting > 0) {
    DWORD count = 0;
    // Reads at most what PeekNamedPipe reported and at most 512 bytes, so ReadFile never blocks; a
    // failed or empty read ends the loop.
    if (!ReadFile(output_, bytes, waiting < sizeof bytes ? waiting : sizeof bytes, &count,
                  nullptr) ||
        count == 0) {
      break;
    }
    text_.append(bytes, count);
  }
}

// Each pass lists the windows first, then waits one step on the process; any result other than a
// timeout, such as the end of the process, gives null at once.
HWND StartedProgram::WaitForWindow(DWORD timeoutMs) {
  for (DWORD waited = 0; waited <= timeoutMs; waited += kPollMs) {
    WindowSearch search = {processId_, nullptr};
    EnumWindows(FindScreenWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    if (WaitForSingleObject(process_, kPollMs) != WAIT_TIMEOUT) return nullptr;
  }
  return nullptr;
}

HWND StartedProgram::WaitUntilRunningInFront(DWORD timeoutMs) {
  // Each of the two waits gets the whole timeout, and the foreground loop adds up to 50 tries of
  // 100 ms.
  if (!WaitForLine("Init OK", timeoutMs)) return nullptr;
  const HWND window = WaitForWindow(timeoutMs);
  for (int attempt = 0; window != nullptr && attempt < 50; ++attempt) {
    SetForegroundWindow(window);
    if (GetForegroundWindow() == window) return window;
    Sleep(100);
  }
  return nullptr;
}

// Matches whole lines exactly, anywhere in the output so far, including lines printed before this
// call; the whole text is split again on each pass.
bool StartedProgram::WaitForLine(const std::string& line, DWORD timeoutMs) {
  for (DWORD waited = 0; waited <= timeoutMs; waited += kPollMs) {
    const std::vector<std::string> lines = Lines();
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
    Sleep(kPollMs);
  }
  return false;
}

// Returns -1 without a process; WaitForExit(0) waits one 20 ms step, finds 20 > 0 and returns -1
// if the program still runs.
int StartedProgram::WaitForExit(DWORD timeoutMs) {
  if (process_ == nullptr) return -1;
  // The output is taken while waiting, so that a full pipe never holds the program up.
  DWORD waited = 0;
  while (WaitForSingleObject(process_, kPollMs) == WAIT_TIMEOUT) {
    TakeOutput();
    waited += kPollMs;
    if (waited > timeoutMs) return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  // The last TakeOutput collects what the program printed just before it ended.
  TakeOutput();
  return int(code);
}

// Splits on '\n' and drops a trailing '\r'; empty lines are kept, and a last line without a
// newline is included.
std::vector<std::string> StartedProgram::Lines() {
  TakeOutput();
  std::vector<std::string> lines;
  std::istringstream stream(text_);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

namespace {

// One key of the scan code (0x80 + code for an extended key) going down or up.
void SendScanCodeKey(int scanCode, bool up) {
  INPUT key = {};
  key.type = INPUT_KEYBOARD;
  // Both the virtual key and the scan code, so that every way of reading the keyboard sees it.
  const bool extended = scanCode >= 0x80;
  // For 0x9C, wScan is 0x1C and the extended form passed to MapVirtualKeyA is 0xE01C.
  key.ki.wScan = WORD(scanCode & 0x7F);
  const UINT fullScanCode = UINT(key.ki.wScan) | (extended ? 0xE000u : 0u);
  key.ki.wVk = WORD(MapVirtualKeyA(fullScanCode, MAPVK_VSC_TO_VK_EX));
  // Without KEYEVENTF_SCANCODE, SendInput uses the virtual key and carries the scan code with it.
  key.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
  SendInput(1, &key, sizeof(INPUT));
}

}  // namespace

// Blocks the calling thread for heldMs between the key going down and coming up.
void PressKey(int scanCode, DWORD heldMs) {
  SendScanCodeKey(scanCode, false);
  Sleep(heldMs);
  SendScanCodeKey(scanCode, true);
}

HeldKey::HeldKey(int scanCode) : scanCode_(scanCode) { SendScanCodeKey(scanCode_, false); }

HeldKey::~HeldKey() { Release(); }

// held_ makes sure the key-up is sent only once, whether by Release() or by the destructor.
void HeldKey::Release() {
  if (!held_) return;
  SendScanCodeKey(scanCode_, true);
  held_ = false;
}

HeldAltF4::HeldAltF4() { SendKeys(VK_MENU, VK_F4, 0); }

HeldAltF4::~HeldAltF4() { SendKeys(VK_F4, VK_MENU, KEYEVENTF_KEYUP); }
