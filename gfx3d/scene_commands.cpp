/*
 * Converts the numeric arguments of the scene-drawing commands and passes them to the global 3D
 * renderer or its device. CmdSetTexture3D stores a texture pair in globals. Every object draw
 * binds that pair again first, so the draw uses the latest selection even if another texture was
 * bound since. Billboards switch to cull mode -1 while they draw, then restore the cull setting
 * that CmdSetCullMode stored.
 */
#include "gfx3d/scene_commands.h"

#include "devices/commands/draw_commands.h"
#include "devices/open_gl_rainbows.h"
#include "gfx3d/debug_geometry.h"
#include "gfx3d/rainbows3d.h"
#include "runtime/number_convert.h"

namespace {

// Binds the stored first and second 3D textures along with the texture variant flag.
void BindTextures3D() {
  gRainbows3D->device->BindSpriteTexture(gTexture3DFirst, gTexture3DSecond, gTextureVariantFlag,
                                         nullptr);
}

}  // namespace


void CmdSetTexture3D(double first, double second) {
  gTexture3DFirst = NumberToInt32(first);
  gTexture3DSecond = NumberToInt32(second);
  BindTextures3D();
}

void CmdDrawObject(double n, double frame) {
  BindTextures3D();
  const int f = NumberToInt32(frame);
  // A single frame is drawn as frames f to f with factor 0 and flag 0, so nothing is blended
  // between frames.
  gRainbows3D->DrawObject(NumberToInt32(n), f, f, 0, 0);
}

void CmdDrawObjectAnimated(double n, double a, double b, double factor, double flag) {
  BindTextures3D();
  gRainbows3D->DrawObject(NumberToInt32(n), NumberToInt32(a), NumberToInt32(b), float(factor),
                          flag != 0 ? 1 : 0);
}

void CmdDrawBillboard(double sprite, double x, double y, double z, double scale) {
  // The sprite number is narrowed to 16 bits, so values outside -32768..32767 wrap.
  const int16_t number = int16_t(NumberToInt32(sprite));
  Rainbows3D& renderer = *gRainbows3D;
  // After the quad, the stored gCullModeSetting is restored rather than the renderer's previous
  // mode, so this relies on CmdSetCullMode having kept that global current.
  renderer.SetCullMode(-1);
  renderer.device->DrawBillboard(number, float(x), float(y), float(z), float(scale));
  renderer.SetCullMode(int8_t(gCullModeSetting));
}

void CmdPrintText3D(const BasicString& text, double x, double y, double z, double size) {
  gRainbows3D->device->PrintText3D(gCurrentFont, text.CStr(), float(x), float(y), float(z),
                                   float(size));
}

void CmdDrawAxes(double x, double y, double z) { gRainbows3D->DrawAxes(VectorOf(x, y, z)); }

void CmdDrawLine3D(double x1, double y1, double z1, double x2, double y2, double z2,
                   double width, double colour) {
  gRainbows3D->DrawLine3D(VectorOf(x1, y1, z1), VectorOf(x2, y2, z2), NumberToLow32Bits(colour),
                          LineSizeWithinLimits(width));
}

void CmdDrawDot3D(double x, double y, double z, double size, double colour) {
  gRainbows3D->DrawDot3D(VectorOf(x, y, z), NumberToLow32Bits(colour),
                         LineSizeWithinLimits(size));
}
