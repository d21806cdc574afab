#pragma once

// The INI file that the INI commands keep in memory.

// Exit handler: saves the table when it was changed, then frees it. Also run before the
// process is replaced by another program, so a second run finds nothing to do.
void SaveIniTableAtExit();
