/*
 * Builds BMP and PNG files in memory from the fixture structs, and reads little-endian fields and
 * whole files back for checking. EncodeBmp lays out the file header, the info header, the masks,
 * the palette and the rows in one zero-filled vector. The data offset it stores may disagree with
 * where the rows actually sit, and BmpRowsFromTopDown prepares those rows in the file's bottom-up,
 * padded order. EncodePng drives libpng's writer through a callback that appends to a vector,
 * after first turning the fixture's 16-bit samples into byte rows.
 */
#include "image_fixtures.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Least significant byte first, as BMP stores it: 54 written at offset 10 gives the bytes 36 00 00
// 00 in hex.
void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

void Put16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The io pointer set by png_set_write_fn is the output vector, so each block libpng emits is
// appended in the order it is written.
void AppendToVector(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so a flush has nothing to do.
void FlushNothing(png_structp) {}

// Rows as libpng takes them with packing on: one byte a sample below 8 bits, two bytes
// (big-endian) a sample at 16 bits.
std::vector<uint8_t> RowBytes(const PngFixture& png) {
  std::vector<uint8_t> bytes;
  for (uint16_t sample : png.samples) {
    // At 16 bits the high byte goes first, so 0x1234 becomes 12 34. Below that only the low byte
    // is kept, one byte a sample, which png_set_packing later squeezes to the real depth.
    if (png.bitDepth == 16) {
      bytes.push_back(static_cast<uint8_t>(sample >> 8));
    }
    bytes.push_back(static_cast<uint8_t>(sample));
  }
  return bytes;
}

void SetTransparency(png_structp png, png_infop info, const PngFixture& fixture) {
  // Palette alpha covers as many entries as it has values. PNG readers treat the entries past its
  // end as opaque.
  if (!fixture.paletteAlpha.empty()) {
    png_set_tRNS(png, info, fixture.paletteAlpha.data(),
                 static_cast<int>(fixture.paletteAlpha.size()), nullptr);
  }
  if (!fixture.transparentColour.empty()) {
    png_color_16 colour{};
    // One value is a grey level and otherwise the first three are red, green and blue. Either way
    // it is a tRNS chunk with no palette alpha.
    if (fixture.transparentColour.size() == 1) {
      colour.gray = fixture.transparentColour[0];
    } else {
      colour.red = fixture.transparentColour[0];
      colour.green = fixture.transparentColour[1];
      colour.blue = fixture.transparentColour[2];
    }
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const BmpFixture& bmp) {
  // The 14-byte file header followed by the info header of the size the fixture declares.
  const size_t headers = 14 + bmp.infoHeaderBytes;
  // Masks sit between the info header and the palette only behind a 40-byte header. With 12 mask
  // bytes the palette starts at 66, while behind a 108-byte header the masks fall inside the
  // header at 54 and the palette starts at 122.
  const size_t paletteStart = bmp.infoHeaderBytes == 40 ? headers + bmp.masks.size() : headers;
  const size_t naturalOffset = paletteStart + bmp.palette.size();
  // A negative dataOffset stores the natural offset. Any other value is written as given, and the
  // rows still go right behind the palette.
  const uint32_t offset = bmp.dataOffset >= 0 ? static_cast<uint32_t>(bmp.dataOffset)
                                              : static_cast<uint32_t>(naturalOffset);
  // The rows follow the palette, wherever the offset says they are.
  const size_t rowsStart = naturalOffset;
  // At least the 40-byte header's fields, whatever the header size says.
  std::vector<uint8_t> bytes(std::max(rowsStart + bmp.rows.size(), 54 + bmp.masks.size()), 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  // The size field is the vector's length, so it includes any zero padding from the 54-plus-masks
  // minimum.
  Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
  Put32(bytes, 10, offset);
  Put32(bytes, 14, bmp.infoHeaderBytes);
  // Width and height are stored as given, so a negative height is written as its two's-complement
  // bytes.
  Put32(bytes, 18, static_cast<uint32_t>(bmp.width));
  Put32(bytes, 22, static_cast<uint32_t>(bmp.height));
  Put16(bytes, 26, 1);
  Put16(bytes, 28, bmp.bitsPerPixel);
  Put32(bytes, 30, bmp.compression);
  std::copy(bmp.masks.begin(), bmp.masks.end(), bytes.begin() + 54);
  std::copy(bmp.palette.begin(), bmp.palette.end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(paletteStart));
  std::copy(bmp.rows.begin(), bmp.rows.end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(rowsStart));
  return bytes;
}

std::vector<uint8_t> BmpRowsFromTopDown(int32_t width, int32_t height, int bytesPerPixel,
                                        const std::vector<uint8_t>& pixels) {
  const size_t used = static_cast<size_t>(width) * bytesPerPixel;
  // Rows are padded up to a multiple of 4 bytes. Width 3 at 3 bytes a pixel uses 9 bytes, gets a
  // stride of 12 and 3 zero bytes.
  const size_t stride = (used + 3) / 4 * 4;
  std::vector<uint8_t> rows;
  // Walking from the last top-down row puts the bottom row first in the output.
  for (int32_t y = height - 1; y >= 0; --y) {
    const auto start = pixels.begin() + static_cast<std::ptrdiff_t>(y * used);
    rows.insert(rows.end(), start, start + static_cast<std::ptrdiff_t>(used));
    rows.insert(rows.end(), stride - used, 0);
  }
  return rows;
}

std::vector<uint8_t> EncodePng(const PngFixture& fixture) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> rowBytes = RowBytes(fixture);
  // The samples are split into height rows of equal length, each row pointer pointing into
  // rowBytes.
  const size_t stride = rowBytes.size() / static_cast<size_t>(fixture.height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < fixture.height; ++y) {
    rows.push_back(rowBytes.data() + y * stride);
  }
  // libpng jumps back here on any error during writing. The structs are freed and the failure
  // becomes an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode the PNG fixture");
  }
  png_set_write_fn(png, &out, AppendToVector, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(fixture.width),
               static_cast<png_uint_32>(fixture.height), fixture.bitDepth, fixture.colorType,
               fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette bytes are handed over as png_color triples, 3 bytes an entry.
  if (!fixture.palette.empty()) {
    png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(fixture.palette.data()),
                 static_cast<int>(fixture.palette.size() / 3));
  }
  SetTransparency(png, info, fixture);
  png_write_info(png, info);
  // Packing is set after the info is written and applies to rows of one byte a sample at 1, 2 or 4
  // bits.
  if (fixture.bitDepth < 8) {
    png_set_packing(png);
  }
  if (fixture.interlaced) {
    // With interlace handling, png_write_image writes the full rows once for each of the seven
    // Adam7 passes.
    png_set_interlace_handling(png);
  }
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

uint32_t ReadLittleEndian32(const std::vector<uint8_t>& bytes, size_t offset) {
  // at() throws std::out_of_range if the field runs past the end of the vector.
  return uint32_t{bytes.at(offset)} | uint32_t{bytes.at(offset + 1)} << 8 |
         uint32_t{bytes.at(offset + 2)} << 16 | uint32_t{bytes.at(offset + 3)} << 24;
}

uint16_t ReadLittleEndian16(const std::vector<uint8_t>& bytes, size_t offset) {
  return static_cast<uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  // Bytes are read unformatted, and a file that cannot be opened gives an empty vector.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                              std::istreambuf_iterator<char>());
}
