// The device's drawing through the OpenGL context: 2D polygons, billboards and 3D text.
//
// The GL renderer and the blitter take turns on the back buffer: every operation that draws
// through GL starts with BeginGLDrawing, so what the processor and the blitter drew before in
// the frame is in the GL picture and stays visible; the 2D drawing that follows ends GL's turn
// itself.
#include <GL/gl.h>

#include <cstring>
#include <optional>

#include "devices/gl_polygons.h"
#include "devices/gl_vertex_drawing.h"
#include "devices/handheld/gl_context.h"
#include "devices/handheld/open_gl_rainbows.h"

namespace {

// Sprites 65504 to 65535 hold the font pictures that 3D text is textured with.
constexpr int kFontSpriteBase = 65504;

// The polygon buffer has room for this many corners when a polygon begins.
constexpr int kPolygonStartCapacity = 8;

// The 2D device's pixel space on the GL context while it lives: one unit a pixel from the
// viewport's top-left corner, y downwards, without depth test, face culling or lighting.
// The handheld keeps no 2D GL state of its own (its 2D drawing is the blitter's, and GL keeps
// the last scene's settings), so a 2D polygon sets it up for itself and leaves the 3D
// settings as they were.
class PixelSpace {
 public:
  explicit PixelSpace(const OpenGLRainbows& device) {
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    // GL counts rows from the bottom of the screen.
    glViewport(device.viewportX, device.screenHeight - device.viewportY - device.viewportHeight,
               device.viewportWidth, device.viewportHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, device.viewportWidth, device.viewportHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
  }
  ~PixelSpace() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
  }
  PixelSpace(const PixelSpace&) = delete;
  PixelSpace& operator=(const PixelSpace&) = delete;
};

}  // namespace

void OpenGLRainbows::BeginPolygon(int sprite) {
  BindSpriteTexture(IsSprite(sprite) ? sprite : -1, -1, 0, nullptr);
  gPolygonVertices.Reserve(kPolygonStartCapacity);
  gPolygonVertices.Clear();
}

void OpenGLRainbows::AddPolygonVertex(int x, int y, float u, float v, int32_t colour) {
  const SpriteFrame texture = SpriteFrameOf(*this, boundSprite);
  gPolygonVertices.Append(MakePolygonVertex(x, y, u, v, colour, colourKey, globalAlpha,
                                            IsSprite(boundSprite) ? &texture : nullptr));
}

void OpenGLRainbows::DrawPolygon() {
  BeginGLDrawing();
  {
    std::optional<PixelSpace> pixels;
    if (!in3D_) pixels.emplace(*this);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DITHER);
    glShadeModel(GL_SMOOTH);
    DrawPolygonFan(gPolygonVertices.Data(), gPolygonVertices.Count(), IsSprite(boundSprite));
  }
  glShadeModel(GL_FLAT);
  glEnable(GL_TEXTURE_2D);
  glColor4f(globalAlpha, globalAlpha, globalAlpha, globalAlpha);
  glDisable(GL_DITHER);
  glDisable(GL_COLOR_MATERIAL);
}

void OpenGLRainbows::DrawVertexList(uint32_t mode) {
  if (vertexList.Count() == 0) return;
  BeginGLDrawing();
  DrawVertexArray(vertexList.Data(), vertexList.Count(), IsSprite(boundSprite), mode);
}

void OpenGLRainbows::DrawBillboard(int sprite, float x, float y, float z, float scale) {
  float modelView[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  const SpriteFrame picture = SpriteFrameOf(*this, sprite);
  BindSpriteTexture(IsSprite(sprite) ? sprite : -1, -1, 0, nullptr);
  DeviceVertex corners[4];
  MakeBillboard(CameraAxesOf(modelView), x, y, z, scale, picture, corners);
  vertexList.Clear();
  for (const DeviceVertex& corner : corners) vertexList.Append(corner);
  DrawVertexList(GL_QUADS);
}

void OpenGLRainbows::PrintText3D(int font, const char* text, float x, float y, float z,
                                 float size) {
  if (Font(font) == nullptr || text == nullptr) return;
  const CapabilityOff noCulling(GL_CULL_FACE);
  const CapabilityOff noLighting(GL_LIGHTING);
  float modelView[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  const int fontSprite = kFontSpriteBase + font;
  const SpriteFrame picture = SpriteFrameOf(*this, fontSprite);

  if (size != 0.0f) {
    BindSpriteTexture(fontSprite, -1, 0, nullptr);
    MakeText3D(CameraAxesOf(modelView), text, x, y, z, size, picture, vertexList);
    DrawVertexList(GL_QUADS);
    return;
  }

  int32_t viewport[4];
  float screenX = 0;
  float screenY = 0;
  if (!ProjectWithCurrentMatrices(x, y, z, viewport, &screenX, &screenY)) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, viewportWidth, viewportHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Centred on the point by the font picture's glyph width.
  const float length = float(std::strlen(text));
  const float glyphWidth = float(picture.pictureWidth >> 4);
  const float left = length * glyphWidth * -0.5f + screenX - float(viewport[0]);
  const float top = screenY - float(picture.pictureHeight >> 3) + float(viewport[1]);
  PrintText(font, text, left, top);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void OpenGLRainbows::DrawTexturedQuad(const QuadCorner corners[4]) {
  BeginGLDrawing();
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(corners[i].u, corners[i].v);
    glVertex2f(corners[i].x, corners[i].y);
  }
  glEnd();
}
