#pragma once

#include "runtime/grow_array.h"
#include "runtime/basic_string.h"

// The shared libraries a program has bound functions from: two parallel arrays of lower-case
// library names and their handles. Created empty before main; closed at process exit.
struct LibraryTable {
  GrowArray<BasicString> names;
  GrowArray<void*> handles;
};

extern LibraryTable gLibraryTable;

// Empties both arrays, freeing their storage.
void EmptyLibraryTable();

// Exit handler: closes every handle (each build closes libraries its own way), then empties
// the table. Safe to run more than once.
void ReleaseLibraryTableAtExit();
