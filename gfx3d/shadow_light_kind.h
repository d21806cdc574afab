#pragma once
// What the shadow light, the light of the per-object effects, does to the parts drawn under it.
// A negative light number chooses the kind (Rainbows3D::SetShadowLight).
#include <cstdint>

enum class ShadowLightKind : uint8_t {
  None,           // parts are drawn without an effect
  BumpMapping,    // light -1: each vertex's light vector lights the part's normal map
  CelShading,     // the other negative lights: lit through a ramp of brightness steps
  ShadowVolumes,  // light -3: the part's shadow volume is counted in place of the part
};
