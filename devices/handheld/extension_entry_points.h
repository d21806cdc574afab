#pragma once
// The multitexture and buffer-object entry points of the GL, each null when the GL does not
// offer it. The handheld's OpenGL 1.1 offers none, so they stay null there and every drawing
// path that needs them is skipped; tests may put a GL's own functions in to follow those paths.
#include <GL/gl.h>
#include <GL/glext.h>

struct MultitextureEntryPoints {
  PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
  PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture = nullptr;

  bool Present() const { return activeTexture != nullptr && clientActiveTexture != nullptr; }
};

struct BufferObjectEntryPoints {
  PFNGLGENBUFFERSARBPROC genBuffers = nullptr;
  PFNGLBINDBUFFERARBPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAARBPROC bufferData = nullptr;
  PFNGLDELETEBUFFERSARBPROC deleteBuffers = nullptr;

  bool Present() const {
    return genBuffers != nullptr && bindBuffer != nullptr && bufferData != nullptr &&
           deleteBuffers != nullptr;
  }
};

extern MultitextureEntryPoints gMultitextureEntryPoints;
extern BufferObjectEntryPoints gBufferObjectEntryPoints;
