// The desktop's own system commands; the platform query, library binding, process start and
// the debugger channel are the platform services (win32/services/).
#include "runtime/system_commands.h"

#include <windows.h>

#include "runtime/number_convert.h"

void CmdSleepMs(double ms) { Sleep(NumberToUInt32(ms)); }
