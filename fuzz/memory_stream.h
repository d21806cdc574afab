#pragma once

#include <cstdio>
#include <cstdlib>

#include "files/file_stream.h"

// An engine file stream over bytes in memory (the handheld's streams are C streams), so that a
// fuzz input is read like a file without being written to one. The bytes must outlive it.
inline FileStream* MemoryStream(const void* bytes, size_t size) {
  static char nothing = 0;
  FILE* stream = size > 0 ? fmemopen(const_cast<void*>(bytes), size, "rb")
                          : fmemopen(&nothing, 1, "rb");
  if (stream == nullptr) std::abort();
  if (size == 0) std::fgetc(stream);  // an empty stream: the one byte is already consumed
  return reinterpret_cast<FileStream*>(stream);
}
