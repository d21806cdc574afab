// The device's drawing through the OpenGL context, the same in both builds: 2D polygons, the
// vertex list, billboards and 3D text. Where the builds differ (the turn GL takes on the
// handheld's back buffer, the 2D pixel space a polygon needs there) is their edge
// (devices/gl_drawing_edge.h).
#include <cmath>
#include <cstring>

#include "devices/gl_api.h"
#include "devices/gl_drawing_edge.h"
#include "devices/gl_polygons.h"
#include "devices/gl_vertex_drawing.h"
#include "devices/open_gl_rainbows.h"

namespace {

// The polygon buffer has room for this many corners when a polygon begins.
constexpr int kPolygonStartCapacity = 8;

// A font number is usable from 0 up to kFontCount - 1, and PrintText3D draws nothing for any
// other.
bool IsFont(int font) { return font >= 0 && font < OpenGLRainbows::kFontCount; }

}  // namespace

void OpenGLRainbows::BeginPolygon(int sprite) {
  // A number that IsSprite rejects is passed on as -1, and AddPolygonVertex and DrawPolygon test
  // boundSprite rather than this argument.
  BindSpriteTexture(IsSprite(sprite) ? sprite : -1, -1, 0, nullptr);
  // Clearing after the reservation drops the previous polygon's corners, so each polygon holds
  // only the corners added since its BeginPolygon.
  gPolygonVertices.Reserve(kPolygonStartCapacity);
  gPolygonVertices.Clear();
}

void OpenGLRainbows::AddPolygonVertex(int x, int y, float u, float v, int32_t colour) {
  // Each corner takes the colour key and global alpha current at this call, and gets the bound
  // sprite's frame only when boundSprite is a sprite (null otherwise).
  const SpriteFrame texture = SpriteFrameOf(*this, boundSprite);
  gPolygonVertices.Append(MakePolygonVertex(x, y, u, v, colour, colourKey, globalAlpha,
                                            IsSprite(boundSprite) ? &texture : nullptr));
}

void OpenGLRainbows::DrawPolygon() {
  TakeGLTurn();
  {
    // The pixel space lives only inside these braces, around the three settings and the fan.
    const PolygonPixelSpace pixels(*this);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DITHER);
    glShadeModel(GL_SMOOTH);
    DrawPolygonFan(gPolygonVertices.Data(), gPolygonVertices.Count(), IsSprite(boundSprite));
  }
  // After the fan, smooth shading, dithering and colour material are undone, texturing is switched
  // on, and the colour becomes globalAlpha in all four channels.
  glShadeModel(GL_FLAT);
  glEnable(GL_TEXTURE_2D);
  glColor4f(globalAlpha, globalAlpha, globalAlpha, globalAlpha);
  glDisable(GL_DITHER);
  glDisable(GL_COLOR_MATERIAL);
}

void OpenGLRainbows::DrawVertexList(uint32_t mode) {
  // An empty list returns before the GL turn is taken.
  if (vertexList.Count() == 0) return;
  TakeGLTurn();
  DrawVertexArray(vertexList.Data(), vertexList.Count(), IsSprite(boundSprite), mode);
}

void OpenGLRainbows::DrawBillboard(int sprite, float x, float y, float z, float scale) {
  float modelView[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  const SpriteFrame picture = SpriteFrameOf(*this, sprite);
  BindSpriteTexture(IsSprite(sprite) ? sprite : -1, -1, 0, nullptr);
  DeviceVertex corners[4];
  // The camera axes come from the modelview matrix as it stands at this call, and the four corners
  // then replace whatever the vertex list held before being drawn as one quad.
  MakeBillboard(CameraAxesOf(modelView), x, y, z, scale, picture, corners);
  vertexList.Clear();
  for (const DeviceVertex& corner : corners) vertexList.Append(corner);
  DrawVertexList(GL_QUADS);
}

void OpenGLRainbows::PrintText3D(int font, const char* text, float x, float y, float z,
                                 float size) {
  if (!IsFont(font) || text == nullptr) return;
  const CapabilityOff noCulling(GL_CULL_FACE);
  const CapabilityOff noLighting(GL_LIGHTING);
  float modelView[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  const int fontSprite = kFirstFontSprite + font;
  const SpriteFrame picture = SpriteFrameOf(*this, fontSprite);

  // A size of 0 skips the 3D layout and instead prints flat text in screen pixels at the point's
  // projection.
  if (size != 0.0f) {
    BindSpriteTexture(fontSprite, -1, 0, nullptr);
    MakeText3D(CameraAxesOf(modelView), text, x, y, z, size, picture, vertexList);
    DrawVertexList(GL_QUADS);
    return;
  }

  int32_t viewport[4];
  float screenX = 0;
  float screenY = 0;
  // A point that cannot be projected prints nothing, and this happens before any matrix is pushed.
  if (!ProjectWithCurrentMatrices(x, y, z, viewport, &screenX, &screenY)) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Top 0 and bottom viewportHeight put the origin at the top left, with y growing downwards in
  // pixels.
  glOrtho(0, viewportWidth, viewportHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Centred on the point by the font picture's glyph width.
  const float length = float(std::strlen(text));
  const float glyphWidth = float(picture.pictureWidth >> 4);
  // For a 256-pixel-wide font picture the glyph width is 16, so "abc" starts 24 pixels left of the
  // projected x, less viewport[0].
  const float left = std::trunc(length * glyphWidth * -0.5f + screenX - float(viewport[0]));
  const float top = std::trunc(screenY - float(picture.pictureHeight >> 3) + float(viewport[1]));
  PrintText(font, text, left, top);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void OpenGLRainbows::DrawTexturedQuad(const QuadCorner corners[4]) {
  TakeGLTurn();
  // The four corners go out in the order given, each with its own texture coordinate, under
  // whatever texture is bound.
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(corners[i].u, corners[i].v);
    glVertex2f(corners[i].x, corners[i].y);
  }
  glEnd();
}
