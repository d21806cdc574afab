// Sends through the debug channel what its arguments name, so that a test that starts it as
// its debugger can read the messages: "output" a debug output, "library" a library that cannot
// be loaded, "debug-log" two logged messages (a text and a null one) with the debug setting on.
#include <cstring>

#include "runtime/project_settings.h"
#include "runtime/system_commands.h"
#include "devices/desktop/log_message.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "output") == 0) CmdDebugOutput(BasicString("hello debugger"));
    if (std::strcmp(argv[i], "library") == 0) {
      BasicString library("No_Such_Library");
      void* address = nullptr;
      CmdBindLibraryFunction(library, BasicString("Anything"), address);
    }
    if (std::strcmp(argv[i], "debug-log") == 0) {
      gProjectSettings.debug = 1;
      LogMessage("shader log");
      LogMessage(nullptr);
    }
  }
  return 0;
}
