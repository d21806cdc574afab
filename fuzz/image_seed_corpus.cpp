// Writes the fuzzers' seed files: image_seed_corpus <directory> creates <directory>/bmp and
// <directory>/png with one small file of each kind the readers take. Each file starts with
// the fuzzers' own first byte (the colour-key choice), then the picture.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image_fixtures.h"

namespace {

// Creates the directory and any missing parents on every call, then writes the key-choice byte
// ahead of the encoded picture, so the fuzzer's first consumed byte is the key choice and the rest
// is the file.
void WriteSeed(const std::filesystem::path& directory, const std::string& name,
               const std::vector<uint8_t>& picture, uint8_t keyChoice) {
  std::filesystem::create_directories(directory);
  std::ofstream out(directory / name, std::ios::binary);
  out.put(static_cast<char>(keyChoice));
  out.write(reinterpret_cast<const char*>(picture.data()),
            static_cast<std::streamsize>(picture.size()));
}

std::vector<uint8_t> Ramp(size_t count, int modulus) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) {
    // Spreads values by steps of 37 and wraps at the modulus. With modulus 16 this gives 0, 5, 10,
    // 15, 4, so an 8-bit BMP's indices stay inside its 16-entry palette.
    bytes[i] = static_cast<uint8_t>((i * 37) % static_cast<size_t>(modulus));
  }
  return bytes;
}

void WriteBmpSeeds(const std::filesystem::path& directory) {
  // Uses 18 ramp bytes, three for each pixel of the 3×2 image.
  BmpFixture bgr(3, 2, 24, BmpRowsFromTopDown(3, 2, 3, Ramp(18, 256)));
  WriteSeed(directory, "bgr24.bmp", EncodeBmp(bgr), 1);
  BmpFixture topDown = bgr;
  // A negative BMP height stores rows top-down, so this seed has the same pixels in the other row
  // order.
  topDown.height = -2;
  WriteSeed(directory, "bgr24_top_down.bmp", EncodeBmp(topDown), 0);
  WriteSeed(directory, "bgra32.bmp",
            EncodeBmp(BmpFixture(3, 2, 32, BmpRowsFromTopDown(3, 2, 4, Ramp(24, 256)))), 1);
  BmpFixture indexed(5, 3, 8, BmpRowsFromTopDown(5, 3, 1, Ramp(15, 16)));
  // Sixteen palette entries of four bytes each, matching the 0..15 indices produced by Ramp(15,
  // 16).
  indexed.palette = Ramp(16 * 4, 256);
  WriteSeed(directory, "indexed8.bmp", EncodeBmp(indexed), 0);
}

PngFixture Png(int width, int height, int bitDepth, int colorType, int channels) {
  PngFixture png;
  png.width = width;
  png.height = height;
  png.bitDepth = bitDepth;
  png.colorType = colorType;
  // The highest sample the bit depth holds. Samples wrap at largest + 1, so at depth 1 they
  // alternate 0, 1, and at depth 16 they run 0, 37, 74, and so on.
  const int largest = (1 << bitDepth) - 1;
  for (int i = 0; i < width * height * channels; ++i) {
    png.samples.push_back(static_cast<uint16_t>((i * 37) % (largest + 1)));
  }
  return png;
}

void WritePngSeeds(const std::filesystem::path& directory) {
  // The channel count passed with each colour type must match it: RGB 3, RGBA 4, grey 1, grey with
  // alpha 2. The key-choice byte alternates between seeds so both choices are covered.
  WriteSeed(directory, "rgb8.png", EncodePng(Png(4, 3, 8, PNG_COLOR_TYPE_RGB, 3)), 1);
  WriteSeed(directory, "rgba8.png", EncodePng(Png(4, 3, 8, PNG_COLOR_TYPE_RGBA, 4)), 0);
  WriteSeed(directory, "rgb16.png", EncodePng(Png(2, 2, 16, PNG_COLOR_TYPE_RGB, 3)), 0);
  // Nine 1-bit pixels do not fill whole bytes, so each row ends in a partly used byte.
  WriteSeed(directory, "grey1.png", EncodePng(Png(9, 2, 1, PNG_COLOR_TYPE_GRAY, 1)), 0);
  WriteSeed(directory, "grey4.png", EncodePng(Png(3, 3, 4, PNG_COLOR_TYPE_GRAY, 1)), 1);
  WriteSeed(directory, "grey_alpha8.png",
            EncodePng(Png(2, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, 2)), 0);
  PngFixture indexed = Png(5, 2, 4, PNG_COLOR_TYPE_PALETTE, 1);
  indexed.palette = Ramp(16 * 3, 256);
  // Gives alpha to only the first three of the sixteen palette entries.
  indexed.paletteAlpha = {0, 128, 255};
  WriteSeed(directory, "palette4_trns.png", EncodePng(indexed), 1);
  PngFixture keyed = Png(3, 2, 8, PNG_COLOR_TYPE_RGB, 3);
  // The first pixel's samples are 0, 37 and 74, so the key colour really occurs in the picture.
  keyed.transparentColour = {0, 37, 74};
  keyed.interlaced = true;
  WriteSeed(directory, "rgb8_trns_interlaced.png", EncodePng(keyed), 0);
}

}  // namespace

int main(int argc, char** argv) {
  // Any argument count other than one directory prints the usage and exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  WriteBmpSeeds(root / "bmp");
  WritePngSeeds(root / "png");
  return 0;
}
