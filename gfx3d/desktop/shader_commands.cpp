// The shader commands on the desktop: logs go to the desktop's message sink.
#include "gfx3d/shader_commands.h"

#include "gfx3d/rainbows3d.h"
#include "runtime/number_convert.h"
#include "devices/desktop/log_message.h"

double CmdLoadShader(double n, const BasicString& vertexFile, const BasicString& fragmentFile) {
  return gRainbows3D->LoadShader(NumberToInt32(n), vertexFile.CStr(), fragmentFile.CStr(),
                                 LogMessage) == 1
             ? 1.0
             : 0.0;
}

void CmdUseShader(double n) { gRainbows3D->UseShader(NumberToInt32(n)); }

void CmdSetShaderUniform(const BasicString& name, double value) {
  gRainbows3D->SetShaderUniformByName(name.CStr(), float(value));
}
