#include "files/channel_commands.h"

#include <cstring>
#include <string>

#include "files/channel_values.h"
#include "files/file_channels.h"
#include "files/handle_position.h"
#include "files/line_reader.h"
#include "runtime/runtime_error.h"

namespace {

// Writes all count bytes in one write.
void WriteChannelBytes(double channel, const void* data, size_t count) {
  FileHandle& handle = OpenChannelHandle(channel);
  if (count > 0 && FileWrite(handle.file, data, count) != count) {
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

// Written bytes that never reach the file fail like any other write instead of vanishing.
void CloseChannel(FileHandle& handle) {
  if (!CloseChannelFile(handle)) {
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
  // A count the file cannot satisfy fails before a buffer of that size is made.
  const int64_t left = BytesLeft(handle);
  if (!(count < static_cast<double>(left) + 1)) {
    RaiseRuntimeError(kErrorFileAccess);
  }
  const uint32_t byteCount = static_cast<uint32_t>(count);  // NaN was refused above
  BasicString text;
  char* buffer = text.GetBuffer(byteCount);
  std::memset(buffer, 0, byteCount + 1u);
  ReadChannelBytes(channel, buffer, byteCount);
  text.SyncLength();
  return text;
}

double CmdChannelAtEnd(double channel) {
  const FileHandle& handle = ChannelHandle(channel);
  return handle.position >= handle.size ? 1 : 0;
}
