#include "files/ini_table.h"

#include <strings.h>

#include "files/file_handle.h"
#include "files/file_stream.h"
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

void ReadSections(IniTable& table, FileHandle& file) {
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

// The name a file is opened under: the resolver's path when it finds the file; the name as
// given when it does not, or when there is no resolver context.
void ResolveName(BasicString& name) {
  if (gPackArchive == nullptr) return;
  char path[PackArchive::kPathBytes];
  if (gPackArchive->Resolve(name.CStr(), path, sizeof path) != 0) name = path;
}

class TextWriter {
 public:
  explicit TextWriter(FileStream* file) : file_(file) {}
  void Write(const BasicString& text) { Write(text.CStr(), static_cast<size_t>(text.Length())); }
  void Write(const char* bytes, size_t count) {
    if (count > 0 && complete_) complete_ = FileWrite(file_, bytes, count) == count;
  }
  bool Complete() const { return complete_; }

 private:
  FileStream* file_;
  bool complete_ = true;
};

}  // namespace

IniTable& gIniTable = TheIniTable();

void IniTable::Empty() {
  sections.Free();
  sections.SetGrowth(kEmptyGrowStep, kEmptyFirstCapacity);
  fileName = BasicString();
  changed = 0;
}

void IniTable::Load(BasicString& name) {
  sections.Free();
  sections.SetGrowth(kLoadedGrowStep, kLoadedFirstCapacity);
  changed = 0;
  ResolveName(name);
  fileName = name;
  FileHandle file;
  if (file.OpenRead(fileName.CStr()) != 0) ReadSections(*this, file);
}

void IniTable::Save() {
  if (changed == 0 || fileName.Length() == 0) return;
  FileStream* file = FileCreateOrReport(fileName.CStr());
  if (file == nullptr) return;
  TextWriter writer(file);
  for (const IniSection& section : sections) {
    writer.Write("[", 1);
    writer.Write(section.name);
    writer.Write("]\r\n", 3);
    for (const IniEntry& entry : section.entries) {
      writer.Write(entry.key);
      writer.Write("=", 1);
      writer.Write(entry.value);
      writer.Write("\r\n", 2);
    }
  }
  // Bytes that did not reach the file are reported like a file that does not open.
  if (!FileClose(file) || !writer.Complete()) {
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
  if (index >= 0) {
    for (const IniEntry& entry : sections[index].entries) {
      if (SameName(entry.key, key)) return entry.value;
    }
  }
  return BasicString("NO_DATA");
}

void IniTable::WriteValue(const char* section, const char* key, const char* value) {
  const int index = FindSection(section);
  GrowArray<IniEntry>& entries =
      index >= 0 ? sections[index].entries : AppendSection(sections, section).entries;
  changed = 1;
  for (int i = 0; i < entries.Count(); ++i) {
    if (!SameName(entries[i].key, key)) continue;
    if (value[0] != '\0') {
      entries[i].value.AssignExact(value);
    } else {
      RemoveByMovingLast(entries, i);
    }
    return;
  }
  AppendEntry(entries, key, value);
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
