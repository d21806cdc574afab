#include <cstdlib>

#include "files/file_channels.h"
#include "files/ini_table.h"
#include "files/line_file_cache.h"
#include "runtime/library_table.h"

// The engine's state that exists before main, with the exit handlers that save and release
// it. Exit handlers run in the reverse order: the INI table is saved first and the libraries
// are closed last. Each handler must be safe to run twice, since the end of the program runs
// the saves before it starts the menu program.
namespace {

void InitEngineUnitGlobals() {
  EmptyLibraryTable();
  std::atexit(ReleaseLibraryTableAtExit);
  std::atexit(FlushLineFileCacheAtExit);
  std::atexit(CloseFileChannelsAtExit);
  EmptyIniTable();
  std::atexit(SaveIniTableAtExit);
}

const bool gEngineUnitReady = (InitEngineUnitGlobals(), true);

}  // namespace
