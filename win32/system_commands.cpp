// The desktop's own platform and system commands. The platform query, library binding, shell
// commands and the debugger channel are not built yet on the desktop.
#include "runtime/system_commands.h"

#include <windows.h>

#include "runtime/number_convert.h"

void CmdSleepMs(double ms) { Sleep(NumberToUInt32(ms)); }
