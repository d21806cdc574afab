#pragma once

// The one text file that the line commands keep in memory.

// Exit handler: switches the cache to no file, which writes a changed file back. Also run
// before the process is replaced by another program, so a second run finds nothing to do.
void FlushLineFileCacheAtExit();
