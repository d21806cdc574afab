#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Small BMP and PNG files built in memory, for the image readers' tests and the fuzzers' seeds.

struct BmpFixture {
  BmpFixture(int32_t width, int32_t height, uint16_t bitsPerPixel, std::vector<uint8_t> rows = {})
      : width(width), height(height), bitsPerPixel(bitsPerPixel), rows(std::move(rows)) {}

  int32_t width = 0;
  int32_t height = 0;  // stored as given; negative means top-down to other programs
  uint16_t bitsPerPixel = 24;
  std::vector<uint8_t> palette;  // 4 bytes an entry: blue, green, red, unused
  std::vector<uint8_t> rows;     // the file's pixel rows, bottom row first, already padded
  int64_t dataOffset = -1;       // -1: right behind the headers and the palette
  uint32_t infoHeaderBytes = 40;  // the later versions' headers are longer
  uint32_t compression = 0;
  // Colour masks (12 bytes), written at byte 54: behind a 40-byte info header, at the start
  // of the longer ones' extra fields.
  std::vector<uint8_t> masks;
};

std::vector<uint8_t> EncodeBmp(const BmpFixture& bmp);

// Pads rows of tightly packed pixel bytes (top row first) to 4-byte multiples, bottom row first.
std::vector<uint8_t> BmpRowsFromTopDown(int32_t width, int32_t height, int bytesPerPixel,
                                        const std::vector<uint8_t>& pixels);

struct PngFixture {
  int width = 0;
  int height = 0;
  int bitDepth = 8;
  int colorType = 2;  // PNG_COLOR_TYPE_RGB
  bool interlaced = false;
  // width x height x channels samples, top row first (palette pictures: one index a pixel).
  std::vector<uint16_t> samples;
  std::vector<uint8_t> palette;         // red, green, blue a palette entry
  std::vector<uint8_t> paletteAlpha;    // a tRNS chunk for a palette picture
  std::vector<uint16_t> transparentColour;  // a tRNS chunk for grey (1 value) or RGB (3 values)
};

std::vector<uint8_t> EncodePng(const PngFixture& png);

// Little-endian fields of a byte vector, as BMP headers store them.
uint32_t ReadLittleEndian32(const std::vector<uint8_t>& bytes, size_t offset);
uint16_t ReadLittleEndian16(const std::vector<uint8_t>& bytes, size_t offset);

std::vector<uint8_t> ReadWholeFile(const std::string& path);
