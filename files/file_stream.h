#pragma once

#include <cstddef>
#include <cstdint>

// The one way the engine touches files. Each build links its own backend: the handheld keeps a
// C stream and opens engine files through fopen_case (another letter case of the last name
// component is tried), the desktop keeps a Win32 file handle (names are not case-sensitive
// there, '/' becomes '\\'). Code outside the backends only passes the pointer around.
struct FileStream;

enum class FileOrigin { Start, Current, End };

// Opens an engine file for reading; null when it does not open.
FileStream* FileOpenRead(const char* name);

// Opens for reading under exactly this name: no other letter case is tried.
FileStream* FileOpenReadExact(const char* name);

// Creates or truncates a file for writing; null, silently, when it cannot.
FileStream* FileCreate(const char* name);

// As FileCreate; when the file cannot be created the handheld prints
// "can't write to file: <name>", the desktop nothing.
FileStream* FileCreateOrReport(const char* name);

// Creates a file for writing that must not exist yet, so a link or file planted under the name
// is never written through; null, silently, when the name exists or cannot be created.
FileStream* FileCreateNew(const char* name);

// Closes the stream; null is allowed. False when the close fails, which for a file being
// written means that buffered bytes did not reach it.
bool FileClose(FileStream* file);

// Reads up to count bytes; returns the bytes got (0 at the end or on failure).
size_t FileRead(FileStream* file, void* buffer, size_t count);

// Writes count bytes; returns the bytes written (count when complete).
size_t FileWrite(FileStream* file, const void* data, size_t count);

// Writes out what the stream buffers and asks the system to put the file's bytes on the disk.
// False when the bytes did not reach the file.
bool FileFlushToDisk(FileStream* file);

bool FileSeek(FileStream* file, int64_t offset, FileOrigin origin);

// The current offset, or -1 when it cannot be read.
int64_t FileTell(FileStream* file);

// The file's length in bytes, or -1 when it cannot be measured. The current offset is kept.
int64_t FileMeasureSize(FileStream* file);

// Prints one diagnostic of the file and media layer: on the handheld's standard output; the
// desktop prints none.
void PrintFileDiagnostic(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
