/*
 * Tests ChooseMultisampleFormatWith against ChooseFromOffered, and NamesExtension against
 * extension strings. ChooseFromOffered records each asked sample count in gAskedSamples and
 * returns format 100 + samples when that count is at most gOfferedSamples, so the returned format
 * shows which count was accepted. Choose resets both globals first, so each check of gAskedSamples
 * sees only one call's asks.
 */
#include "devices/desktop/multisample_format.h"

#include <GL/gl.h>
#include <GL/wglext.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr const char* kWithMultisample = "WGL_ARB_extensions_string WGL_ARB_multisample";

// A driver whose formats have up to gOfferedSamples samples; format n has n samples + 100.
int gOfferedSamples = 0;
std::vector<int> gAskedSamples;

BOOL WINAPI ChooseFromOffered(HDC, const int* attributes, const FLOAT*, UINT maxFormats,
                              int* formats, UINT* count) {
  int samples = -1;
  // Attributes are name-value pairs ended by a zero name; without WGL_SAMPLES_ARB, samples stays
  // -1 and is always offered.
  for (const int* a = attributes; a[0] != 0; a += 2) {
    if (a[0] == WGL_SAMPLES_ARB) samples = a[1];
  }
  gAskedSamples.push_back(samples);
  *count = 0;
  if (maxFormats >= 1 && samples <= gOfferedSamples) {
    formats[0] = 100 + samples;
    *count = 1;
  }
  return TRUE;
}

int Choose(int asked, int offered, const char* extensions) {
  gOfferedSamples = offered;
  gAskedSamples.clear();
  return ChooseMultisampleFormatWith(nullptr, asked, extensions, ChooseFromOffered);
}

TEST(MultisampleFormat, HalvesTheSamplesUntilTheDriverOffersAFormat) {
  EXPECT_EQ(Choose(8, 4, kWithMultisample), 104);
  EXPECT_EQ(gAskedSamples, (std::vector<int>{8, 4}));
  EXPECT_EQ(Choose(6, 2, kWithMultisample), 101);
  // With 2 offered, 6 and then 3 are refused, and 1 (integer halving) is accepted, giving 101.
  EXPECT_EQ(gAskedSamples, (std::vector<int>{6, 3, 1}));
  EXPECT_EQ(Choose(4, 4, kWithMultisample), 104);
}

TEST(MultisampleFormat, NoneWhenNoCountIsOffered) {
  EXPECT_EQ(Choose(8, 0, kWithMultisample), 0);
  // With nothing offered, the asks halve down to 1 and end there, and the result is 0.
  EXPECT_EQ(gAskedSamples, (std::vector<int>{8, 4, 2, 1}));
}

TEST(MultisampleFormat, NoneWithoutTheExtensionOrTheChoice) {
  EXPECT_EQ(Choose(8, 8, nullptr), 0);
  EXPECT_EQ(Choose(8, 8, "WGL_ARB_pixel_format"), 0);
  EXPECT_EQ(Choose(8, 8, "WGL_ARB_multisample_extra"), 0);  // only a whole word counts
  // Choose clears gAskedSamples, so this checks only the last call's asks.
  EXPECT_TRUE(gAskedSamples.empty());
  EXPECT_EQ(ChooseMultisampleFormatWith(nullptr, 8, kWithMultisample, nullptr), 0);
}

TEST(MultisampleFormat, TheExtensionIsLookedForAsAWholeWord) {
  const struct {
    const char* extensions;
    bool named;
  } cases[] = {
      {"WGL_ARB_multisample", true},
      {"WGL_ARB_multisample WGL_X", true},
      {"WGL_X WGL_ARB_multisample", true},
      {"WGL_ARB_multisampleX WGL_ARB_multisample", true},  // the second one counts
      {"XWGL_ARB_multisample", false},
      {"WGL_ARB_multisample_x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesExtension(c.extensions, "WGL_ARB_multisample"), c.named) << c.extensions;
  }
}

}  // namespace
