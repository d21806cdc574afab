/*
 * The off-screen framebuffer steps, through a table of framebuffer entry points that the GL may
 * lack one by one. Create releases the old framebuffer, makes a new one with a depth renderbuffer,
 * and keeps it only when it is complete. Bind attaches a texture for colour and the renderbuffer
 * for depth, Unbind returns drawing to the screen, and Release deletes the names and clears the
 * sizes.
 */
#include "devices/offscreen_target.h"

#include "devices/framebuffer_entry_points.h"
#include "devices/texture_side.h"

// A null member means the GL lacks that entry point, so each step tests a pointer before calling
// it.
FramebufferEntryPoints gFramebufferEntryPoints;

bool CanBindFramebuffers() { return gFramebufferEntryPoints.bindFramebuffer != nullptr; }

int OffscreenTarget::Create(int32_t w, int32_t h) {
  // Releasing first leaves the target with no framebuffer if any later step fails.
  Release();
  const FramebufferEntryPoints& gl = gFramebufferEntryPoints;
  if (gl.genFramebuffers == nullptr || gl.genRenderbuffers == nullptr ||
      gl.bindRenderbuffer == nullptr || gl.renderbufferStorage == nullptr ||
      gl.checkFramebufferStatus == nullptr) {
    return 0;
  }
  GLuint names[2] = {0, 0};
  gl.genFramebuffers(1, &names[0]);
  gl.genRenderbuffers(1, &names[1]);
  gl.bindRenderbuffer(GL_RENDERBUFFER_EXT, names[1]);
  gl.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, w, h);
  if (gl.checkFramebufferStatus(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
    // The names would otherwise be lost: the target keeps no framebuffer.
    if (gl.deleteRenderbuffers != nullptr) gl.deleteRenderbuffers(1, &names[1]);
    if (gl.deleteFramebuffers != nullptr) gl.deleteFramebuffers(1, &names[0]);
    return 0;
  }
  // HasFramebuffer reads the width and height, so the target counts as having a framebuffer only
  // once they are stored.
  framebuffer = names[0];
  renderbuffer = names[1];
  width = w;
  height = h;
  return 1;
}

int OffscreenTarget::Bind(uint32_t texture) {
  const FramebufferEntryPoints& gl = gFramebufferEntryPoints;
  if (!HasFramebuffer() || gl.bindFramebuffer == nullptr) return 0;
  gl.bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer);
  if (gl.bindRenderbuffer != nullptr) gl.bindRenderbuffer(GL_RENDERBUFFER_EXT, renderbuffer);
  // An attachment whose entry point is missing is skipped, and Bind still gives 1.
  if (gl.framebufferTexture2D != nullptr) {
    gl.framebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture,
                            0);
  }
  if (gl.framebufferRenderbuffer != nullptr) {
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                               renderbuffer);
  }
  return 1;
}

void OffscreenTarget::Unbind() {
  const FramebufferEntryPoints& gl = gFramebufferEntryPoints;
  if (gl.bindFramebuffer != nullptr) gl.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
  if (gl.bindRenderbuffer != nullptr) gl.bindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
}

void OffscreenTarget::Release() {
  // Because the sizes are cleared below, a second Release returns here and deletes nothing twice.
  if (!HasFramebuffer()) return;
  const FramebufferEntryPoints& gl = gFramebufferEntryPoints;
  if (gl.deleteFramebuffers != nullptr) gl.deleteFramebuffers(1, &framebuffer);
  if (gl.deleteRenderbuffers != nullptr) gl.deleteRenderbuffers(1, &renderbuffer);
  framebuffer = 0;
  renderbuffer = 0;
  width = 0;
  height = 0;
}

// The 2 is the smallest side allowed: a side of 100 gives 128 and a side of 0 gives 2.
int32_t OffscreenTextureSide(int32_t side) { return PowerOfTwoSide(side, 2); }
