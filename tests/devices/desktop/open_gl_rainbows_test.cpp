// The desktop's 2D device on a window and GL context of its own.
#include "devices/desktop/open_gl_rainbows_back_end.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <GL/gl.h>

#include <memory>

#include "runtime/runtime_flags.h"
#include "tests/devices/desktop/frame_pixels.h"
#include "tests/shell/desktop/private_temp_directory.h"

namespace {

// Each test owns one OpenGLRainbows and publishes it in the global gRainbows for code that reaches
// the device that way. temp_ gives the tests the error log the device writes.
class DesktopScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    gAutoPause = 0;  // this window's activation does not matter here
    device_ = std::make_unique<OpenGLRainbows>();
    // TearDown clears this before destroying the device, so the global never points at a freed
    // device.
    gRainbows = device_.get();
  }
  void TearDown() override {
    gRainbows = nullptr;
    device_.reset();
    // Cleared so that no later test sees a window handle from this one.
    gMainWindow = nullptr;
  }

  // Opens the screen, puts it in a window and presents a first frame, as start-up does (the
  // frame also brings the GL's drawable to the window's new size).
  int Open(int width = 320, int height = 240, int framesPerSecond = 60, int samples = 0) {
    // OpenScreen returns 1 on success; only then is the window set up and a frame presented.
    const int opened = device_->OpenScreen(GetModuleHandleA(nullptr), width, height, 0,
                                           framesPerSecond, samples);
    if (opened != 0) {
      device_->SetWindowed();
      device_->PresentFrame();
    }
    return opened;
  }

  HWND Window() const { return static_cast<HWND>(device_->backEnd->window); }

  std::unique_ptr<OpenGLRainbows> device_;
  PrivateTempDirectory temp_;
};

TEST_F(DesktopScreenTest, OpensAWindowWithItsContextCurrent) {
  ASSERT_EQ(Open(), 1);
  EXPECT_EQ(device_->initialised, 1);
  EXPECT_TRUE(IsWindowVisible(Window()));
  char className[32] = {};
  GetClassNameA(Window(), className, sizeof className);
  EXPECT_STREQ(className, "Corvane");
  EXPECT_NE(device_->backEnd->glContext, nullptr);
  // Opening makes the new context current on this thread, so the GL queries in later tests read
  // its state.
  EXPECT_EQ(wglGetCurrentContext(), static_cast<HGLRC>(device_->backEnd->glContext));
  EXPECT_EQ(device_->screenWidth, 320);
  EXPECT_EQ(device_->screenHeight, 240);
  RECT inside = {};
  GetClientRect(Window(), &inside);
  EXPECT_EQ(inside.right - inside.left, 320);
  EXPECT_EQ(inside.bottom - inside.top, 240);
  const HDC screen = GetDC(nullptr);
  // The colour depth is taken from the desktop's current bits per pixel.
  EXPECT_EQ(device_->colourDepth, GetDeviceCaps(screen, BITSPIXEL));
  ReleaseDC(nullptr, screen);
  // 60 frames a second gives a period of 1000 / 60, about 16.67 ms.
  EXPECT_DOUBLE_EQ(device_->framePeriod, 1000.0 / 60);
  EXPECT_EQ(device_->multisampleCount, 0);
  EXPECT_FALSE(temp_.HasErrorLog()) << temp_.ErrorLog();  // no software warning here
}

TEST_F(DesktopScreenTest, NoFrameRateGivesAPeriodOf2Ms) {
  ASSERT_EQ(Open(320, 240, 0), 1);
  EXPECT_DOUBLE_EQ(device_->framePeriod, 2.0);
}

TEST_F(DesktopScreenTest, AZeroSizeIsTheWindowRectangles) {
  ASSERT_EQ(Open(0, 0), 1);
  EXPECT_GT(device_->screenWidth, 0);
  EXPECT_GT(device_->screenHeight, 0);
}

TEST_F(DesktopScreenTest, TheViewportSetsUpTheWhole2DState) {
  ASSERT_EQ(Open(), 1);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  // Lighting and depth testing were switched on just before, so the checks below show that
  // SetViewport turns them off. A width and height of 0 mean the whole screen, 320 by 240.
  device_->SetViewport(10, 20, 0, 0);
  EXPECT_EQ(device_->viewportX, 10);
  EXPECT_EQ(device_->viewportY, 20);
  EXPECT_EQ(device_->viewportWidth, 320);
  EXPECT_EQ(device_->viewportHeight, 240);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 10);
  EXPECT_EQ(viewport[1], 240 - 240 - 20);  // GL counts rows from the bottom
  EXPECT_EQ(viewport[2], 320);
  EXPECT_EQ(viewport[3], 240);
  // One unit per pixel with y downward: (0, 0) maps to the top left, (320, 240) to the bottom
  // right.
  GLfloat projection[16] = {};
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  // The matrix is column-major: x' = 2x / 320 - 1 and y' = -2y / 240 + 1, so x = 320 gives 1 and y
  // = 240 gives -1.
  EXPECT_FLOAT_EQ(projection[0], 2.0f / 320);
  EXPECT_FLOAT_EQ(projection[5], -2.0f / 240);
  EXPECT_FLOAT_EQ(projection[12], -1.0f);
  EXPECT_FLOAT_EQ(projection[13], 1.0f);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  GLint frontFace = 0;
  glGetIntegerv(GL_FRONT_FACE, &frontFace);
  EXPECT_EQ(frontFace, GL_CCW);
  GLint alphaFunction = 0;
  GLfloat alphaReference = 0;
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunction);
  glGetFloatv(GL_ALPHA_TEST_REF, &alphaReference);
  EXPECT_EQ(alphaFunction, GL_GREATER);
  // Alpha testing with GL_GREATER drops fragments whose alpha is 0.15 or below.
  EXPECT_FLOAT_EQ(alphaReference, 0.15f);
}

TEST_F(DesktopScreenTest, TheBlendFactorSetsBlendingAndTheGlobalAlpha) {
  ASSERT_EQ(Open(), 1);
  const struct {
    float factor;
    bool blending;
    GLint source, destination;
    float alpha;
  } cases[] = {
      {0.5f, true, GL_ONE, GL_ONE, 0.5f},
      {-0.25f, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 0.25f},
      {2.0f, true, GL_ONE, GL_ONE, 1.0f},
      {0.0f, false, 0, 0, 1.0f},
  };
  for (const auto& c : cases) {
    device_->SetBlendFactor(c.factor);
    EXPECT_EQ(glIsEnabled(GL_BLEND) != 0, c.blending) << c.factor;
    if (c.blending) {
      GLint source = 0;
      GLint destination = 0;
      glGetIntegerv(GL_BLEND_SRC, &source);
      glGetIntegerv(GL_BLEND_DST, &destination);
      EXPECT_EQ(source, c.source) << c.factor;
      EXPECT_EQ(destination, c.destination) << c.factor;
    }
    EXPECT_FLOAT_EQ(device_->globalAlpha, c.alpha) << c.factor;
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The current GL colour's alpha must match globalAlpha, so later drawing uses the same value.
    EXPECT_FLOAT_EQ(colour[3], c.alpha) << c.factor;
  }
}

TEST_F(DesktopScreenTest, ClearingTheBackBufferMakesItBlack) {
  ASSERT_EQ(Open(), 1);
  // The buffer is filled white first, so an all-black result can only come from the clear.
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
  device_->ClearBackBuffer();
  EXPECT_EQ(ReadFramePixels(0, 0, 320, 240).UniformColourText(), "000000");
}

// GL pads each row of a read area to its pack alignment, 4 bytes unless asked otherwise: an
// odd-width RGB area then overruns a buffer of exactly its size. The read-back packs rows
// tightly.
TEST_F(DesktopScreenTest, ReadingBackAnOddWidthAreaStaysInsideItsBuffer) {
  ASSERT_EQ(Open(), 1);
  // The area is 3 by 2 RGB, 18 bytes, followed by 16 guard bytes of 0xA5. With 4-byte alignment
  // each 9-byte row is padded to 12, so the second row ends at byte 21 and overwrites byte 18.
  std::vector<uint8_t> buffer(3 * 2 * 3 + 16, 0xA5);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, 3, 2, GL_RGB, GL_UNSIGNED_BYTE, buffer.data());
  EXPECT_NE(buffer[3 * 2 * 3], 0xA5) << "the default alignment wrote past the area";
  const FramePixels pixels = ReadFramePixels(0, 0, 3, 2);
  EXPECT_FALSE(pixels.overran);
  // With tight packing the read fills exactly 3 * 2 * 3 bytes.
  EXPECT_EQ(pixels.rgb.size(), size_t(3 * 2 * 3));
}

TEST_F(DesktopScreenTest, PresentedFramesComeAtTheFrameRate) {
  ASSERT_EQ(Open(320, 240, 100), 1);
  const double start = device_->ReadClock();
  // Setting the deadline to now makes the first frame due at once.
  device_->frameDeadline = start;
  for (int frame = 0; frame < 10; ++frame) EXPECT_GE(device_->PresentFrame(), 1.0);
  // The first frame is due at once, each further one a period after the one before.
  EXPECT_GE(device_->ReadClock() - start, 9 * 10.0);
}

TEST_F(DesktopScreenTest, ALateFrameIsNotCaughtUp) {
  ASSERT_EQ(Open(320, 240, 100), 1);
  device_->PresentFrame();
  // Three and a half periods are missed here.
  Sleep(35);  // 3.5 periods
  device_->PresentFrame();
  const double now = device_->ReadClock();
  // The deadline lands within one period of now rather than stepping through the missed ones, so
  // the next frames are not sent back to back.
  EXPECT_GT(device_->frameDeadline, now - 1.0);
  EXPECT_LE(device_->frameDeadline, now + 10.0);
}

bool gTimerRan = false;
void CALLBACK NoteTimer(HWND window, UINT, UINT_PTR timer, DWORD) {
  // Killing the timer on its first call makes it fire once.
  KillTimer(window, timer);
  gTimerRan = true;
}

TEST_F(DesktopScreenTest, TheFrameWaitPumpsTheWindowsMessages) {
  ASSERT_EQ(Open(320, 240, 20), 1);
  gTimerRan = false;
  // A timer callback runs only when its WM_TIMER message is dispatched, so it can run only if
  // PresentFrame pumps messages while it waits.
  SetTimer(Window(), 1, 1, NoteTimer);
  // At 20 frames a second each frame waits up to 50 ms, so five frames give the 1 ms timer ample
  // time.
  for (int frame = 0; frame < 5 && !gTimerRan; ++frame) device_->PresentFrame();
  EXPECT_TRUE(gTimerRan);
}

TEST_F(DesktopScreenTest, AFullScreenModeTheDisplayRefusesStaysWindowed) {
  ASSERT_EQ(Open(), 1);
  const HWND window = Window();
  // 320 by 240 is not a display mode, so the switch fails and the device stays windowed in the
  // same visible window.
  EXPECT_EQ(device_->SetFullscreen(), 0);
  EXPECT_EQ(device_->fullScreen, 0);
  EXPECT_EQ(Window(), window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(temp_.ErrorLog(), "No Fullscreen Mode available\r\n");
  DEVMODEA mode = {};
  mode.dmSize = sizeof mode;
  // The display's current mode still matches the screen width, so the refused switch left it
  // unchanged.
  EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
  EXPECT_EQ(int(mode.dmPelsWidth), GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(DesktopScreenTest, ClosingTheWindowDropsSpritesAndKeepsTheContext) {
  ASSERT_EQ(Open(), 1);
  device_->textureWidths[5] = 64;
  device_->pictureWidths[5] = 50;
  // Closing drops the window and resets sprite slots: texture widths go to -1 and picture widths
  // to 0. The GL context is kept for the next window.
  device_->CloseWindow();
  EXPECT_EQ(device_->backEnd->window, nullptr);
  EXPECT_EQ(device_->screenWidth, 0);
  EXPECT_EQ(device_->textureWidths[5], -1);
  EXPECT_EQ(device_->pictureWidths[5], 0);
  EXPECT_NE(device_->backEnd->glContext, nullptr);
}

// A switch to full screen opens the screen again in a new window while the device holds its
// context: the context is made current there (a multisampled one because the new window gets
// the same pixel format), and every texture carries over.
class DesktopReopenTest : public DesktopScreenTest, public testing::WithParamInterface<int> {
 protected:
  // Makes a 1 by 1 RGBA texture in the current context; glIsTexture on its name later shows that
  // the texture survived the move to a new window.
  GLuint MakeTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const uint8_t texel[4] = {1, 2, 3, 4};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return texture;
  }
};

TEST_P(DesktopReopenTest, ANewWindowKeepsTheContextAndItsTextures) {
  const int samples = GetParam();
  ASSERT_EQ(Open(320, 240, 60, samples), 1);
  // A multisampled request can come back with no samples on some drivers; the test then has
  // nothing to compare.
  if (samples != 0 && device_->multisampleCount == 0) {
    GTEST_SKIP() << "the driver offers no multisampled pixel format";
  }
  const GLuint texture = MakeTexture();
  void* const context = device_->backEnd->glContext;
  const HWND first = Window();
  // Opening again with the device's own instance handle makes a second window while the first
  // still exists.
  ASSERT_EQ(device_->OpenScreen(device_->backEnd->instance, 320, 240, 0, 60, samples), 1);
  EXPECT_NE(Window(), first);
  EXPECT_EQ(device_->multisampleCount, samples);
  EXPECT_EQ(device_->backEnd->glContext, context);
  EXPECT_EQ(wglGetCurrentContext(), static_cast<HGLRC>(context));
  EXPECT_TRUE(glIsTexture(texture));
  // The first window is not closed by the reopen, so the test destroys it.
  DestroyWindow(first);
}

TEST_P(DesktopReopenTest, FullScreenAtTheDisplaysSizeAndBackKeepEveryTexture) {
  // Opening at the display's own size gives full screen a mode the display is most likely to
  // accept.
  ASSERT_EQ(Open(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 60, GetParam()),
            1);
  const GLuint texture = MakeTexture();
  if (device_->SetFullscreen() == 0) {
    GTEST_SKIP() << "the display takes no full-screen mode, not even its own size: "
                 << temp_.ErrorLog();
  }
  EXPECT_EQ(device_->fullScreen, 1);
  EXPECT_TRUE(glIsTexture(texture));
  // Going back to a window is a third window for the same context, and the texture must survive it
  // too.
  EXPECT_EQ(device_->SetWindowed(), 1);
  EXPECT_TRUE(glIsTexture(texture));
}

// Runs each reopen test once without multisampling and once with 4 samples.
INSTANTIATE_TEST_SUITE_P(Samples, DesktopReopenTest, testing::Values(0, 4));

}  // namespace
