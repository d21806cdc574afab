// The render options of Rainbows3D that OpenGL does not hold.
#include "gfx3d/rainbows3d.h"

// Red sits in the low byte. For example 0x0000FF gives r 1, g 0, b 0, and 0x00FF00 gives green 1.
LightColour LightColourOf(uint32_t colour) {
  return {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
          float((colour >> 16) & 0xFF) / 255.0f};
}

FogSettings FogFor(uint32_t colour, int32_t exponential, float a, float b, float nearPlane,
                   float farPlane) {
  FogSettings fog;
  // The colour 0xFFFFFFFF turns fog off, and the settings come back default-constructed.
  if (colour == 0xFFFFFFFF) return fog;
  fog.on = true;
  fog.exponential = exponential != 0;
  if (fog.exponential) {
    fog.density = a;
  } else if (a == 0 && b == 0) {
    fog.start = nearPlane;
    fog.end = farPlane;
  } else {
    fog.start = a;
    fog.end = b;
  }
  const LightColour c = LightColourOf(colour);
  fog.colour[0] = c.r;
  fog.colour[1] = c.g;
  fog.colour[2] = c.b;
  return fog;
}

void Rainbows3D::SetShadowLight(int32_t n, uint32_t colour, Vector3 position, float cutOff) {
  const LightColour c = LightColourOf(colour);
  shadowLight.position = position;
  shadowLight.on = cutOff != 0 ? 1 : 0;
  shadowLight.r = c.r;
  shadowLight.g = c.g;
  shadowLight.b = c.b;
  // n -3 means shadow volumes, which switch the shadow pass on or off along with the light. -1
  // means bump mapping, and any other negative n means cel shading.
  if (n == -3) {
    shadowLight.kind = ShadowLightKind::ShadowVolumes;
    SetShadowPassState(shadowLight.on);
  } else {
    shadowLight.kind = n == -1 ? ShadowLightKind::BumpMapping : ShadowLightKind::CelShading;
  }
}

void Rainbows3D::SetTextureOffset(float du, float dv) {
  texOffsetU = du;
  texOffsetV = dv;
}
