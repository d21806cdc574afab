// The handheld's own part of drawing objects: objects built by commands and single files from
// one display list per frame, and the entry points its GL offers (none on the device itself;
// tests may fill them in). It has no ramp textures, shadow volumes or outlines.
#include "devices/handheld/extension_entry_points.h"
#include "devices/open_gl_rainbows.h"
#include "gfx3d/mesh_drawing.h"
#include "gfx3d/object_drawing_gl.h"
#include "gfx3d/rainbows3d.h"

ObjectDrawingGL ObjectDrawingEntryPoints() {
  ObjectDrawingGL gl;
  if (gMultitextureEntryPoints.Present()) {
    gl.activeTexture = gMultitextureEntryPoints.activeTexture;
    gl.clientActiveTexture = gMultitextureEntryPoints.clientActiveTexture;
  }
  if (gBufferObjectEntryPoints.Present()) {
    gl.genBuffers = gBufferObjectEntryPoints.genBuffers;
    gl.bindBuffer = gBufferObjectEntryPoints.bindBuffer;
    gl.bufferData = gBufferObjectEntryPoints.bufferData;
  }
  return gl;
}

void DrawWholeObject(Rainbows3D& renderer, MeshObjectX& part, int a, int b, float t, uint8_t) {
  renderer.DrawObjectSimple(part, a, b, t, nullptr);
}

void CelShadeRampTexture(MeshObjectX&) {}

void DrawPartShadowVolume(Rainbows3D&, MeshObjectX&, int, const Matrix4&, Vector3) {}

void DrawCelOutline(Rainbows3D&, MeshObjectX&, const MeshFrame&, const Matrix4&,
                    const ObjectDrawingGL&) {}

void Rainbows3D::DrawObjectSimple(MeshObjectX& part, int a, int b, float t, const uint32_t* names) {
  const int f = SimpleFrameIndex(a, b, t, part.frames.Count());
  TakeGLTurn();
  glEnableClientState(GL_VERTEX_ARRAY);
  const int sprite = device->boundSprite;
  if (sprite >= 0) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, SpriteTextureName(*device, sprite, names));
  }
  if (part.hasColours != 0) glEnableClientState(GL_COLOR_ARRAY);
  glEnable(GL_COLOR_MATERIAL);
  glPushMatrix();
  ApplyLevelTransform();
  if (f < part.displayLists.Count()) glCallList(part.displayLists[f]);
  glPopMatrix();
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  const float alpha = device->globalAlpha;
  glColor4f(alpha, alpha, alpha, alpha);
}
