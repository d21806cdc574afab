/*
 * Decodes each frame's packed vertex stream into a plain triangle list. DecodeFrame walks the
 * stream: palette break words switch the primitive, and every other entry becomes a full corner
 * record through DecodeCorner. Each third pending corner emits a triangle, and the strip or fan
 * rule then decides which corners carry over. DecodeTriangles runs this over all frames and copies
 * frame 0 into drawVertices. MeshObjectX::Build follows it by setting hasColours and compiling
 * display lists from the new triangles.
 */
#include "gfx3d/mesh_build.h"

#include "gfx3d/mesh_quantise.h"
#include "gfx3d/packed_normal_table.h"

namespace {

enum class Primitive { kTriangles, kStrip, kFan };

// A table direction; an index beyond the table (only a hand-made part has one) is no direction.
Vector3 TableDirection(uint8_t index) {
  return index < kPackedNormalCount ? kPackedNormalTable[index] : Vector3{};
}

void SetDirection(float out[3], Vector3 direction) {
  out[0] = direction.x;
  out[1] = direction.y;
  out[2] = direction.z;
}

// The palette word of an entry; white for an index outside the palette.
uint32_t PaletteWordOf(const MeshObject& part, const PackedVertex& entry) {
  return entry.paletteIndex < part.palette.Count() ? part.palette[entry.paletteIndex] : 0x00FFFFFFu;
}

MeshVertex DecodeCorner(const MeshObject& part, const MeshFrame& frame, int k, uint32_t word,
                        BuildTarget target) {
  const PackedVertex& entry = frame.packed[k];
  MeshVertex corner;
  const Vector3 position = DecodePackedPosition(frame, entry);
  corner.x = position.x;
  corner.y = position.y;
  corner.z = position.z;
  const Vector3 normal = TableDirection(entry.normalIndex);
  corner.nx = normal.x;
  corner.ny = normal.y;
  corner.nz = normal.z;
  SetDirection(corner.tangent, TableDirection(entry.tangentIndex));
  SetDirection(corner.binormal, TableDirection(entry.binormalIndex));
  SetColour(corner, PaletteVertexColour(word, target));
  corner.paletteIndex = entry.paletteIndex;
  // Texture coordinates are indexed by stream position k, so all frames share them. v is negated
  // from its stored value.
  corner.u = k < part.uList.Count() ? part.uList[k] : 0.0f;
  corner.v = k < part.vList.Count() ? -part.vList[k] : 0.0f;
  return corner;
}

void DecodeFrame(const MeshObject& part, MeshFrame& frame, BuildTarget target) {
  frame.triangles.Clear();
  frame.triangles.Reserve(frame.packed.Count() / 3);
  MeshVertex corners[3];
  int cornerCount = 0;
  int parity = 0;
  Primitive primitive = Primitive::kTriangles;
  for (int k = 0; k < frame.packed.Count(); ++k) {
    const uint32_t word = PaletteWordOf(part, frame.packed[k]);
    // A break resets the pending corners and the strip parity, so no triangle spans two
    // primitives.
    if (word == kBreakStrip || word == kBreakTriangles || word == kBreakFan) {
      primitive = word == kBreakStrip ? Primitive::kStrip
                  : word == kBreakFan ? Primitive::kFan
                                      : Primitive::kTriangles;
      cornerCount = 0;
      parity = 0;
      continue;
    }
    corners[cornerCount++] = DecodeCorner(part, frame, k, word, target);
    if (cornerCount < 3) continue;
    // Every triangle is appended as three whole records, so corners shared by strip and fan
    // triangles are duplicated.
    for (const MeshVertex& corner : corners) frame.triangles.Append(corner);
    switch (primitive) {
      case Primitive::kStrip:
        // Stream A B C D E gives ABC, then [C, B] + D = CBD, then [C, D] + E = CDE. Alternating
        // which slot is replaced reverses every second triangle's corner order.
        corners[parity == 0 ? 0 : 1] = corners[2];  // keeps every strip triangle's winding
        parity ^= 1;
        cornerCount = 2;
        break;
      case Primitive::kFan:
        // Corner 0 stays the hub: A B C D gives ABC, then ACD.
        corners[1] = corners[2];
        cornerCount = 2;
        break;
      case Primitive::kTriangles:
        cornerCount = 0;
        break;
    }
  }
}

}  // namespace

VertexColour PaletteVertexColour(uint32_t word, BuildTarget target) {
  if (target == BuildTarget::Handheld) return VertexColourOf(word);
  VertexColour colour;
  colour.word = word;
  // A word outside the colour range, such as a break word, keeps its word but leaves r, g and b as
  // default-constructed. For example, 0x00FF8000 gives r = 0, g = 128 / 255 and b = 1.
  if (IsColourWord(word)) {
    colour.r = float(word & 0xFF) / 255.0f;
    colour.g = float((word >> 8) & 0xFF) / 255.0f;
    colour.b = float((word >> 16) & 0xFF) / 255.0f;
  }
  return colour;
}

void DecodeTriangles(MeshObject& part, BuildTarget target) {
  // A part without frames keeps its existing drawVertices.
  if (part.frames.Count() == 0) return;
  for (MeshFrame& frame : part.frames) DecodeFrame(part, frame, target);
  const GrowArray<MeshVertex>& first = part.frames[0].triangles;
  // Reserving before Clear sizes the copy's storage for frame 0's triangle count.
  part.drawVertices.Reserve(first.Count());
  part.drawVertices.Clear();
  for (const MeshVertex& vertex : first) part.drawVertices.Append(vertex);
}

int32_t PaletteHasColours(const GrowArray<uint32_t>& palette) {
  for (uint32_t word : palette) {
    // Plain white is excluded, so a palette holding only white and break words yields 0.
    if (word != 0x00FFFFFF && IsColourWord(word)) return 1;
  }
  return 0;
}

void MeshObjectX::Build() {
  // A frameless part leaves hasColours and any display lists as they were.
  if (frames.Count() == 0) return;
  DecodeTriangles(*this, kBuildTarget);
  hasColours = PaletteHasColours(palette);
  CompileFrameDisplayLists(*this);
}
