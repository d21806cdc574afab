/*
 * Two start-up frames: one presents a cleared screen after setting all frame times to the clock's
 * reading and resets the viewport; the other centres a loading message using the font and text
 * commands on font 0.
 */
#include "devices/commands/start_up_frames.h"

#include "devices/commands/draw_commands.h"
#include "devices/open_gl_rainbows.h"
#include "runtime/frame_times.h"
#include "runtime/show_frame.h"

namespace {

constexpr const char* kLoadingText = "Loading...";
// Used for centring; it matches the character count of kLoadingText.
constexpr int kLoadingTextLength = 10;
constexpr const char* kStartupFont = "smalfont.bmp";

}  // namespace

void PresentFirstFrame() {
  CmdClearBackground();
  SetAllFrameTimes(gRainbows->ReadClock());
  gRainbows->PresentFrame();
  gRainbows->SetViewport(0, 0, 0, 0);
}

void ShowLoadingFrame() {
  double screenWidth = 0;
  double screenHeight = 0;
  CmdGetScreenSize(&screenWidth, &screenHeight);
  CmdLoadFont("", 0);
  CmdLoadFont(kStartupFont, 0);
  double fontWidth = 0;
  double fontHeight = 0;
  CmdGetFontSize(&fontWidth, &fontHeight);
  // Example: a 320-pixel-wide screen with 8-pixel characters gives x = (320 - 10 x 8) x 0.5 = 120.
  CmdPrintText(kLoadingText, (screenWidth - kLoadingTextLength * fontWidth) * 0.5,
               (screenHeight - fontHeight) * 0.5);
  CmdShowFrame();
}
