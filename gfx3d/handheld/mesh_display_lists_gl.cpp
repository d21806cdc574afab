// Each frame of a part as one display list of its triangles.
#include <GL/gl.h>

#include "devices/handheld/gl_context.h"
#include "gfx3d/gl_names.h"
#include "gfx3d/mesh_build.h"

namespace {

// A list compiled while a client array is off captures nothing from it (the handheld's GL then
// draws nothing at all), so the arrays a frame is drawn from are on while it is compiled and
// as they were afterwards.
class ClientArraysOn {
 public:
  explicit ClientArraysOn(bool colours) {
    Enable(GL_VERTEX_ARRAY);
    Enable(GL_TEXTURE_COORD_ARRAY);
    if (colours) Enable(GL_COLOR_ARRAY);
  }
  ~ClientArraysOn() {
    for (int i = 0; i < count_; ++i) glDisableClientState(switched_[i]);
  }
  ClientArraysOn(const ClientArraysOn&) = delete;
  ClientArraysOn& operator=(const ClientArraysOn&) = delete;

 private:
  void Enable(GLenum array) {
    if (glIsEnabled(array)) return;
    glEnableClientState(array);
    switched_[count_++] = array;
  }

  GLenum switched_[3] = {};
  int count_ = 0;
};

void ReleaseDisplayLists(MeshObject& part) {
  if (part.displayLists.Count() > 0) {
    ReleaseGLDisplayLists(part.displayLists.Data(), part.displayLists.Count());
  }
  part.displayLists.Free();
}

}  // namespace

void CompileFrameDisplayLists(MeshObjectX& part) {
  ReleaseDisplayLists(part);
  if (!HasGLContext()) return;
  const ClientArraysOn arrays(part.hasColours != 0);
  part.displayLists.Reserve(part.frames.Count());
  constexpr GLsizei kStride = sizeof(MeshVertex);
  for (const MeshFrame& frame : part.frames) {
    const MeshVertex* vertices = frame.triangles.Data();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    if (vertices != nullptr) {
      glVertexPointer(3, GL_FLOAT, kStride, &vertices->x);
      glTexCoordPointer(2, GL_FLOAT, kStride, &vertices->u);
      glColorPointer(3, GL_FLOAT, kStride, &vertices->r);
      glDrawArrays(GL_TRIANGLES, 0, frame.triangles.Count());
    }
    glEndList();
    part.displayLists.Append(list);
  }
}
