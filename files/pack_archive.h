#pragma once

#include <cstdint>

#include "runtime/basic_string.h"

// A resolver context: media file names that do not open as plain files are looked up in the
// pack archive named here and unpacked to a temporary file.
struct PackArchive {
  static constexpr int kPathBytes = 1024;

  uint8_t enabled = 1;                  // 0: misses fail at once
  char archivePath[kPathBytes] = {};    // empty: no archive
  char lastTempFile[kPathBytes] = {};   // the file the last lookup unpacked; empty: none
};

// The context every lookup uses, and a second one that is given a path and released like the
// first but serves no lookup. Made by start-up, released by shutdown.
extern PackArchive* gPackArchive;
extern PackArchive* gSparePackArchive;

// For gPackArchive and then gSparePackArchive (each when it exists): enabled again, its
// unpacked file removed, and the archive path set.
void SetPackArchivePaths(const BasicString& packPath, const BasicString& sparePath);

// Removes the context's unpacked file, frees the context and sets the pointer to null.
void ReleasePackArchive(PackArchive*& context);
