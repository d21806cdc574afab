/*
 * Reads GL pixels back into processor memory as unsigned bytes, either a frame buffer rectangle or
 * level 0 of the bound 2D texture. Each call first resets the pack state it depends on.
 */
#include "devices/desktop/read_back.h"

#include "devices/desktop/gl_headers.h"

void ReadFrameBytes(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t format,
                     void* pixels) {
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Zero row length and skips make the first pixel land at the start of pixels, with each row
  // directly after the last.
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadPixels(x, y, width, height, GLenum(format), GL_UNSIGNED_BYTE, pixels);
}

void ReadBoundTexture(uint32_t format, void* pixels) {
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glGetTexImage(GL_TEXTURE_2D, 0, GLenum(format), GL_UNSIGNED_BYTE, pixels);
}
