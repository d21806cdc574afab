#pragma once

#include "runtime/basic_string.h"

// The dialect's commands on whole files by name. They open names directly (no pack archive)
// and report failures through their results, never through runtime errors. An empty string
// names the empty text.

// 1 when the name opens for reading (the handheld's case search included), else 0. On the
// handheld a directory opens and so exists; on the desktop it does not.
double CmdFileExists(const BasicString& name);

// The file's length in bytes as an unsigned 32-bit value (4294967295 for anything longer);
// 0 when it does not open.
double CmdFileSize(const BasicString& name);

// Copies the source's bytes into the target in 4096-byte chunks. A source that does not open
// leaves everything alone; a target that cannot be created is reported ("can't write to file"
// on the handheld). The copy takes the target's place only once it is complete: a copy that
// fails (a read or a write that does not complete, a full disk) leaves the target as it was,
// and one that had no target before leaves none. Copying a file onto itself changes nothing.
void CmdCopyFileContents(const BasicString& source, const BasicString& target);

// Removes the file; a missing file is left alone.
void CmdDeleteFile(const BasicString& name);
