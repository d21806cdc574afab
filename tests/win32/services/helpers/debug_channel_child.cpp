// Sends through the debug channel what its arguments name, so that a test that starts it as
// its debugger can read the messages: "output" a debug output, "library" a library that cannot
// be loaded.
#include <cstring>

#include "runtime/system_commands.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "output") == 0) CmdDebugOutput(BasicString("hello debugger"));
    if (std::strcmp(argv[i], "library") == 0) {
      BasicString library("No_Such_Library");
      void* address = nullptr;
      CmdBindLibraryFunction(library, BasicString("Anything"), address);
    }
  }
  return 0;
}
