#pragma once
// The OpenGL extension entry points of the desktop: multitexture and vertex buffers when the
// driver names "GL_ARB_multitexture", shader objects when it names "GL_ARB_fragment_program".
// Each is null until the screen opens and stays null when the driver does not give it; every
// caller tests its entry point before the call.
#include "devices/desktop/gl_headers.h"
#include "devices/gl_entry_point_lookup.h"

struct GLEntryPoints {
  // Multitexture.
  PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
  PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2f = nullptr;
  PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture = nullptr;
  // Vertex buffers.
  PFNGLGENBUFFERSARBPROC genBuffers = nullptr;
  PFNGLBINDBUFFERARBPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAARBPROC bufferData = nullptr;
  PFNGLDELETEBUFFERSARBPROC deleteBuffers = nullptr;
  PFNGLMAPBUFFERARBPROC mapBuffer = nullptr;
  PFNGLUNMAPBUFFERARBPROC unmapBuffer = nullptr;
  PFNGLGETBUFFERPARAMETERIVARBPROC getBufferParameteriv = nullptr;
  // Shader objects.
  PFNGLCREATEPROGRAMOBJECTARBPROC createProgramObject = nullptr;
  PFNGLDELETEOBJECTARBPROC deleteObject = nullptr;
  PFNGLCREATESHADEROBJECTARBPROC createShaderObject = nullptr;
  PFNGLSHADERSOURCEARBPROC shaderSource = nullptr;
  PFNGLCOMPILESHADERARBPROC compileShader = nullptr;
  PFNGLGETOBJECTPARAMETERIVARBPROC getObjectParameteriv = nullptr;
  PFNGLATTACHOBJECTARBPROC attachObject = nullptr;
  PFNGLGETINFOLOGARBPROC getInfoLog = nullptr;
  PFNGLLINKPROGRAMARBPROC linkProgram = nullptr;
  PFNGLUSEPROGRAMOBJECTARBPROC useProgramObject = nullptr;
  PFNGLGETUNIFORMLOCATIONARBPROC getUniformLocation = nullptr;
  PFNGLUNIFORM1FARBPROC uniform1f = nullptr;
  PFNGLUNIFORM1IARBPROC uniform1i = nullptr;
};

extern GLEntryPoints gGLEntryPoints;

// Loads the entry points whose extension the extension string names (a plain substring test,
// so a longer name that contains it counts too) through the lookup, in the driver's order.
// A null string loads none. What was loaded before stays when its extension is not named.
void LoadGLEntryPoints(const char* extensions, GLEntryPointLookup lookup);

// The desktop's lookup: the current context's entry point of that name, or null.
GLProcedure FindGLEntryPoint(const char* name);
