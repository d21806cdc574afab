/*
 * Shared platform commands: standard output, the stored command line, the auto-pause flag, the
 * window handle and the time text.
 */
#include "runtime/platform_commands.h"

#include <cstdio>

#include "runtime/number_text.h"
#include "runtime/program_strings.h"
#include "runtime/runtime_flags.h"

void CmdPrintStdout(const BasicString& text) { std::fputs(text.CStr(), stdout); }

BasicString CmdGetCommandLine() { return gCommandLine; }

void CmdSetAutoPause(double flag) { gAutoPause = flag != 0 ? 1 : 0; }

void* GetMainWindow() { return gMainWindow; }

BasicString PlatformTimeText(const std::tm& time) {
  char date[48];
  std::snprintf(date, sizeof date, "%d-%d-%d ", time.tm_year + 1900, time.tm_mon + 1,
                time.tm_mday);
  BasicString text(date);
  const int clock[] = {time.tm_hour, time.tm_min, time.tm_sec};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text.Append(":");
    // CmdFormatNumber(2, 0, v) formats with "%2.0f", so 5 becomes " 5" and 12 stays "12".
    text.Append(CmdFormatNumber(2, 0, clock[i]));
  }
  return text;
}
