// The handheld's OpenGL has no shader objects and no cel shading: its shader operations and the
// cel-shading ramp exist so that the shared code is whole, and leave everything as it is.
#include "gfx3d/rainbows3d.h"

void Rainbows3D::SetCelShadeRamp(const uint8_t*, int) {}

int Rainbows3D::LoadShader(int, const char*, const char*, ShaderLog) { return 0; }

void Rainbows3D::UseShader(int) {}

void Rainbows3D::SetShaderUniformByName(const char*, float) {}

void Rainbows3D::DeleteShader(int) {}
