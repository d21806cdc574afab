#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/line_reader.h"

// The one text file that the line commands (line_file_commands.h) keep in memory. A command
// on another file first writes the cached file back, when it was changed, then loads the
// other one. Lines are read by the engine's line reader. The write-back puts the lines the
// program stored, each ended by CR LF, among the file's other bytes, which go back exactly as
// they were read: a line longer than a slot, bytes behind a zero byte, lone line feeds, a last
// line without an end and everything behind line 255 all stay as they are.
struct LineFileCache {
  static constexpr int kLineCount = 256;
  static constexpr int kNameBytes = 1024;
  // A slot holds a whole line as the line reader gives it: up to kLineReadLimit bytes.
  static constexpr int kLineBytes = kLineReadLimit + 1;
  // The longest text a stored line keeps: with its CR LF it still reads back as one line.
  static constexpr int kLongestStoredText = kLineReadLimit - 2;

  char name[kNameBytes] = {};  // the name as the program gave it; empty: no file
  char lines[kLineCount][kLineBytes] = {};
  int32_t highest = 0;  // highest line index in use
  uint8_t changed = 0;  // 1 after a line was stored, until written back or cleared

  // Makes the cache hold the named file: nothing happens when it holds that name already
  // (names compare exactly). Otherwise a changed file is written back, the cache cleared and
  // the named file loaded. Returns 0 when the cache holds the named file, or 3 when it cannot
  // be loaded: runtime error 3 is then recorded, and the cache holds the name with no lines.
  // A file that exists but cannot be read whole is never written back, so a store cannot wipe
  // what was not read. A null name writes back and empties the cache, returning 0.
  int SwitchFile(const char* fileName);

  // Stores a text as line index (0 to 255): the text up to its first line feed, and at most
  // kLongestStoredText bytes of it, so that the written file reads back line for line.
  void StoreLine(int index, const char* text);

  // Fills the cache with the lines of a file's bytes, as loading the file does.
  void Fill(std::string bytes);

  // The bytes a write-back puts in the file.
  std::string WriteBackBytes() const;

 private:
  // Where a line read from the file lies in its bytes, and whether the program stored it since.
  struct LoadedLine {
    size_t offset = 0;
    size_t length = 0;
    bool stored = false;
  };

  void WriteBack();
  void Clear();
  int Load(const char* fileName);
  int FailLoad(bool fileExists);

  std::string fileBytes_;  // the file as read
  LoadedLine loaded_[kLineCount];
  int loadedCount_ = 0;
  size_t restOffset_ = 0;  // where the bytes behind line 255 start
  bool writeBackAllowed_ = true;
};

// Holds no file at program start.
extern LineFileCache gLineFileCache;

// Exit handler: switches the cache to no file, which writes a changed file back. Also run
// before the process is replaced by another program, so a second run finds nothing to do.
void FlushLineFileCacheAtExit();
