/*
 * Tries the BMP reader, then the PNG reader, and gives 1 only when the picture read has at least
 * one pixel; otherwise it frees the picture and gives 0.
 */
#include "devices/picture_file.h"

#include "devices/bmp_file.h"
#include "devices/png_file.h"
#include "devices/rgba_image.h"

int LoadPictureFile(RGBAImage& image, const char* fileName, int32_t colourKey) {
  if (LoadBMPImage(image, fileName, colourKey) == 0 &&
      LoadPNGImage(image, fileName, colourKey) == 0) {
    return 0;
  }
  if (image.width > 0 && image.height > 0) return 1;
  image.Free();
  return 0;
}
