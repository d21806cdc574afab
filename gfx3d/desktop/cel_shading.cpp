// The desktop's cel-shading ramp: one brightness ramp for the whole program, and per part a
// ramp texture made from it on the part's first cel-shaded draw.
#include "devices/desktop/sprite_texture.h"
#include "gfx3d/desktop/cel_ramp_image.h"
#include "gfx3d/gl_api.h"
#include "gfx3d/gl_names.h"
#include "gfx3d/object_drawing_gl.h"
#include "gfx3d/rainbows3d.h"

namespace {

// Empty until a program sets one; a part drawn before that gets the default ramp.
GrowArray<uint8_t> gCelShadeRamp(128, 512);

}  // namespace

void CelShadeRampTexture(MeshObjectX& part) {
  if (part.rampTexture != 0) return;
  if (gCelShadeRamp.Count() == 0) {
    for (uint8_t brightness : kDefaultCelShadeRamp) gCelShadeRamp.Append(brightness);
  }
  const CelRampImage image =
      MakeCelRampImage(part.palette, gCelShadeRamp.Data(), gCelShadeRamp.Count());
  part.rampScale = 1.0f / float(image.height);
  SetTightUnpacking();
  glGenTextures(1, &part.rampTexture);
  glBindTexture(GL_TEXTURE_2D, part.rampTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, image.texels.data());
}

void Rainbows3D::SetCelShadeRamp(const uint8_t* bytes, int count) {
  gCelShadeRamp.Clear();
  if (count <= 0) {
    gCelShadeRamp.Append(255);
  } else {
    // Room for all of it at once: appended a grow step at a time, a ramp of millions of values
    // would be copied tens of thousands of times.
    gCelShadeRamp.Reserve(count);
    for (int i = 0; i < count; ++i) gCelShadeRamp.Append(bytes[i]);
  }
  // Each part makes its texture anew from the new ramp when it is next drawn.
  for (ObjectSlot& slot : slots) {
    for (MeshObjectX& part : slot.parts) {
      if (part.rampTexture == 0) continue;
      ReleaseGLTextures(&part.rampTexture, 1);
      part.rampTexture = 0;
    }
  }
}
