#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <string>

#include "files/pack_archive_reader.h"
#include "files/pack_codec.h"
#include "runtime/basic_string.h"

// What a lookup unpacks with. A resolver context keeps it, so that lookups reuse its buffers;
// it is made without clearing the codec's large record, which decoding does not read.
struct PackUnpacking {
  PackCodec codec;
  std::unique_ptr<uint8_t[]> stored;
  size_t storedCapacity = 0;

  // Room for an entry's stored bytes, not cleared: they are read over at once.
  uint8_t* StoredRoom(size_t bytes);
};

enum class PackUnpacked { Done, NotAnArchive, Missing };

// Looks the file name up in an open archive and unpacks its entry into unpacking's codec. An
// entry whose bytes lie outside the archive or whose stream is damaged counts as missing.
PackUnpacked UnpackArchiveEntry(PackArchiveReader& archive, const std::string& fileName,
                                PackEntry* entry, PackUnpacking& unpacking);

// A resolver context: media file names that do not open as plain files are looked up in the
// pack archive named here and unpacked to a temporary file.
struct PackArchive {
  static constexpr int kPathBytes = 1024;

  uint8_t enabled = 1;                  // 0: misses fail at once
  char archivePath[kPathBytes] = {};    // empty: no archive
  char lastTempFile[kPathBytes] = {};   // the file the last lookup unpacked; empty: none
  // The buffers of the last unpacking, kept for the next one.
  std::unique_ptr<PackUnpacking> unpacking;

  PackArchive();
  ~PackArchive();
  PackArchive(const PackArchive&) = delete;
  PackArchive& operator=(const PackArchive&) = delete;

  // Gives the path a loader opens for a media file name: the name itself when it opens as a
  // plain file, else the temporary file the archive's entry of that name was unpacked to.
  // Returns 1 with the path in out (at most outBytes bytes with the terminator), else 0 with
  // out empty; an entry whose temporary file cannot be written whole is a miss too.
  // Every call first removes the file the previous call unpacked. out may be name's own
  // buffer.
  int Resolve(const char* name, char* out, size_t outBytes);

  // The loaders' form: the name is replaced in place by the path to open (or as the call
  // above leaves out on a miss).
  int Resolve(BasicString& name);

  // Hands the file the last lookup unpacked to a caller that keeps it open past the next
  // lookup (a file that is open cannot be removed everywhere): the context forgets it, and
  // the caller removes it once it has let go. Its path, or "" when path names another file.
  std::string TakeUnpackedFile(const char* path);
};

// The context every lookup uses, and a second one that is given a path and released like the
// first but serves no lookup. Made by start-up, released by shutdown.
extern PackArchive* gPackArchive;
extern PackArchive* gSparePackArchive;

// For gPackArchive and then gSparePackArchive (each when it exists): enabled again, its
// unpacked file removed, and the archive path set.
void SetPackArchivePaths(const BasicString& packPath, const BasicString& sparePath);

// Removes the context's unpacked file, frees the context and sets the pointer to null.
void ReleasePackArchive(PackArchive*& context);
