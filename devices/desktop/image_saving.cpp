/*
 * Saves blue-green-red pixels as a PNG or a BMP, chosen by the file name. The PNG path builds a
 * vertically flipped copy with four bytes per pixel in memory and hands it to SavePNG. The BMP
 * path streams rows through WriteBMP24 into a FileReplacement, which is marked failed when the
 * writer reports failure, before Commit decides the result.
 */
#include "devices/desktop/image_saving.h"

#include <cstring>
#include <memory>
#include <new>

#include "devices/bmp_file.h"
#include "devices/png_file.h"
#include "files/file_replacement.h"

namespace {

bool IsKey(const uint8_t* bgr, int32_t key) {
  // The key is 0xBBGGRR while a pixel's bytes run blue, green, red, so the key's low byte is
  // compared with bgr[2]: key 0x0000FF matches bytes {0, 0, 255}.
  return bgr[2] == (key & 0xFF) && bgr[1] == ((key >> 8) & 0xFF) && bgr[0] == ((key >> 16) & 0xFF);
}

const uint8_t* RowOf(const SavedPixels& pixels, int64_t row) {
  return pixels.bgr + row * pixels.rowLength * 3;
}

int SaveAsPng(const char* fileName, const SavedPixels& pixels, int32_t key) {
  // Counted in 64 bits so width x height x 4 cannot wrap a 32-bit int; when there is no memory the
  // result is 0.
  const int64_t bytes = int64_t{pixels.width} * pixels.height * 4;
  std::unique_ptr<uint8_t[]> bgra(new (std::nothrow) uint8_t[size_t(bytes)]);
  if (!bgra) return 0;
  // A key without red would make every black pixel transparent; such keys are saved opaque.
  const bool keyIsTransparent = (key & 0xFF) != 0;
  for (int64_t i = 0; i < pixels.height; ++i) {
    const uint8_t* source = RowOf(pixels, i);
    // Source row i is written to output row height - 1 - i, so with height 3 row 0 lands in the
    // last row.
    uint8_t* out = bgra.get() + (pixels.height - 1 - i) * pixels.width * 4;
    for (int32_t x = 0; x < pixels.width; ++x, source += 3, out += 4) {
      if (keyIsTransparent && IsKey(source, key)) {
        out[0] = 255;
        out[1] = out[2] = out[3] = 0;
      } else {
        std::memcpy(out, source, 3);
        out[3] = 255;
      }
    }
  }
  return SavePNG(fileName, bgra.get(), pixels.width, pixels.height);
}

int SaveAsBmp(const char* fileName, const SavedPixels& pixels, int32_t key) {
  FileReplacement file;
  if (!file.Begin(fileName)) return 0;
  const bool written =
      WriteBMP24(file.Stream(), pixels.width, pixels.height, [&](int32_t rowFromTop, uint8_t* out) {
        const int32_t fileRow = pixels.height - 1 - rowFromTop;  // the file's bottom row is 0
        // For rowFromTop 0 this reads source row height - 1 of bottom-first pixels, or row 0 of
        // top-down ones.
        const uint8_t* source = RowOf(pixels, pixels.topDown ? rowFromTop : fileRow);
        for (int32_t x = 0; x < pixels.width; ++x, source += 3, out += 3) {
          if (IsKey(source, key)) {
            static constexpr uint8_t kSavedKey[3] = {128, 0, 255};
            std::memcpy(out, kSavedKey, 3);
          } else {
            std::memcpy(out, source, 3);
          }
        }
      });
  if (!written) file.MarkFailed();
  return file.Commit() ? 1 : 0;
}

}  // namespace

int SaveImageFile(const char* fileName, const SavedPixels& pixels, int32_t colourKey) {
  if (fileName == nullptr || std::strlen(fileName) > kLongestSavedFileName) return 0;
  if (pixels.bgr == nullptr || pixels.width < 1 || pixels.height < 1) return 0;
  if (std::strlen(fileName) > 4 && IsPngFileName(fileName)) {
    return SaveAsPng(fileName, pixels, colourKey);
  }
  return SaveAsBmp(fileName, pixels, colourKey);
}
