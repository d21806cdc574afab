#pragma once

#include <cstdint>
#include <memory>

#include "devices/image_byte_source.h"
#include "devices/rgba_image.h"
#include "files/file_handle.h"

struct png_struct_def;
struct png_info_def;

// What an opened PNG delivers once libpng's transforms are set: 8 bits a channel, 1 (grey),
// 3 (RGB) or 4 (RGBA) channels.
struct PngImageInfo {
  int width = 0;
  int height = 0;
  int rowBytes = 0;
  int channels = 0;
};

// One PNG being read through libpng. Palettes become RGB, grey below 8 bits becomes 8-bit grey,
// a transparency chunk becomes an alpha channel and 16-bit channels are cut to 8 bits. Every
// libpng failure (broken data, short file, a side beyond kMaxImageSide) makes the operation
// fail; nothing is printed except the two messages about unsupported formats.
class PngReader {
 public:
  PngReader() = default;
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { Close(); }

  // Opens the named file under exactly that name (no search in another letter case). Closes
  // what was open before.
  bool OpenFile(const char* name, PngImageInfo* info);

  // Opens a PNG from source; name is used in messages only.
  bool Open(std::unique_ptr<ImageByteSource> source, const char* name, PngImageInfo* info);

  // Reads every row into buffer (height x rowBytes bytes), filling rowPointers (height
  // entries) with the start of each row.
  bool ReadRows(uint8_t* buffer, uint8_t** rowPointers);

  void Close();

 private:
  bool Start(const char* name, PngImageInfo* info);

  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  FileHandle file_;
  std::unique_ptr<ImageByteSource> source_;
};

// The engine's PNG wrapper: one open file and one libpng read state at a time; opening closes
// the previous one. Results are 1 / 0.
int PngReadOpen(const char* name, int* width, int* height, int* rowBytes, int* channels);
int PngReadRows(uint8_t* buffer, uint8_t** rowPointers);
void PngReadClose();

// Loads the named PNG file into image. RGB pixels whose colour equals key (0xBBGGRR, -1 for
// none) become transparent; RGBA pixels keep their own alpha and grey pixels ignore the key.
// Returns 1, or 0 with the image emptied.
int LoadPNGImage(RGBAImage& image, const char* name, int32_t key);

// The same from an opened reader, which stays open.
bool ReadPNGImage(RGBAImage& image, PngReader& reader, const PngImageInfo& info, int32_t key);

// Writes an RGBA PNG from rows of width x 4 bytes in blue, green, red, alpha order, the top row
// first, with a white background chunk and a 256-entry palette chunk of zeros, in place of any
// old file. Returns 1, or 0 with the old file as it was when the file cannot be written,
// libpng fails or the bytes do not all reach the file.
int SavePNG(const char* name, const uint8_t* pixels, int32_t width, int32_t height);

// Whether a picture saved under this name is written as PNG: a name ending in ".png" in any
// letter case.
bool IsPngFileName(const char* name);
