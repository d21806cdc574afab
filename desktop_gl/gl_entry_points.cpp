/*
 * Fills the global gGLEntryPoints table with ARB extension functions found by name through a
 * caller-supplied lookup. LoadGLEntryPoints checks the driver's extension list and binds the
 * multitexture-and-buffer group and the shader-object group only when their extension is named;
 * table entries of a group that is not named are not touched. FindGLEntryPoint is a lookup on
 * wglGetProcAddress that turns the small sentinel values some drivers return into null, and can
 * serve as the lookup argument.
 */
#include "desktop_gl/gl_entry_points.h"

#include <cstdint>
#include <cstring>

GLEntryPoints gGLEntryPoints;

namespace {

// The target type is deduced from the table field, so each name is cast to the function pointer
// type of the field it fills.
template <typename EntryPoint>
void Bind(EntryPoint& entryPoint, GLEntryPointLookup lookup, const char* name) {
  entryPoint = reinterpret_cast<EntryPoint>(lookup(name));
}

// A plain substring test: true wherever the name appears in the list, including inside a longer
// extension name.
bool Names(const char* extensions, const char* extension) {
  return std::strstr(extensions, extension) != nullptr;
}

// The vertex-buffer entry points come with the multitexture test.
void LoadMultitextureAndBuffers(GLEntryPointLookup lookup) {
  GLEntryPoints& gl = gGLEntryPoints;
  Bind(gl.activeTexture, lookup, "glActiveTextureARB");
  Bind(gl.multiTexCoord2f, lookup, "glMultiTexCoord2fARB");
  Bind(gl.clientActiveTexture, lookup, "glClientActiveTextureARB");
  Bind(gl.genBuffers, lookup, "glGenBuffersARB");
  Bind(gl.bindBuffer, lookup, "glBindBufferARB");
  Bind(gl.bufferData, lookup, "glBufferDataARB");
  Bind(gl.deleteBuffers, lookup, "glDeleteBuffersARB");
  Bind(gl.mapBuffer, lookup, "glMapBufferARB");
  Bind(gl.unmapBuffer, lookup, "glUnmapBufferARB");
  Bind(gl.getBufferParameteriv, lookup, "glGetBufferParameterivARB");
}

// Bound when the fragment program extension is named.
void LoadShaderObjects(GLEntryPointLookup lookup) {
  GLEntryPoints& gl = gGLEntryPoints;
  Bind(gl.createProgramObject, lookup, "glCreateProgramObjectARB");
  Bind(gl.deleteObject, lookup, "glDeleteObjectARB");
  Bind(gl.createShaderObject, lookup, "glCreateShaderObjectARB");
  Bind(gl.shaderSource, lookup, "glShaderSourceARB");
  Bind(gl.compileShader, lookup, "glCompileShaderARB");
  Bind(gl.getObjectParameteriv, lookup, "glGetObjectParameterivARB");
  Bind(gl.attachObject, lookup, "glAttachObjectARB");
  Bind(gl.getInfoLog, lookup, "glGetInfoLogARB");
  Bind(gl.linkProgram, lookup, "glLinkProgramARB");
  Bind(gl.useProgramObject, lookup, "glUseProgramObjectARB");
  Bind(gl.getUniformLocation, lookup, "glGetUniformLocationARB");
  Bind(gl.uniform1f, lookup, "glUniform1fARB");
  Bind(gl.uniform1i, lookup, "glUniform1iARB");
}

}  // namespace

void LoadGLEntryPoints(const char* extensions, GLEntryPointLookup lookup) {
  // Without an extension list nothing is bound.
  if (extensions == nullptr) return;
  if (Names(extensions, "GL_ARB_multitexture")) LoadMultitextureAndBuffers(lookup);
  if (Names(extensions, "GL_ARB_fragment_program")) LoadShaderObjects(lookup);
}

GLProcedure FindGLEntryPoint(const char* name) {
  const PROC found = wglGetProcAddress(name);
  // Some drivers answer a name they lack with a small number instead of null.
  const intptr_t value = reinterpret_cast<intptr_t>(found);
  // Values from -1 to 3, such as 1 or -1, count as missing and return null.
  if (value >= -1 && value <= 3) return nullptr;
  return reinterpret_cast<GLProcedure>(found);
}
