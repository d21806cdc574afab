// The desktop's own part of drawing objects: every object is drawn from vertex arrays (it keeps
// no display lists), with the entry points its GL gave, and cel-shaded parts get an outline.
#include <algorithm>

#include "devices/desktop/gl_entry_points.h"
#include "devices/open_gl_rainbows.h"
#include "gfx3d/collision_geometry.h"
#include "gfx3d/mesh_drawing.h"
#include "gfx3d/object_drawing_gl.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/shadow_edges.h"

ObjectDrawingGL ObjectDrawingEntryPoints() {
  ObjectDrawingGL gl;
  gl.activeTexture = gGLEntryPoints.activeTexture;
  gl.clientActiveTexture = gGLEntryPoints.clientActiveTexture;
  gl.genBuffers = gGLEntryPoints.genBuffers;
  gl.bindBuffer = gGLEntryPoints.bindBuffer;
  gl.bufferData = gGLEntryPoints.bufferData;
  gl.sphereMapping = true;
  return gl;
}

void DrawWholeObject(Rainbows3D& renderer, MeshObjectX& part, int a, int b, float t,
                     uint8_t interpolate) {
  renderer.DrawMeshObject(part, a, b, t, interpolate, nullptr);
}

// The part only counts its shadow volume into the stencil buffer, in its place. A main frame
// with fewer triangles than frame 0 (frames of a damaged file) casts none rather than be read
// beyond its end.
void DrawPartShadowVolume(Rainbows3D& renderer, MeshObjectX& part, int mainFrame,
                          const Matrix4& composed, Vector3 light) {
  BuildShadowEdges(part);
  const GrowArray<MeshVertex>& vertices = part.frames[mainFrame].triangles;
  if (vertices.Count() < 3 * ShadowTriangleCount(part)) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glMultMatrixf(composed.m);
  FindSilhouetteEdges(part, vertices.Data(), light);
  renderer.DrawShadowVolume(part, vertices.Data(), light, true);
  glPopMatrix();
}

namespace {

// GL state the outline changes that the rest of the frame may rely on: lighting and blending
// come back as they were.
class OutlineStateKeeper {
 public:
  OutlineStateKeeper() {
    glGetIntegerv(GL_BLEND_SRC, &source_);
    glGetIntegerv(GL_BLEND_DST, &destination_);
  }
  ~OutlineStateKeeper() {
    SetCapability(GL_LIGHTING, lighting_);
    SetCapability(GL_BLEND, blending_);
    glBlendFunc(GLenum(source_), GLenum(destination_));
  }
  OutlineStateKeeper(const OutlineStateKeeper&) = delete;
  OutlineStateKeeper& operator=(const OutlineStateKeeper&) = delete;

 private:
  static void SetCapability(GLenum capability, GLboolean on) {
    if (on) {
      glEnable(capability);
    } else {
      glDisable(capability);
    }
  }
  GLboolean lighting_ = glIsEnabled(GL_LIGHTING);
  GLboolean blending_ = glIsEnabled(GL_BLEND);
  GLint source_ = GL_ONE;
  GLint destination_ = GL_ZERO;
};

// The outline: the part's back faces, pushed out along their normals by the width, in black
// over what is drawn, so that only a rim around the silhouette shows.
void DrawPushedBackFaces(Rainbows3D& renderer, MeshObjectX& part, float width,
                         const ObjectDrawingGL& gl) {
  for (MeshVertex& vertex : part.drawVertices) {
    vertex.x += vertex.nx * width;
    vertex.y += vertex.ny * width;
    vertex.z += vertex.nz * width;
  }
  const MeshVertex* records = part.drawVertices.Data();
  const GLvoid* positions = &records->x;
  if (gl.Buffers()) {
    if (part.streamBuffer == 0) gl.genBuffers(1, &part.streamBuffer);
    gl.bindBuffer(GL_ARRAY_BUFFER_ARB, part.streamBuffer);
    gl.bufferData(GL_ARRAY_BUFFER_ARB, GLsizeiptrARB(part.drawVertices.Count()) * sizeof(MeshVertex),
                  records, GL_STREAM_DRAW_ARB);
    positions = nullptr;
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), positions);
  if (gl.Multitexture()) {
    gl.activeTexture(GL_TEXTURE1_ARB);
    glDisable(GL_TEXTURE_2D);
    gl.activeTexture(GL_TEXTURE0_ARB);
  }
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  {
    const OutlineStateKeeper keeper;
    glDisable(GL_LIGHTING);
    glColor3f(0, 0, 0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, part.drawVertices.Count());
    glDepthFunc(GL_LESS);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  const OpenGLRainbows& device = *renderer.device;
  renderer.device->BindSpriteTexture(device.boundSprite, device.boundSecondSprite,
                                     device.boundVariant, nullptr);
}

}  // namespace

void DrawCelOutline(Rainbows3D& renderer, MeshObjectX& part, const MeshFrame& mainFrame,
                    const Matrix4& composed, const ObjectDrawingGL& gl) {
  const Vector3 camera = IntoPartCoordinates(composed, renderer.cameraEye);
  float width = CelOutlineWidth(camera, mainFrame, renderer.fovTangent, composed,
                                renderer.currentLevel);
  if (!(width <= 0.5f * mainFrame.radius)) return;  // too far off to show
  width = std::max(width, 1e-7f);
  const int8_t cullMode = renderer.cullMode;
  renderer.SetCullMode(int8_t(-cullMode));
  DrawPushedBackFaces(renderer, part, width, gl);
  renderer.SetCullMode(cullMode);
  if (gl.Buffers()) gl.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
}
