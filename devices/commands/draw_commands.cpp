/*
 * Runs the 2D commands for the background screen, screenshots, screen size, frame-rate limit,
 * colour key, blend factor and off-screen screens by forwarding to the global gRainbows device.
 * Numeric arguments are narrowed with the draw_args helpers before each call. Loading a background
 * falls back to clearing it when the name does not resolve or the load fails.
 */
#include "devices/commands/draw_commands.h"

#include "devices/commands/draw_command_args.h"
#include "devices/open_gl_rainbows.h"

using draw_args::Integer;

namespace {

// Screen slot 0 is the background used by the load, clear and grab commands.
constexpr int kBackground = 0;

}  // namespace

void CmdLoadBackground(const BasicString& fileName) {
  BasicString path;
  if (draw_args::ResolveMediaName(fileName, &path) &&
      gRainbows->LoadScreen(kBackground, path.CStr()) != 0) {
    gRainbows->DrawScreen(kBackground);
    return;
  }
  // A name that does not resolve or a failed load frees the background and clears the back buffer
  // instead.
  CmdClearBackground();
}

void CmdClearBackground() {
  gRainbows->FreeScreen(kBackground);
  gRainbows->ClearBackBuffer();
}

void CmdGrabBackground() { gRainbows->GrabScreen(kBackground); }

void CmdSaveScreenshot(const BasicString& fileName) {
  gRainbows->SaveScreenshot(fileName.CStr());
}

void CmdGetScreenSize(double* width, double* height) {
  *width = gRainbows->screenWidth;
  *height = gRainbows->screenHeight;
}

void CmdSetFrameRateLimit(double framesPerSecond) {
  gRainbows->SetFrameRateLimit(Integer(framesPerSecond));
}

// Any nonzero fullScreen value reports 1.
double CmdIsFullscreen() { return gRainbows->fullScreen != 0 ? 1 : 0; }

void CmdSetColourKey(double colour) { gRainbows->SetColourKey(draw_args::Colour(colour)); }

void CmdSetBlendFactor(double factor) {
  gRainbows->SetBlendFactor(draw_args::Coordinate(factor));
}

void CmdCreateOffscreen(double screen, double sprite, double width, double height) {
  gRainbows->CreateOffscreen(Integer(screen), Integer(sprite), Integer(width), Integer(height));
}

void CmdSelectDrawScreen(double screen) {
  const int32_t n = Integer(screen);
  // A negative screen number ends off-screen drawing; zero or more selects that screen as the
  // drawing target.
  if (n < 0) {
    gRainbows->EndScreenUse();
  } else {
    gRainbows->SelectDrawScreen(n);
  }
}
