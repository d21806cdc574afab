// The desktop's shadow pass. While it is on, shadow volumes only count into the stencil buffer;
// its end darkens the pixels whose count is not 0 by drawing a half-transparent black rectangle
// over the screen through the 2D device, and then gives back every GL and device state that the
// pass changed, so that drawing after the pass continues as it would have without it (the
// depth test included, which the device's 2D state turns off).
#include "devices/open_gl_rainbows.h"
#include "gfx3d/gl_api.h"
#include "gfx3d/rainbows3d.h"
#include "runtime/call_trace.h"

namespace {

constexpr float kShadowAlpha = 0.5f;

// The state that beginning the pass changes, as it was before. There is one GL context in the
// process, so one record serves whichever Rainbows3D began the pass.
struct StateBeforePass {
  GLboolean colourWrites[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  GLboolean depthWrites = GL_TRUE;
  GLint shadeModel = GL_SMOOTH;
  GLboolean stencilTest = GL_FALSE;
  GLint stencilFunction = GL_ALWAYS, stencilReference = 0, stencilValueMask = ~0;
  GLint stencilFail = GL_KEEP, stencilDepthFail = GL_KEEP, stencilDepthPass = GL_KEEP;
};
StateBeforePass gStateBeforePass;

StateBeforePass ReadStateBeforePass() {
  StateBeforePass state;
  glGetBooleanv(GL_COLOR_WRITEMASK, state.colourWrites);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &state.depthWrites);
  glGetIntegerv(GL_SHADE_MODEL, &state.shadeModel);
  state.stencilTest = glIsEnabled(GL_STENCIL_TEST);
  glGetIntegerv(GL_STENCIL_FUNC, &state.stencilFunction);
  glGetIntegerv(GL_STENCIL_REF, &state.stencilReference);
  glGetIntegerv(GL_STENCIL_VALUE_MASK, &state.stencilValueMask);
  glGetIntegerv(GL_STENCIL_FAIL, &state.stencilFail);
  glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &state.stencilDepthFail);
  glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &state.stencilDepthPass);
  return state;
}

void RestoreStateBeforePass(const StateBeforePass& state) {
  glColorMask(state.colourWrites[0], state.colourWrites[1], state.colourWrites[2],
              state.colourWrites[3]);
  glDepthMask(state.depthWrites);
  glShadeModel(GLenum(state.shadeModel));
  if (state.stencilTest) {
    glEnable(GL_STENCIL_TEST);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
  glStencilFunc(GLenum(state.stencilFunction), state.stencilReference,
                GLuint(state.stencilValueMask));
  glStencilOp(GLenum(state.stencilFail), GLenum(state.stencilDepthFail),
              GLenum(state.stencilDepthPass));
}

void BeginShadowPass() {
  gStateBeforePass = ReadStateBeforePass();
  glShadeModel(GL_FLAT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  glStencilFunc(GL_ALWAYS, 0, 0);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
}

// The device's own record of what its 2D drawing changes.
struct DeviceDrawingState {
  int32_t viewport[4];
  float globalAlpha;
  int32_t boundSprite, boundSecondSprite, boundVariant;
};

DeviceDrawingState ReadDeviceState(const OpenGLRainbows& device) {
  return {{device.viewportX, device.viewportY, device.viewportWidth, device.viewportHeight},
          device.globalAlpha,
          device.boundSprite,
          device.boundSecondSprite,
          device.boundVariant};
}

// The device's GL state comes back with GL's own; only its records are put back here.
void RestoreDeviceState(OpenGLRainbows& device, const DeviceDrawingState& state) {
  device.viewportX = state.viewport[0];
  device.viewportY = state.viewport[1];
  device.viewportWidth = state.viewport[2];
  device.viewportHeight = state.viewport[3];
  device.globalAlpha = state.globalAlpha;
  device.boundSprite = state.boundSprite;
  device.boundSecondSprite = state.boundSecondSprite;
  device.boundVariant = state.boundVariant;
}

// Black at half alpha over the whole screen where the stencil count is not 0; nothing changes
// when the colour key is black, since the device draws its key colour transparent.
void DarkenCountedPixels(OpenGLRainbows& device) {
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  device.SetViewport(0, 0, 0, 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  device.globalAlpha = kShadowAlpha;
  glColor4f(kShadowAlpha, kShadowAlpha, kShadowAlpha, kShadowAlpha);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NOTEQUAL, 0, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  // The 2D viewport is the whole screen, one unit a pixel, whatever the screen's size.
  device.FillRect(0, 0, float(device.viewportWidth), float(device.viewportHeight), 0);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void EndShadowPass(OpenGLRainbows& device) {
  RestoreStateBeforePass(gStateBeforePass);
  const DeviceDrawingState deviceState = ReadDeviceState(device);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  DarkenCountedPixels(device);
  glClear(GL_STENCIL_BUFFER_BIT);
  glPopAttrib();
  RestoreDeviceState(device, deviceState);
}

}  // namespace

void Rainbows3D::SetShadowPassState(uint8_t flag) {
  TraceCallf("Rainbows3D::SetShadowPassState %d", flag);
  if (flag == shadowPassFlag) return;
  shadowPassFlag = flag;
  if (flag != 0) {
    BeginShadowPass();
  } else {
    EndShadowPass(*device);
  }
}
