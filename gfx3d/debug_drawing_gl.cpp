// The 3D debug drawings on OpenGL: lines, dots, the coordinate axes, and the wire-frame sphere
// and box of the hit tests.
#include "devices/open_gl_rainbows.h"
#include "gfx3d/debug_geometry.h"
#include "gfx3d/gl_api.h"
#include "gfx3d/rainbows3d.h"

namespace {

// The frame of lines, dots and axes: a flat colour, smoothed, without lighting (when lights
// are on and the drawing asks for it) and without texture (when a sprite is bound); everything
// restored afterwards.
class DebugDrawing {
 public:
  DebugDrawing(const OpenGLRainbows& device, uint8_t lightMask, uint32_t colour, GLenum smoothing,
               bool unlit)
      : alpha_(device.globalAlpha),
        smoothing_(smoothing),
        lit_(unlit && lightMask != 0),
        textured_(device.boundSprite >= 0) {
    TakeGLTurn();
    glPushMatrix();
    glEnable(GL_COLOR_MATERIAL);
    SetColour(colour);
    glEnable(smoothing_);
    if (lit_) glDisable(GL_LIGHTING);
    if (textured_) glDisable(GL_TEXTURE_2D);
  }
  ~DebugDrawing() {
    if (lit_) glEnable(GL_LIGHTING);
    glDisable(smoothing_);
    glDisable(GL_COLOR_MATERIAL);
    if (textured_) glEnable(GL_TEXTURE_2D);
    glColor4f(alpha_, alpha_, alpha_, alpha_);
    glPopMatrix();
  }
  DebugDrawing(const DebugDrawing&) = delete;
  DebugDrawing& operator=(const DebugDrawing&) = delete;

  static void SetColour(uint32_t colour) {
    const LightColour c = LightColourOf(colour);
    glColor3f(c.r, c.g, c.b);
  }

 private:
  float alpha_;
  GLenum smoothing_;
  bool lit_;
  bool textured_;
};

// The wire frames take their line width as a 16-bit integer.
float WireWidth(float width) { return float(int16_t(int32_t(width))); }

// The frame of the wire-frame sphere's faces and of the box: unblended lines of one colour.
class WireFrame {
 public:
  WireFrame(uint32_t colour, float width) {
    glPushMatrix();
    DebugDrawing::SetColour(colour);
    glDisable(GL_BLEND);
    glEnable(GL_COLOR_MATERIAL);
    glLineWidth(WireWidth(width));
  }
  ~WireFrame() {
    glLineWidth(1);
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
  }
  WireFrame(const WireFrame&) = delete;
  WireFrame& operator=(const WireFrame&) = delete;
};

void Vertex(Vector3 p) { glVertex3f(p.x, p.y, p.z); }

// One arrow of the axes: from the origin to its tip and around its head.
void AxisArrow(float r, float g, float b, const Vector3 (&points)[8]) {
  glColor3f(r, g, b);
  glBegin(GL_LINE_STRIP);
  for (const Vector3& point : points) Vertex(point);
  glEnd();
}

}  // namespace

void Rainbows3D::DrawLine3D(Vector3 from, Vector3 to, uint32_t colour, float width) {
  const DebugDrawing frame(*device, lightMask, colour, GL_LINE_SMOOTH, true);
  glLineWidth(width);
  glBegin(GL_LINES);
  Vertex(from);
  Vertex(to);
  glEnd();
  glLineWidth(1);
}

void Rainbows3D::DrawDot3D(Vector3 point, uint32_t colour, float size) {
  const DebugDrawing frame(*device, lightMask, colour, GL_POINT_SMOOTH, false);
  glPointSize(size);
  glBegin(GL_POINTS);
  Vertex(point);
  glEnd();
  glPointSize(1);
}

void Rainbows3D::DrawAxes(Vector3 at) {
  const DebugDrawing frame(*device, lightMask, 0xFFFFFF, GL_LINE_SMOOTH, true);
  glLoadMatrixf(viewMatrix.m);
  glTranslatef(at.x, at.y, at.z);
  glScalef(20, 20, 20);
  AxisArrow(1, 0, 0, {{0, 0, 0}, {1, 0, 0}, {0.75f, 0.25f, 0}, {0.75f, -0.25f, 0}, {1, 0, 0},
                      {0.75f, 0, 0.25f}, {0.75f, 0, -0.25f}, {1, 0, 0}});
  AxisArrow(0, 1, 0, {{0, 0, 0}, {0, 1, 0}, {0, 0.75f, 0.25f}, {0, 0.75f, -0.25f}, {0, 1, 0},
                      {0.25f, 0.75f, 0}, {-0.25f, 0.75f, 0}, {0, 1, 0}});
  AxisArrow(0, 0, 1, {{0, 0, 0}, {0, 0, 1}, {0.25f, 0, 0.75f}, {-0.25f, 0, 0.75f}, {0, 0, 1},
                      {0, 0.25f, 0.75f}, {0, -0.25f, 0.75f}, {0, 0, 1}});
}

void Rainbows3D::DrawDebugBox(Vector3 c, Vector3 a1, Vector3 a2, Vector3 a3, uint32_t colour,
                              float width) {
  TakeGLTurn();
  {
    const WireFrame frame(colour, width);
    BoxEdge edges[12];
    DebugBoxEdges(c, a1, a2, a3, edges);
    glBegin(GL_LINES);
    for (const BoxEdge& edge : edges) {
      Vertex(edge.from);
      Vertex(edge.to);
    }
    glEnd();
  }
  glColor3f(1, 1, 1);
}

void DrawDebugSphere(Vector3 centre, float radius, uint32_t colour, float width) {
  TakeGLTurn();
  for (const auto& face : kIcosahedronFaces) {
    const WireFrame frame(colour, width);
    SubdivideSphereTriangle(centre, radius, kIcosahedronVertices[face[0]],
                            kIcosahedronVertices[face[1]], kIcosahedronVertices[face[2]], 1,
                            [](const Vector3 (&corners)[3]) {
                              glBegin(GL_LINE_LOOP);
                              for (const Vector3& corner : corners) Vertex(corner);
                              glEnd();
                            });
  }
  glColor3f(1, 1, 1);
}
