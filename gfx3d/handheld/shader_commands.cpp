// The handheld has no shaders: the shader commands take their arguments and do nothing.
#include "gfx3d/shader_commands.h"

void CmdUseShader(double) {}

double CmdLoadShader(double, const BasicString&, const BasicString&) { return 0; }

void CmdSetShaderUniform(const BasicString&, double) {}
