// Frame dumps: the presented picture as a PNG, at the frames a test or a run asks for.
#include <png.h>

#include <cstdio>

#include "platform/gp2x_sim/sim_state.h"

namespace gp2x::sim {

// Fails unless the picture holds exactly one whole screen of pixels; otherwise each RGB565 pixel
// is expanded to 8-bit red, green and blue, and rows are written one at a time through a single
// reused buffer.
bool WritePicturePng(const std::string& path, const std::vector<uint16_t>& picture) {
  if (picture.size() != size_t(kScreenWidth) * kScreenHeight) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(kScreenWidth * 3);
  // libpng reports errors by jumping back to the setjmp below, and a local changed after setjmp
  // must be volatile to keep its value; so any libpng error leaves this false.
  volatile bool written = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const Rgb8 rgb = ExpandRgb565(picture[y * kScreenWidth + x]);
        row[x * 3 + 0] = rgb.red;
        row[x * 3 + 1] = rgb.green;
        row[x * 3 + 2] = rgb.blue;
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    written = true;
  }
  // Reached both after success and after an error jump, so the libpng structures and the file are
  // released on either path.
  png_destroy_write_struct(&png, &info);
  // A failed close also counts as a failed dump, since buffered bytes may not have reached the
  // file.
  return std::fclose(file) == 0 && written;
}

std::string FrameDumpPath(const std::string& directory, int frame) {
  char name[32];
  // Frame 10 gives "frame_000010.png"; an empty directory leaves the bare name, and a directory
  // ending in '/' gets no second slash.
  std::snprintf(name, sizeof name, "frame_%06d.png", frame);
  return directory.empty() || directory.back() == '/' ? directory + name
                                                       : directory + "/" + name;
}

// Replaces any earlier choice; the display checks each presented frame's number against this set.
void SetFrameDumps(const std::set<int>& frames, const std::string& directory) {
  Sim().dumpFrames = frames;
  Sim().dumpDirectory = directory;
}

}  // namespace gp2x::sim
