// A collection's pictures as textures of the desktop's GL, and the GL names 3D objects release.
#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "devices/desktop/gl_entry_points.h"
#include "devices/desktop/read_back.h"
#include "gfx3d/gl_names.h"
#include "gfx3d/rainbows3d.h"
#include "tests/devices/desktop/drawing_fixture.h"

namespace {

class CollectionTextureTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    renderer_ = std::make_unique<Rainbows3D>(device_.get());
    gRainbows3D = renderer_.get();
  }
  void TearDown() override {
    renderer_.reset();
    gRainbows3D = nullptr;
    DrawingTest::TearDown();
  }

  struct Texture {
    GLint width = 0;
    GLint height = 0;
    std::vector<uint8_t> rgba;  // rows from the bottom up
    // The four bytes of a texel, as 0xAABBGGRR; 0xDEADBEEF outside the texture.
    uint32_t Texel(int column, int row) const {
      if (column < 0 || column >= width || row < 0 || row >= height) return 0xDEADBEEF;
      const uint8_t* t = &rgba[(size_t(row) * size_t(width) + size_t(column)) * 4];
      return uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | uint32_t(t[3]) << 24;
    }
  };

  static Texture ReadTexture(uint32_t name) {
    Texture texture;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texture.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texture.height);
    texture.rgba.resize(size_t(texture.width) * size_t(texture.height) * 4);
    ReadBoundTexture(GL_RGBA, texture.rgba.data());
    return texture;
  }

  std::unique_ptr<Rainbows3D> renderer_;
};

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;

// Picture row 0 lands in the texture's top picture row (rows run bottom-up in the GL); pixels of
// the device's colour key are transparent, the default key is then an ordinary colour.
TEST_F(CollectionTextureTest, ACollectionsPicturesBecomeSpriteTexturesWithTheDevicesKey) {
  const std::string collection = scratch_.Write(
      "data/ship.ddw",
      ";DDW\r\n[textures]\r\ncount=3\r\n1=wide.bmp\r\n2=dot.bmp\r\n3=missing.bmp\r\n"
      "[objects]\r\ncount=0\r\n");
  WritePicture("data/wide.bmp", 100, 60, [](int x, int y) {
    if (y != 0) return 0x808080;
    return x == 0 ? kRed : x == 1 ? kGreen : x == 2 ? kKey : 0x808080;
  });
  WritePicture("data/dot.bmp", 1, 1, [](int, int) { return kRed; });
  device_->colourKey = kGreen;
  ASSERT_EQ(renderer_->LoadObject(collection.c_str(), 5), 1);

  const ObjectSlot& slot = renderer_->slots[5];
  ASSERT_EQ(slot.textureNames.Count(), 3);
  EXPECT_EQ(slot.textureNames[2], 0u);  // a picture that does not load has no texture
  ASSERT_NE(slot.textureNames[0], 0u);
  ASSERT_NE(slot.textureNames[1], 0u);
  const Texture wide = ReadTexture(slot.textureNames[0]);
  EXPECT_EQ(wide.width, 128);
  EXPECT_EQ(wide.height, 64);
  EXPECT_EQ(wide.Texel(0, 59), 0xFF0000FFu);
  EXPECT_EQ(wide.Texel(1, 59) >> 24, 0u);  // the device's key: transparent
  EXPECT_EQ(wide.Texel(2, 59), 0xFF8000FFu);  // the default key: an ordinary colour
  EXPECT_EQ(wide.Texel(5, 0), 0xFF808080u);
  EXPECT_EQ(wide.Texel(100, 0) >> 24, 0u);  // padding
  const Texture dot = ReadTexture(slot.textureNames[1]);
  EXPECT_EQ(dot.width, 2);
  EXPECT_EQ(dot.height, 2);
  EXPECT_EQ(dot.Texel(0, 0), 0xFF0000FFu);

  const uint32_t names[2] = {slot.textureNames[0], slot.textureNames[1]};
  renderer_->slots[5].Clear();
  EXPECT_FALSE(glIsTexture(names[0]));
  EXPECT_FALSE(glIsTexture(names[1]));
}

TEST_F(CollectionTextureTest, TexturesListsAndBuffersAreReleasedWhileAContextIsCurrent) {
  ASSERT_NE(gGLEntryPoints.genBuffers, nullptr) << "this GL offers no buffer objects";
  using IsBuffer = GLboolean(APIENTRY*)(GLuint);
  const auto isBuffer = reinterpret_cast<IsBuffer>(FindGLEntryPoint("glIsBufferARB"));
  ASSERT_NE(isBuffer, nullptr);

  uint32_t textures[2] = {};
  glGenTextures(2, textures);
  for (uint32_t name : textures) glBindTexture(GL_TEXTURE_2D, name);
  const uint32_t first = glGenLists(2);
  const uint32_t lists[2] = {first, first + 1};
  for (uint32_t list : lists) {
    glNewList(list, GL_COMPILE);
    glEndList();
  }
  uint32_t buffers[2] = {};
  gGLEntryPoints.genBuffers(2, buffers);
  for (uint32_t name : buffers) gGLEntryPoints.bindBuffer(GL_ARRAY_BUFFER_ARB, name);
  gGLEntryPoints.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);

  // Without a current context there is nothing to release them from.
  const HDC deviceContext = wglGetCurrentDC();
  const HGLRC context = wglGetCurrentContext();
  wglMakeCurrent(nullptr, nullptr);
  ReleaseGLTextures(textures, 2);
  ReleaseGLDisplayLists(lists, 2);
  ReleaseGLBuffers(buffers, 2);
  ASSERT_TRUE(wglMakeCurrent(deviceContext, context));
  EXPECT_TRUE(glIsTexture(textures[1]));
  EXPECT_TRUE(glIsList(lists[1]));
  EXPECT_TRUE(isBuffer(buffers[1]));

  // Nor buffers without the entry point that deletes them.
  const GLEntryPoints saved = gGLEntryPoints;
  gGLEntryPoints.deleteBuffers = nullptr;
  ReleaseGLBuffers(buffers, 2);
  gGLEntryPoints = saved;
  EXPECT_TRUE(isBuffer(buffers[0]));

  ReleaseGLTextures(textures, 2);
  ReleaseGLDisplayLists(lists, 2);
  ReleaseGLBuffers(buffers, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(glIsTexture(textures[i])) << i;
    EXPECT_FALSE(glIsList(lists[i])) << i;
    EXPECT_FALSE(isBuffer(buffers[i])) << i;
  }
}

}  // namespace
