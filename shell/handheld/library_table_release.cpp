/*
 * Closes each non-null library handle, then empties the table, so a repeated call closes nothing.
 */
#include <dlfcn.h>

#include "runtime/call_trace.h"
#include "runtime/library_table.h"

void ReleaseLibraryTableAtExit() {
  TraceCall("ReleaseLibraryTableAtExit");
  for (void* handle : gLibraryTable.handles) {
    if (handle != nullptr) dlclose(handle);
  }
  EmptyLibraryTable();
}
