/*
 * Holds the program's one library table and empties both of its parallel arrays.
 */
#include "runtime/library_table.h"

LibraryTable gLibraryTable;

void EmptyLibraryTable() {
  gLibraryTable.names.Free();
  gLibraryTable.handles.Free();
}
