// Feeds arbitrary bytes to the BMP reader. The first byte picks the colour key, so keyed and
// unkeyed reads are both exercised.
#include <cstddef>
#include <cstdint>

#include "devices/bmp_file.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const int32_t key = data[0] & 1 ? 0x8000FF : kNoColourKey;
  MemoryByteSource source(data + 1, size - 1);
  RGBAImage image;
  CheckReadResult(image, ReadBMPImage(image, source, key));
  return 0;
}
