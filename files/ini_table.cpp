#include "files/ini_table.h"

#include <strings.h>

#include <string>

#include "files/file_handle.h"
#include "files/file_replacement.h"
#include "files/ini_parser.h"
#include "files/line_reader.h"
#include "files/pack_archive.h"
#include "runtime/call_trace.h"

namespace {

IniTable& TheIniTable() {
  static IniTable* const table = new IniTable();
  return *table;
}

bool SameName(const BasicString& name, const char* asked) {
  return strcasecmp(name.CStr(), asked) == 0;
}

// Adds an element at the end by the array's growth rule and gives it for filling. The slot
// may hold what an earlier element left, so the caller sets every field.
template <typename T>
T& AppendSlot(GrowArray<T>& array) {
  const int index = array.Count();
  array.Reserve(index + 1);
  array.SetCount(index + 1);
  return array[index];
}

// Removes the element at index by moving the last element into its place.
template <typename T>
void RemoveByMovingLast(GrowArray<T>& array, int index) {
  const int last = array.Count() - 1;
  if (index != last) array[index] = std::move(array[last]);
  array[last] = T();
  array.SetCount(last);
}

void AppendEntry(GrowArray<IniEntry>& entries, const char* key, const char* value) {
  IniEntry& entry = AppendSlot(entries);
  entry.key.AssignExact(key);
  entry.value.AssignExact(value);
}

IniSection& AppendSection(GrowArray<IniSection>& sections, const char* name) {
  IniSection& section = AppendSlot(sections);
  section.name.AssignExact(name);
  section.entries.Free();
  section.entries.SetGrowth(IniSection::kEntryGrowStep, IniSection::kEntryFirstCapacity);
  return section;
}

// The entries read since the last header become a section under the current name; the
// pending list starts again empty.
void StorePending(IniTable& table, const BasicString& name, GrowArray<IniEntry>& pending) {
  if (pending.Count() == 0) return;
  IniSection& section = AppendSection(table.sections, name.CStr());
  section.entries = std::move(pending);
  pending.Free();
}

}  // namespace

void IniTable::Read(FileHandle& file) {
  IniTable& table = *this;
  BasicString currentName;
  GrowArray<IniEntry> pending(IniSection::kEntryGrowStep, IniSection::kEntryFirstCapacity);
  char line[kLineReadLimit + 1];
  while (ReadTextLine(file, line) == LineReadResult::Line) {
    const IniLine parsed = ParseIniLine(line);
    if (parsed.kind == IniLineKind::Header) {
      StorePending(table, currentName, pending);
      if (parsed.text[0] != '\0') currentName.AssignExact(parsed.text);
    } else if (parsed.kind == IniLineKind::Entry) {
      AppendEntry(pending, parsed.text, parsed.value);
    }
  }
  StorePending(table, currentName, pending);
}

namespace {

// The name a file is opened under: the resolver's path when it finds the file; the name as
// given when it does not, or when there is no resolver context.
void ResolveName(BasicString& name) {
  if (gPackArchive == nullptr) return;
  char path[PackArchive::kPathBytes];
  if (gPackArchive->Resolve(name.CStr(), path, sizeof path) != 0) name = path;
}

void Append(std::string& text, const BasicString& part) {
  text.append(part.CStr(), static_cast<size_t>(part.Length()));
}

}  // namespace

std::string IniTable::Text() const {
  // Sections without a name go first: behind a header their entries would read back as the
  // section before them (an empty header keeps the current name).
  std::string text;
  for (const bool named : {false, true}) {
    for (const IniSection& section : sections) {
      if ((section.name.Length() > 0) != named) continue;
      text += '[';
      Append(text, section.name);
      text += "]\r\n";
      for (const IniEntry& entry : section.entries) {
        Append(text, entry.key);
        text += '=';
        Append(text, entry.value);
        text += "\r\n";
      }
    }
  }
  return text;
}

IniTable& gIniTable = TheIniTable();

void IniTable::Empty() {
  sections.Free();
  sections.SetGrowth(kEmptyGrowStep, kEmptyFirstCapacity);
  fileName = BasicString();
  changed = 0;
}

void IniTable::Load(BasicString& name) {
  ResolveName(name);
  LoadResolved(name);
}

void IniTable::LoadResolved(const BasicString& path) {
  sections.Free();
  sections.SetGrowth(kLoadedGrowStep, kLoadedFirstCapacity);
  changed = 0;
  fileName = path;
  FileHandle file;
  if (file.OpenRead(fileName.CStr()) != 0) Read(file);
}

void IniTable::Save() {
  if (changed == 0 || fileName.Length() == 0) return;
  FileReplacement file;
  if (!file.BeginOrReport(fileName.CStr())) return;
  const std::string text = Text();
  // Bytes that did not reach the file are reported like a file that does not open; the old
  // file then stays as it was.
  if (!file.Write(text.data(), text.size()) || !file.Commit()) {
    PrintFileDiagnostic("can't write to file: %s\n", fileName.CStr());
  }
}

int IniTable::FindSection(const char* name) const {
  for (int i = 0; i < sections.Count(); ++i) {
    if (SameName(sections[i].name, name)) return i;
  }
  return -1;
}

BasicString IniTable::Lookup(const char* section, const char* key) const {
  const int index = FindSection(section);
  const int entry = index >= 0 ? FindEntry(index, key) : -1;
  return entry >= 0 ? sections[index].entries[entry].value : BasicString("NO_DATA");
}

int IniTable::FindEntry(int section, const char* key) const {
  const GrowArray<IniEntry>& entries = sections[section].entries;
  for (int i = 0; i < entries.Count(); ++i) {
    if (SameName(entries[i].key, key)) return i;
  }
  return -1;
}

void IniTable::WriteValue(const char* section, const char* key, const char* value) {
  const int index = FindSection(section);
  const int entry = index >= 0 ? FindEntry(index, key) : -1;
  const bool removes = entry >= 0 && value[0] == '\0';
  // What the file could not hold as written is refused: the table stays as it was.
  if (!removes && ((index < 0 && !IsWritableIniSectionName(section)) ||
                   !IsWritableIniEntry(key, value))) {
    return;
  }
  GrowArray<IniEntry>& entries =
      index >= 0 ? sections[index].entries : AppendSection(sections, section).entries;
  changed = 1;
  if (entry < 0) {
    AppendEntry(entries, key, value);
  } else if (removes) {
    RemoveByMovingLast(entries, entry);
  } else {
    entries[entry].value.AssignExact(value);
  }
}

void IniTable::RemoveSection(const char* name) {
  const int index = FindSection(name);
  if (index < 0) return;
  RemoveByMovingLast(sections, index);
  changed = 1;
}

void EmptyIniTable() { TheIniTable().Empty(); }

void SaveIniTableAtExit() {
  TraceCall("SaveIniTableAtExit");
  IniTable& table = TheIniTable();
  table.Save();
  table.sections.Free();
  table.fileName = BasicString();
}
