/*
 * Lets the display tests read a dumped frame back as one 16-bit value per pixel, in row order.
 */
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

// Reads an 8-bit RGB PNG into RGB565 values (top bits of each channel); empty on failure.
inline std::vector<uint16_t> ReadRgbPngAs565(const std::string& path, int* width, int* height) {
  std::vector<uint16_t> pixels;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return pixels;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on a read error, skipping to cleanup with the vector still empty.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    *width = int(png_get_image_width(png, info));
    *height = int(png_get_image_height(png, info));
    // Any other colour type or depth also yields an empty vector, though width and height are
    // already set.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
      png_bytepp rows = png_get_rows(png, info);
      for (int y = 0; y < *height; ++y)
        for (int x = 0; x < *width; ++x) {
          const png_byte* p = rows[y] + x * 3;
          // Keeps the top 5, 6 and 5 bits: (255, 128, 0) packs to 0xF800 | 0x400 = 0xFC00.
          pixels.push_back(uint16_t((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3)));
        }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return pixels;
}
