#pragma once
// Media file names pass through the pack archive before MCI opens them.
#include <string>

#include "runtime/basic_string.h"

inline constexpr int kMediaPathBytes = 1024;

// The path to open for the media file name: the file itself, or the archive entry unpacked to
// a temporary file. False when neither is there.
bool ResolveMediaPath(const BasicString& name, char (&path)[kMediaPathBytes]);

// Media that stays open past the next lookup (the music) takes the file its path names when
// that is an unpacked archive entry, and removes it once closed: the path, else "".
std::string TakeUnpackedMediaFile(const char* path);
