#pragma once

#include <cstdint>
#include <string>

#include "files/file_handle.h"

#include "runtime/grow_array.h"
#include "runtime/basic_string.h"

// An INI file held in memory: sections in file order, each with its key=value entries in file
// order. Duplicate sections and keys stay separate; lookups take the first. Section names and
// keys are compared without regard to ASCII letter case. The texts the table stores get
// buffers of exactly their size, since a file may hold many short ones.

struct IniEntry {
  BasicString key;
  BasicString value;
};

struct IniSection {
  static constexpr int kEntryGrowStep = 128;
  static constexpr int kEntryFirstCapacity = 512;

  BasicString name;
  GrowArray<IniEntry> entries{kEntryGrowStep, kEntryFirstCapacity};
};

struct IniTable {
  // The growth of an empty table, and of the section list of a loaded one.
  static constexpr int kEmptyGrowStep = 128;
  static constexpr int kEmptyFirstCapacity = 512;
  static constexpr int kLoadedGrowStep = 16;
  static constexpr int kLoadedFirstCapacity = 8;

  GrowArray<IniSection> sections{kEmptyGrowStep, kEmptyFirstCapacity};
  BasicString fileName;
  uint8_t changed = 0;

  // Replaces the content with the file's. The name goes through the pack archive's resolver
  // first; when that finds the file, name is rewritten to the path it gave (the name itself or
  // an unpacked temporary file). The table's file name becomes name. A file that does not
  // open leaves the table empty under that file name, so a later save creates it.
  void Load(BasicString& name);

  // The same for a name that was resolved already: it is opened as it is. A file that a pack
  // lookup unpacked is removed by the next lookup, so resolving its path again would lose it.
  void LoadResolved(const BasicString& path);

  // Appends the sections of an open file (the loader's reading, after the name is opened).
  void Read(FileHandle& file);

  // The text a save writes: each section's header, then its entries, every line ended by CR LF;
  // sections without a name come first, where their entries read back as theirs.
  std::string Text() const;

  // Writes the table to its file name when it is changed and has a file name; the changed
  // flag stays set. A file that cannot be written is reported by the build's diagnostic.
  void Save();

  // The value of the first entry with this key in the first section of this name;
  // "NO_DATA" when either is missing.
  BasicString Lookup(const char* section, const char* key) const;

  // The index of the first section of this name, or -1.
  int FindSection(const char* name) const;

  // The index of the first entry with this key in section number section, or -1.
  int FindEntry(int section, const char* key) const;

  // Sets the key in the first section of this name (made at the end when there is none):
  // an existing entry takes a non-empty value and is removed by an empty one; a missing key
  // is appended with the value, even an empty one. Marks the table changed. A section name,
  // key or value that the saved file could not hold as such (IsWritableIniEntry) is refused
  // and changes nothing, so that it can never read back as other entries or sections.
  void WriteValue(const char* section, const char* key, const char* value);

  // Removes the first section of this name, the last section taking its place, and marks the
  // table changed; nothing happens when there is none.
  void RemoveSection(const char* name);

  // Frees the sections and the file name and gives the empty table's growth; changed 0.
  void Empty();
};

// The table of the INI commands. It is built before the first use and never destroyed, so
// the exit handler that saves it finds it whole whatever the order of the static set-up.
extern IniTable& gIniTable;

// The engine's static set-up: gIniTable empty, no file, not changed.
void EmptyIniTable();

// Exit handler: saves the table when it was changed, then frees it. Also run before the
// process is replaced by another program, so a second run finds nothing to do.
void SaveIniTableAtExit();
