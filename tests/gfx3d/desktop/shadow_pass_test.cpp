// The desktop's shadow pass: what beginning it turns on and off, the darkening at its end, and
// the state it gives back.
#include <GL/gl.h>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "devices/commands/draw_commands.h"
#include "devices/desktop/gl_headers.h"
#include "devices/desktop/read_back.h"
#include "devices/framebuffer_entry_points.h"
#include "shadow_fixture.h"

namespace {

// 0xBBGGRR: red 0xF0, green 0x80, blue 0x20.
constexpr int32_t kPicture = 0x2080F0;
// Black at alpha 127 over it: each channel times 128 / 255.
constexpr int32_t kDarkened = 0x104078;
// The marked rectangle, in pixels from the bottom left.
constexpr int kMarkX = 40, kMarkY = 60, kMarkWidth = 80, kMarkHeight = 50;

// Reads pixels with y counted from the bottom, so the marked rectangle's coordinates match those
// given to MarkStencil.
class ShadowPassTest : public ShadowTest {
 protected:
  // The frame pixel at (x, y) counted from the bottom left.
  uint32_t PixelFromBottom(int x, int y) const { return FrameColour(x, kHeight - 1 - y); }

  // Red, green and blue must each be within 1 of the expectation, which absorbs the rounding in
  // 240 * 128 / 255 = 120.47 → 0x78. The top byte is ignored.
  static bool NearColour(uint32_t actual, int32_t expected) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 1) return false;
    }
    return true;
  }

  // The frame darkened inside the marked rectangle and untouched outside it, checked on its
  // edges from both sides and at its middle.
  void ExpectDarkenedOnlyInTheMark(int32_t inside) const {
    // The mark's first and last pixels and its middle, then the pixel just past each of its four
    // edges, e.g. (39, 60) to the left and (119, 110) above. An off-by-one in the darkened extent
    // fails one of them.
    const struct {
      int x, y;
      bool marked;
    } points[] = {
        {kMarkX, kMarkY, true},
        {kMarkX + kMarkWidth - 1, kMarkY + kMarkHeight - 1, true},
        {kMarkX + kMarkWidth / 2, kMarkY + kMarkHeight / 2, true},
        {kMarkX - 1, kMarkY, false},
        {kMarkX, kMarkY - 1, false},
        {kMarkX + kMarkWidth, kMarkY + kMarkHeight - 1, false},
        {kMarkX + kMarkWidth - 1, kMarkY + kMarkHeight, false},
        {300, 220, false},
    };
    for (const auto& p : points) {
      const uint32_t colour = PixelFromBottom(p.x, p.y);
      EXPECT_TRUE(NearColour(colour, p.marked ? inside : kPicture))
          << std::hex << colour << " at " << std::dec << p.x << ", " << p.y;
    }
  }

  // The value 1 is a non-zero count, which is what the end of the pass darkens.
  void MarkTheRectangle() { MarkStencil(kMarkX, kMarkY, kMarkWidth, kMarkHeight, 1); }
};

// A screen larger than the test display can show: while it lives, the device draws into a
// framebuffer of that size, with depth and stencil, in place of its window.
class LargeScreen {
 public:
  // Keeps the window's size to restore later. If any of the four checked entry points is missing
  // it returns before making anything: framebuffer_ stays 0, Complete() is false and the
  // destructor does nothing.
  LargeScreen(OpenGLRainbows& device, int width, int height)
      : device_(device), windowWidth_(device.screenWidth), windowHeight_(device.screenHeight) {
    const FramebufferEntryPoints& gl = gFramebufferEntryPoints;
    if (gl.genFramebuffers == nullptr || gl.genRenderbuffers == nullptr ||
        gl.renderbufferStorage == nullptr || gl.framebufferRenderbuffer == nullptr) {
      return;
    }
    gl.genFramebuffers(1, &framebuffer_);
    gl.bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer_);
    // One colour renderbuffer, plus one packed depth-stencil renderbuffer attached to both the
    // depth and the stencil points.
    gl.genRenderbuffers(2, renderbuffers_);
    Attach(renderbuffers_[0], GL_RGBA8, {GL_COLOR_ATTACHMENT0_EXT}, width, height);
    Attach(renderbuffers_[1], GL_DEPTH24_STENCIL8_EXT,
           {GL_DEPTH_ATTACHMENT_EXT, GL_STENCIL_ATTACHMENT_EXT}, width, height);
    // The device's sizes change even when the framebuffer is incomplete; the test asserts
    // Complete() before drawing.
    complete_ = gl.checkFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    device.screenWidth = width;
    device.screenHeight = height;
    // The device's viewport is set again with the new size in place; the destructor does the same
    // with the window's size.
    device.SetViewport(0, 0, 0, 0);
  }
  ~LargeScreen() {
    const FramebufferEntryPoints& gl = gFramebufferEntryPoints;
    if (framebuffer_ == 0) return;
    // Drawing goes back to the window before the buffers are deleted.
    gl.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    gl.bindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
    gl.deleteRenderbuffers(2, renderbuffers_);
    gl.deleteFramebuffers(1, &framebuffer_);
    // The device gets back the size saved at construction.
    device_.screenWidth = windowWidth_;
    device_.screenHeight = windowHeight_;
    device_.SetViewport(0, 0, 0, 0);
  }
  // A copy would delete the same framebuffer and renderbuffers a second time.
  LargeScreen(const LargeScreen&) = delete;
  LargeScreen& operator=(const LargeScreen&) = delete;

  bool Complete() const { return complete_; }

  // The colour 0xBBGGRR of the pixel at (x, y), y counted from the top as the device counts.
  uint32_t Colour(int x, int y) const {
    uint8_t rgb[3] = {0, 0, 0};
    // Flipped because the read counts rows from the bottom while callers count from the top. The
    // bytes are packed into 0xBBGGRR to compare with kDarkened.
    ReadFrameBytes(x, device_.screenHeight - 1 - y, 1, 1, GL_RGB, rgb);
    return uint32_t(rgb[0] | rgb[1] << 8 | rgb[2] << 16);
  }

 private:
  // Binds the renderbuffer, allocates its storage and attaches it at each point. The last
  // renderbuffer stays bound until the destructor unbinds it.
  static void Attach(GLuint renderbuffer, GLenum format, std::initializer_list<GLenum> points,
                     int width, int height) {
    const FramebufferEntryPoints& gl = gFramebufferEntryPoints;
    gl.bindRenderbuffer(GL_RENDERBUFFER_EXT, renderbuffer);
    gl.renderbufferStorage(GL_RENDERBUFFER_EXT, format, width, height);
    for (GLenum point : points) {
      gl.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, point, GL_RENDERBUFFER_EXT, renderbuffer);
    }
  }

  // A reference: a LargeScreen must not outlive its device.
  OpenGLRainbows& device_;
  int32_t windowWidth_, windowHeight_;
  GLuint framebuffer_ = 0;
  GLuint renderbuffers_[2] = {0, 0};
  bool complete_ = false;
};

// Every state the pass touches, named, in one text, so that a difference names the state.
std::string GLStateText() {
  // Each line is "name=value", so a failed EXPECT_EQ between two texts shows which state changed.
  std::ostringstream text;
  const auto enabled = [&](const char* name, GLenum capability) {
    text << name << "=" << int(glIsEnabled(capability)) << "\n";
  };
  const auto values = [&](const char* name, GLenum which, int count) {
    // Zeroed, and large enough for a 4x4 matrix, the largest query made.
    GLdouble read[16] = {};
    glGetDoublev(which, read);
    text << name << "=";
    for (int i = 0; i < count; ++i) text << read[i] << " ";
    text << "\n";
  };
  for (const auto& [name, capability] :
       std::vector<std::pair<const char*, GLenum>>{{"depth test", GL_DEPTH_TEST},
                                                   {"stencil test", GL_STENCIL_TEST},
                                                   {"cull face", GL_CULL_FACE},
                                                   {"blend", GL_BLEND},
                                                   {"lighting", GL_LIGHTING},
                                                   {"texture 2D", GL_TEXTURE_2D},
                                                   {"alpha test", GL_ALPHA_TEST},
                                                   {"fog", GL_FOG},
                                                   {"colour material", GL_COLOR_MATERIAL},
                                                   {"dither", GL_DITHER}}) {
    enabled(name, capability);
  }
  GLboolean colourWrites[4] = {};
  glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  text << "colour writes=" << int(colourWrites[0]) << int(colourWrites[1]) << int(colourWrites[2])
       << int(colourWrites[3]) << "\ndepth writes=" << int(depthWrites) << "\n";
  values("depth function", GL_DEPTH_FUNC, 1);
  values("shade model", GL_SHADE_MODEL, 1);
  values("cull face mode", GL_CULL_FACE_MODE, 1);
  values("front face", GL_FRONT_FACE, 1);
  values("blend source", GL_BLEND_SRC, 1);
  values("blend destination", GL_BLEND_DST, 1);
  values("stencil function", GL_STENCIL_FUNC, 1);
  values("stencil reference", GL_STENCIL_REF, 1);
  values("stencil value mask", GL_STENCIL_VALUE_MASK, 1);
  values("stencil ops", GL_STENCIL_FAIL, 1);
  values("stencil depth fail", GL_STENCIL_PASS_DEPTH_FAIL, 1);
  values("stencil depth pass", GL_STENCIL_PASS_DEPTH_PASS, 1);
  values("alpha function", GL_ALPHA_TEST_FUNC, 1);
  values("alpha reference", GL_ALPHA_TEST_REF, 1);
  values("viewport", GL_VIEWPORT, 4);
  values("matrix mode", GL_MATRIX_MODE, 1);
  values("projection", GL_PROJECTION_MATRIX, 16);
  values("model-view", GL_MODELVIEW_MATRIX, 16);
  values("colour", GL_CURRENT_COLOR, 4);
  return text.str();
}

// The device's own record of viewport, alpha and bound textures must come back too, not only GL's
// state.
std::string DeviceStateText(const OpenGLRainbows& device) {
  std::ostringstream text;
  text << "viewport " << device.viewportX << " " << device.viewportY << " "
       << device.viewportWidth << " " << device.viewportHeight << "\nglobal alpha "
       << device.globalAlpha << "\nbound " << device.boundSprite << " "
       << device.boundSecondSprite << " " << device.boundVariant << "\n";
  return text.str();
}

TEST_F(ShadowPassTest, TheScreenHasAStencilBuffer) {
  GLint bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  // At least 8 bits, matching the uint8_t values ReadStencil reads back.
  EXPECT_GE(bits, 8);
}

TEST_F(ShadowPassTest, BeginningTurnsColourAndDepthWritesOffAndTheStencilTestOn) {
  Clear(kPicture);
  LookDownMinusZ();
  renderer_->SetShadowPassState(1);
  EXPECT_EQ(renderer_->shadowPassFlag, 1);
  GLboolean colourWrites[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
  for (GLboolean write : colourWrites) EXPECT_EQ(write, GL_FALSE);
  GLboolean depthWrites = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_EQ(depthWrites, GL_FALSE);
  EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint shadeModel = 0;
  glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
  EXPECT_EQ(shadeModel, GL_FLAT);
  // What the pass draws apart from volumes inverts the stencil and shows nothing.
  DrawPlane(-10, 0xFFFFFF);
  // LookDownMinusZ cleared the stencil to 0, so one plane covering the view leaves every pixel
  // non-zero while the colour stays the picture.
  EXPECT_EQ(CountedPixels(), kWidth * kHeight);
  EXPECT_EQ(PixelFromBottom(160, 120), uint32_t(kPicture));
}

TEST_F(ShadowPassTest, EndingDarkensTheCountedPixelsOfAScreenOfAnySize) {
  constexpr int kLargeWidth = 3840, kLargeHeight = 2160;
  LargeScreen screen(*device_, kLargeWidth, kLargeHeight);
  ASSERT_TRUE(screen.Complete());
  Clear(kPicture);
  renderer_->SetShadowPassState(1);
  // The whole large screen is marked, so the darkening must reach its far corners and points such
  // as (3500, 2100).
  MarkStencil(0, 0, kLargeWidth, kLargeHeight, 1);
  renderer_->SetShadowPassState(0);
  const struct {
    int x, y;
  } points[] = {{0, 0},    {kLargeWidth - 1, 0},    {0, kLargeHeight - 1},
                {kLargeWidth - 1, kLargeHeight - 1}, {1500, 1000}, {3001, 1000},
                {1500, 2001}, {3500, 2100}};
  for (const auto& p : points) {
    const uint32_t colour = screen.Colour(p.x, p.y);
    EXPECT_TRUE(NearColour(colour, kDarkened))
        << std::hex << colour << " at " << std::dec << p.x << ", " << p.y;
  }
}

// Ending darkens the marked pixels to kDarkened, leaves the rest as kPicture, and zeroes the
// stencil.
TEST_F(ShadowPassTest, EndingDarkensExactlyThePixelsWhoseCountIsNotZeroAndClearsTheCounts) {
  Clear(kPicture);
  renderer_->SetShadowPassState(1);
  MarkTheRectangle();
  renderer_->SetShadowPassState(0);
  EXPECT_EQ(renderer_->shadowPassFlag, 0);
  ExpectDarkenedOnlyInTheMark(kDarkened);
  EXPECT_EQ(CountedPixels(), 0);
}

TEST_F(ShadowPassTest, WithTheColourKeyBlackEndingLeavesThePictureUndarkened) {
  // With the colour key black, ending still clears the counts but the darkening shows nowhere.
  device_->SetColourKey(0);
  Clear(kPicture);
  renderer_->SetShadowPassState(1);
  MarkTheRectangle();
  renderer_->SetShadowPassState(0);
  ExpectDarkenedOnlyInTheMark(kPicture);
  EXPECT_EQ(CountedPixels(), 0);
}

TEST_F(ShadowPassTest, BeginningOrEndingTwiceDoesNothingTheSecondTime) {
  Clear(kPicture);
  // Taken before the pass, so the double beginning must not make the pass's own state the one
  // restored.
  const std::string before = GLStateText();
  renderer_->SetShadowPassState(1);
  renderer_->SetShadowPassState(1);  // would take the pass's own state for the one to restore
  MarkTheRectangle();
  renderer_->SetShadowPassState(0);
  EXPECT_EQ(GLStateText(), before);
  ExpectDarkenedOnlyInTheMark(kDarkened);

  MarkTheRectangle();
  renderer_->SetShadowPassState(0);  // would darken the mark once more and clear it
  ExpectDarkenedOnlyInTheMark(kDarkened);
  // The second ending did nothing, so the mark's 80 * 50 = 4000 counts remain.
  EXPECT_EQ(CountedPixels(), kMarkWidth * kMarkHeight);
}

TEST_F(ShadowPassTest, EveryStateThePassChangesComesBackAfterIt) {
  // A 3D frame in a viewport of its own, with states the pass and the 2D device set otherwise.
  device_->SetViewport(10, 20, 200, 150);
  device_->SetBlendFactor(0.7f);  // adding, alpha 0.7
  device_->BindSpriteTexture(3, 4, 1, nullptr);
  LookDownMinusZ();
  // The GL viewport is set apart from the device's (10, 20, 200, 150), so restoring one in place
  // of the other shows in the texts.
  glViewport(10, 70, 200, 150);
  glTranslatef(1, 2, -3);
  glEnable(GL_BLEND);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  glEnable(GL_LIGHTING);
  glEnable(GL_FOG);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GEQUAL, 0.25f);
  glShadeModel(GL_SMOOTH);
  glStencilFunc(GL_LESS, 2, 0x3F);
  glStencilOp(GL_REPLACE, GL_INCR, GL_DECR);
  glColor4f(0.7f, 0.6f, 0.5f, 0.4f);
  const std::string glBefore = GLStateText();
  const std::string deviceBefore = DeviceStateText(*device_);

  renderer_->SetShadowPassState(1);
  MeshObjectX part;  // a volume drawn in the pass changes states of its own
  renderer_->DrawShadowVolume(part, nullptr, {0, 0, 1}, true);
  MarkTheRectangle();
  renderer_->SetShadowPassState(0);

  EXPECT_EQ(GLStateText(), glBefore);
  EXPECT_EQ(DeviceStateText(*device_), deviceBefore);
  // Restoring must not raise a GL error either.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ShadowPassTest, TheShadowLightBeginsThePassAndEndsIt) {
  Clear(kPicture);
  // Switching this light on begins the pass; the same call with 0 in place of 1 ends it.
  renderer_->SetLight(-3, 0xFFFFFF, {1, 2, 3}, {0, 0, 0}, 1, 0);
  EXPECT_EQ(renderer_->shadowLight.kind, ShadowLightKind::ShadowVolumes);
  EXPECT_EQ(renderer_->shadowPassFlag, 1);
  EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
  MarkTheRectangle();
  renderer_->SetLight(-3, 0xFFFFFF, {1, 2, 3}, {0, 0, 0}, 0, 0);
  EXPECT_EQ(renderer_->shadowLight.on, 0);
  EXPECT_EQ(renderer_->shadowPassFlag, 0);
  EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
  ExpectDarkenedOnlyInTheMark(kDarkened);
}

TEST_F(ShadowPassTest, TheViewportCommandEndsThePassFirst) {
  Clear(kPicture);
  renderer_->SetShadowPassState(1);
  MarkTheRectangle();
  // The mark spans x 40..119 and y 60..109, beyond the new 100x100 viewport, yet it is darkened
  // fully. So the pass must end before the viewport changes.
  CmdSetViewport(0, 0, 100, 100);
  EXPECT_EQ(renderer_->shadowPassFlag, 0);
  ExpectDarkenedOnlyInTheMark(kDarkened);
  EXPECT_EQ(device_->viewportWidth, 100);
}

}  // namespace
