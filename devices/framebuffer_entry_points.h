#pragma once
// The framebuffer-object entry points of the GL, each null when the GL does not offer it.
// The desktop loads them by name when its screen opens; the handheld's GL offers no extension
// entry points, so all ten stay null there and off-screen screens are emulated (its tests put
// stand-ins in to follow the framebuffer path).
#include "devices/gl_api.h"
#include "devices/gl_entry_point_lookup.h"

struct FramebufferEntryPoints {
  PFNGLGENFRAMEBUFFERSEXTPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSEXTPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFEREXTPROC bindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DEXTPROC framebufferTexture2D = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC checkFramebufferStatus = nullptr;
  PFNGLGENRENDERBUFFERSEXTPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSEXTPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFEREXTPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEEXTPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC framebufferRenderbuffer = nullptr;
};

extern FramebufferEntryPoints gFramebufferEntryPoints;

// Loads all ten through the lookup, without any extension test: a name the GL lacks leaves its
// entry point null, and off-screen screens are then emulated.
void LoadFramebufferEntryPoints(GLEntryPointLookup lookup);
