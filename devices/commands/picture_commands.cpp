// The picture cross-fade: the only 2D command that shows frames of its own.
#include "devices/commands/draw_command_args.h"
#include "devices/commands/draw_commands.h"
#include "devices/open_gl_rainbows.h"
#include "runtime/show_frame.h"

namespace {

constexpr int kBackground = 0;
constexpr int kNewPicture = 1;
constexpr int kOldPicture = 2;
constexpr double kFadeMilliseconds = 1500.0;
constexpr float kFirstOldWeight = 0.9f;

// Frames of both pictures added onto black, the old one with weight t and the new one with
// 1 - t, until the fade time has run out.
void FadeFrames() {
  const double end = gRainbows->ReadClock() + kFadeMilliseconds;
  float oldWeight = kFirstOldWeight;
  do {
    CmdSetBlendFactor(oldWeight);
    gRainbows->DrawScreen(kOldPicture);
    CmdSetBlendFactor(1.0f - oldWeight);
    gRainbows->DrawScreen(kNewPicture);
    CmdShowFrame();
    oldWeight = float((end - gRainbows->ReadClock()) / kFadeMilliseconds);
  } while (oldWeight > 0 && oldWeight < 1);
}

}  // namespace

void CmdShowPictureFaded(const BasicString& fileName) {
  BasicString path;
  if (!draw_args::ResolveMediaName(fileName, &path)) return;
  gRainbows->GrabScreen(kOldPicture);
  gRainbows->LoadScreen(kNewPicture, path.CStr());
  CmdClearBackground();
  FadeFrames();
  gRainbows->FreeScreen(kNewPicture);
  gRainbows->FreeScreen(kOldPicture);
  gRainbows->LoadScreen(kBackground, path.CStr());
  CmdSetBlendFactor(0);
  gRainbows->DrawScreen(kBackground);
  CmdShowFrame();
}
