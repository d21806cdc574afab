#pragma once
// Binary .ddd object files: one part, its palette, texture coordinates and packed frames. All
// numbers are little-endian; a packed entry takes 8 bytes in handheld files and 5 in desktop
// files, and each build reads only its own. A file that does not start with the magic number
// is read as the text form.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx3d/mesh_object.h"
#include "runtime/build_target.h"

inline constexpr uint32_t kDddMagic = 0x00C6B317;
inline constexpr double kDddVersion = 1.02;

// The most stream entries that one part may hold over all its frames (its decoded form takes
// about 100 bytes an entry); a file asking for more is not read.
inline constexpr int64_t kMaxPartStreamEntries = int64_t{1} << 20;

// Bytes of one packed entry: px, py, pz, normal index, palette index, and on the handheld three
// bytes of padding.
int DddEntryBytes(BuildTarget target);

// The file image of a part.
std::vector<uint8_t> DDDFileBytes(const MeshObject& part, BuildTarget target);

// Writes the part's file in place of any old one: 1 once every byte reached it, else 0 with the
// old file as it was (after the build's "can't write to file" line when it cannot be created).
int SaveDDD(const MeshObject& part, const char* name, BuildTarget target);

// Reads a .ddd file's bytes into the emptied part: the binary form of the target's entry size,
// else the text form (which is then packed). 1, or 0 with the part empty after the read-error
// lines naming `name`. Every count and entry is checked against the bytes left before anything
// is made for it; a count below 0 reads as 0, and any field the file cuts off, a palette or
// normal index outside its list, or a version other than 1.02 is a read error. Bytes after the
// last frame are not read.
int ReadDDD(MeshObject& part, const uint8_t* bytes, size_t size, const char* name,
            BuildTarget target);

// ReadDDD of the named file; 0 without a message when it does not open.
int LoadDDD(MeshObject& part, const char* name, BuildTarget target);
