#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/video_fixture.h"
#include "platform/gp2x_hw.h"
#include "support/scratch_directory.h"

namespace {

class GLContextTest : public OpenVideoTest {
 protected:
  void SetUp() override {
    OpenVideoTest::SetUp();
    BeginGLDrawing();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 320, 240, 0, -1, 1);  // screen pixels, y down
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  static void Quad(float left, float top, float right, float bottom) {
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
  }
};

TEST_F(GLContextTest, RendersRgb565IntoTheBackBufferTopRowFirst) {
  glColor3f(1, 0, 0);
  Quad(0, 0, 10, 5);
  BeginCPUDrawing();
  EXPECT_EQ(Back(0, 0), 0xF800);
  EXPECT_EQ(Back(9, 4), 0xF800);
  EXPECT_EQ(Back(10, 4), 0);
  EXPECT_EQ(Back(0, 5), 0);
  EXPECT_EQ(Back(0, 239), 0);
}

TEST_F(GLContextTest, CpuPixelsSurviveGLDrawing) {
  BeginCPUDrawing();
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) Back(x, y) = uint16_t(y * 320 + x);  // every RGB565 value
  gVideo.FillRect(200, 100, 10, 10, 0x001F);
  BeginGLDrawing();
  glColor3f(0, 1, 0);
  Quad(0, 0, 4, 4);
  BeginCPUDrawing();
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      uint16_t expected = x < 4 && y < 4 ? 0x07E0
                          : x >= 200 && x < 210 && y >= 100 && y < 110 ? 0x001F
                                                                       : uint16_t(y * 320 + x);
      ASSERT_EQ(Back(x, y), expected) << x << "," << y;
    }
}

TEST_F(GLContextTest, DrawingTakesTurnsWithoutLosingEitherSide) {
  glColor3f(1, 0, 0);
  Quad(0, 0, 1, 1);
  gVideo.FillRect(5, 5, 1, 1, 0x001F);  // the driver finishes GL before its own drawing
  BeginGLDrawing();
  glColor3f(0, 1, 0);
  Quad(10, 10, 11, 11);
  gVideo.Flip();  // and before the display shows the frame
  EXPECT_EQ(Front(0, 0), 0xF800);
  EXPECT_EQ(Front(5, 5), 0x001F);
  EXPECT_EQ(Front(10, 10), 0x07E0);
}

TEST_F(GLContextTest, TakingTheTurnWaitsForTheBlitter) {
  gVideo.FillRect(0, 0, 8, 8, 0x001F);  // a blitter fill, still running when it returns
  BeginGLDrawing();
  EXPECT_EQ(gp2x::Read32(gVideo.BlitterRegisters(), kBlitRun) & 1, 0u);
  BeginCPUDrawing();
  EXPECT_EQ(Back(7, 7), 0x001F);
}

TEST_F(GLContextTest, AfterAFlipGLDrawsIntoTheNewBackBuffer) {
  BeginCPUDrawing();
  gVideo.Flip();
  std::fill(gVideo.frontBuffer, gVideo.frontBuffer + 320 * 240, 0x1111);
  BeginGLDrawing();
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  BeginCPUDrawing();
  EXPECT_EQ(gVideo.backBuffer, reinterpret_cast<uint16_t*>(gp2x::sim::PhysicalPointer(0x3101000)));
  EXPECT_EQ(Back(0, 0), 0x001F);
  EXPECT_EQ(Back(319, 239), 0x001F);
  EXPECT_EQ(Front(0, 0), 0x1111);
  EXPECT_EQ(Front(319, 239), 0x1111);
}

TEST_F(GLContextTest, ReportsNoExtensions) {
  EXPECT_STREQ(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "");
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_NE(version[0], '\0');
}

TEST_F(GLContextTest, FogDepthAndAlphaFunctionsAreIgnored) {
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogf(GL_FOG_START, 0);
  glFogf(GL_FOG_END, 0.001f);
  const float blue[] = {0, 0, 1, 1};
  glFogfv(GL_FOG_COLOR, blue);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_NEVER);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_NEVER, 0);
  glTranslatef(0, 0, -0.5f);  // far enough for the fog to cover it
  glColor3f(1, 0, 0);
  Quad(0, 0, 10, 10);
  BeginCPUDrawing();
  EXPECT_EQ(Back(5, 5), 0xF800);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST_F(GLContextTest, LineWidthAndPointSizeAreIgnored) {
  glPointSize(9);
  glLineWidth(9);
  glColor3f(1, 1, 1);
  glBegin(GL_POINTS);
  glVertex2f(50.5f, 50.5f);
  glEnd();
  glBegin(GL_LINES);
  glVertex2f(100, 100.5f);
  glVertex2f(120, 100.5f);
  glEnd();
  BeginCPUDrawing();
  EXPECT_EQ(Back(50, 50), 0xFFFF);
  EXPECT_EQ(Back(51, 50), 0);
  EXPECT_EQ(Back(50, 51), 0);
  EXPECT_EQ(Back(110, 100), 0xFFFF);
  EXPECT_EQ(Back(110, 101), 0);
  EXPECT_EQ(Back(110, 99), 0);
}

TEST_F(GLContextTest, MemoryHooksUseUpperMemory) {
  auto* block = static_cast<uint8_t*>(GLAllocate(3000));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GetUpperSize(block), 3072);
  std::memset(block, 0xAB, 3000);
  GLFree(block);
  auto* zeroed = static_cast<uint8_t*>(GLAllocateZeroed(3000));
  ASSERT_EQ(zeroed, block);  // the same pages again
  EXPECT_EQ(std::vector<uint8_t>(zeroed, zeroed + 3000), std::vector<uint8_t>(3000, 0));
  GLFree(zeroed);
}

TEST_F(GLContextTest, DestroyingTheContextUnmapsUpperMemory) {
  BeginCPUDrawing();
  DestroyGLContext();
  EXPECT_FALSE(HasGLContext());
  EXPECT_EQ(UpperBase(), nullptr);
  BeginGLDrawing();  // nothing to draw with: harmless
  BeginCPUDrawing();
}

// The host renderer's cache folder is a fresh one of the test's from before the context is made,
// so whatever the renderer would keep of the shaders it compiles lands there.
class HostShaderCacheTest : public GLContextTest {
 protected:
  void SetUp() override {
    if (const char* folder = std::getenv(kFolderVariable)) previousFolder_ = folder;
    setenv(kFolderVariable, cacheFolder_.File("shaders").c_str(), 1);
    GLContextTest::SetUp();
  }
  void TearDown() override {
    GLContextTest::TearDown();
    if (previousFolder_.empty()) {
      unsetenv(kFolderVariable);
    } else {
      setenv(kFolderVariable, previousFolder_.c_str(), 1);
    }
  }

  // Waits as long as the renderer's writer thread would take to store a shader, or until a file
  // appears in the cache folder; true if one did.
  bool AFileAppearsInTheCacheFolder() const {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(1);
    do {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(cacheFolder_.path())) {
        if (entry.is_regular_file()) return true;
      }
      std::this_thread::sleep_for(milliseconds(20));
    } while (steady_clock::now() < deadline);
    return false;
  }

  static constexpr const char* kFolderVariable = "MESA_SHADER_CACHE_DIR";
  ScratchDirectory cacheFolder_;
  std::string previousFolder_;
};

// A shader cache is written by a thread of the renderer's own, and the renderer's exit handlers
// stop that thread without freeing the writes still queued: the handheld's GL keeps no cache.
TEST_F(HostShaderCacheTest, DrawingLeavesNothingInTheRenderersCacheFolder) {
  glColor3f(0, 0, 1);
  Quad(0, 0, 8, 8);
  BeginCPUDrawing();
  ASSERT_EQ(Back(0, 0), 0x001F);  // drawn, so the renderer compiled what it needed
  EXPECT_FALSE(AFileAppearsInTheCacheFolder());
}

}  // namespace
