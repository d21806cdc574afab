/*
 * Passes the INI commands to the shared gIniTable; an empty key turns a write into removing the
 * section.
 */
#include "files/ini_commands.h"

#include "files/ini_table.h"

void CmdIniSelectFile(BasicString name) {
  // Must come before Load, which replaces the content and file name, so changes reach the old
  // file.
  gIniTable.Save();
  gIniTable.Load(name);
}

BasicString CmdIniReadValue(const BasicString& section, const BasicString& key) {
  return gIniTable.Lookup(section.CStr(), key.CStr());
}

void CmdIniWriteValue(const BasicString& section, const BasicString& key,
                      const BasicString& value) {
  if (key.Length() > 0) {
    gIniTable.WriteValue(section.CStr(), key.CStr(), value.CStr());
  } else {
    gIniTable.RemoveSection(section.CStr());
  }
}
