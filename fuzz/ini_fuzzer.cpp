// Feeds arbitrary bytes to the INI loader and table. The input holds a few writes (section,
// key, value), then the file. Whatever the bytes:
// - a loaded table saves to a text that loads back as the same sections and entries;
// - after the writes, which the table takes or refuses, the saved text loads back as the same
//   table (values as a load trims them, and less the entries that a load drops for an empty
//   value): nothing written comes back as entries or sections of its own.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/ini_table.h"
#include "memory_stream.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void Load(IniTable& table, const std::string& text) {
  table.Empty();
  FileHandle file;
  file.AdoptForReading(MemoryStream(text.data(), text.size()));
  table.Read(file);
}

// A value as a load gives it back: white space before it and control bytes after it go.
std::string Loaded(const char* value) {
  std::string text = value;
  const size_t start = text.find_first_not_of("\t \r\n");
  text.erase(0, start == std::string::npos ? text.size() : start);
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 0x20) text.pop_back();
  return text;
}

// Every section and entry that a load keeps, in the order a save writes them (sections
// without a name first).
std::string Layout(const IniTable& table) {
  std::string layout;
  std::string unnamed;
  for (const IniSection& section : table.sections) {
    std::string& out = section.name.Length() == 0 ? unnamed : layout;
    std::string entries;
    for (const IniEntry& entry : section.entries) {
      const std::string value = Loaded(entry.value.CStr());
      if (value.empty()) continue;
      entries += std::string(entry.key.CStr()) + '\0' + value + '\0';
    }
    if (!entries.empty()) out += '[' + std::string(section.name.CStr()) + ']' + entries;
  }
  return unnamed + layout;
}

void CheckReloads(const IniTable& table) {
  IniTable reloaded;
  Load(reloaded, table.Text());
  Check(Layout(reloaded) == Layout(table));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  struct Write {
    std::string section, key, value;
  } writes[4];
  const int count = input.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < count; ++i) {
    writes[i].section = input.ConsumeRandomLengthString(40);
    writes[i].key = input.ConsumeRandomLengthString(40);
    writes[i].value = input.ConsumeRandomLengthString(1100);
  }
  const std::string text = input.ConsumeRemainingBytesAsString();
  IniTable table;
  Load(table, text);
  CheckReloads(table);
  for (int i = 0; i < count; ++i) {
    if (writes[i].key.empty()) {
      table.RemoveSection(writes[i].section.c_str());
    } else {
      table.WriteValue(writes[i].section.c_str(), writes[i].key.c_str(), writes[i].value.c_str());
    }
  }
  CheckReloads(table);
  return 0;
}
