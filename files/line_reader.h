#pragma once

#include <cstddef>

#include "files/file_handle.h"

// The one reader of text lines from engine files. Engine text files end every line with
// CR LF; other files may end them with LF alone.

// A line holds at most this many bytes; the rest of a longer line is read as the next line.
constexpr int kLineReadLimit = 1024;
// Bytes asked for by each read of the file.
constexpr int kLineChunkBytes = 64;

enum class LineReadResult {
  Line,       // a line was read (possibly empty)
  EndOfFile,  // no byte was left before the line's first byte
  Failure,    // the file could not be set back behind the line's end
};

// Reads the next line into buffer, which has room for kLineReadLimit + 1 bytes: up to
// kLineReadLimit bytes in chunks of kLineChunkBytes, ending at a line feed (which is not
// kept, and neither is a carriage return right before it) or at the end of the file. Bytes
// read past the line feed are given back by seeking, so the next read starts behind it. The
// handle's position grows by the bytes read and shrinks by those given back. The text is
// zero-terminated; a zero byte inside the line ends the text there.
LineReadResult ReadTextLine(FileHandle& handle, char* buffer);

// The same rules on bytes in memory, which stand for the rest of a file: reads the line at
// their start into buffer (kLineReadLimit + 1 bytes) and returns how many bytes the line takes
// up, its line feed included; 0 when size is 0 (the end of the file).
size_t TakeTextLine(const char* bytes, size_t size, char* buffer);
