/*
 * Sprite commands convert their slot and position arguments and call the device. Both load
 * commands delete the slot first and only then resolve the name through the pack archive, so an
 * unresolved name leaves the slot empty. Zoomed drawing reads the picture size the device recorded
 * and turns it into a stretched draw. The texture lookup and the size helper check the slot with
 * IsSprite before they read the device's tables directly.
 */
#include <cstdio>

#include "devices/commands/draw_command_args.h"
#include "devices/commands/draw_commands.h"
#include "devices/open_gl_rainbows.h"
#include "runtime/build_target.h"

using draw_args::Coordinate;
using draw_args::Integer;

namespace {

// The picture size the device records for a sprite (for a sprite that backs an off-screen
// screen that is the screen's size, not its texture's); 0, 0 outside the table.
void RecordedPictureSize(int32_t sprite, int32_t* width, int32_t* height) {
  // The IsSprite check guards both array reads, so a slot it rejects reads nothing and gives 0, 0.
  const bool inTable = OpenGLRainbows::IsSprite(sprite);
  *width = inTable ? gRainbows->pictureWidths[size_t(sprite)] : 0;
  *height = inTable ? gRainbows->pictureHeights[size_t(sprite)] : 0;
}

}  // namespace

void CmdLoadSprite(const BasicString& fileName, double sprite) {
  const int32_t slot = Integer(sprite);
  // Deleting before resolving means a failed load leaves the slot empty rather than holding its
  // previous picture.
  gRainbows->DeleteSprite(slot);
  BasicString path;
  if (!draw_args::ResolveMediaName(fileName, &path)) {
    // The desktop build says nothing here.
    if (kBuildTarget == BuildTarget::Handheld) {
      std::printf("LOADSPRITE: failed to open file: %s\n", fileName.CStr());
    }
    return;
  }
  // The key is read from the device at this moment, so the most recent CmdSetColourKey applies to
  // this load.
  gRainbows->LoadSprite(slot, path.CStr(), gRainbows->colourKey);
}

double CmdLoadSpriteDefaultKey(const BasicString& fileName, double sprite) {
  const int32_t slot = Integer(sprite);
  gRainbows->DeleteSprite(slot);
  BasicString path;
  // An unresolved name returns 0 with the slot already deleted; otherwise the device's LoadSprite
  // result is returned.
  if (!draw_args::ResolveMediaName(fileName, &path)) return 0;
  // These sprites also get a normal map for 3D drawing where the device keeps one.
  return gRainbows->LoadSprite(slot, path.CStr(), OpenGLRainbows::kDefaultColourKey, 1);
}

void CmdDrawSprite(double sprite, double x, double y) {
  gRainbows->DrawSprite(Integer(sprite), Coordinate(x), Coordinate(y));
}

void CmdDrawSpriteStretched(double sprite, double x, double y, double width, double height) {
  gRainbows->DrawSpriteStretched(Integer(sprite), Coordinate(x), Coordinate(y),
                                 Coordinate(width), Coordinate(height));
}

void CmdDrawSpriteRotated(double sprite, double x, double y, double angle) {
  // Rotation alone is the roto-zoom draw with a zoom of 1.
  gRainbows->DrawSpriteRotoZoom(Integer(sprite), Coordinate(x), Coordinate(y),
                                Coordinate(angle), 1.0f);
}

void CmdDrawSpriteRotoZoom(double sprite, double x, double y, double angle, double zoom) {
  gRainbows->DrawSpriteRotoZoom(Integer(sprite), Coordinate(x), Coordinate(y),
                                Coordinate(angle), Coordinate(zoom));
}

void CmdDrawSpriteZoomed(double sprite, double x, double y, double zoomX, double zoomY) {
  const int32_t slot = Integer(sprite);
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;
  // For a slot outside the table the size is 0, 0, so width and height become 0 and the stretched
  // draw covers nothing.
  RecordedPictureSize(slot, &pictureWidth, &pictureHeight);
  // Computed in doubles so that the growth is shared evenly about the picture's centre.
  const double width = pictureWidth * zoomX;
  const double height = pictureHeight * zoomY;
  // Example: a 40 x 20 picture at zoom 2, 1 gives width 80 and height 20, so x moves left by (80 -
  // 40) / 2 = 20 and y by 0, keeping the centre where DrawSprite at (x, y) would put it.
  gRainbows->DrawSpriteStretched(slot, Coordinate(x - (width - pictureWidth) / 2),
                                 Coordinate(y - (height - pictureHeight) / 2),
                                 Coordinate(width), Coordinate(height));
}

void CmdGrabSprite(double sprite, double x, double y, double width, double height) {
  gRainbows->GrabSprite(Integer(sprite), Integer(x), Integer(y), Integer(width),
                        Integer(height));
}

double CmdSpriteCollision(double sprite1, double x1, double y1, double sprite2, double x2,
                          double y2) {
  // The device takes both slots first and then both positions, unlike this command's argument
  // order.
  return gRainbows->SpriteCollision(Integer(sprite1), Integer(sprite2), Integer(x1),
                                    Integer(y1), Integer(x2), Integer(y2));
}

void CmdGetSpriteSize(double sprite, double* width, double* height) {
  int pictureWidth = 0;
  int pictureHeight = 0;
  gRainbows->GetSpriteSize(Integer(sprite), &pictureWidth, &pictureHeight);
  *width = pictureWidth;
  *height = pictureHeight;
}

double CmdGetSpriteTexture(double sprite) {
  const int32_t slot = Integer(sprite);
  // Checked before indexing firstTextureNames, so a slot outside the table returns 0.
  if (!OpenGLRainbows::IsSprite(slot)) return 0;
  return gRainbows->firstTextureNames[size_t(slot)];
}

void CmdSaveSprite(const BasicString& fileName, double sprite) {
  // The name is passed as given, without pack archive resolution.
  gRainbows->SaveSprite(Integer(sprite), fileName.CStr());
}
