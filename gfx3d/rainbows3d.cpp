#include "gfx3d/rainbows3d.h"

#include "runtime/call_trace.h"

Rainbows3D* gRainbows3D = nullptr;
int32_t gTextureVariantFlag = 0;

Rainbows3D::Rainbows3D(OpenGLRainbows* screenDevice) : device(screenDevice) {
  TraceCall("Rainbows3D::Rainbows3D");
}

Rainbows3D::~Rainbows3D() = default;

void Rainbows3D::SetShadowPassState(uint8_t flag) {
  TraceCallf("Rainbows3D::SetShadowPassState %d", flag);
  if (flag != shadowPassFlag) shadowPassFlag = flag;
}

void CmdSetTextureVariantFlag(int flag) { gTextureVariantFlag = flag; }
