/*
 * Resolves media names only through the global pack archive. With no archive present, no name
 * resolves.
 */
#include "devices/desktop/media_path.h"

#include "files/pack_archive.h"

bool ResolveMediaPath(const BasicString& name, char (&path)[kMediaPathBytes]) {
  // The path is emptied first, so it reads as an empty string whenever the result is false.
  path[0] = '\0';
  return gPackArchive != nullptr && gPackArchive->Resolve(name.CStr(), path, sizeof path) != 0;
}

std::string TakeUnpackedMediaFile(const char* path) {
  return gPackArchive != nullptr ? gPackArchive->TakeUnpackedFile(path) : std::string();
}
