// The handheld draws no shadow volumes: the shadow pass is only recorded.
#include "gfx3d/rainbows3d.h"
#include "runtime/call_trace.h"

void Rainbows3D::SetShadowPassState(uint8_t flag) {
  TraceCallf("Rainbows3D::SetShadowPassState %d", flag);
  if (flag != shadowPassFlag) shadowPassFlag = flag;
}
