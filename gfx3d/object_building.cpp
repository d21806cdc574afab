/*
 * Builds an object slot from a stream of vertex calls: StartObject empties the slot, gives it one
 * part with one frame and opens a primitive; BeginPrimitive and AddVertex append break records and
 * vertices to that frame while gCurrentBuildSlot names the slot; EndObject packs and builds it.
 * Stream calls with no build open are dropped.
 */
#include "gfx3d/gl_names.h"
#include "gfx3d/rainbows3d.h"

// -1 while no build is open; LoadObject also resets it for the slot it reloads.
int32_t gCurrentBuildSlot = -1;

namespace {

// Kind 0 gives triangles, 2 a fan, and any other value, 1 included, a strip.
uint32_t BreakWordOfKind(int kind) {
  if (kind == 0) return kBreakTriangles;
  if (kind == 2) return kBreakFan;
  return kBreakStrip;
}

// The one frame that receives the stream of the object being built.
MeshFrame& BuildFrame(ObjectSlot& slot) { return slot.parts[0].frames[0]; }

// Empties a slot for building again: parts and frames keep their storage, textures go.
void EmptyForRebuilding(ObjectSlot& slot) {
  for (MeshObjectX& part : slot.parts) part.Clear(false);
  slot.parts.SetCount(0);
  if (slot.textureNames.Count() > 0) ReleaseGLTextures(slot.textureNames.Data(), slot.textureNames.Count());
  slot.textureNames.Clear();
  slot.present = 0;
  slot.fromCollection = 0;
}

}  // namespace

void Rainbows3D::ResizeSlotParts(GrowArray<MeshObjectX>& parts, int n) { parts.Reserve(n); }

void Rainbows3D::StartObject(int slotNumber, int kind) {
  ObjectSlot* slot = Slot(slotNumber);
  if (slot == nullptr) {
    gCurrentBuildSlot = -1;
    return;
  }
  EmptyForRebuilding(*slot);
  ResizeSlotParts(slot->parts, 1);
  gCurrentBuildSlot = slotNumber;
  slot->parts.SetCount(1);
  slot->parts[0].frames.Append(MeshFrame());
  BeginPrimitive(kind);
}

void Rainbows3D::BeginPrimitive(int kind) {
  if (gCurrentBuildSlot == -1) return;
  BuildFrame(slots[gCurrentBuildSlot]).buildVertices.Append(BreakRecord(BreakWordOfKind(kind)));
}

void Rainbows3D::AddVertex(float x, float y, float z, float u, float v, uint32_t colour) {
  if (gCurrentBuildSlot == -1) return;
  BuildFrame(slots[gCurrentBuildSlot]).buildVertices.Append(StreamVertex(x, y, z, u, v, colour));
}

void Rainbows3D::EndObject() {
  if (gCurrentBuildSlot == -1) return;
  ObjectSlot& slot = slots[gCurrentBuildSlot];
  gCurrentBuildSlot = -1;
  slot.present = 1;
  slot.fromCollection = 0;
  MeshObjectX& part = slot.parts[0];
  // The count includes the opening break record: break plus two vertices (3) is packed, break plus
  // one vertex (2) leaves the part cleared; the slot is marked present either way.
  if (part.frames.Count() == 0 || part.frames[0].buildVertices.Count() <= 2) {
    part.Clear(false);
    return;
  }
  part.PackVertices();
  if (normalsMode == 1) part.ComputeNormals(true, false, false);
  if (normalsMode == 2) part.ComputeNormals(true, true, false);
  part.Build();
  part.ComputeFrameBounds();
}

// Corners lie at plus or minus edge/2, so edge 2 gives a cube from -1 to 1 centred on the origin,
// drawn as one white strip.
void Rainbows3D::BuildCube(int slot, float edge) {
  const float h = edge * 0.5f;
  const Vector3 corners[8] = {{-h, -h, -h}, {h, -h, -h}, {-h, h, -h}, {h, h, -h},
                              {h, h, h},    {h, -h, h},  {-h, h, h},  {-h, -h, h}};
  StartObject(slot, 1);
  for (int number : kCubeCornerOrder) {
    const Vector3& corner = corners[number];
    AddVertex(corner.x, corner.y, corner.z, 0, 0, 0xFFFFFF);
  }
  EndObject();
}
