/*
 * Tests the font and text commands: font selection and loading, font size, and where printed text
 * lands. The fixture gathers traced calls into one shared list that StartTracing clears and hooks
 * up, and TearDown unhooks before the base teardown runs, so no recorder stays installed after a
 * test. Font pictures are written as solid white, so every glyph draws as a filled block whose
 * bounding box gives the text's position and extent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "draw_commands_fixture.h"
#include "runtime/call_trace.h"

namespace {

constexpr Rgb kWhiteRgb{255, 255, 255};

// SetCallTraceRecorder takes a plain function, so the calls are kept in a function-local static.
// The static outlives each test, which is why StartTracing clears it before hooking the recorder
// up.
std::vector<std::string>& TracedCalls() {
  static std::vector<std::string> calls;
  return calls;
}
void RecordCall(const char* call) { TracedCalls().emplace_back(call); }

class DrawTextTest : public DrawCommandsTest {
 protected:
  // The recorder is removed before the base teardown, so nothing traced during teardown lands in
  // the list.
  void TearDown() override {
    SetCallTraceRecorder(nullptr);
    DrawCommandsTest::TearDown();
  }

  static void StartTracing() {
    TracedCalls().clear();
    SetCallTraceRecorder(RecordCall);
  }

  // A font picture whose every glyph is a solid white block: 128 x 64 gives 8 x 8 glyphs,
  // 128 x 256 gives 8 x 16.
  std::string WriteBlockFont(const std::string& name, int width, int height) {
    return WriteBmp(name, width, height, [](int, int) { return kWhiteRgb; });
  }

  void ExpectFontSize(double width, double height) {
    double fontWidth = -1;
    double fontHeight = -1;
    CmdGetFontSize(&fontWidth, &fontHeight);
    EXPECT_EQ(fontWidth, width);
    EXPECT_EQ(fontHeight, height);
  }
};

// The number is truncated toward zero and then clamped to 0..31. For example, 30.9 selects 30 and
// -0.5 selects 0. NaN selects 0, and the infinities clamp to 31 or 0. gCurrentFont is set to 17
// before each case, so a command that changed nothing could not pass.
TEST_F(DrawTextTest, SelectFontLimitsTheNumberToTheFontTable) {
  const struct {
    double asked;
    int32_t selected;
  } cases[] = {{40, 31}, {31, 31}, {30.9, 30}, {2.7, 2}, {0.5, 0}, {-0.5, 0}, {-3, 0},
               {1e12, 31}, {-1e12, 0}, {NAN, 0}, {INFINITY, 31}, {-INFINITY, 0}};
  for (const auto& c : cases) {
    gCurrentFont = 17;
    CmdSelectFont(c.asked);
    EXPECT_EQ(gCurrentFont, c.selected) << c.asked;
  }
}

// The slot number is limited in the same way as in SelectFont, so 99 fills slot 31, -5 fills slot
// 0 and 4.9 fills slot 4. The loaded slot also becomes the current font. A 256 x 128 picture gives
// 16 x 16 glyphs.
TEST_F(DrawTextTest, LoadFontFillsTheLimitedSlotAndMakesItCurrent) {
  const std::string tall = WriteBlockFont("tall.bmp", 128, 256);
  CmdLoadFont(tall.c_str(), 99);
  EXPECT_EQ(gCurrentFont, 31);
  EXPECT_EQ(device_->backEnd->Font(31)->characterHeight, 16);
  EXPECT_EQ(device_->backEnd->Font(31)->glyphCount, 256);
  ExpectFontSize(8, 16);

  CmdLoadFont(tall.c_str(), -5);
  EXPECT_EQ(gCurrentFont, 0);
  EXPECT_EQ(device_->backEnd->Font(0)->characterHeight, 16);

  CmdLoadFont(WriteBlockFont("wide.bmp", 256, 128).c_str(), 4.9);
  EXPECT_EQ(gCurrentFont, 4);
  ExpectFontSize(16, 16);
}

// A missing file, a file that cannot be decoded and an empty name are tried in turn. Font 2 is
// selected first, so the check on slot 6 shows that the load itself made slot 6 current. The tall
// font loaded earlier is then replaced by one with 8 x 8 glyphs and 128 glyphs.
TEST_F(DrawTextTest, AFontFileThatCannotBeLoadedLeavesTheBuiltInFontInItsSlot) {
  const std::string notAPicture = PathOf("font.bmp");
  FILE* file = std::fopen(notAPicture.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("no picture here", file);
  std::fclose(file);
  CmdLoadFont(WriteBlockFont("tall.bmp", 128, 256).c_str(), 6);

  for (const std::string& name : {PathOf("missing.bmp"), notAPicture, std::string()}) {
    CmdSelectFont(2);
    testing::internal::CaptureStdout();
    CmdLoadFont(name.c_str(), 6);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gCurrentFont, 6) << name;
    ExpectFontSize(8, 8);
    EXPECT_EQ(device_->backEnd->Font(6)->glyphCount, 128) << name;
  }
}

// Slot 9 never had a font loaded, so its size reads 0 x 0.
TEST_F(DrawTextTest, GetFontSizeReadsTheCurrentFont) {
  CmdLoadFont(WriteBlockFont("tall.bmp", 128, 256).c_str(), 3);
  CmdSelectFont(9);  // no font loaded there
  ExpectFontSize(0, 0);
  CmdSelectFont(3);
  ExpectFontSize(8, 16);
}

// Text is placed by its top-left corner, positions truncated toward zero.
TEST_F(DrawTextTest, PrintTextDrawsWithTheCurrentFontAtTheTruncatedPosition) {
  CmdLoadFont(WriteBlockFont("block.bmp", 128, 64).c_str(), 5);
  CmdSelectFont(5);
  const struct {
    double x, y;
    int left, top;
  } cases[] = {{10.9, 20.9, 10, 20}, {-0.9, 5.5, 0, 5}, {100, 200.999, 100, 200}};
  // With 8 x 8 glyphs, "AB" covers 16 x 8 pixels from the truncated corner. For example, (-0.9,
  // 5.5) gives columns 0..15 and rows 5..12.
  for (const auto& c : cases) {
    FillBack(0);
    CmdPrintText("AB", c.x, c.y);
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(BoxOf(kWhitePixel, &left, &top, &right, &bottom));
    EXPECT_EQ(left, c.left) << c.x;
    EXPECT_EQ(top, c.top) << c.y;
    EXPECT_EQ(right, c.left + 15) << c.x;  // two glyphs of 8 pixels
    EXPECT_EQ(bottom, c.top + 7) << c.y;
  }
}

// Each traced line gives the method, the current font, the text, and x and y as they were passed,
// so 10.5 is not truncated here. The number's text drops the leading zero (0.5 becomes ".5"), and
// 1e20 is written as "1.000000000e+20".
TEST_F(DrawTextTest, PrintNumberPrintsTheNumbersText) {
  StartTracing();
  CmdSelectFont(3);
  CmdPrintNumber(0.5, 10.5, 20);
  CmdPrintNumber(-1234.5678, 0, 0);
  CmdPrintNumber(1e20, 0, 0);
  CmdPrintText("x", 1, 2);
  EXPECT_EQ(TracedCalls(), (std::vector<std::string>{
                               "OpenGLRainbows::PrintText 3 .5 10.5 20",
                               "OpenGLRainbows::PrintText 3 -1234.5678 0 0",
                               "OpenGLRainbows::PrintText 3 1.000000000e+20 0 0",
                               "OpenGLRainbows::PrintText 3 x 1 2"}));
}

}  // namespace
