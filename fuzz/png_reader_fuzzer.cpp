// Feeds arbitrary bytes to the PNG reader. The first byte picks the colour key, so keyed and
// unkeyed reads are both exercised. Before reading, the CRC of every whole chunk is set right,
// so that mutations reach the chunk and pixel decoding instead of stopping at the checksum.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "devices/png_file.h"
#include "fuzz_checks.h"

namespace {

constexpr size_t kSignatureBytes = 8;

uint32_t BigEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 |
         bytes[3];
}

void FixChunkCrcs(std::vector<uint8_t>& png) {
  size_t at = kSignatureBytes;
  while (at + 12 <= png.size()) {
    const uint64_t length = BigEndian32(&png[at]);
    if (at + 12 + length > png.size()) {
      return;
    }
    const uLong crc = crc32(crc32(0, nullptr, 0), &png[at + 4], static_cast<uInt>(length + 4));
    uint8_t* stored = &png[at + 8 + length];
    for (int i = 0; i < 4; ++i) {
      stored[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }
    at += 12 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const int32_t key = data[0] & 1 ? 0x8000FF : kNoColourKey;
  std::vector<uint8_t> png(data + 1, data + size);
  FixChunkCrcs(png);
  RGBAImage image;
  PngReader reader;
  PngImageInfo info;
  bool loaded = false;
  if (reader.Open(std::make_unique<MemoryByteSource>(png.data(), png.size()), "fuzz", &info)) {
    loaded = ReadPNGImage(image, reader, info, key);
  }
  CheckReadResult(image, loaded);
  return 0;
}
