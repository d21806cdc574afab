#include "files/channel_commands.h"

#include <cstring>
#include <new>
#include <string>

#include "files/channel_values.h"
#include "files/file_channels.h"
#include "files/handle_position.h"
#include "files/line_reader.h"
#include "runtime/runtime_error.h"

namespace {

// Writes all count bytes in one write.
void WriteChannelBytes(double channel, const void* data, size_t count) {
  // A write that fails also keeps the file's old bytes, whenever the channel is closed.
  if (!OpenChannelHandle(channel).Write(data, count)) {
    RaiseRuntimeError(kErrorFileAccess);
  }
}

// Reads exactly count bytes in one read.
void ReadChannelBytes(double channel, void* buffer, size_t count) {
  FileHandle& handle = OpenChannelHandle(channel);
  AddToPosition(handle, static_cast<int64_t>(count));
  if (FileRead(handle.file, buffer, count) != count) {
    RaiseRuntimeError(kErrorFileAccess);
  }
}

void WriteChannelInteger(double channel, double value, int byteCount) {
  uint8_t bytes[4];
  PutLittleEndian(ChannelIntegerValue(value, kBuildTarget), byteCount, bytes);
  WriteChannelBytes(channel, bytes, byteCount);
}

double ReadChannelInteger(double channel, int byteCount) {
  uint8_t bytes[4];
  ReadChannelBytes(channel, bytes, byteCount);
  return TakeLittleEndian(bytes, byteCount);
}

// The bytes between the file's current offset and its end; -1 when they cannot be told.
int64_t BytesLeft(FileHandle& handle) {
  const int64_t size = FileMeasureSize(handle.file);
  const int64_t offset = FileTell(handle.file);
  return size < 0 || offset < 0 ? -1 : size - offset;
}

// Exactly count bytes of a file whose length is known to hold them, read in one read into the
// string's own buffer. A buffer the memory cannot give is runtime error 7.
BasicString ReadMeasuredChars(FileHandle& handle, uint32_t count) {
  BasicString text;
  char* buffer = nullptr;
  try {
    buffer = text.GetBuffer(count);
  } catch (const std::bad_alloc&) {
    RaiseRuntimeError(kErrorBadChannelOrMemory);
  }
  std::memset(buffer, 0, count + size_t{1});
  if (FileRead(handle.file, buffer, count) != count) {
    RaiseRuntimeError(kErrorFileAccess);
  }
  text.SyncLength();
  return text;
}

// Exactly count bytes of a stream whose length cannot be known (a pipe, a device), read as
// they arrive: only fewer bytes than asked fail. The text ends at its first zero byte, so
// only the bytes before it are kept.
BasicString ReadStreamedChars(FileHandle& handle, uint32_t count) {
  constexpr size_t kChunkBytes = 65536;
  std::string kept;
  bool ended = false;
  char chunk[kChunkBytes];
  for (size_t left = count; left > 0;) {
    const size_t got = FileRead(handle.file, chunk, left < kChunkBytes ? left : kChunkBytes);
    if (got == 0) {
      RaiseRuntimeError(kErrorFileAccess);
    }
    const size_t text = ended ? 0 : strnlen(chunk, got);
    kept.append(chunk, text);
    ended = ended || text < got;
    left -= got;
  }
  return BasicString(kept.c_str());
}

// Written bytes that never reach the file fail like any other write instead of vanishing.
void CloseChannel(FileHandle& handle) {
  if (!handle.Close()) {
    RaiseRuntimeError(kErrorFileAccess);
  }
}

}  // namespace

double CmdChannelOpen(double channel, const BasicString& name, double mode) {
  FileHandle& handle = ChannelHandle(channel);
  CloseChannel(handle);
  if (mode != 0) {
    handle.OpenRead(name.CStr());
  } else {
    handle.OpenWrite(name.CStr());
  }
  return handle.IsOpen() ? 1 : 0;
}

void CmdChannelClose(double channel) { CloseChannel(ChannelHandle(channel)); }

void CmdChannelWriteByte(double channel, double value) { WriteChannelInteger(channel, value, 1); }
void CmdChannelWriteWord(double channel, double value) { WriteChannelInteger(channel, value, 2); }
void CmdChannelWriteLong(double channel, double value) { WriteChannelInteger(channel, value, 4); }

void CmdChannelWriteDouble(double channel, double value) {
  uint8_t bytes[kChannelDoubleBytes];
  EncodeChannelDouble(value, kBuildTarget, bytes);
  WriteChannelBytes(channel, bytes, sizeof bytes);
}

void CmdChannelWriteString(double channel, const BasicString& text) {
  WriteChannelBytes(channel, text.CStr(), static_cast<size_t>(text.Length()));
}

void CmdChannelWriteLine(double channel, const BasicString& text) {
  std::string line(text.CStr(), static_cast<size_t>(text.Length()));
  line += "\r\n";
  WriteChannelBytes(channel, line.data(), line.size());
}

void CmdChannelWriteNumberLine(double channel, double value) {
  CmdChannelWriteLine(channel, BasicString(value));
}

double CmdChannelReadByte(double channel) { return ReadChannelInteger(channel, 1); }
double CmdChannelReadWord(double channel) { return ReadChannelInteger(channel, 2); }
double CmdChannelReadLong(double channel) { return ReadChannelInteger(channel, 4); }

double CmdChannelReadDouble(double channel) {
  uint8_t bytes[kChannelDoubleBytes];
  ReadChannelBytes(channel, bytes, sizeof bytes);
  return DecodeChannelDouble(bytes, kBuildTarget);
}

BasicString CmdChannelReadLine(double channel) {
  FileHandle& handle = OpenChannelHandle(channel);
  BasicString line;
  if (ReadTextLine(handle, line.GetBuffer(kLineReadLimit)) != LineReadResult::Line) {
    RaiseRuntimeError(kErrorFileAccess);
  }
  line.SyncLength();
  return line;
}

double CmdChannelReadNumberLine(double channel) { return CmdChannelReadLine(channel).ToNumber(); }

BasicString CmdChannelReadChars(double channel, double count) {
  if (count <= 0) {
    return BasicString();
  }
  FileHandle& handle = OpenChannelHandle(channel);
  // A count no string can hold, or that the file cannot satisfy, fails before anything is
  // allocated (NaN fails the first test as well).
  if (!(count < double{BasicString::kLongestText} + 1)) {
    RaiseRuntimeError(kErrorFileAccess);
  }
  const uint32_t byteCount = static_cast<uint32_t>(count);
  const int64_t left = BytesLeft(handle);
  if (left >= 0 && byteCount > left) {
    RaiseRuntimeError(kErrorFileAccess);
  }
  AddToPosition(handle, byteCount);
  return left >= 0 ? ReadMeasuredChars(handle, byteCount) : ReadStreamedChars(handle, byteCount);
}

double CmdChannelAtEnd(double channel) {
  const FileHandle& handle = ChannelHandle(channel);
  return handle.position >= handle.size ? 1 : 0;
}
