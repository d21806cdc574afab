/*
 * Applies a new screen mode: width, height and full-screen flag, each converted by NumberToInt32,
 * are stored in the project settings and handed to the screen device, then the shell rebinds to
 * the screen and five frames are shown.
 */
#include "runtime/screen_mode.h"

#include "devices/open_gl_rainbows.h"
#include "runtime/number_convert.h"
#include "runtime/project_settings.h"
#include "runtime/show_frame.h"
#include "shell/shell_steps.h"

namespace {
constexpr int kFramesAfterModeChange = 5;
}  // namespace

void CmdSetScreenMode(double width, double height, double fullScreen) {
  gProjectSettings.width = NumberToInt32(width);
  gProjectSettings.height = NumberToInt32(height);
  gProjectSettings.fullScreen = NumberToInt32(fullScreen);
  gRainbows->ApplyScreenSettings(gProjectSettings.width, gProjectSettings.height, 0,
                                 gProjectSettings.fullScreen);
  ScreenModeApplied();
  for (int frame = 0; frame < kFramesAfterModeChange; ++frame) CmdShowFrame();
}
