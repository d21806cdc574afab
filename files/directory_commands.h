#pragma once

#include "runtime/basic_array.h"
#include "runtime/basic_string.h"

// The dialect's commands on the current directory. Failures show in their results, never as
// runtime errors.

// Changes the current directory: 1 on success, else 0. The handheld prints
// chdir("<path>") = <result>.
double CmdChangeDirectory(const BasicString& path);

// The current directory with '/' separators and a trailing '/' ("/" when it cannot be had).
BasicString CmdCurrentDirectory();

// Fills the array with the current directory's subdirectories (whatever the pattern), then
// its entries that are no directory and match the pattern (MatchWildcard), each group in the
// order the system delivers the entries. Returns files + 65536 x directories; a directory that
// cannot be read gives 0 and an empty array.
double CmdListDirectoryEntries(const BasicString& pattern, BasicArray<BasicString>& entries);

// 1 when the whole text matches the pattern, else 0. '*' matches any run of characters (none
// included), '?' any one character but '.', and every other character itself in either ASCII
// letter case. After a mismatch the match resumes behind the most recent '*', one text
// character further on, so "*.bmp" matches "a.b.bmp".
int MatchWildcard(const char* pattern, const char* text);
