// Which textures the desktop device binds for a sprite, alone, in pairs and in its 3D variant.
#include <GL/gl.h>
#include <GL/glext.h>

#include "devices/desktop/gl_entry_points.h"
#include <utility>
#include <vector>

#include "drawing_fixture.h"

namespace {

class TextureBindingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    const std::string name = WritePicture("flat.bmp", 8, 8, [](int, int) { return 0x336699; });
    ASSERT_EQ(device_->LoadSprite(1, name.c_str(), kKey), 1);
    ASSERT_EQ(device_->LoadSprite(2, name.c_str(), kKey, 1), 1);
  }

  // The texture bound on a unit, and whether 2D texturing is on there.
  static std::pair<GLuint, bool> Unit(GLenum unit) {
    gGLEntryPoints.activeTexture(unit);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const bool on = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    gGLEntryPoints.activeTexture(GL_TEXTURE0_ARB);
    return {GLuint(bound), on};
  }

  uint32_t First(int sprite) const { return device_->firstTextureNames[size_t(sprite)]; }
  uint32_t Second(int sprite) const { return device_->secondTextureNames[size_t(sprite)]; }
};

TEST_F(TextureBindingTest, ASpriteAloneIsOnUnitZeroAndAPairSpreadsOverBothUnits) {
  ASSERT_NE(gGLEntryPoints.activeTexture, nullptr) << "the GL here offers multitexture";
  device_->BindSpriteTexture(1, -1, 0, nullptr);
  EXPECT_EQ(Unit(GL_TEXTURE0_ARB), std::make_pair(GLuint(First(1)), true));
  EXPECT_FALSE(Unit(GL_TEXTURE1_ARB).second);
  EXPECT_EQ(device_->boundSprite, 1);

  // The second sprite on unit 0, the first on unit 1; the flag picks the 3D variants.
  device_->BindSpriteTexture(1, 2, 1, nullptr);
  EXPECT_EQ(Unit(GL_TEXTURE0_ARB), std::make_pair(GLuint(Second(2)), true));
  EXPECT_EQ(Unit(GL_TEXTURE1_ARB), std::make_pair(GLuint(Second(1)), true));
  EXPECT_EQ(device_->boundSecondSprite, 2);
  EXPECT_EQ(device_->boundVariant, 1);

  // A table of names stands in for the sprites' own.
  uint32_t table[3] = {0, First(2), First(1)};
  device_->BindSpriteTexture(1, 2, 0, table);
  EXPECT_EQ(Unit(GL_TEXTURE0_ARB).first, First(1));
  EXPECT_EQ(Unit(GL_TEXTURE1_ARB).first, First(2));

  device_->BindSpriteTexture(-1, -1, 0, nullptr);
  EXPECT_FALSE(Unit(GL_TEXTURE0_ARB).second);
  EXPECT_FALSE(Unit(GL_TEXTURE1_ARB).second);
  EXPECT_EQ(device_->boundSprite, -1);
}

TEST_F(TextureBindingTest, ASpriteLoadedForNormalsHasNormalMapsInBothTextures) {
  // A picture of one colour is a level height field: every normal points straight out.
  std::vector<uint8_t> texels(8 * 8 * 4);
  for (uint32_t name : {First(2), Second(2)}) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels[4 * 9 + 0], 127);
    EXPECT_EQ(texels[4 * 9 + 1], 127);
    EXPECT_EQ(texels[4 * 9 + 2], 255);
  }
  glBindTexture(GL_TEXTURE_2D, First(1));
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  EXPECT_EQ(texels[4 * 9 + 0], 0x99);  // the plain sprite keeps its colours
  EXPECT_EQ(texels[4 * 9 + 2], 0x33);
}

}  // namespace
