// Shadow volumes counted into the stencil buffer while the shadow pass is on.
#include "gfx3d/gl_api.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/shadow_edges.h"

namespace {

Vector3 CornerOf(const MeshVertex* vertices, int triangle, int corner) {
  const MeshVertex& v = vertices[3 * triangle + corner % 3];
  return {v.x, v.y, v.z};
}

void InPlace(Vector3 p) { glVertex3f(p.x, p.y, p.z); }

// The point where the ray from the light through p ends: p - light as a direction (w = 0).
void AtInfinity(Vector3 p, Vector3 light) {
  const Vector3 away = p - light;
  glVertex4f(away.x, away.y, away.z, 0.0f);
}

// Per facing triangle and silhouette edge e: the quad from the edge, end first, out to infinity.
void DrawSides(const MeshObjectX& part, const MeshVertex* vertices, Vector3 light) {
  glBegin(GL_QUADS);
  for (int k = 0; k < ShadowTriangleCount(part); ++k) {
    if (part.edgeFlags[k] == 0) continue;
    for (int e = 0; e < 3; ++e) {
      if (part.edgeList[3 * k + e].silhouette == 0) continue;
      const Vector3 start = CornerOf(vertices, k, e);
      const Vector3 end = CornerOf(vertices, k, e + 1);
      InPlace(end);
      InPlace(start);
      AtInfinity(start, light);
      AtInfinity(end, light);
    }
  }
  glEnd();
}

// The triangles facing the light close the volume where they are, the others at infinity.
void DrawCaps(const MeshObjectX& part, const MeshVertex* vertices, Vector3 light) {
  glBegin(GL_TRIANGLES);
  for (int k = 0; k < ShadowTriangleCount(part); ++k) {
    const bool facing = part.edgeFlags[k] != 0;
    for (int corner = 0; corner < 3; ++corner) {
      const Vector3 p = CornerOf(vertices, k, corner);
      if (facing) {
        InPlace(p);
      } else {
        AtInfinity(p, light);
      }
    }
  }
  glEnd();
}

}  // namespace

void Rainbows3D::DrawShadowVolume(MeshObjectX& part, const MeshVertex* vertices, Vector3 light,
                                  bool caps) {
  glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glStencilFunc(GL_ALWAYS, 0, ~0u);
  glEnable(GL_CULL_FACE);
  // Every face of the volume winds clockwise seen from outside it (whichever way the part's
  // own triangles wind), so the outside faces are the front faces here whatever front face the
  // program's cull mode chose.
  glFrontFace(GL_CW);
  const struct {
    GLenum count;
    GLenum culled;
  } passes[] = {{GL_INCR, GL_BACK}, {GL_DECR, GL_FRONT}};
  for (const auto& pass : passes) {
    glStencilOp(GL_KEEP, GL_KEEP, pass.count);
    glCullFace(pass.culled);
    DrawSides(part, vertices, light);
    if (caps) DrawCaps(part, vertices, light);
  }
  glPopAttrib();
}
