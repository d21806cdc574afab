// The desktop's debug channel (CmdDebugOutput, runtime/system_commands.h): messages go to an
// attached debugger only. LogMessage sends there too while the debug setting is on.
#include <windows.h>

#include "runtime/project_settings.h"
#include "runtime/system_commands.h"
#include "devices/desktop/error_log.h"
#include "devices/desktop/log_message.h"

void CmdDebugOutput(const BasicString& text) {
  if (!IsDebuggerPresent()) return;
  BasicString message("TX");
  message.Append(text);
  OutputDebugStringA(message.CStr());
}

void LogMessage(const char* text) {
  if (gProjectSettings.debug == 0) {
    AppendErrorLog(text);
    return;
  }
  BasicString line(text != nullptr ? text : "null");
  line.Append("\n");
  CmdDebugOutput(line);
}
