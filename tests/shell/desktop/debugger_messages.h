#pragma once
// Runs a program under the calling test as its debugger and collects what the engine sent to
// the debugger ("TX" debug output, "BP" breaks); the system's own messages are left out.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

// The messages of the program that the command line starts, in the order sent.
inline std::vector<std::string> DebugMessagesOf(std::string commandLine) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  std::vector<std::string> messages;
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS,
                      nullptr, nullptr, &startup, &child)) {
    ADD_FAILURE() << "the program did not start: " << commandLine;
    return messages;
  }
  for (bool running = true; running;) {
    DEBUG_EVENT event = {};
    if (!WaitForDebugEvent(&event, 30000)) break;
    if (event.dwDebugEventCode == OUTPUT_DEBUG_STRING_EVENT) {
      const OUTPUT_DEBUG_STRING_INFO& info = event.u.DebugString;
      std::string text(info.nDebugStringLength, '\0');
      SIZE_T read = 0;
      ReadProcessMemory(child.hProcess, info.lpDebugStringData, &text[0], text.size(), &read);
      text.resize(read);
      while (!text.empty() && text.back() == '\0') text.pop_back();
      // Only the engine's own messages: the system may have its say too.
      if (text.rfind("TX", 0) == 0 || text.rfind("BP", 0) == 0) messages.push_back(text);
    } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
      CloseHandle(event.u.LoadDll.hFile);
    } else if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) {
      CloseHandle(event.u.CreateProcessInfo.hFile);
    }
    running = event.dwDebugEventCode != EXIT_PROCESS_DEBUG_EVENT;
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
  }
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return messages;
}
