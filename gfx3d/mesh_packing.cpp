#include "gfx3d/mesh_object.h"
#include "gfx3d/mesh_quantise.h"
#include "gfx3d/packed_normal_table.h"

namespace {

// Sets the frame's grid so that its geometry spans the bytes 0..255 on every axis; a flat axis
// (or a frame of break records only) gets step 1.
void FitGrid(MeshFrame& frame) {
  float low[3] = {0, 0, 0};
  float high[3] = {0, 0, 0};
  bool any = false;
  for (const MeshVertex& record : frame.buildVertices) {
    if (!IsColourWord(record.colour)) continue;
    const float position[3] = {record.x, record.y, record.z};
    for (int axis = 0; axis < 3; ++axis) {
      if (!any || position[axis] < low[axis]) low[axis] = position[axis];
      if (!any || position[axis] > high[axis]) high[axis] = position[axis];
    }
    any = true;
  }
  for (int axis = 0; axis < 3; ++axis) {
    float scale = (high[axis] - low[axis]) / 255.0f;
    if (scale == 0.0f) scale = 1.0f;
    frame.scale[axis] = scale;
    frame.offset[axis] = -low[axis] / scale;
  }
}

// The word's palette entry, appended when new; packed entries keep it as a byte, so a palette
// beyond 256 words wraps.
uint8_t PaletteIndexOf(GrowArray<uint32_t>& palette, uint32_t word) {
  int index = 0;
  while (index < palette.Count() && palette[index] != word) ++index;
  if (index == palette.Count()) palette.Append(word);
  return static_cast<uint8_t>(index & 0xFF);
}

}  // namespace

void MeshObject::PackVertices() {
  uList.Free();
  vList.Free();
  for (int f = 0; f < frames.Count(); ++f) {
    MeshFrame& frame = frames[f];
    frame.packed.Clear();
    FitGrid(frame);
    const int count = frame.buildVertices.Count();
    frame.packed.Reserve(count);
    uList.Reserve(count);
    vList.Reserve(count);
    for (const MeshVertex& record : frame.buildVertices) {
      PackedVertex packed;
      packed.paletteIndex = PaletteIndexOf(palette, record.colour);
      if (IsColourWord(record.colour)) {
        packed.normalIndex = NearestNormalIndex(NormalisedDirection({record.nx, record.ny, record.nz}));
        packed.px = QuantiseCoordinate(record.x, frame.offset[0], frame.scale[0]);
        packed.py = QuantiseCoordinate(record.y, frame.offset[1], frame.scale[1]);
        packed.pz = QuantiseCoordinate(record.z, frame.offset[2], frame.scale[2]);
      }
      if (f == 0) {
        uList.Append(record.u);
        vList.Append(record.v);
      }
      frame.packed.Append(packed);
    }
    frame.buildVertices.Clear();
  }
  normalsState = 0;
}
