/*
 * Feeds the polygon buffer and the device's vertex lists to GL through client-side vertex arrays.
 * Each draw enables only the arrays it needs and disables them all afterwards, so no array state
 * carries into later GL calls. ProjectWithCurrentMatrices reads the current GL matrices and
 * viewport and hands them to ProjectPoint.
 */
#include "devices/gl_vertex_drawing.h"

void DrawPolygonFan(const PolygonVertex* corners, int count, bool textured) {
  // An empty or null list draws nothing and leaves all GL state as it was.
  if (corners == nullptr || count == 0) return;
  // Every pointer uses the 32-byte stride and starts at a different field of the first record, so
  // GL reads position, texture coordinates and colour from the same interleaved vertices.
  constexpr GLsizei kStride = sizeof(PolygonVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, kStride, &corners->x);
  if (textured) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, kStride, &corners->u);
  }
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(4, GL_FLOAT, kStride, &corners->r);
  glDrawArrays(GL_TRIANGLE_FAN, 0, count);
  glDisableClientState(GL_VERTEX_ARRAY);
  // Disabled even when this draw did not enable it, so the array is off after every draw.
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
}

void DrawVertexArray(const DeviceVertex* vertices, int count, bool textured, uint32_t mode) {
  if (vertices == nullptr || count == 0) return;
  constexpr GLsizei kStride = sizeof(DeviceVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, kStride, &vertices->x);
  if (textured) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, kStride, &vertices->u);
  }
  // No colour array is enabled here, so the vertices take the current GL colour.
  glDrawArrays(GLenum(mode), 0, count);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

bool ProjectWithCurrentMatrices(float x, float y, float z, int32_t viewport[4], float* screenX,
                                float* screenY) {
  float modelView[16];
  float projection[16];
  GLint box[4];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, box);
  // Copied element by element from GLint into the caller's int32_t array before projecting.
  for (int i = 0; i < 4; ++i) viewport[i] = box[i];
  return ProjectPoint(modelView, projection, viewport, x, y, z, screenX, screenY);
}
