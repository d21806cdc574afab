/*
 * Fills the process-wide gFramebufferEntryPoints by looking up the EXT framebuffer and
 * renderbuffer names one at a time.
 */
#include "devices/framebuffer_entry_points.h"

void LoadFramebufferEntryPoints(GLEntryPointLookup lookup) {
  FramebufferEntryPoints& gl = gFramebufferEntryPoints;
  // Each binding is independent and assigns unconditionally, so a second call, for example with a
  // new context's lookup, replaces all ten and never keeps an old pointer.
  BindEntryPoint(gl.bindRenderbuffer, lookup, "glBindRenderbufferEXT");
  BindEntryPoint(gl.deleteRenderbuffers, lookup, "glDeleteRenderbuffersEXT");
  BindEntryPoint(gl.genRenderbuffers, lookup, "glGenRenderbuffersEXT");
  BindEntryPoint(gl.renderbufferStorage, lookup, "glRenderbufferStorageEXT");
  BindEntryPoint(gl.bindFramebuffer, lookup, "glBindFramebufferEXT");
  BindEntryPoint(gl.deleteFramebuffers, lookup, "glDeleteFramebuffersEXT");
  BindEntryPoint(gl.genFramebuffers, lookup, "glGenFramebuffersEXT");
  BindEntryPoint(gl.checkFramebufferStatus, lookup, "glCheckFramebufferStatusEXT");
  BindEntryPoint(gl.framebufferTexture2D, lookup, "glFramebufferTexture2DEXT");
  BindEntryPoint(gl.framebufferRenderbuffer, lookup, "glFramebufferRenderbufferEXT");
}
