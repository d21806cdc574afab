/*
 * Splits text lines off an open file or off bytes in memory, with the same rules in both: a line
 * ends at its first line feed or after kLineReadLimit bytes, and a carriage return right before
 * the feed is dropped. The buffer is zero-filled first, so the text is always terminated.
 */
#include "files/line_reader.h"

#include <cstring>

#include "files/handle_position.h"

LineReadResult ReadTextLine(FileHandle& handle, char* buffer) {
  std::memset(buffer, 0, kLineReadLimit + 1);
  int lineBytes = 0;
  while (lineBytes < kLineReadLimit) {
    char* chunk = buffer + lineBytes;
    const int got = static_cast<int>(FileRead(handle.file, chunk, kLineChunkBytes));
    AddToPosition(handle, got);
    if (got == 0) {
      return lineBytes == 0 ? LineReadResult::EndOfFile : LineReadResult::Line;
    }
    if (const char* lineFeed = static_cast<const char*>(std::memchr(chunk, '\n', got))) {
      // The chunk's bytes behind the feed belong to the next line: 64 bytes read with the feed at
      // chunk byte 9 leaves 54 to give back.
      const int excess = static_cast<int>(chunk + got - (lineFeed + 1));
      if (excess > 0) {
        if (!FileSeek(handle.file, -excess, FileOrigin::Current)) {
          return LineReadResult::Failure;
        }
        AddToPosition(handle, -excess);
      }
      int end = static_cast<int>(lineFeed - buffer);
      if (end > 0 && buffer[end - 1] == '\r') {
        --end;
      }
      std::memset(buffer + end, 0, kLineReadLimit + 1 - end);
      return LineReadResult::Line;
    }
    lineBytes += got;
    // A short chunk without a feed is taken as the file's end.
    if (got < kLineChunkBytes) {
      break;
    }
  }
  return LineReadResult::Line;
}

size_t TakeTextLine(const char* bytes, size_t size, char* buffer) {
  std::memset(buffer, 0, kLineReadLimit + 1);
  // Only kLineReadLimit bytes are looked at, so a 1500-byte line is taken as 1024 bytes and the
  // remaining 476 become the next line.
  const size_t available = size < size_t{kLineReadLimit} ? size : size_t{kLineReadLimit};
  const char* lineFeed = static_cast<const char*>(std::memchr(bytes, '\n', available));
  if (lineFeed == nullptr) {
    std::memcpy(buffer, bytes, available);
    return available;
  }
  size_t end = static_cast<size_t>(lineFeed - bytes);
  const size_t taken = end + 1;
  if (end > 0 && bytes[end - 1] == '\r') --end;
  std::memcpy(buffer, bytes, end);
  return taken;
}
