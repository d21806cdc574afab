/*
 * Fills the global table of OpenGL extension functions: LoadGLEntryPoints tests the driver's
 * extension string for two names and binds a group of functions for each through the lookup it is
 * handed. FindGLEntryPoint is the desktop lookup, wrapping wglGetProcAddress, which answers for
 * the context current on the calling thread.
 */
#include "devices/desktop/gl_entry_points.h"

#include <cstdint>
#include <cstring>

// One table for all GL callers; its member defaults make every entry null until LoadGLEntryPoints
// fills it.
GLEntryPoints gGLEntryPoints;

namespace {

bool Names(const char* extensions, const char* extension) {
  return std::strstr(extensions, extension) != nullptr;
}

// The vertex-buffer entry points come with the multitexture test.
void LoadMultitextureAndBuffers(GLEntryPointLookup lookup) {
  // Each call fills one field of gGLEntryPoints with what the lookup gives for the ARB name.
  GLEntryPoints& gl = gGLEntryPoints;
  BindEntryPoint(gl.activeTexture, lookup, "glActiveTextureARB");
  BindEntryPoint(gl.multiTexCoord2f, lookup, "glMultiTexCoord2fARB");
  BindEntryPoint(gl.clientActiveTexture, lookup, "glClientActiveTextureARB");
  BindEntryPoint(gl.genBuffers, lookup, "glGenBuffersARB");
  BindEntryPoint(gl.bindBuffer, lookup, "glBindBufferARB");
  BindEntryPoint(gl.bufferData, lookup, "glBufferDataARB");
  BindEntryPoint(gl.deleteBuffers, lookup, "glDeleteBuffersARB");
  BindEntryPoint(gl.mapBuffer, lookup, "glMapBufferARB");
  BindEntryPoint(gl.unmapBuffer, lookup, "glUnmapBufferARB");
  BindEntryPoint(gl.getBufferParameteriv, lookup, "glGetBufferParameterivARB");
}

void LoadShaderObjects(GLEntryPointLookup lookup) {
  GLEntryPoints& gl = gGLEntryPoints;
  BindEntryPoint(gl.createProgramObject, lookup, "glCreateProgramObjectARB");
  BindEntryPoint(gl.deleteObject, lookup, "glDeleteObjectARB");
  BindEntryPoint(gl.createShaderObject, lookup, "glCreateShaderObjectARB");
  BindEntryPoint(gl.shaderSource, lookup, "glShaderSourceARB");
  BindEntryPoint(gl.compileShader, lookup, "glCompileShaderARB");
  BindEntryPoint(gl.getObjectParameteriv, lookup, "glGetObjectParameterivARB");
  BindEntryPoint(gl.attachObject, lookup, "glAttachObjectARB");
  BindEntryPoint(gl.getInfoLog, lookup, "glGetInfoLogARB");
  BindEntryPoint(gl.linkProgram, lookup, "glLinkProgramARB");
  BindEntryPoint(gl.useProgramObject, lookup, "glUseProgramObjectARB");
  BindEntryPoint(gl.getUniformLocation, lookup, "glGetUniformLocationARB");
  BindEntryPoint(gl.uniform1f, lookup, "glUniform1fARB");
  BindEntryPoint(gl.uniform1i, lookup, "glUniform1iARB");
}

}  // namespace

void LoadGLEntryPoints(const char* extensions, GLEntryPointLookup lookup) {
  if (extensions == nullptr) return;
  // The two tests are independent: a driver naming both extensions gets both groups, and one
  // naming neither leaves the table as it was.
  if (Names(extensions, "GL_ARB_multitexture")) LoadMultitextureAndBuffers(lookup);
  if (Names(extensions, "GL_ARB_fragment_program")) LoadShaderObjects(lookup);
}

GLProcedure FindGLEntryPoint(const char* name) {
  const PROC found = wglGetProcAddress(name);
  // Some drivers answer a name they lack with a small number instead of null.
  const intptr_t value = reinterpret_cast<intptr_t>(found);
  // Any value from -1 to 3, 0 included, is answered as null; a driver's 2 for an unknown name thus
  // reads as missing, while a real address passes through the cast.
  if (value >= -1 && value <= 3) return nullptr;
  return reinterpret_cast<GLProcedure>(found);
}
