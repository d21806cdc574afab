// The 3D commands that reach the handheld's 2D device: texture selection, the viewport, object
// drawing, billboards, 3D text and the screen's height for picking.
#include "devices/handheld/draw_commands.h"
#include "devices/handheld/open_gl_rainbows.h"
#include "gfx3d/picking_commands.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/scene_commands.h"
#include "gfx3d/screen_projection.h"
#include "runtime/number_convert.h"

namespace {

// Binds the pair that gTexture3DFirst and gTexture3DSecond hold, with the current variant flag.
// Object drawing calls this before each draw, so the device's binding matches the recorded pair at
// that moment.
void BindTextures3D() {
  gRainbows3D->device->BindSpriteTexture(gTexture3DFirst, gTexture3DSecond, gTextureVariantFlag,
                                         nullptr);
}

}  // namespace

// Zero sizes are what this code passes for the whole screen.
void CmdViewportFullScreen() { gRainbows3D->device->SetViewport(0, 0, 0, 0); }

// Records the pair so that later object draws bind it again, then binds it at once.
void CmdSetTexture3D(double first, double second) {
  gTexture3DFirst = NumberToInt32(first);
  gTexture3DSecond = NumberToInt32(second);
  BindTextures3D();
}

// A still frame: f is both ends of the animation, with a blend factor of 0 and a flag of 0.
void CmdDrawObject(double n, double frame) {
  BindTextures3D();
  const int f = NumberToInt32(frame);
  gRainbows3D->DrawObject(NumberToInt32(n), f, f, 0, 0);
}

void CmdDrawObjectAnimated(double n, double a, double b, double factor, double flag) {
  BindTextures3D();
  gRainbows3D->DrawObject(NumberToInt32(n), NumberToInt32(a), NumberToInt32(b), float(factor),
                          flag != 0 ? 1 : 0);
}

// Billboards draw with cull mode -1. Afterwards the program's own setting in gCullModeSetting
// comes back, not whatever mode the renderer held before.
void CmdDrawBillboard(double sprite, double x, double y, double z, double scale) {
  const int16_t number = int16_t(NumberToInt32(sprite));
  Rainbows3D& renderer = *gRainbows3D;
  renderer.SetCullMode(-1);
  renderer.device->DrawBillboard(number, float(x), float(y), float(z), float(scale));
  renderer.SetCullMode(int8_t(gCullModeSetting));
}

void CmdPrintText3D(const BasicString& text, double x, double y, double z, double size) {
  gRainbows3D->device->PrintText3D(gCurrentFont, text.CStr(), float(x), float(y), float(z),
                                   float(size));
}

void CmdScreenToWorld(double x, double y, double depth, double* worldX, double* worldY,
                      double* worldZ) {
  // GL's window y counts up from the bottom and the screen's y counts down. With a screenHeight of
  // 480, y 0 becomes 479.
  const float windowY = float(gRainbows3D->device->screenHeight - 1) - float(y);
  float wx = 0, wy = 0, wz = 0;
  // When the unprojection returns 0, the three outputs keep whatever the caller put in them.
  if (ScreenToWorld(float(x), windowY, float(depth), &wx, &wy, &wz) == 0) return;
  *worldX = wx;
  *worldY = wy;
  *worldZ = wz;
}
