/*
 * Defines the global 3D state and the texture-selection globals, and the slot storage: clearing a
 * slot, looking one up by number, and tearing all of it down.
 */
#include "gfx3d/rainbows3d.h"

#include "gfx3d/gl_names.h"
#include "runtime/call_trace.h"
#include "runtime/number_convert.h"

Rainbows3D* gRainbows3D = nullptr;
int32_t gTexture3DFirst = -1;
int32_t gTexture3DSecond = -1;
int32_t gTextureVariantFlag = 0;
int32_t gCullModeSetting = 0;

void ObjectSlot::Clear() {
  for (MeshObjectX& part : parts) part.Clear(true);
  parts.Free();
  present = 0;
  fromCollection = 0;
  // Released only when names exist and before the list is freed, so the GL textures are not lost
  // along with their names.
  if (textureNames.Count() > 0) ReleaseGLTextures(textureNames.Data(), textureNames.Count());
  textureNames.Free();
}

Rainbows3D::Rainbows3D(OpenGLRainbows* screenDevice) : device(screenDevice) {
  TraceCall("Rainbows3D::Rainbows3D");
}

Rainbows3D::~Rainbows3D() {
  for (int n = 0; n < kShaderSlotCount; ++n) DeleteShader(n);
  for (int n = kSlotCount - 1; n >= 0; --n) slots[n].Clear();
}

ObjectSlot* Rainbows3D::Slot(int n) { return n >= 0 && n < kSlotCount ? &slots[n] : nullptr; }

void CmdSetTextureVariantFlag(double flag) { gTextureVariantFlag = NumberToInt32(flag); }
