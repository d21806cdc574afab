// The handheld's file backend: C streams, engine files opened through fopen_case.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "files/file_stream.h"
#include "files/handheld/fopen_case.h"

namespace {

FILE* AsCStream(FileStream* file) { return reinterpret_cast<FILE*>(file); }
FileStream* AsFileStream(FILE* file) { return reinterpret_cast<FileStream*>(file); }

int SeekWhence(FileOrigin origin) {
  switch (origin) {
    case FileOrigin::Start: return SEEK_SET;
    case FileOrigin::Current: return SEEK_CUR;
    case FileOrigin::End: return SEEK_END;
  }
  return SEEK_SET;
}

}  // namespace

FileStream* FileOpenRead(const char* name) { return AsFileStream(fopen_case(name, "rb")); }

FileStream* FileOpenReadExact(const char* name) { return AsFileStream(std::fopen(name, "rb")); }

FileStream* FileCreate(const char* name) {
  FILE* file = fopen_case(name, "wb");
  if (file == nullptr) {
    file = std::fopen(name, "wb");
  }
  return AsFileStream(file);
}

FileStream* FileCreateOrReport(const char* name) {
  FileStream* file = FileCreate(name);
  if (file == nullptr) {
    PrintFileDiagnostic("can't write to file: %s\n", name);
  }
  return file;
}

FileStream* FileCreateNew(const char* name) {
  const int descriptor = open(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (descriptor < 0) {
    return nullptr;
  }
  FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    close(descriptor);
  }
  return AsFileStream(file);
}

bool FileClose(FileStream* file) {
  return file == nullptr || std::fclose(AsCStream(file)) == 0;
}

size_t FileRead(FileStream* file, void* buffer, size_t count) {
  return count == 0 ? 0 : std::fread(buffer, 1, count, AsCStream(file));
}

size_t FileWrite(FileStream* file, const void* data, size_t count) {
  return count == 0 ? 0 : std::fwrite(data, 1, count, AsCStream(file));
}

bool FileFlushToDisk(FileStream* file) {
  if (std::fflush(AsCStream(file)) != 0) return false;
  // File systems that keep nothing to sync (or cannot) say so; the bytes are written all the same.
  return fsync(fileno(AsCStream(file))) == 0 || errno == EINVAL || errno == ENOTSUP;
}

bool FileSeek(FileStream* file, int64_t offset, FileOrigin origin) {
  return fseeko(AsCStream(file), static_cast<off_t>(offset), SeekWhence(origin)) == 0;
}

int64_t FileTell(FileStream* file) { return ftello(AsCStream(file)); }

int64_t FileMeasureSize(FileStream* file) {
  // Pipes, terminals and character devices have no length, whatever seeking them says.
  // (Streams over memory have no descriptor; seeking measures them.)
  const int descriptor = fileno(AsCStream(file));
  struct stat status;
  if (descriptor >= 0 && (fstat(descriptor, &status) != 0 ||
                          !(S_ISREG(status.st_mode) || S_ISBLK(status.st_mode)))) {
    return -1;
  }
  // Remember where the stream is, take the offset of the end, and go back.
  const int64_t start = FileTell(file);
  if (start < 0 || !FileSeek(file, 0, FileOrigin::End)) {
    return -1;
  }
  const int64_t size = FileTell(file);
  FileSeek(file, start, FileOrigin::Start);
  return size;
}

void PrintFileDiagnostic(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
}
