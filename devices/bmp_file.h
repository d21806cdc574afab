#pragma once

#include <cstdint>
#include <functional>

#include "devices/image_byte_source.h"
#include "devices/rgba_image.h"
#include "files/file_stream.h"

// Uncompressed BMP files: the engine reads 8-bit (palette), 24-bit and 32-bit pictures and
// writes 24-bit ones (screenshots and saved sprites), rows bottom-up in the file. Any info
// header from the 40-byte one on is read (the palette follows the header the file declares,
// the pixels start at the file's data offset); compressed pictures are refused, except colour
// masks that describe plain pixels.

// Loads the named BMP file (opened as an engine file) into image; pixels whose colour equals
// key (0xBBGGRR, -1 for none) become transparent. Returns 1, or 0 with the image emptied when
// the file is missing, not a BMP, unsupported or broken. Prints nothing of its own (on the
// handheld, a name that does not open as given makes the case search print its lines).
int LoadBMPImage(RGBAImage& image, const char* name, int32_t key);

// The same from any byte source positioned at the start of the file.
bool ReadBMPImage(RGBAImage& image, ImageByteSource& source, int32_t key);

// Length of a 24-bit BMP file of this size: 54 header bytes and rows padded to 4 bytes.
int64_t BMP24FileSize(int32_t width, int32_t height);

// Fills one row of a picture being saved, row 0 at the top: width pixels of blue, green, red.
using BMPRowFiller = std::function<void(int32_t row, uint8_t* bgr)>;

// Writes a 24-bit BMP file to an open stream. False when a write does not complete.
bool WriteBMP24(FileStream* file, int32_t width, int32_t height, const BMPRowFiller& fillRow);

// Saves RGB565 pixels (pitch in pixels between rows) as a 24-bit BMP file in place of any old
// one. When the file cannot be written the handheld prints "can't write to file: %s" and
// "can't open out file %s" and the result is 0; otherwise 1 once every byte has reached the
// file, 0 when some did not, and the old file is then as it was.
int SaveBMP565(const char* name, const uint16_t* pixels, int32_t width, int32_t height,
               int32_t pitch);
