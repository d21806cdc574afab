#pragma once
// The desktop's shader logs: how a compile or link status is read and its log handed on, the
// once-per-process message for a GL without shader objects, and the bounds of what is read.
#include <cstdint>

#include "gfx3d/rainbows3d.h"

// A shader file larger than this is taken as unreadable rather than read into memory whole.
inline constexpr int64_t kShaderFileLimit = 16 * 1024 * 1024;

// The longest info log handed on; a driver's longer log is cut there.
inline constexpr int32_t kShaderLogLimit = 64 * 1024;

// Whether "No OpenGL 2.0 Shader Support" is still to be given: set when the program starts,
// cleared when the message goes out.
extern bool gShaderSupportMessageDue;

// 1 when the object's compile status (compile set) or link status (compile clear) is good.
// Otherwise 0, and its info log goes to log when one is given: always a zero-terminated text of
// at most kShaderLogLimit - 1 characters, empty when the driver reports no log.
int ReportShaderLog(uint32_t object, bool compile, Rainbows3D::ShaderLog log);
