// The desktop's debug channel (CmdDebugOutput, runtime/system_commands.h): messages go to an
// attached debugger only.
#include <windows.h>

#include "runtime/system_commands.h"

void CmdDebugOutput(const BasicString& text) {
  if (!IsDebuggerPresent()) return;
  BasicString message("TX");
  message.Append(text);
  OutputDebugStringA(message.CStr());
}
