#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "devices/framebuffer_entry_points.h"
#include "devices/handheld/gl_device_fixture.h"
#include "devices/offscreen_target.h"

namespace {

// Every pixel of a new off-screen picture starts as this value, so unused parts stay transparent.
constexpr uint16_t kKeyPixel = rgb565::kDefaultKey;
// The 565 values that FillRect with the fixture's kRed and kGreen leaves in pictures.
constexpr uint16_t kRedPixel = rgb565::FromColour(0x0000FF);
constexpr uint16_t kGreenPixel = rgb565::FromColour(0x00FF00);

TEST(OffscreenTextureSide, IsThePowerOfTwoAtOrAboveTheSideAndAtLeastTwo) {
  const struct {
    int32_t side;
    int32_t texture;
  } cases[] = {{INT32_MIN, 2}, {-5, 2},        {0, 2},          {1, 2},
               {2, 2},         {3, 4},         {64, 64},        {65, 128},
               {100, 128},     {1 << 30, 1 << 30}, {(1 << 30) + 1, 1 << 30}, {INT32_MAX, 1 << 30}};
  // The side is rounded up to a power of two with 2 as the floor. The largest result is 1 << 30,
  // because 1 << 31 does not fit in int32_t, so (1 << 30) + 1 and INT32_MAX both give 1 << 30.
  for (const auto& c : cases) EXPECT_EQ(OffscreenTextureSide(c.side), c.texture) << c.side;
}

class OffscreenTest : public OpenDeviceTest {
 protected:
  // This is the whole texture-sized surface of the sprite: 128 x 2 for a 100 x 1 picture.
  const Surface565& SpritePicture(int n) { return *device_->backEnd->Sprite(n); }
  uint16_t SpritePixel(int n, int x, int y) { return SpritePicture(n).Pixel(x, y); }
  // Reports the picture size, not the texture size.
  void SpriteSize(int n, int* width, int* height) { device_->GetSpriteSize(n, width, height); }
};

TEST_F(OffscreenTest, CreateMakesATransparentPictureInAPowerOfTwoTexture) {
  // Screen 4 on sprite 10 at 100 x 1: the width rounds up to 128 and the height 1 rises to the
  // minimum of 2.
  device_->CreateOffscreen(4, 10, 100, 1);
  int width = 0;
  int height = 0;
  SpriteSize(10, &width, &height);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 1);
  EXPECT_EQ(device_->textureWidths[10], 128);
  EXPECT_EQ(device_->textureHeights[10], 2);
  const Surface565& picture = SpritePicture(10);
  ASSERT_EQ(picture.width, 128);
  ASSERT_EQ(picture.height, 2);
  EXPECT_TRUE(picture.hasKey);
  // Every texel is the key, including those past the 100 x 1 picture.
  for (int i = 0; i < 128 * 2; ++i) ASSERT_EQ(picture.pixels[i], kKeyPixel) << i;
  EXPECT_EQ(device_->offscreenTargets[4].sprite, 10);
  // The handheld has no framebuffer objects: the screen is emulated.
  EXPECT_FALSE(device_->offscreenTargets[4].HasFramebuffer());
}

TEST_F(OffscreenTest, CreateReplacesWhatTheSpriteHeld) {
  MakeSprite(10, 8, 8, kRed);
  // The 8 x 8 red picture is replaced by a keyed 16 x 16 one, and pictureWidths follows the new
  // size.
  device_->CreateOffscreen(0, 10, 16, 16);
  EXPECT_EQ(SpritePixel(10, 0, 0), kKeyPixel);
  EXPECT_EQ(device_->pictureWidths[10], 16);
}

TEST_F(OffscreenTest, ASizeBeyondAnyPictureLeavesTheSpriteEmpty) {
  // No picture is made for a width of INT32_MAX, yet the screen is still tied to sprite 10.
  device_->CreateOffscreen(0, 10, INT32_MAX, 4);
  int width = -1;
  int height = -1;
  SpriteSize(10, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(device_->offscreenTargets[0].sprite, 10);
}

TEST_F(OffscreenTest, ScreenNumbersOutsideTheTableDoNothing) {
  MakeSprite(10, 8, 8, kRed);
  // The numbers just outside each end of the table and both ends of the int range. None of them
  // touches the sprite or selects a screen.
  for (int n : {-1, 32, INT32_MIN, INT32_MAX}) {
    device_->CreateOffscreen(n, 10, 16, 16);
    EXPECT_EQ(SpritePixel(10, 0, 0), kRedPixel) << n;
    device_->SelectDrawScreen(n);
    EXPECT_EQ(device_->currentOffscreen, -1) << n;
  }
  FillPattern();
  // Screen 40 is outside the table, so drawing keeps the whole back buffer and the fill reaches
  // the far corner.
  device_->SelectDrawScreen(40);
  device_->FillRect(0, 0, 320, 240, kRed);  // not confined to an off-screen area
  EXPECT_EQ(Back(319, 239), kRedPixel);
}

TEST_F(OffscreenTest, DrawingGoesIntoTheSpriteAndTheScreenAreaComesBack) {
  FillPattern();
  device_->CreateOffscreen(1, 500, 64, 64);
  device_->SelectDrawScreen(1);
  EXPECT_EQ(device_->currentOffscreen, 1);
  EXPECT_EQ(device_->viewportWidth, 64);
  EXPECT_EQ(device_->viewportHeight, 64);
  device_->FillRect(8, 8, 16, 16, kRed);
  device_->FillRect(60, 60, 100, 100, kRed);  // clipped to the off-screen screen
  device_->EndScreenUse();

  EXPECT_EQ(device_->currentOffscreen, -1);
  EXPECT_EQ(device_->viewportWidth, kWidth);
  EXPECT_EQ(device_->viewportHeight, kHeight);
  // With an empty box, no pixel anywhere may differ from the pattern, so the area the screen
  // covered has come back whole.
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);

  int width = 0;
  int height = 0;
  SpriteSize(500, &width, &height);
  ASSERT_EQ(width, 64);
  ASSERT_EQ(height, 64);
  EXPECT_EQ(device_->textureWidths[500], 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The second fill, starting at (60, 60), is cut to the 4 x 4 corner inside the 64 x 64
      // screen.
      const bool red = (x >= 8 && x < 24 && y >= 8 && y < 24) || (x >= 60 && y >= 60);
      ASSERT_EQ(SpritePixel(500, x, y), red ? kRedPixel : kKeyPixel) << x << "," << y;
    }
}

TEST_F(OffscreenTest, AnOffscreenScreenDrawnIntoAndUsedAsASprite) {
  device_->CreateOffscreen(1, 500, 64, 64);
  device_->SelectDrawScreen(1);
  device_->FillRect(8, 8, 16, 16, kRed);
  device_->EndScreenUse();

  FillPattern();
  device_->DrawSprite(500, 100, 50);
  const uint16_t* back = BackBuffer();
  // The sprite drawn at (100, 50) puts its red square from 8..24 at 108..124 and 58..74. Its keyed
  // pixels leave the pattern alone.
  EXPECT_EQ(PatternChangesOutside(back, 108, 58, 124, 74), 0);
  for (int y = 58; y < 74; ++y)
    for (int x = 108; x < 124; ++x) ASSERT_EQ(back[y * kWidth + x], kRedPixel) << x << "," << y;
}

TEST_F(OffscreenTest, AKeptPixelInTheColourKeyComesBackBlack) {
  FillPattern();
  // Puts the key colour into the area the screen will cover. After the area is restored, this one
  // pixel reads 0 and every other pixel matches the pattern.
  BackBuffer()[5 * kWidth + 5] = kKeyPixel;
  device_->CreateOffscreen(0, 500, 64, 64);
  device_->SelectDrawScreen(0);
  device_->EndScreenUse();
  EXPECT_EQ(Back(5, 5), 0);
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 5, 5, 6, 6), 0);
}

TEST_F(OffscreenTest, DrawingContinuesOnTheScreensPicture) {
  FillPattern();
  device_->CreateOffscreen(0, 500, 32, 32);
  device_->SelectDrawScreen(0);
  device_->FillRect(0, 0, 4, 4, kRed);
  device_->EndScreenUse();
  // Selecting the screen again brings back what was drawn on it so far, and ending it a second
  // time keeps both rectangles in the sprite.
  device_->SelectDrawScreen(0);
  EXPECT_EQ(Back(0, 0), kRedPixel);  // the picture so far is back in place
  device_->FillRect(10, 10, 4, 4, kGreen);
  device_->EndScreenUse();
  EXPECT_EQ(SpritePixel(500, 0, 0), kRedPixel);
  EXPECT_EQ(SpritePixel(500, 10, 10), kGreenPixel);
  EXPECT_EQ(SpritePixel(500, 20, 20), kKeyPixel);
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);
}

TEST_F(OffscreenTest, SelectingAnotherScreenEndsTheSelectedOne) {
  FillPattern();
  device_->CreateOffscreen(2, 502, 32, 32);
  device_->CreateOffscreen(3, 503, 16, 16);
  device_->SelectDrawScreen(2);
  device_->FillRect(20, 20, 4, 4, kRed);
  device_->SelectDrawScreen(3);
  EXPECT_EQ(device_->currentOffscreen, 3);
  // After the switch the viewport is screen 3's 16 x 16, and the back buffer still comes back to
  // the pattern once screen 3 ends.
  EXPECT_EQ(SpritePixel(502, 20, 20), kRedPixel);  // screen 2 was ended into its sprite
  EXPECT_EQ(device_->viewportWidth, 16);
  device_->FillRect(0, 0, 16, 16, kGreen);
  device_->EndScreenUse();
  EXPECT_EQ(SpritePixel(503, 15, 15), kGreenPixel);
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);
}

TEST_F(OffscreenTest, SelectingTheSelectedScreenAgainKeepsTheCoveredArea) {
  FillPattern();
  device_->CreateOffscreen(2, 502, 32, 32);
  device_->SelectDrawScreen(2);
  device_->FillRect(0, 0, 4, 4, kRed);
  // Selecting the selected screen again must not take the covered area a second time. If it did,
  // the red square would count as covered and be left on the back buffer, which the last check
  // rules out.
  device_->SelectDrawScreen(2);
  device_->FillRect(8, 8, 4, 4, kGreen);
  device_->EndScreenUse();
  EXPECT_EQ(SpritePixel(502, 0, 0), kRedPixel);
  EXPECT_EQ(SpritePixel(502, 8, 8), kGreenPixel);
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);
}

TEST_F(OffscreenTest, EndingWithoutASelectedScreenDoesNothing) {
  FillPattern();
  device_->SetViewport(10, 10, 50, 50);
  device_->EndScreenUse();
  // With no screen selected, the viewport set just before stays as it was.
  EXPECT_EQ(device_->viewportX, 10);
  EXPECT_EQ(device_->viewportWidth, 50);
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);
}

TEST_F(OffscreenTest, TheNextFrameEndsTheSelectedScreen) {
  FillPattern();
  device_->CreateOffscreen(0, 500, 32, 32);
  device_->SelectDrawScreen(0);
  device_->FillRect(0, 0, 4, 4, kRed);
  // Presenting ends the screen before the frame is shown, so the shown picture is the untouched
  // pattern and the red square is only in the sprite.
  device_->PresentFrame();
  EXPECT_EQ(device_->currentOffscreen, -1);
  EXPECT_EQ(SpritePixel(500, 0, 0), kRedPixel);
  const std::vector<uint16_t>& shown = gp2x::sim::ShownPicture();
  ASSERT_EQ(shown.size(), size_t(kWidth * kHeight));
  EXPECT_EQ(PatternChangesOutside(shown.data(), 0, 0, 0, 0), 0);
}

// Stand-ins for the framebuffer-object entry points that a GL with framebuffer objects gives.
struct FramebufferLog {
  std::vector<std::vector<unsigned>> calls;  // {call, arguments...}
  // The value CheckStatus returns; a test sets a failure code here to make Create fail.
  GLenum status = GL_FRAMEBUFFER_COMPLETE_EXT;
  // Names count up from 7 in call order, so the first framebuffer is 7 and the renderbuffer made
  // after it is 8.
  GLuint nextName = 7;
};
FramebufferLog gLog;

// The tag stored as the first element of each logged call.
enum Call : unsigned {
  kGenFramebuffers, kDeleteFramebuffers, kBindFramebuffer, kFramebufferTexture,
  kCheckStatus, kGenRenderbuffers, kDeleteRenderbuffers, kBindRenderbuffer,
  kRenderbufferStorage, kFramebufferRenderbuffer
};

// Only the first name is written, whatever the count asks for.
void APIENTRY GenFramebuffers(GLsizei, GLuint* names) {
  *names = gLog.nextName++;
  gLog.calls.push_back({kGenFramebuffers, *names});
}
void APIENTRY DeleteFramebuffers(GLsizei, const GLuint* names) {
  gLog.calls.push_back({kDeleteFramebuffers, *names});
}
void APIENTRY BindFramebuffer(GLenum target, GLuint name) {
  gLog.calls.push_back({kBindFramebuffer, target, name});
}
void APIENTRY FramebufferTexture(GLenum target, GLenum attachment, GLenum textarget,
                                 GLuint texture, GLint level) {
  gLog.calls.push_back({kFramebufferTexture, target, attachment, textarget, texture,
                        unsigned(level)});
}
GLenum APIENTRY CheckStatus(GLenum target) {
  gLog.calls.push_back({kCheckStatus, target});
  return gLog.status;
}
void APIENTRY GenRenderbuffers(GLsizei, GLuint* names) {
  *names = gLog.nextName++;
  gLog.calls.push_back({kGenRenderbuffers, *names});
}
void APIENTRY DeleteRenderbuffers(GLsizei, const GLuint* names) {
  gLog.calls.push_back({kDeleteRenderbuffers, *names});
}
void APIENTRY BindRenderbuffer(GLenum target, GLuint name) {
  gLog.calls.push_back({kBindRenderbuffer, target, name});
}
void APIENTRY RenderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height) {
  gLog.calls.push_back({kRenderbufferStorage, target, format, unsigned(width), unsigned(height)});
}
void APIENTRY FramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderTarget,
                                      GLuint name) {
  gLog.calls.push_back({kFramebufferRenderbuffer, target, attachment, renderTarget, name});
}

class FramebufferTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    gLog = FramebufferLog{};
    gFramebufferEntryPoints = {GenFramebuffers,  DeleteFramebuffers, BindFramebuffer,
                               FramebufferTexture, CheckStatus,      GenRenderbuffers,
                               DeleteRenderbuffers, BindRenderbuffer, RenderbufferStorage,
                               FramebufferRenderbuffer};
  }
  void TearDown() override {
    OffscreenTest::TearDown();  // releases the targets through the stand-ins
    // Emptying the entry points again returns the other tests to having no framebuffer objects,
    // which OffscreenTest relies on.
    gFramebufferEntryPoints = FramebufferEntryPoints{};
  }
};

TEST_F(FramebufferTest, CreateMakesAFramebufferWithADepthRenderbuffer) {
  OffscreenTarget target;
  // Create returns 1 on success. It makes the framebuffer, then the renderbuffer, gives the
  // renderbuffer 24-bit depth storage at the target size, and checks completeness.
  ASSERT_EQ(target.Create(64, 32), 1);
  EXPECT_EQ(target.framebuffer, 7u);
  EXPECT_EQ(target.renderbuffer, 8u);
  EXPECT_EQ(target.width, 64);
  EXPECT_EQ(target.height, 32);
  const std::vector<std::vector<unsigned>> expected = {
      {kGenFramebuffers, 7},
      {kGenRenderbuffers, 8},
      {kBindRenderbuffer, GL_RENDERBUFFER_EXT, 8},
      {kRenderbufferStorage, GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, 64, 32},
      {kCheckStatus, GL_FRAMEBUFFER_EXT}};
  EXPECT_EQ(gLog.calls, expected);

  gLog.calls.clear();
  ASSERT_EQ(target.Create(16, 16), 1);  // the old framebuffer goes first
  EXPECT_EQ(gLog.calls[0], (std::vector<unsigned>{kDeleteFramebuffers, 7}));
  EXPECT_EQ(gLog.calls[1], (std::vector<unsigned>{kDeleteRenderbuffers, 8}));
  target.Release();
}

TEST_F(FramebufferTest, AnIncompleteFramebufferIsDeletedAgain) {
  gLog.status = GL_FRAMEBUFFER_UNSUPPORTED_EXT;
  OffscreenTarget target;
  EXPECT_EQ(target.Create(64, 32), 0);
  EXPECT_FALSE(target.HasFramebuffer());
  // On an incomplete status the renderbuffer and then the framebuffer are deleted, so these are
  // the last two calls, and Bind returns 0 afterwards.
  EXPECT_EQ(gLog.calls[gLog.calls.size() - 2], (std::vector<unsigned>{kDeleteRenderbuffers, 8}));
  EXPECT_EQ(gLog.calls.back(), (std::vector<unsigned>{kDeleteFramebuffers, 7}));
  EXPECT_EQ(target.Bind(3), 0);
}

TEST_F(FramebufferTest, AMissingEntryPointMeansNoFramebuffer) {
  // With even the renderbufferStorage entry point missing, Create makes no GL call at all.
  gFramebufferEntryPoints.renderbufferStorage = nullptr;
  OffscreenTarget target;
  EXPECT_EQ(target.Create(64, 32), 0);
  EXPECT_TRUE(gLog.calls.empty());
  EXPECT_FALSE(target.HasFramebuffer());
}

TEST_F(FramebufferTest, BindAttachesTheTextureAndTheDepthRenderbuffer) {
  OffscreenTarget target;
  ASSERT_EQ(target.Create(64, 32), 1);
  gLog.calls.clear();
  // Binding texture 42 binds both objects and attaches the texture as the colour target and the
  // renderbuffer as depth. Unbind binds 0 to both, and the first Release deletes them.
  EXPECT_EQ(target.Bind(42), 1);
  target.Unbind();
  target.Release();
  target.Release();  // a second release has nothing left to delete
  const std::vector<std::vector<unsigned>> expected = {
      {kBindFramebuffer, GL_FRAMEBUFFER_EXT, 7},
      {kBindRenderbuffer, GL_RENDERBUFFER_EXT, 8},
      {kFramebufferTexture, GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, 42, 0},
      {kFramebufferRenderbuffer, GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
       GL_RENDERBUFFER_EXT, 8},
      {kBindFramebuffer, GL_FRAMEBUFFER_EXT, 0},
      {kBindRenderbuffer, GL_RENDERBUFFER_EXT, 0},
      {kDeleteFramebuffers, 7},
      {kDeleteRenderbuffers, 8}};
  EXPECT_EQ(gLog.calls, expected);
  EXPECT_FALSE(target.HasFramebuffer());
}

TEST_F(FramebufferTest, ADeviceWithFramebuffersDrawsIntoTheTextureWithoutEmulation) {
  FillPattern();
  // 100 x 50 gives a 128 x 64 target, the texture's size.
  device_->CreateOffscreen(1, 500, 100, 50);
  ASSERT_TRUE(device_->offscreenTargets[1].HasFramebuffer());
  EXPECT_EQ(device_->offscreenTargets[1].width, 128);
  EXPECT_EQ(device_->offscreenTargets[1].height, 64);
  device_->BindSpriteTexture(500, -1, 0, nullptr);  // gives the sprite its texture
  const unsigned texture = device_->firstTextureNames[500];
  ASSERT_NE(texture, 0u);

  gLog.calls.clear();
  device_->SelectDrawScreen(1);
  // The viewport is the 100 x 50 picture, not the 128 x 64 texture.
  EXPECT_EQ(device_->viewportWidth, 100);
  EXPECT_EQ(device_->viewportHeight, 50);
  EXPECT_EQ(gLog.calls[0], (std::vector<unsigned>{kBindFramebuffer, GL_FRAMEBUFFER_EXT, 7}));
  // The third call is the texture attachment, and element 4 is its texture: tag, target,
  // attachment, textarget, texture.
  EXPECT_EQ(gLog.calls[2][4], texture);
  // No covered area is kept: nothing was grabbed into the reserved sprite.
  EXPECT_FALSE(device_->backEnd->Sprite(OpenGLRainbows::kOffscreenKeepSprite)->HasPixels());

  gLog.calls.clear();
  device_->EndScreenUse();
  EXPECT_EQ(gLog.calls[0], (std::vector<unsigned>{kBindFramebuffer, GL_FRAMEBUFFER_EXT, 0}));
  EXPECT_EQ(device_->currentOffscreen, -1);
  EXPECT_EQ(device_->viewportWidth, kWidth);
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);
}

}  // namespace
