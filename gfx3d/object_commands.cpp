/*
 * Script commands for 3D objects: they turn numeric arguments into slot numbers and words and
 * forward them to gRainbows3D, and the face queries walk a slot's parts in order, taking each
 * triangle as three consecutive vertices of a frame's list.
 */
#include "gfx3d/object_commands.h"

#include <cmath>

#include "files/pack_archive.h"
#include "gfx3d/rainbows3d.h"
#include "runtime/number_convert.h"

namespace {

int SlotNumber(double n) { return NumberToInt32(n); }

// The triangles a part holds in frame f.
int TrianglesOf(const MeshObjectX& part, int f) { return part.frames[f].triangles.Count() / 3; }

void FillFaceRow(BasicArray<double>& array, int row, const MeshVertex& corner) {
  const double values[9] = {corner.x, corner.y, corner.z, corner.u, corner.v,
                            double(corner.colour), corner.nx, corner.ny, corner.nz};
  for (int field = 0; field < 9; ++field) array.At(row, field) = values[field];
}

}  // namespace

void CmdObjectStart(double n) { gRainbows3D->StartObject(SlotNumber(n), 1); }

// The colour passes through VertexColourOf, which keeps any word above kLastColourWord as the
// record's colour, and a break word there starts a new primitive.
void CmdObjectAddVertex(double x, double y, double z, double u, double v, double colour) {
  gRainbows3D->AddVertex(float(x), float(y), float(z), float(u), float(v), NumberToLow32Bits(colour));
}

void CmdObjectNewStrip() { gRainbows3D->BeginPrimitive(1); }

void CmdObjectEnd() { gRainbows3D->EndObject(); }

void CmdLoadObject(const BasicString& fileName, double n) {
  BasicString path(fileName);
  if (gPackArchive->Resolve(path) == 0) return;
  gRainbows3D->LoadObject(path.CStr(), SlotNumber(n));
}

void CmdSaveObject(const BasicString& fileName, double n) {
  const ObjectSlot* slot = gRainbows3D->Slot(SlotNumber(n));
  if (slot == nullptr || slot->parts.Count() == 0) return;
  // Other parts of a collection are not written.
  slot->parts[0].SaveDDD(fileName.CStr());
}

void CmdGetObjectFace(double n, double f, double face, BasicArray<double>& array) {
  array.Dim(3, 9);
  const ObjectSlot* slot = gRainbows3D->Slot(SlotNumber(n));
  const int frame = NumberToInt32(f);
  if (slot == nullptr || frame < 0 || !(face >= 0)) return;
  // Example: parts of 4 and 6 triangles and face 5.7 give remaining 5, then 1 after part 0, so the
  // rows come from part 1's triangle 1, vertices 3..5.
  double remaining = std::trunc(face);  // faces before the part being looked at are counted off
  for (const MeshObjectX& part : slot->parts) {
    // A part without frame f ends the search, even if later parts have it.
    if (frame >= part.frames.Count()) return;
    const int triangles = TrianglesOf(part, frame);
    if (remaining < triangles) {
      const MeshVertex* corners = &part.frames[frame].triangles[3 * int(remaining)];
      for (int row = 0; row < 3; ++row) FillFaceRow(array, row, corners[row]);
      return;
    }
    remaining -= triangles;
  }
}

// Only frame 0 is counted, and partial triangles drop: 7 vertices count as 2.
double CmdGetObjectFaceCount(double n) {
  const ObjectSlot* slot = gRainbows3D->Slot(SlotNumber(n));
  if (slot == nullptr) return 0;
  double count = 0;
  for (const MeshObjectX& part : slot->parts) {
    if (part.frames.Count() > 0) count += TrianglesOf(part, 0);
  }
  return count;
}
