#include "files/pack_archive.h"

#include <cstdio>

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
  const char* text = name != nullptr ? name : "";
  if (out == nullptr || outBytes == 0) return 0;
  if (out != text) std::snprintf(out, outBytes, "%s", text);
  return text[0] != '\0' ? 1 : 0;
}

int PackArchive::Resolve(BasicString& name) {
  char* buffer = name.GetBuffer(kPathBytes);
  const int found = Resolve(buffer, buffer, kPathBytes);
  name.SyncLength();
  return found;
}
