// OpenGL's side of lights and fog in both builds.
#include "gfx3d/gl_api.h"
#include "gfx3d/rainbows3d.h"

namespace {

constexpr uint32_t kLightMarkerColour = 0x80C8FF;
constexpr float kLightMarkerSize = 40;
constexpr uint32_t kSpotMarkerColour = 0x6CAAE1;
constexpr float kSpotMarkerLength = 500;
constexpr float kSpotMarkerWidth = 3;

// GL takes a four-vector. A w of 0 makes a position a direction.
void SetLightVector(GLenum light, GLenum parameter, float x, float y, float z, float w) {
  const GLfloat values[4] = {x, y, z, w};
  glLightfv(light, parameter, values);
}

}  // namespace

void Rainbows3D::SetLight(int32_t n, uint32_t colour, Vector3 position, Vector3 direction,
                          float cutOff, uint8_t debug) {
  // Negative numbers never reach a GL light; they set the shadow light.
  if (n < 0) {
    SetShadowLight(n, colour, position, cutOff);
    return;
  }
  // Light numbers wrap onto GL's eight lights. For example n 9 gives GL_LIGHT1 and mask bit 2.
  const int index = n % 8;
  const GLenum light = GLenum(GL_LIGHT0 + index);
  const uint8_t bit = uint8_t(1 << index);
  // A cutOff of 0 switches this light off. Lighting as a whole goes off once no bit is left in
  // lightMask.
  if (cutOff == 0) {
    glDisable(light);
    lightMask = uint8_t(lightMask & ~bit);
    if (lightMask == 0) glDisable(GL_LIGHTING);
    return;
  }
  const LightColour c = LightColourOf(colour);
  glEnable(GL_LIGHTING);
  glEnable(light);
  lightMask = uint8_t(lightMask | bit);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  // GL transforms a light's position and spot direction by the modelview current at this call, so
  // lights follow the view and transforms in place now.
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  const bool allZero = position.x == 0 && position.y == 0 && position.z == 0 &&
                       direction.x == 0 && direction.y == 0 && direction.z == 0;
  const Vector3 unitDirection = NormalisedDirection(direction);
  if (allZero) {
    // With no position and no direction, the light is directional along +z in the current space
    // and has no specular.
    SetLightVector(light, GL_POSITION, 0, 0, 1, 0);
    SetLightVector(light, GL_DIFFUSE, c.r, c.g, c.b, 1);
    SetLightVector(light, GL_SPECULAR, 0, 0, 0, 1);
    glLightf(light, GL_SPOT_CUTOFF, 180);
  } else if (cutOff == 180) {
    glLightf(light, GL_SPOT_CUTOFF, 180);
    const Vector3 towardsLight = NormalisedDirection(direction * -1.0f);
    SetLightVector(light, GL_POSITION, towardsLight.x, towardsLight.y, towardsLight.z, 0);
    SetLightVector(light, GL_DIFFUSE, c.r, c.g, c.b, 1);
    SetLightVector(light, GL_SPECULAR, 0, 0, 0, 1);
  } else if (cutOff > 90) {
    glLightf(light, GL_SPOT_CUTOFF, 180);
    SetLightVector(light, GL_POSITION, position.x, position.y, position.z, 1);
    SetLightVector(light, GL_DIFFUSE, c.r, c.g, c.b, 1);
    SetLightVector(light, GL_SPECULAR, c.r, c.g, c.b, 1);
  } else {
    glLightf(light, GL_SPOT_CUTOFF, cutOff);
    SetLightVector(light, GL_POSITION, position.x, position.y, position.z, 1);
    SetLightVector(light, GL_SPOT_DIRECTION, unitDirection.x, unitDirection.y, unitDirection.z, 0);
    SetLightVector(light, GL_DIFFUSE, c.r, c.g, c.b, 1);
    SetLightVector(light, GL_SPECULAR, c.r, c.g, c.b, 1);
  }
  glPopMatrix();
  // Markers appear only for lights that have a place. The direction line appears only for spot
  // lights, that is a cutOff of 90 or less.
  if (debug != 0 && !allZero) {
    DrawDot3D(position, kLightMarkerColour, kLightMarkerSize);
    if (cutOff <= 90) {
      DrawLine3D(position, position + unitDirection * kSpotMarkerLength, kSpotMarkerColour,
                 kSpotMarkerWidth);
    }
  }
}

// A directional light shining from the eye towards the origin. Eye (0,0,10) gives direction
// (0,0,-10), and the light's GL position becomes (0,0,1,0).
void Rainbows3D::SetCameraLight(int32_t n, uint32_t colour) {
  SetLight(n, colour, cameraEye, cameraEye * -1.0f, 180, 0);
}

void Rainbows3D::SetFog(uint32_t colour, int32_t exponential, float a, float b) {
  // nearPlane and farPlane are the ones stored by the last SetupProjection.
  const FogSettings fog = FogFor(colour, exponential, a, b, nearPlane, farPlane);
  if (!fog.on) {
    glDisable(GL_FOG);
    return;
  }
  glEnable(GL_FOG);
  // Exponential fog uses only the density, while linear fog uses only the start and end.
  if (fog.exponential) {
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, fog.density);
  } else {
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, fog.start);
    glFogf(GL_FOG_END, fog.end);
  }
  glFogfv(GL_FOG_COLOR, fog.colour);
}

