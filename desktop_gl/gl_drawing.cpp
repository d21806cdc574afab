// 2D polygons, the vertex list, billboards and 3D text on the desktop's GL context, which
// holds the 2D state of the viewport already.
#include <cstring>

#include "desktop_gl/gl_headers.h"
#include "desktop_gl/open_gl_rainbows.h"
#include "devices/gl_polygons.h"

namespace {

// The polygon buffer has room for this many corners when a polygon begins.
constexpr int kPolygonStartCapacity = 8;

// Returns an empty frame when sprite is not a sprite slot; otherwise gathers the picture and
// texture sizes stored at that slot in the device's four size tables.
SpriteFrame FrameOf(const OpenGLRainbows& device, int sprite) {
  if (!OpenGLRainbows::IsSprite(sprite)) return {};
  const size_t n = size_t(sprite);
  return {device.pictureWidths[n], device.pictureHeights[n], device.textureWidths[n],
          device.textureHeights[n]};
}

// Switches a GL capability off while it lives, when it was on.
class CapabilityOff {
 public:
  // Reads the capability's state once, turns it off only if it was on, and the destructor turns it
  // back on only in that case, so a capability that was already off is never enabled on leaving;
  // copying is deleted so the restore runs exactly once.
  explicit CapabilityOff(GLenum capability)
      : capability_(capability), wasOn_(glIsEnabled(capability) == GL_TRUE) {
    if (wasOn_) glDisable(capability_);
  }
  ~CapabilityOff() {
    if (wasOn_) glEnable(capability_);
  }
  CapabilityOff(const CapabilityOff&) = delete;
  CapabilityOff& operator=(const CapabilityOff&) = delete;

 private:
  GLenum capability_;
  bool wasOn_;
};

}  // namespace

// Binds the sprite's texture, or -1 for untextured drawing. The buffer is emptied so each polygon
// starts with no corners; AddPolygonVertex relies on the boundSprite set here.
void OpenGLRainbows::BeginPolygon(int sprite) {
  BindSpriteTexture(IsSprite(sprite) ? sprite : -1, -1, 0, nullptr);
  gPolygonVertices.Reserve(kPolygonStartCapacity);
  gPolygonVertices.Clear();
}

// Each corner is built with the current colour key and global alpha; texture sizes are passed only
// while a sprite is bound, so untextured corners get no texture frame.
void OpenGLRainbows::AddPolygonVertex(int x, int y, float u, float v, int32_t colour) {
  const SpriteFrame texture = FrameOf(*this, boundSprite);
  gPolygonVertices.Append(MakePolygonVertex(x, y, u, v, colour, colourKey, globalAlpha,
                                            IsSprite(boundSprite) ? &texture : nullptr));
}

// Draws the collected corners as one triangle fan, reading position, texture coordinates and
// colour from the same interleaved PolygonVertex records. The state changes after the draw run
// even when there are no corners.
void OpenGLRainbows::DrawPolygon() {
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DITHER);
  glShadeModel(GL_SMOOTH);
  const PolygonVertex* corners = gPolygonVertices.Data();
  if (corners != nullptr) {
    constexpr GLsizei kStride = sizeof(PolygonVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, kStride, &corners->x);
    if (IsSprite(boundSprite)) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, kStride, &corners->u);
    }
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, kStride, &corners->r);
    glDrawArrays(GL_TRIANGLE_FAN, 0, gPolygonVertices.Count());
    glDisableClientState(GL_VERTEX_ARRAY);
    // All three arrays are switched off together, so none stays enabled for later drawing.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
  }
  glShadeModel(GL_FLAT);
  glEnable(GL_TEXTURE_2D);
  // The colour array left the current colour undefined; it is reset to the global alpha in every
  // channel, e.g. 0.5 gives (0.5, 0.5, 0.5, 0.5).
  glColor4f(globalAlpha, globalAlpha, globalAlpha, globalAlpha);
  glDisable(GL_DITHER);
  glDisable(GL_COLOR_MATERIAL);
}

// Draws the whole vertexList with the GL primitive given in mode; texture coordinates are supplied
// only while a sprite is bound, and an empty list draws nothing.
void OpenGLRainbows::DrawVertexList(uint32_t mode) {
  if (vertexList.Count() == 0) return;
  const DeviceVertex* vertices = vertexList.Data();
  constexpr GLsizei kStride = sizeof(DeviceVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, kStride, &vertices->x);
  if (IsSprite(boundSprite)) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, kStride, &vertices->u);
  }
  glDrawArrays(GLenum(mode), 0, vertexList.Count());
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void OpenGLRainbows::DrawBillboard(int sprite, float x, float y, float z, float scale) {
  float modelView[16];
  // The model-view matrix supplies the camera axes, so the quad is built facing the viewer.
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  const SpriteFrame picture = FrameOf(*this, sprite);
  BindSpriteTexture(IsSprite(sprite) ? sprite : -1, -1, 0, nullptr);
  DeviceVertex corners[4];
  MakeBillboard(CameraAxesOf(modelView), x, y, z, scale, picture, corners);
  // DrawVertexList draws the whole list, so it must hold only these four corners.
  vertexList.Clear();
  for (const DeviceVertex& corner : corners) vertexList.Append(corner);
  DrawVertexList(GL_QUADS);
}

// A nonzero size builds textured glyph quads in world space; a size of zero projects the point to
// the screen and prints ordinary 2D text there at the font's own pixel size.
void OpenGLRainbows::PrintText3D(int font, const char* text, float x, float y, float z,
                                 float size) {
  if (text == nullptr) return;
  // Culling and lighting stay off on both paths and every return, and come back on when these
  // objects are destroyed.
  const CapabilityOff noCulling(GL_CULL_FACE);
  const CapabilityOff noLighting(GL_LIGHTING);
  float modelView[16];
  float projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  const int fontSprite = kFirstFontSprite + font;
  const SpriteFrame picture = FrameOf(*this, fontSprite);

  if (size != 0.0f) {
    BindSpriteTexture(fontSprite, -1, 0, nullptr);
    MakeText3D(CameraAxesOf(modelView), text, x, y, z, size, picture, vertexList);
    DrawVertexList(GL_QUADS);
    return;
  }

  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  GLint glViewportBox[4];
  glGetIntegerv(GL_VIEWPORT, glViewportBox);
  const int32_t viewport[4] = {glViewportBox[0], glViewportBox[1], glViewportBox[2],
                               glViewportBox[3]};
  float screenX = 0;
  float screenY = 0;
  // A point that does not project leaves the matrices untouched and prints nothing.
  if (!ProjectPoint(modelView, projection, viewport, x, y, z, &screenX, &screenY)) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Pixel coordinates with the origin at the top left; both matrices are pushed first so the
  // caller's ones come back afterwards.
  glOrtho(0, viewportWidth, viewportHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Centred on the point by the font picture's glyph width.
  const float length = float(std::strlen(text));
  const float glyphWidth = float(picture.pictureWidth >> 4);
  // The font picture holds 16 glyphs a row and 8 rows, so a 128 x 64 picture gives 8-pixel glyphs;
  // "hello" then starts 5 x 8 / 2 = 20 pixels left of the projected x, and the top sits one glyph
  // height (64 >> 3 = 8) above it.
  const float left = float(int(length * glyphWidth * -0.5f + screenX - float(viewport[0])));
  const float top = float(int(screenY - float(picture.pictureHeight >> 3) + float(viewport[1])));
  PrintText(font, text, left, top);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
