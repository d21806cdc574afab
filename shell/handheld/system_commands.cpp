#include "runtime/system_commands.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "platform/gp2x_hw.h"
#include "shell/handheld/device_id.h"
#include "shell/handheld/sleep_function.h"
#include "runtime/library_table.h"
#include "runtime/number_convert.h"
#include "runtime/platform_commands.h"
#include "runtime/project_settings.h"
#include "runtime/string_commands.h"

namespace {

void SystemSleep(const timespec& duration) {
  timespec remaining = duration;
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

SleepFunction gSleep = SystemSleep;

// The local time of the device clock.
std::tm LocalTimeNow() {
  int32_t seconds = 0;
  int32_t microseconds = 0;
  gp2x::GetTimeOfDay(&seconds, &microseconds);
  const time_t now = seconds;
  std::tm local = {};
  localtime_r(&now, &local);
  return local;
}

// The shell text of a command started in the background: the whole command as one group, so
// that the background applies to all of it. Appended bare, " &" would apply to its last
// pipeline only (the shell would wait for "a" in "a; b") or vanish into a trailing comment.
BasicString BackgroundShellText(const BasicString& command) {
  BasicString text("{ ");
  text.Append(command);
  text.Append("\n} &");
  return text;
}

int FindLibrary(const BasicString& name) {
  for (int i = 0; i < gLibraryTable.names.Count(); ++i) {
    if (gLibraryTable.names[i].Equals(name)) return i;
  }
  return -1;
}

}  // namespace

BasicString CmdSystemQuery(BasicString& key) {
  key = CmdUpperCase(key);
  const char* asked = key.CStr();
  if (asked[0] == '\0') return BasicString("LINUX");
  if (std::strncmp(asked, kGlExtensionKeyPrefix, kGlExtensionKeyPrefixLength) == 0) {
    return BasicString("0");
  }
  if (std::strcmp(asked, "ID") == 0) return DeviceIdentifierText();
  if (std::strcmp(asked, "DEVICE") == 0) return BasicString("GP2X");
  if (std::strcmp(asked, "TIME") == 0) return PlatformTimeText(LocalTimeNow());
  return BasicString("NO_DATA");
}

void CmdBindLibraryFunction(BasicString& library, const BasicString& function, void*& address) {
  address = nullptr;
  library = CmdLowerCase(library);
  const int index = FindLibrary(library);
  if (index >= 0 && gLibraryTable.handles[index] != nullptr) {
    address = dlsym(gLibraryTable.handles[index], function.CStr());
    return;
  }
  if (gProjectSettings.debug != 0) {
    BasicString message("Failed to load: ");
    message.Append(library);
    CmdPrintStdout(message);
  }
}

double CmdRunShellCommand(BasicString& command, double wait, double /*unused*/, double& status) {
  const bool fullScreen = gRainbows != nullptr && gRainbows->fullScreen != 0;
  if (gRainbows != nullptr) gRainbows->SetWindowed();
  std::fflush(nullptr);  // what the program printed comes before the command's output
  if (wait == 0) {
    status = std::system(BackgroundShellText(command).CStr());
    command.Append(" &");
  } else {
    status = std::system(command.CStr());
  }
  if (fullScreen) gRainbows->SetFullscreen();
  return 1;
}

void CmdSleepMs(double ms) {
  const uint32_t milliseconds = NumberToUInt32(ms);
  timespec duration = {};
  duration.tv_sec = static_cast<time_t>(milliseconds / 1000);
  duration.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
  gSleep(duration);
}

SleepFunction SetSleepFunction(SleepFunction sleep) {
  const SleepFunction previous = gSleep;
  gSleep = sleep != nullptr ? sleep : SystemSleep;
  return previous;
}

void CmdDebugOutput(const BasicString& text) {
  if (gProjectSettings.debug != 0) {
    BasicString line(text);
    line.Append("\n");
    CmdPrintStdout(line);
  } else {
    std::puts(text.CStr());
  }
}

void CmdDebugBreak(double /*number*/) {}
