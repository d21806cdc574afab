#include "files/pack_archive.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "files/file_stream.h"
#include "files/pack_archive_reader.h"
#include "files/pack_codec.h"
#include "files/pack_temp_file.h"
#include "runtime/call_trace.h"

PackArchive* gPackArchive = nullptr;
PackArchive* gSparePackArchive = nullptr;

uint8_t* PackUnpacking::StoredRoom(size_t bytes) {
  if (bytes > storedCapacity) {
    stored.reset();
    stored.reset(new (std::nothrow) uint8_t[bytes]);
    storedCapacity = stored != nullptr ? bytes : 0;
  }
  return stored.get();
}

PackArchive::PackArchive() = default;
PackArchive::~PackArchive() = default;

namespace {

// A removal that fails leaves the file behind; nothing is reported.
void RemoveUnpackedFile(PackArchive& context) {
  if (context.lastTempFile[0] != '\0') std::remove(context.lastTempFile);
  context.lastTempFile[0] = '\0';
}

void CopyPath(char (&destination)[PackArchive::kPathBytes], const char* path) {
  std::snprintf(destination, sizeof destination, "%s", path);
}

void SetPaths(PackArchive* context, const BasicString& path) {
  if (context == nullptr) return;
  context->enabled = 1;
  RemoveUnpackedFile(*context);
  CopyPath(context->archivePath, path.CStr());
}

// A path that does not fit is not cut short into another one: out becomes empty.
bool CopyOut(const std::string& path, char* out, size_t outBytes) {
  if (path.size() >= outBytes) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}

bool OpensAsPlainFile(const std::string& name) {
  FileStream* file = FileOpenRead(name.c_str());
  if (file == nullptr) return false;
  FileClose(file);
  return true;
}

// The asked name without its directory part: entries are stored under their file names.
std::string LastComponent(const std::string& name) {
  const size_t separator = name.find_last_of("/\\");
  return separator == std::string::npos ? name : name.substr(separator + 1);
}

// Writes the unpacked bytes to a file of that name that this call creates itself, so nothing
// planted under the predictable name is written through. A file that cannot be written whole
// is removed again.
bool WriteTempFile(const std::string& path, const PackCodec& codec) {
  std::remove(path.c_str());
  FileStream* file = FileCreateNew(path.c_str());
  if (file == nullptr) {
    PrintFileDiagnostic("can't write to file: %s\n", path.c_str());
    return false;
  }
  const size_t size = static_cast<size_t>(codec.outputSize);
  const bool written = FileWrite(file, codec.output, size) == size;
  if (!FileClose(file) || !written) {
    std::remove(path.c_str());
    PrintFileDiagnostic("can't write to file: %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

PackUnpacked UnpackArchiveEntry(PackArchiveReader& archive, const std::string& fileName,
                                PackEntry* entry, PackUnpacking& unpacking) {
  const PackLookup lookup = archive.FindEntry(fileName, entry);
  if (lookup == PackLookup::NotAnArchive) return PackUnpacked::NotAnArchive;
  if (lookup != PackLookup::Found || !archive.StoredBytesInside(*entry)) {
    return PackUnpacked::Missing;
  }
  uint8_t* stored = unpacking.StoredRoom(entry->storedSize);
  if (stored == nullptr || !archive.ReadStoredBytes(*entry, stored)) return PackUnpacked::Missing;
  archive.Close();
  PackCodec& codec = unpacking.codec;
  codec.mode = PackCodec::kModeLzo;
  codec.Decode(stored, entry->storedSize);
  return codec.decodedWhole ? PackUnpacked::Done : PackUnpacked::Missing;
}

void SetPackArchivePaths(const BasicString& packPath, const BasicString& sparePath) {
  TraceCallf("SetPackArchivePaths %s %s", packPath.CStr(), sparePath.CStr());
  SetPaths(gPackArchive, packPath);
  SetPaths(gSparePackArchive, sparePath);
}

void ReleasePackArchive(PackArchive*& context) {
  if (context == nullptr) return;
  TraceCall(&context == &gPackArchive ? "ReleasePackArchive pack" : "ReleasePackArchive spare");
  context->enabled = 1;
  RemoveUnpackedFile(*context);
  context->archivePath[0] = '\0';
  delete context;  // with its buffers
  context = nullptr;
}

int PackArchive::Resolve(const char* name, char* out, size_t outBytes) {
  RemoveUnpackedFile(*this);
  if (out == nullptr || outBytes == 0) return 0;
  if (name == nullptr || name[0] == '\0') {
    out[0] = '\0';
    return 0;
  }
  const std::string asked = name;  // out may be the name's own buffer
  if (OpensAsPlainFile(asked)) return CopyOut(asked, out, outBytes) ? 1 : 0;
  if (enabled == 0) {
    PrintFileDiagnostic("can't open(0): %s\n", asked.c_str());
    return 0;
  }
  if (archivePath[0] == '\0') {
    enabled = 0;
    PrintFileDiagnostic("can't open(2): %s\n", asked.c_str());
    return 0;
  }
  PackEntry entry;
  // The codec record is large; it lives on the heap rather than the caller's stack, and is not
  // cleared: decoding sets what it reads.
  if (unpacking == nullptr) unpacking.reset(new PackUnpacking);
  PackArchiveReader archive(archivePath);
  if (!archive.IsOpen()) {
    enabled = 0;
    PrintFileDiagnostic("can't open(1): %s\n", asked.c_str());
    return 0;
  }
  switch (UnpackArchiveEntry(archive, LastComponent(asked), &entry, *unpacking)) {
    case PackUnpacked::NotAnArchive:
      enabled = 0;
      return 0;
    case PackUnpacked::Missing:
      out[0] = '\0';
      PrintFileDiagnostic("can't open(3): %s\n", asked.c_str());
      return 0;
    case PackUnpacked::Done:
      break;
  }
  const std::string path =
      PackTempFileName(PackTempDirectory(), entry.dataOffset, entry.storedSize, entry.name);
  // A path that does not fit the record or the caller's buffer is a miss like any other.
  if (path.size() >= sizeof lastTempFile || !CopyOut(path, out, outBytes)) {
    out[0] = '\0';
    PrintFileDiagnostic("can't open(3): %s\n", asked.c_str());
    return 0;
  }
  // A file that could not be written is not there to open: a miss.
  if (!WriteTempFile(path, unpacking->codec)) {
    out[0] = '\0';
    return 0;
  }
  CopyPath(lastTempFile, path.c_str());
  return 1;
}

int PackArchive::Resolve(BasicString& name) {
  char* buffer = name.GetBuffer(kPathBytes);
  const int found = Resolve(buffer, buffer, name.Capacity());
  name.SyncLength();
  return found;
}

std::string PackArchive::TakeUnpackedFile(const char* path) {
  if (path == nullptr || lastTempFile[0] == '\0' || std::strcmp(path, lastTempFile) != 0) {
    return "";
  }
  std::string taken = lastTempFile;
  lastTempFile[0] = '\0';
  return taken;
}
