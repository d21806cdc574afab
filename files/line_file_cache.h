#pragma once

#include <cstddef>
#include <cstdint>

#include "files/line_reader.h"

// The one text file that the line commands (line_file_commands.h) keep in memory. A command
// on another file first writes the cached file back, when it was changed, then loads the
// other one. Lines are read by the engine's line reader and written back ended by CR LF.
struct LineFileCache {
  static constexpr int kLineCount = 256;
  static constexpr int kNameBytes = 1024;
  // A slot holds a whole line as the line reader gives it: up to kLineReadLimit bytes.
  static constexpr int kLineBytes = kLineReadLimit + 1;
  // Room for the resolved path of the file to load.
  static constexpr size_t kResolvedPathBytes = 260;

  char name[kNameBytes] = {};  // the name as the program gave it; empty: no file
  char lines[kLineCount][kLineBytes] = {};
  int32_t highest = 0;  // highest line index in use
  uint8_t changed = 0;  // 1 after a line was stored, until written back or cleared
  // The file's bytes behind line 255, which no command reaches but a write-back keeps.
  char* rest = nullptr;
  size_t restBytes = 0;

  // Makes the cache hold the named file: nothing happens when it holds that name already
  // (names compare exactly). Otherwise a changed file is written back, the cache cleared and
  // the named file loaded. Returns 0 when the cache holds the named file, or 3 when it cannot
  // be loaded: runtime error 3 is then recorded, and the cache holds the name with no lines.
  // A null name writes back and empties the cache, returning 0.
  int SwitchFile(const char* fileName);

 private:
  void WriteBack();
  void Clear();
  int Load(const char* fileName);
  bool KeepRest(FileHandle& file);
};

// Holds no file at program start.
extern LineFileCache gLineFileCache;

// Exit handler: switches the cache to no file, which writes a changed file back. Also run
// before the process is replaced by another program, so a second run finds nothing to do.
void FlushLineFileCacheAtExit();
