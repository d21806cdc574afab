#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/file_stream.h"

class FileReplacement;

// An open file together with its length, measured when it is opened for reading, and the count
// of bytes consumed. Whenever file is null, size and position are 0. The handle owns its stream.
struct FileHandle {
  FileStream* file = nullptr;
  // Length in bytes when opened for reading; 0 for a file opened for writing or a closed handle.
  int32_t size = 0;
  // Bytes consumed since opening: readers add what they asked for or got, and subtract what
  // they give back when they seek backwards. Writes leave it alone.
  int32_t position = 0;

  FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  // Closes what the handle held, opens the engine file for reading, position 0, size measured.
  // Returns 1 when the file is open, else 0.
  int OpenRead(const char* name);

  // Closes what the handle held and starts writing the file anew (printing the build's
  // "can't write to file" line when it cannot be written). An existing file keeps its old bytes
  // until Close puts the new ones in its place whole (file_replacement.h). Size and position 0.
  // Returns 1 when open, else 0.
  int OpenWrite(const char* name);

  // Writes count bytes; false when they did not all reach the file, which also keeps a file
  // opened by OpenWrite from replacing the old one at Close.
  bool Write(const void* data, size_t count);

  // Takes an already opened stream for reading: position 0, size measured.
  void AdoptForReading(FileStream* stream);

  // Closes the stream if there is one and zeroes all fields. False when bytes written did not
  // reach the file: a file opened by OpenWrite then keeps its old bytes.
  bool Close();

  bool IsOpen() const { return file != nullptr; }

 private:
  std::unique_ptr<FileReplacement> replacement_;  // while a file opened by OpenWrite is written
};

// The size field's value for a measured length: lengths that cannot be measured count as 0,
// lengths beyond the field's range as its largest value.
int32_t FileSizeField(int64_t measuredLength);
