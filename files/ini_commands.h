#pragma once

#include "runtime/basic_string.h"

// The dialect's INI commands, on the one table gIniTable (ini_table.h). A changed table is
// written back when the next file is selected and at the end of the program.

// Saves the table when it was changed, then loads the named file (through the pack archive's
// resolver). A file that does not exist gives an empty table that a later save creates.
void CmdIniSelectFile(BasicString name);

// The value of the key in the section; "NO_DATA" when either is missing.
BasicString CmdIniReadValue(const BasicString& section, const BasicString& key);

// With a key: sets it in the section (made when missing), or removes it when the value is
// empty and the key exists. Without a key: removes the section. Marks the table changed.
void CmdIniWriteValue(const BasicString& section, const BasicString& key,
                      const BasicString& value);
