// GLSL shaders on the desktop: programs of a vertex and a fragment shader, each read whole from
// a text file, linked into numbered slots through the shader-object entry points. Every entry
// point is tested before it is called, so a GL that lacks one makes these do nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "devices/desktop/gl_entry_points.h"
#include "files/file_stream.h"
#include "gfx3d/desktop/shader_log.h"
#include "gfx3d/gl_api.h"
#include "gfx3d/rainbows3d.h"

bool gShaderSupportMessageDue = true;

namespace {

bool IsShaderSlot(int n) { return n >= 0 && n < Rainbows3D::kShaderSlotCount; }

// What loading a program needs of the GL.
bool CanLoadShaders() {
  const GLEntryPoints& gl = gGLEntryPoints;
  return gl.createShaderObject != nullptr && gl.shaderSource != nullptr &&
         gl.compileShader != nullptr && gl.getObjectParameteriv != nullptr &&
         gl.getInfoLog != nullptr && gl.createProgramObject != nullptr &&
         gl.attachObject != nullptr && gl.linkProgram != nullptr;
}

void ReportMissingSupport(Rainbows3D::ShaderLog log) {
  if (log == nullptr || !gShaderSupportMessageDue) return;
  gShaderSupportMessageDue = false;
  log("No OpenGL 2.0 Shader Support");
}

// The whole file as one zero-terminated text; false when it does not open or reads short.
bool ReadShaderText(const char* name, std::string& text) {
  FileStream* file = FileOpenRead(name);
  if (file == nullptr) return false;
  const int64_t size = FileMeasureSize(file);
  bool read = size >= 0 && size <= kShaderFileLimit;
  if (read) {
    text.assign(size_t(size), '\0');
    read = FileRead(file, text.data(), text.size()) == text.size();
  }
  FileClose(file);
  return read;
}

// A shader object of the type compiled from the file, its log handed on when it does not
// compile; 0 when the file cannot be read (or the GL makes no object).
uint32_t CompileShaderFile(const char* name, GLenum type, Rainbows3D::ShaderLog log) {
  std::string text;
  if (name == nullptr || !ReadShaderText(name, text)) return 0;
  const GLEntryPoints& gl = gGLEntryPoints;
  const uint32_t shader = gl.createShaderObject(type);
  if (shader == 0) return 0;
  const GLcharARB* source = text.c_str();
  gl.shaderSource(shader, 1, &source, nullptr);
  gl.compileShader(shader);
  ReportShaderLog(shader, true, log);
  return shader;
}

}  // namespace

int ReportShaderLog(uint32_t object, bool compile, Rainbows3D::ShaderLog log) {
  const GLEntryPoints& gl = gGLEntryPoints;
  GLint status = 0;
  gl.getObjectParameteriv(object, compile ? GL_OBJECT_COMPILE_STATUS_ARB : GL_OBJECT_LINK_STATUS_ARB,
                          &status);
  if (status != 0) return 1;
  if (log == nullptr) return 0;
  // The driver's length counts the terminating zero; one it reports as 0, negative or beyond
  // the limit must not decide how much is allocated or written.
  GLint length = 0;
  gl.getObjectParameteriv(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
  const GLsizei capacity = std::clamp<GLint>(length, 1, kShaderLogLimit);
  std::vector<GLcharARB> text(size_t(capacity), '\0');
  GLsizei written = 0;
  gl.getInfoLog(object, capacity, &written, text.data());
  if (written >= 0 && written < capacity) text[size_t(written)] = '\0';
  text.back() = '\0';
  log(text.data());
  return 0;
}

int Rainbows3D::LoadShader(int n, const char* vertexFile, const char* fragmentFile,
                           ShaderLog log) {
  if (!IsShaderSlot(n)) return 0;
  if (!CanLoadShaders()) {
    ReportMissingSupport(log);
    return 0;
  }
  DeleteShader(n);
  ShaderSlot& slot = shaderSlots[n];
  slot = ShaderSlot{};
  slot.vertexShader = CompileShaderFile(vertexFile, GL_VERTEX_SHADER_ARB, log);
  slot.fragmentShader = CompileShaderFile(fragmentFile, GL_FRAGMENT_SHADER_ARB, log);
  if (slot.vertexShader == 0 && slot.fragmentShader == 0) return 0;
  // A program is made and linked even when a shader did not compile: its link then fails, and
  // it stays in the slot.
  const GLEntryPoints& gl = gGLEntryPoints;
  slot.program = gl.createProgramObject();
  if (slot.program == 0) return 0;
  if (slot.vertexShader != 0) gl.attachObject(slot.program, slot.vertexShader);
  if (slot.fragmentShader != 0) gl.attachObject(slot.program, slot.fragmentShader);
  gl.linkProgram(slot.program);
  return ReportShaderLog(slot.program, false, log);
}

void Rainbows3D::UseShader(int n) {
  if (gGLEntryPoints.useProgramObject == nullptr) return;
  currentShader = n;
  gGLEntryPoints.useProgramObject(IsShaderSlot(n) ? shaderSlots[n].program : 0);
}

void Rainbows3D::SetShaderUniformByName(const char* name, float value) {
  const GLEntryPoints& gl = gGLEntryPoints;
  if (!IsShaderSlot(currentShader) || gl.getUniformLocation == nullptr || gl.uniform1f == nullptr) {
    return;
  }
  const uint32_t program = shaderSlots[currentShader].program;
  if (program == 0 || name == nullptr) return;
  const GLint location = gl.getUniformLocation(program, name);
  if (location != -1) gl.uniform1f(location, value);
}

// The objects of a context that is gone are gone with it, and its names must not reach GL.
void Rainbows3D::DeleteShader(int n) {
  if (!IsShaderSlot(n) || gGLEntryPoints.deleteObject == nullptr || !GLContextCurrent()) return;
  ShaderSlot& slot = shaderSlots[n];
  for (uint32_t* object : {&slot.program, &slot.vertexShader, &slot.fragmentShader}) {
    if (*object != 0) gGLEntryPoints.deleteObject(*object);
    *object = 0;
  }
}
