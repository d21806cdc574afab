// The effect light's per-object effects on the desktop: bump mapping with the dot-product
// combiner, cel shading through the ramp texture with its outline, and the ramp itself.
#include <algorithm>
#include <vector>

#include "gfx3d/desktop/cel_ramp_image.h"
#include "gfx3d/object_commands.h"
#include "gfx3d/object_drawing_gl.h"
#include "gfx3d/transform_commands.h"
#include "scene_fixture.h"

namespace {

class EffectsTest : public DesktopSceneTest {
 protected:
  void SetUp() override {
    DesktopSceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(gGLEntryPoints.activeTexture, nullptr);
  }

  // A square of edge 2 facing +z at the origin, cut into n x n squares (so that the ramp
  // coordinates vary across it), in the colour 0xBBGGRR.
  static void BuildGrid(int slot, int n, int32_t colour) {
    CmdObjectStart(slot);
    for (int row = 0; row < n; ++row) {
      if (row > 0) CmdObjectNewStrip();
      const double bottom = -1 + 2.0 * row / n;
      const double top = -1 + 2.0 * (row + 1) / n;
      for (int column = 0; column <= n; ++column) {
        const double x = -1 + 2.0 * column / n;
        CmdObjectAddVertex(x, top, 0, 0, 0, colour);
        CmdObjectAddVertex(x, bottom, 0, 0, 0, colour);
      }
    }
    CmdObjectEnd();
  }

  // A closed octahedron with its corners `reach` out along the axes, its faces running
  // clockwise seen from outside (so that its built normals point outwards), from independent
  // triangles.
  static void BuildOctahedron(int slot, double reach) {
    CmdObjectStart(slot);
    CmdObjectAddVertex(0, 0, 0, 0, 0, -1);
    for (int octant = 0; octant < 8; ++octant) {
      const double sx = octant & 1 ? -1 : 1, sy = octant & 2 ? -1 : 1, sz = octant & 4 ? -1 : 1;
      const Vector3 a{float(sx * reach), 0, 0}, b{0, float(sy * reach), 0}, c{0, 0, float(sz * reach)};
      const bool anticlockwise = Dot(Cross(b - a, c - a), Vector3{float(sx), float(sy), float(sz)}) > 0;
      for (const Vector3& corner : {a, anticlockwise ? c : b, anticlockwise ? b : c}) {
        CmdObjectAddVertex(corner.x, corner.y, corner.z, 0, 0, 0xFFFFFF);
      }
    }
    CmdObjectEnd();
  }

  static void SetRamp(std::vector<uint8_t> bytes) {
    gRainbows3D->SetCelShadeRamp(bytes.data(), int(bytes.size()));
  }

  // The ramp texture's size and texels.
  static CelRampImage RampTexture(const MeshObjectX& part) {
    CelRampImage image;
    gGLEntryPoints.activeTexture(GL_TEXTURE0_ARB);
    glBindTexture(GL_TEXTURE_2D, part.rampTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
    image.texels.resize(size_t(image.width) * size_t(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
  }

  // A part with a palette of the given words and a frame, ready for a ramp texture.
  static MeshObjectX PartWithPalette(std::vector<uint32_t> words) {
    MeshObjectX part;
    for (uint32_t word : words) part.palette.Append(word);
    return part;
  }
};

// The normal map of a flat picture points along the square's normal everywhere: a light on the
// side the normals face (built normals face away from the side whose corners run
// anticlockwise, here -z) lights the picture fully, a light along its surface leaves it dark.
TEST_F(EffectsTest, BumpMappingLightsThePictureByTheNormalMapAndTheLightsDirection) {
  const auto flat = [](int, int) { return 0x808080; };
  ASSERT_EQ(device_->LoadSprite(1, WritePicture("green.bmp", 8, 8, [](int, int) { return 0x00FF00; }).c_str(), kKey), 1);
  ASSERT_EQ(device_->LoadSprite(2, WritePicture("flat.bmp", 8, 8, flat).c_str(), kKey, 1), 1);
  MeshObjectX& part = LoadSquares(4, {0});
  struct Case {
    double x, y, z;  // the light
    int least, most;  // of the green drawn at the centre
  };
  for (const Case& c : {Case{0, 0, -10, 0xE8, 0xFF}, Case{10, 0, -0.01, 0, 0x20}, Case{0, -10, -0.01, 0, 0x20}}) {
    StartFrame();
    CmdSetLight(-1, 0xFFFFFF, c.x, c.y, c.z, 0, 0, 0, 1);
    CmdSetTexture3D(1, 2);
    CmdDrawObject(4, 0);
    const Rgb8 centre = PixelAt(160, 120);
    EXPECT_GE(centre.green, c.least) << c.x << " " << c.y << " " << c.z;
    EXPECT_LE(centre.green, c.most) << c.x << " " << c.y << " " << c.z;
    EXPECT_LE(centre.red, 0x10);
    if (c.least > 0) {
      EXPECT_GE(PixelAt(122, 83).green, c.least);  // the whole square is lit
    }
    EXPECT_EQ(PixelAt(114, 120).green, 0);
  }
  // The tangents were computed for it.
  EXPECT_NE(part.frames[0].triangles[0].tangent[0], 0.0f);
  // Both units are back to modulating.
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);
  gGLEntryPoints.activeTexture(GL_TEXTURE1_ARB);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);
  gGLEntryPoints.activeTexture(GL_TEXTURE0_ARB);
}

// With the light in front of the grid the lighting term is near 1 at the centre and falls
// towards the corners, so the ramp's two bytes make two bands of the vertex colour.
TEST_F(EffectsTest, CelShadingDrawsThePaletteColourInTheRampsBands) {
  SetRamp({64, 255});
  BuildGrid(5, 12, 0x0000FF);
  CmdSetLight(-2, 0xFFFFFF, 0, 0, 2, 0, 0, 0, 1);
  CmdDrawObject(5, 0);
  const MeshObjectX& part = renderer_->slots[5].parts[0];
  EXPECT_NE(part.rampTexture, 0u);
  const Rgb8 centre = PixelAt(160, 120);
  EXPECT_NEAR(centre.red, 0xFD, 0x08);  // the palette's red at full brightness
  EXPECT_LE(centre.green, 0x08);
  const Rgb8 corner = PixelAt(124, 84);
  EXPECT_NEAR(corner.red, 0xFD * 64 / 255, 0x08);
  // Bands, not a gradient: hardly any pixel of the square lies between the two.
  int bright = 0, dark = 0, between = 0;
  for (int y = 84; y < 157; ++y) {
    for (int x = 124; x < 197; ++x) {
      const int red = PixelAt(x, y).red;
      bright += red >= 0xF0;
      dark += red >= 0x38 && red <= 0x48;
      between += red > 0x48 && red < 0xF0;
    }
  }
  EXPECT_GT(bright, 500);
  EXPECT_GT(dark, 500);
  EXPECT_LT(between, (bright + dark) / 10);
}

// The ramp goes on unit 1 for the cel-shaded draw only: after it unit 1 is off as CmdStart3D
// left it, and a yellow line drawn next is not shaded by the ramp.
TEST_F(EffectsTest, ACelShadedDrawLeavesUnitOneAsItFoundIt) {
  SetRamp({64, 255});
  BuildGrid(5, 4, 0x0000FF);
  CmdSetLight(-2, 0xFFFFFF, 0, 0, 2, 0, 0, 0, 1);
  CmdDrawObject(5, 0);
  ASSERT_NE(renderer_->slots[5].parts[0].rampTexture, 0u);
  gGLEntryPoints.activeTexture(GL_TEXTURE1_ARB);
  const bool textured = glIsEnabled(GL_TEXTURE_2D) != 0;
  gGLEntryPoints.activeTexture(GL_TEXTURE0_ARB);
  EXPECT_FALSE(textured);
  CmdDrawLine3D(-3, 1.6, 0, 3, 1.6, 0, 5, 0x00FFFF);
  const Rgb8 line = PixelAt(160, 53);
  EXPECT_GE(line.red, 0xF0);
  EXPECT_GE(line.green, 0xF0);
  EXPECT_LE(line.blue, 0x08);
}

// A closed object cel-shaded while its back faces are culled gets a black rim around its
// silhouette, and only there.
TEST_F(EffectsTest, TheOutlineIsBlackAroundTheSilhouetteWhileFacesAreCulled) {
  constexpr uint32_t kBlue = 0xFF0000;
  SetRamp({160, 255});
  BuildOctahedron(6, 1.5);
  const auto drawOctahedron = [&](int cullMode) {
    StartFrame(kBlue);
    CmdSetCullMode(cullMode);
    CmdSetLight(-2, 0xFFFFFF, 5, 5, 5, 0, 0, 0, 1);
    CmdTransformRotate(30, 0, 1, 0);
    CmdTransformRotate(20, 1, 0, 0);
    CmdDrawObject(6, 0);
    return WholeFrame();
  };
  const FramePixels plain = drawOctahedron(0);
  const FramePixels outlined = drawOctahedron(1);
  const auto hasNearby = [&](const FramePixels& frame, int x, int y, bool inside) {
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const int nx = std::clamp(x + dx, 0, kWidth - 1), ny = std::clamp(y + dy, 0, kHeight - 1);
        if ((frame.Colour(nx, ny) != kBlue) == inside) return true;
      }
    }
    return false;
  };
  int black = 0, stray = 0, shapePixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_NE(plain.Colour(x, y), 0u) << x << " " << y;  // no outline without culling
      shapePixels += plain.Colour(x, y) != kBlue;
      if (outlined.Colour(x, y) != 0) continue;
      ++black;
      // A rim pixel lies at the plain shape's edge: shape and background both near.
      stray += !(hasNearby(plain, x, y, true) && hasNearby(plain, x, y, false));
    }
  }
  EXPECT_GT(shapePixels, 5000);
  EXPECT_GT(black, 200);
  EXPECT_EQ(stray, 0);
  EXPECT_LT(black, shapePixels / 4);

  // The state the outline changed is back: culling as chosen, depth test as the scene's.
  GLint value = 0;
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  glGetIntegerv(GL_FRONT_FACE, &value);
  EXPECT_EQ(value, GL_CW);
  EXPECT_EQ(renderer_->cullMode, 1);
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LESS);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &value);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

// Lighting and blending are the frame's own settings: an outline drawn in between leaves them
// as they were for what is drawn next.
TEST_F(EffectsTest, TheOutlineLeavesLightingAndBlendingAsTheyWere) {
  BuildOctahedron(6, 1.5);
  for (bool on : {true, false}) {
    StartFrame();
    CmdSetCullMode(1);
    CmdSetLight(-2, 0xFFFFFF, 5, 5, 5, 0, 0, 0, 1);
    if (on) {
      CmdSetLight(0, 0xFFFFFF, 0, 0, 0, 0, 0, -1, 180);
      device_->SetBlendFactor(1);  // additive
    }
    CmdTransformRotate(30, 0, 1, 0);
    CmdDrawObject(6, 0);
    EXPECT_EQ(bool(glIsEnabled(GL_LIGHTING)), on);
    EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), on);
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    if (on) {
      EXPECT_EQ(source, GL_ONE);
      EXPECT_EQ(destination, GL_ONE);
    }
    device_->SetBlendFactor(0);
  }
}

TEST_F(EffectsTest, TheRampTextureHasARowPerPaletteColourAndFourTexelsARampByte) {
  struct Case {
    int paletteCount, rampLength;
    int width, height;
  };
  for (const Case& c : {Case{3, 20, 128, 4}, Case{1, 16, 64, 1}, Case{5, 17, 128, 8},
                        Case{2, 64, 256, 2}, Case{2, 65, 512, 2}, Case{4, 300, 512, 4},
                        Case{0, 1, 64, 1}, Case{300, 16, 64, 256}, Case{40000, 16, 64, 256}}) {
    SetRamp(std::vector<uint8_t>(size_t(c.rampLength), 200));
    MeshObjectX part = PartWithPalette(std::vector<uint32_t>(size_t(c.paletteCount), 0x00FF00));
    CelShadeRampTexture(part);
    const CelRampImage texture = RampTexture(part);
    EXPECT_EQ(texture.width, c.width) << c.paletteCount << " " << c.rampLength;
    EXPECT_EQ(texture.height, c.height) << c.paletteCount << " " << c.rampLength;
    EXPECT_FLOAT_EQ(part.rampScale, 1.0f / float(c.height));
    const uint32_t name = part.rampTexture;
    CelShadeRampTexture(part);  // made once
    EXPECT_EQ(part.rampTexture, name);
  }
}

TEST_F(EffectsTest, EachRowShadesItsPaletteColourByTheRamp) {
  const std::vector<uint8_t> ramp = {0, 128, 255, 51};
  GrowArray<uint32_t> palette;
  for (uint32_t word : {0x0080FFu, kBreakStrip, 0x00FFFFu}) palette.Append(word);
  const CelRampImage image = MakeCelRampImage(palette, ramp.data(), int(ramp.size()));
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 4);
  const auto texel = [&](int column, int row) {
    const uint8_t* t = &image.texels[size_t(row * image.width + column) * 4];
    return std::vector<int>{t[0], t[1], t[2], t[3]};
  };
  EXPECT_EQ(texel(0, 0), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(texel(20, 0), (std::vector<int>{128, 64, 0, 255}));  // 16 texels a ramp byte
  EXPECT_EQ(texel(63, 0), (std::vector<int>{51, 25, 0, 255}));
  EXPECT_EQ(texel(40, 1), (std::vector<int>{255, 255, 255, 255}));  // a break word: grey levels
  EXPECT_EQ(texel(20, 2), (std::vector<int>{128, 128, 0, 255}));
  EXPECT_EQ(texel(20, 3), texel(20, 0));  // beyond the palette: its first colour
}

// A palette index is one byte, so no row beyond the 256th is ever drawn: a longer palette (its
// count comes from a file) gives 256 rows, each still shading its own palette entry.
TEST(CelRampImage, HasNoMoreRowsThanAPaletteIndexReaches) {
  const uint8_t ramp[1] = {255};
  for (int count : {255, 256, 257, 300, 40000}) {
    GrowArray<uint32_t> palette;
    for (int i = 0; i < count; ++i) palette.Append(uint32_t(i & 0xFF));  // red = the index
    const CelRampImage image = MakeCelRampImage(palette, ramp, 1);
    EXPECT_EQ(image.height, 256) << count;
    ASSERT_EQ(image.texels.size(), size_t(image.width) * size_t(image.height) * 4) << count;
    for (int row : {0, 1, 128, 254}) {
      EXPECT_EQ(image.texels[size_t(row) * size_t(image.width) * 4], row) << count << " " << row;
    }
    if (count >= 256) {
      EXPECT_EQ(image.texels[size_t(255) * size_t(image.width) * 4], 255) << count;
    }
  }
}

// A ramp of millions of values: a texel's ramp byte, column x length / width, needs more than
// 32 bits (511 x 4,300,000 is beyond 2^31). The ramp lies behind bytes of 0 of the test's own,
// so that an index gone negative reads those (wrong texels) rather than memory of no one's.
TEST(CelRampImage, ARampOfMillionsOfValuesPicksItsBytesIn64Bits) {
  constexpr int kLength = 4300000;
  constexpr size_t kGuard = 4500000;  // beyond the furthest a wrapped index reaches back
  std::vector<uint8_t> memory(kGuard + size_t(kLength), 0);
  uint8_t* ramp = memory.data() + kGuard;
  for (int i = 0; i < kLength; ++i) ramp[i] = uint8_t(100 + int64_t(i) * 100 / kLength);
  const GrowArray<uint32_t> palette;  // none: one row of grey levels
  const CelRampImage image = MakeCelRampImage(palette, ramp, kLength);
  ASSERT_EQ(image.width, 512);
  ASSERT_EQ(image.height, 1);
  int wrong = 0;
  for (int column = 0; column < image.width; ++column) {
    const int expected = ramp[int64_t(column) * kLength / image.width];
    const uint8_t* texel = &image.texels[size_t(column) * 4];
    wrong += texel[0] != expected;
    EXPECT_EQ(texel[0], expected) << column;
    EXPECT_EQ(texel[3], 255) << column;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(image.texels[511 * 4], 199);
}

// The same through the command's path: a ramp of millions of values set on the renderer makes
// a part's ramp texture from the bytes a 64-bit index picks.
TEST_F(EffectsTest, ARampOfMillionsOfValuesMakesItsTextureFromTheRightBytes) {
  constexpr int kLength = 4300000;
  std::vector<uint8_t> ramp(static_cast<size_t>(kLength));
  for (int i = 0; i < kLength; ++i) ramp[size_t(i)] = uint8_t(100 + int64_t(i) * 100 / kLength);
  renderer_->SetCelShadeRamp(ramp.data(), kLength);
  MeshObjectX part = PartWithPalette({0xFFFFFFFF});
  CelShadeRampTexture(part);
  const CelRampImage texture = RampTexture(part);
  ASSERT_EQ(texture.width, 512);
  ASSERT_EQ(texture.height, 1);
  for (int column = 0; column < texture.width; ++column) {
    const int expected = ramp[size_t(int64_t(column) * kLength / texture.width)];
    EXPECT_EQ(texture.texels[size_t(column) * 4], expected) << column;
  }
}

// An empty ramp is full brightness; a new ramp drops every part's texture so that the next draw
// makes it from the new ramp.
TEST_F(EffectsTest, SettingARampRemakesEveryPartsTextureAndAnEmptyOneIsFullBrightness) {
  SetRamp({40, 80});
  BuildGrid(5, 4, 0x00FF00);
  BuildGrid(7, 4, 0x00FF00);
  CmdSetLight(-2, 0xFFFFFF, 0, 0, 2, 0, 0, 0, 1);
  CmdDrawObject(5, 0);
  CmdDrawObject(7, 0);
  ASSERT_NE(renderer_->slots[5].parts[0].rampTexture, 0u);
  ASSERT_NE(renderer_->slots[7].parts[0].rampTexture, 0u);

  const uint32_t old = renderer_->slots[5].parts[0].rampTexture;
  renderer_->SetCelShadeRamp(nullptr, 0);
  EXPECT_FALSE(glIsTexture(old));
  EXPECT_EQ(renderer_->slots[5].parts[0].rampTexture, 0u);
  EXPECT_EQ(renderer_->slots[7].parts[0].rampTexture, 0u);
  StartFrame();
  CmdSetLight(-2, 0xFFFFFF, 0, 0, 2, 0, 0, 0, 1);
  CmdDrawObject(5, 0);
  const MeshObjectX& part = renderer_->slots[5].parts[0];
  const CelRampImage texture = RampTexture(part);
  ASSERT_EQ(texture.width, 64);
  const uint32_t word = part.palette[part.frames[0].triangles[0].paletteIndex];
  const int row = part.frames[0].triangles[0].paletteIndex;
  for (int column = 0; column < texture.width; ++column) {
    const uint8_t* t = &texture.texels[size_t(row * texture.width + column) * 4];
    EXPECT_EQ(t[1], (word >> 8) & 0xFF) << column;  // the palette's green, undimmed
  }
  EXPECT_NEAR(PixelAt(160, 120).green, int((word >> 8) & 0xFF), 0x08);
  EXPECT_NEAR(PixelAt(124, 84).green, int((word >> 8) & 0xFF), 0x08);
}

}  // namespace
