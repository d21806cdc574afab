#include "devices/framebuffer_entry_points.h"

namespace {

template <typename EntryPoint>
void Load(EntryPoint& entryPoint, GLEntryPointLookup lookup, const char* name) {
  entryPoint = reinterpret_cast<EntryPoint>(lookup(name));
}

}  // namespace

void LoadFramebufferEntryPoints(GLEntryPointLookup lookup) {
  FramebufferEntryPoints& gl = gFramebufferEntryPoints;
  Load(gl.bindRenderbuffer, lookup, "glBindRenderbufferEXT");
  Load(gl.deleteRenderbuffers, lookup, "glDeleteRenderbuffersEXT");
  Load(gl.genRenderbuffers, lookup, "glGenRenderbuffersEXT");
  Load(gl.renderbufferStorage, lookup, "glRenderbufferStorageEXT");
  Load(gl.bindFramebuffer, lookup, "glBindFramebufferEXT");
  Load(gl.deleteFramebuffers, lookup, "glDeleteFramebuffersEXT");
  Load(gl.genFramebuffers, lookup, "glGenFramebuffersEXT");
  Load(gl.checkFramebufferStatus, lookup, "glCheckFramebufferStatusEXT");
  Load(gl.framebufferTexture2D, lookup, "glFramebufferTexture2DEXT");
  Load(gl.framebufferRenderbuffer, lookup, "glFramebufferRenderbufferEXT");
}
