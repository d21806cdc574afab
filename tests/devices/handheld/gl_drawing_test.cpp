/*
 * Tests of the handheld device's GL drawing. Polygons are built with BeginPolygon,
 * AddPolygonVertex and DrawPolygon, while billboards and 3D text add quads to the device's vertex
 * list. Each test starts from the fixture's open device with global alpha 1. Most tests fill the
 * back buffer with a pattern in which every pixel differs, draw, and read the buffer back through
 * BackBuffer(), which first finishes pending GL and blitter writes. They then check the drawn
 * pixels and that every other pixel kept the pattern. Some tests first load a scene projection, to
 * check which GL settings the drawing keeps and which it restores.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "devices/handheld/gl_device_fixture.h"
#include "devices/gl_polygons.h"

namespace {

// Expected back-buffer values for the fixture's colours, built by the same conversion the tests
// compare against, so no test depends on how the 565 packing lays out red, green and blue.
constexpr uint16_t kRedPixel = rgb565::FromColour(0x0000FF);
constexpr uint16_t kGreenPixel = rgb565::FromColour(0x00FF00);
constexpr uint16_t kBluePixel = rgb565::FromColour(0xFF0000);
// Font n's picture is sprite kFontSprite + n, as the 3D text test shows, so fonts 0 to 31 reach
// sprite 65535.
constexpr int kFontSprite = 65504;

class GLDrawingTest : public OpenDeviceTest {
 protected:
  // A 3D scene as the start-3D command leaves it: one world unit a pixel, y up, the origin at
  // the centre of the screen.
  static void UseSceneProjection() {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With kWidth 320 and kHeight 240, a world point (x, y) lands on screen pixel (x + 160, 120 -
    // y); for example (-60, 20) lands on (100, 100). projection[0] becomes 2/320, which later
    // tests read back to tell whether the scene's matrix survived.
    glOrtho(-kWidth / 2, kWidth / 2, -kHeight / 2, kHeight / 2, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // Adds untextured corners (u and v 0) of one colour; call it after BeginPolygon so the vertices
  // land in the polygon being built.
  void AddCorners(std::initializer_list<std::pair<int, int>> corners, int32_t colour) {
    for (const auto& [x, y] : corners) device_->AddPolygonVertex(x, y, 0, 0, colour);
  }

  // Positions of a screen-sized picture inside the rectangle whose pixel is not `pixel`.
  static int OtherPixelsInside(const uint16_t* pixels, int left, int top, int right, int bottom,
                               uint16_t pixel) {
    // The rectangle is half-open, and 0 means the whole rectangle is `pixel`. Callers pass
    // rectangles one or two pixels inside the drawn shape so that the rasteriser's edge rules
    // don't matter.
    int other = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) other += pixels[y * kWidth + x] != pixel;
    return other;
  }
};

TEST_F(GLDrawingTest, BeginPolygonBindsTheSpriteAndEmptiesTheBuffer) {
  MakeSprite(3, 64, 32, kRed);
  device_->BeginPolygon(3);
  EXPECT_EQ(device_->boundSprite, 3);
  // Beginning a polygon reserves room for at least 8 vertices.
  EXPECT_GE(gPolygonVertices.Capacity(), 8);
  device_->AddPolygonVertex(5, 6, 32, 8, kWhite);
  ASSERT_EQ(gPolygonVertices.Count(), 1);
  // u is the texel x over the sprite width: 32 / 64 = 0.5.
  EXPECT_FLOAT_EQ(gPolygonVertices[0].u, 0.5f);
  // v counts from the bottom of the sprite: 1 - 8 / 32 = 0.75.
  EXPECT_FLOAT_EQ(gPolygonVertices[0].v, 0.75f);

  device_->DrawPolygon();
  EXPECT_EQ(gPolygonVertices.Count(), 1);  // kept until the next polygon begins
  device_->BeginPolygon(-1);
  EXPECT_EQ(gPolygonVertices.Count(), 0);
  EXPECT_EQ(device_->boundSprite, -1);
  device_->AddPolygonVertex(5, 6, 32, 8, device_->colourKey);
  EXPECT_EQ(gPolygonVertices[0].u, 0.0f);  // untextured
  EXPECT_EQ(gPolygonVertices[0].a, 0.0f);  // the colour key is transparent
}

TEST_F(GLDrawingTest, SpriteNumbersOutsideTheTableBindNothing) {
  // Besides the valid -1, the cases cover 65536 (one past the table), -2, and both int32 extremes,
  // so no range check may overflow.
  for (int sprite : {65536, -2, INT32_MAX, INT32_MIN}) {
    device_->BeginPolygon(sprite);
    EXPECT_EQ(device_->boundSprite, -1) << sprite;
    device_->DrawBillboard(sprite, 0, 0, 0, 1);
    EXPECT_EQ(device_->boundSprite, -1) << sprite;
  }
  // Emptied first so that the count below shows the two bad font numbers added no quads.
  device_->vertexList.Clear();
  device_->PrintText3D(32, "A", 0, 0, 0, 1);  // fonts end at 31
  device_->PrintText3D(-1, "A", 0, 0, 0, 1);
  EXPECT_EQ(device_->vertexList.Count(), 0);
}

TEST_F(GLDrawingTest, TheGlobalAlphaWeightsPolygonColours) {
  // 0.5 scales the red, green and blue of a white vertex to 0.5 each, but alpha stays 1.
  device_->globalAlpha = 0.5f;
  device_->BeginPolygon(-1);
  device_->AddPolygonVertex(0, 0, 0, 0, kWhite);
  EXPECT_FLOAT_EQ(gPolygonVertices[0].r, 0.5f);
  EXPECT_FLOAT_EQ(gPolygonVertices[0].g, 0.5f);
  EXPECT_FLOAT_EQ(gPolygonVertices[0].b, 0.5f);
  EXPECT_EQ(gPolygonVertices[0].a, 1.0f);
}

TEST_F(GLDrawingTest, APolygonFanDrawsOverEarlier2DPixelsOfTheFrame) {
  FillPattern();
  // Drawn before the polygon, so the test shows the GL fan doesn't overwrite or lose earlier 2D
  // pixels of the same frame.
  device_->FillRect(0, 0, 50, 50, kBlue);  // by the blitter
  device_->BeginPolygon(-1);
  AddCorners({{100, 100}, {160, 100}, {160, 140}, {100, 140}}, kRed);
  device_->DrawPolygon();

  const uint16_t* back = BackBuffer();
  EXPECT_EQ(OtherPixelsInside(back, 0, 0, 50, 50, kBluePixel), 0);
  EXPECT_EQ(OtherPixelsInside(back, 101, 101, 159, 139, kRedPixel), 0);
  // Apart from the two rectangles (with the fan's edge pixels) every pixel is as it was.
  std::vector<uint16_t> expected(back, back + kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The fan's rectangle is widened by one pixel on each side (99 to 160, 99 to 140) because
      // its edge pixels may or may not be filled.
      const bool drawn = (x < 50 && y < 50) || (x >= 99 && x <= 160 && y >= 99 && y <= 140);
      if (!drawn) {
        ASSERT_EQ(back[y * kWidth + x], Pattern(x, y)) << x << "," << y;
      }
    }

  device_->PresentFrame();
  const std::vector<uint16_t>& shown = gp2x::sim::ShownPicture();
  ASSERT_EQ(shown.size(), size_t(kWidth * kHeight));
  EXPECT_EQ(shown, expected);
}

TEST_F(GLDrawingTest, PolygonsArePlacedInTheViewport) {
  FillPattern();
  // Polygon coordinates are relative to the viewport's corner: (0, 0) to (20, 10) lands on screen
  // (100, 50) to (120, 60).
  device_->SetViewport(100, 50, 40, 40);
  device_->BeginPolygon(-1);
  AddCorners({{0, 0}, {20, 0}, {20, 10}, {0, 10}}, kGreen);
  device_->DrawPolygon();
  const uint16_t* back = BackBuffer();
  EXPECT_EQ(OtherPixelsInside(back, 101, 51, 119, 59, kGreenPixel), 0);
  // Pixels just above and just left of the viewport keep the pattern.
  EXPECT_EQ(back[45 * kWidth + 105], Pattern(105, 45));
  EXPECT_EQ(back[55 * kWidth + 95], Pattern(95, 55));
}

TEST_F(GLDrawingTest, ATexturedPolygonShowsThePictureUpright) {
  // A 32 x 32 sprite: red top half, blue bottom half.
  device_->FillRect(0, 0, 32, 16, kRed);
  device_->FillRect(0, 16, 32, 16, kBlue);
  device_->GrabSprite(3, 0, 0, 32, 32);
  FillPattern();
  // The 32 x 32 sprite is stretched to 64 x 64 pixels, so red covers rows 100 to 132 and blue rows
  // 132 to 164; each check keeps two pixels clear of the boundary.
  device_->BeginPolygon(3);
  device_->AddPolygonVertex(200, 100, 0, 0, kWhite);
  device_->AddPolygonVertex(264, 100, 32, 0, kWhite);
  device_->AddPolygonVertex(264, 164, 32, 32, kWhite);
  device_->AddPolygonVertex(200, 164, 0, 32, kWhite);
  device_->DrawPolygon();
  const uint16_t* back = BackBuffer();
  EXPECT_EQ(OtherPixelsInside(back, 202, 102, 262, 130, kRedPixel), 0);
  EXPECT_EQ(OtherPixelsInside(back, 202, 134, 262, 162, kBluePixel), 0);
}

// In 2D the GL context may still hold the last scene's settings (the handheld's 2D drawing
// never touches them): a polygon is drawn in pixels all the same and leaves them as they were.
TEST_F(GLDrawingTest, APolygonKeepsTheSceneSettingsButIgnoresDepthAndCulling) {
  UseSceneProjection();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  // With the depth test on and a depth buffer that no polygon could pass, a drawn square shows
  // that 2D polygons ignore the depth test.
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepth(0.0);  // a depth buffer that a depth-tested polygon could never pass
  glClear(GL_DEPTH_BUFFER_BIT);
  // Restores the default clear value so that later depth clears behave normally.
  glClearDepth(1.0);
  FillPattern();
  device_->BeginPolygon(-1);
  AddCorners({{10, 10}, {10, 30}, {30, 30}, {30, 10}}, kRed);  // either winding draws
  device_->DrawPolygon();
  EXPECT_EQ(OtherPixelsInside(BackBuffer(), 11, 11, 29, 29, kRedPixel), 0);

  // The scene's projection, viewport, depth test and culling must come back unchanged after the
  // polygon.
  float projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_FLOAT_EQ(projection[0], 2.0f / kWidth);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], kWidth);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  // The polygon's own lasting settings.
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_FALSE(glIsEnabled(GL_DITHER));
  GLint shading = 0;
  glGetIntegerv(GL_SHADE_MODEL, &shading);
  EXPECT_EQ(shading, GL_FLAT);
}

TEST_F(GLDrawingTest, ABillboardStandsOnItsPositionInTheVertexList) {
  MakeSprite(7, 64, 32, kRed);
  UseSceneProjection();
  // The stored corners must still centre on x = 10 and not on 15, so the vertex list holds scene
  // coordinates before the modelview matrix applies.
  glTranslatef(5, 0, 0);  // moves the scene, not the camera's axes
  device_->DrawBillboard(7, 10, 20, 30, 1.0f);
  EXPECT_EQ(device_->boundSprite, 7);
  ASSERT_EQ(device_->vertexList.Count(), 4);
  const DeviceVertex& first = device_->vertexList[0];
  const DeviceVertex& third = device_->vertexList[2];
  // A 64 x 32 sprite at scale 1 gives a 32 x 16 quad, centred on x and with its bottom edge on y.
  EXPECT_FLOAT_EQ(third.x - first.x, 32);
  EXPECT_FLOAT_EQ(third.y - first.y, 16);
  EXPECT_FLOAT_EQ((first.x + third.x) / 2, 10);
  EXPECT_FLOAT_EQ(first.y, 20);
  EXPECT_FLOAT_EQ(first.z, 30);
  // The opposite corner takes the far texture corner (1, 1).
  EXPECT_FLOAT_EQ(third.u, 1);
  EXPECT_FLOAT_EQ(third.v, 1);
}

TEST_F(GLDrawingTest, ABillboardDrawsOverEarlier2DPixelsOfTheFrame) {
  MakeSprite(7, 64, 32, kRed);
  FillPattern();
  device_->FillRect(0, 0, 50, 50, kBlue);
  UseSceneProjection();
  // The scene projection turns this into the screen rectangle of the existing comment; the checks
  // keep one pixel inside it and test rows 100 and 122 just outside it.
  device_->DrawBillboard(7, 0, 0, 0, 1.0f);  // x -16..16, y 0..16: screen 144..176, 104..120

  const uint16_t* back = BackBuffer();
  EXPECT_EQ(OtherPixelsInside(back, 0, 0, 50, 50, kBluePixel), 0);
  EXPECT_EQ(OtherPixelsInside(back, 145, 105, 175, 119, kRedPixel), 0);
  EXPECT_EQ(back[100 * kWidth + 160], Pattern(160, 100));
  EXPECT_EQ(back[122 * kWidth + 160], Pattern(160, 122));
  std::vector<uint16_t> expected(back, back + kWidth * kHeight);

  device_->PresentFrame();
  EXPECT_EQ(gp2x::sim::ShownPicture(), expected);
}

TEST_F(GLDrawingTest, GLDrawingIntoAnOffscreenScreenEndsUpInItsSprite) {
  FillPattern();
  // Screen 0 becomes a 64 x 64 offscreen picture kept in sprite 500.
  device_->CreateOffscreen(0, 500, 64, 64);
  device_->SelectDrawScreen(0);
  device_->BeginPolygon(-1);
  AddCorners({{0, 0}, {32, 0}, {32, 32}, {0, 32}}, kGreen);
  device_->DrawPolygon();
  device_->EndScreenUse();
  // An empty rectangle makes this count every changed pixel, so none of the polygon reached the
  // back buffer.
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);
  EXPECT_EQ(device_->backEnd->Sprite(500)->Pixel(16, 16), kGreenPixel);
  // Only the 32 x 32 corner was drawn; the rest of the sprite keeps the colour key.
  EXPECT_EQ(device_->backEnd->Sprite(500)->Pixel(48, 48), rgb565::kDefaultKey);
}

TEST_F(GLDrawingTest, Text3DInTheSceneUsesTheFontSpritesPicture) {
  MakeSprite(kFontSprite + 2, 128, 64, kWhite);
  UseSceneProjection();
  device_->PrintText3D(2, "AB", 0, 0, 0, 1.0f);
  EXPECT_EQ(device_->boundSprite, kFontSprite + 2);
  // Two characters give two quads of four vertices each.
  ASSERT_EQ(device_->vertexList.Count(), 8);
  // Each character is 8 units wide and the text is centred on x = 0, so "AB" spans -8 to 8 and
  // stands 8 units tall from y = 0.
  EXPECT_FLOAT_EQ(device_->vertexList[0].x, -8);
  EXPECT_FLOAT_EQ(device_->vertexList[6].x, 8);
  EXPECT_FLOAT_EQ(device_->vertexList[6].y, 8);
  // These u and v values of the first vertex pick the cell of 'A' in font 2's 128 x 64 picture.
  EXPECT_FLOAT_EQ(device_->vertexList[0].u, 1 / 16.0f);
  EXPECT_FLOAT_EQ(device_->vertexList[0].v, 3 / 8.0f);
  // Drawn white over the pattern around the screen's centre (160, 120).
  EXPECT_EQ(OtherPixelsInside(BackBuffer(), 153, 113, 167, 119, rgb565::FromColour(kWhite)), 0);
}

TEST_F(GLDrawingTest, Text3DSwitchesCullingAndLightingOffOnlyWhileItDraws) {
  UseSceneProjection();
  // Runs once with both settings on and once with both off, so the text must restore each setting
  // rather than force it either way.
  for (bool on : {true, false}) {
    if (on) {
      glEnable(GL_CULL_FACE);
      glEnable(GL_LIGHTING);
    } else {
      glDisable(GL_CULL_FACE);
      glDisable(GL_LIGHTING);
    }
    device_->PrintText3D(0, "A", 0, 0, 0, 1.0f);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, on);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, on);
  }
}

TEST_F(GLDrawingTest, Text3DOfSizeZeroPrintsWithTheFontAtTheProjectedPoint) {
  // Size 0 prints with the 2D font loaded here, 8 x 8 pixels a character, so "AA" covers screen
  // 100 to 116 by 100 to 108.
  device_->LoadBuiltinFont(0);
  FillPattern();
  UseSceneProjection();
  glEnable(GL_CULL_FACE);
  // (-60, 20) lies at screen pixel (100, 100); without a font picture in sprite 65504 the text
  // starts right there.
  device_->PrintText3D(0, "AA", -60, 20, 0, 0);
  const uint16_t* back = BackBuffer();
  int inside = 0;
  for (int y = 100; y < 108; ++y)
    for (int x = 100; x < 116; ++x) inside += back[y * kWidth + x] != Pattern(x, y);
  EXPECT_GT(inside, 0);
  // Nothing outside the two character cells changed, so the text began exactly at the projected
  // pixel.
  EXPECT_EQ(PatternChangesOutside(back, 100, 100, 116, 108), 0);
  // The scene's matrices and settings are as they were.
  float projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_FLOAT_EQ(projection[0], 2.0f / kWidth);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(GLDrawingTest, APointWithoutPlaceInTheProjectionPrintsNothing) {
  device_->LoadBuiltinFont(0);
  FillPattern();
  glMatrixMode(GL_PROJECTION);
  const float noW[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};  // clip w always 0
  glLoadMatrixf(noW);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The projected point has w 0 and so no screen position; the text is skipped and nothing is
  // drawn.
  device_->PrintText3D(0, "AA", 0, 0, 0, 0);
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);
}

TEST_F(GLDrawingTest, ATexturedQuadIsDrawnFromItsFourCorners) {
  FillPattern();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A y-down projection of one unit per pixel, so the corners are screen pixels.
  glOrtho(0, kWidth, kHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // With texturing off, the quad takes the current colour, green, and covers (10, 10) to (30, 20);
  // the checks allow one pixel at each edge.
  glDisable(GL_TEXTURE_2D);
  glColor3f(0, 1, 0);
  const OpenGLRainbows::QuadCorner corners[4] = {
      {10, 10, 0, 0}, {30, 10, 1, 0}, {30, 20, 1, 1}, {10, 20, 0, 1}};
  device_->DrawTexturedQuad(corners);
  const uint16_t* back = BackBuffer();
  EXPECT_EQ(OtherPixelsInside(back, 11, 11, 29, 19, kGreenPixel), 0);
  EXPECT_EQ(PatternChangesOutside(back, 9, 9, 31, 21), 0);
}

}  // namespace
