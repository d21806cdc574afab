#include "files/pack_archive.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/file_stream.h"
#include "files/pack_archive_reader.h"
#include "files/pack_codec.h"
#include "files/pack_temp_file.h"
#include "runtime/call_trace.h"

PackArchive* gPackArchive = nullptr;
PackArchive* gSparePackArchive = nullptr;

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

enum class Unpacking { Done, ArchiveUnopened, NotAnArchive, Missing };

// Finds the entry of this file name in the archive and unpacks it into the codec. An entry
// whose bytes lie outside the archive or whose stream is damaged counts as missing.
Unpacking UnpackEntry(const char* archivePath, const std::string& fileName, PackEntry* entry,
                      PackCodec* codec) {
  PackArchiveReader archive(archivePath);
  if (!archive.IsOpen()) return Unpacking::ArchiveUnopened;
  const PackLookup lookup = archive.FindEntry(fileName, entry);
  if (lookup == PackLookup::NotAnArchive) return Unpacking::NotAnArchive;
  std::vector<uint8_t> stored;
  if (lookup != PackLookup::Found || !archive.ReadStoredBytes(*entry, &stored)) {
    return Unpacking::Missing;
  }
  archive.Close();
  codec->Reset();
  codec->mode = PackCodec::kModeLzo;
  codec->Decode(stored.data(), stored.size());
  return codec->decodedWhole ? Unpacking::Done : Unpacking::Missing;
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
  delete context;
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
  // The codec record is large; it lives on the heap rather than the caller's stack.
  auto codec = std::make_unique<PackCodec>();
  switch (UnpackEntry(archivePath, LastComponent(asked), &entry, codec.get())) {
    case Unpacking::ArchiveUnopened:
      enabled = 0;
      PrintFileDiagnostic("can't open(1): %s\n", asked.c_str());
      return 0;
    case Unpacking::NotAnArchive:
      enabled = 0;
      return 0;
    case Unpacking::Missing:
      out[0] = '\0';
      PrintFileDiagnostic("can't open(3): %s\n", asked.c_str());
      return 0;
    case Unpacking::Done:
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
  if (WriteTempFile(path, *codec)) CopyPath(lastTempFile, path.c_str());
  return 1;
}

int PackArchive::Resolve(BasicString& name) {
  char* buffer = name.GetBuffer(kPathBytes);
  const int found = Resolve(buffer, buffer, name.Capacity());
  name.SyncLength();
  return found;
}
