// The codec's output buffer, the mode dispatch, and mode 1: the LZO library's LZO1X streams.
#include "files/pack_codec.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace {

constexpr size_t kSizeFieldBytes = 4;
constexpr int32_t kOutputStep = 1024;
// Room past each 1024-byte step, so a step is taken only at a multiple of 1024.
constexpr int32_t kOutputSlack = 8;
constexpr size_t kLargestOutput = std::numeric_limits<int32_t>::max();

bool LzoReady() {
  static const bool ready = lzo_init() == LZO_E_OK;
  return ready;
}

uint32_t ReadLittleEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

void WriteLittleEndian32(uint32_t value, uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The LZO1X-1 compressor's output for the worst input of this size.
size_t LzoWorstCase(size_t inputSize) { return inputSize + inputSize / 16 + 64 + 3; }

// The most an LZO1X stream of this many bytes can unpack to: no instruction makes more than
// 255 bytes for each byte it takes (a match's length grows by 255 a byte), literals copy one
// byte for one. A size field claiming more is not believed before the stream makes it.
uint64_t LzoMostOutput(size_t streamBytes) { return uint64_t{streamBytes} * 256; }

}  // namespace

void PackCodec::Reset() {
  delete[] output;
  output = nullptr;
  outputSize = 0;
  outputCapacity = 0;
  ringPosition = 0;
}

void PackCodec::Restart() {
  outputSize = 0;
  ringPosition = 0;
}

bool PackCodec::AllocateOutput(size_t bytes) {
  Restart();
  if (bytes > kLargestOutput) return false;
  if (output != nullptr && static_cast<size_t>(outputCapacity) >= bytes) return true;
  Reset();
  output = new (std::nothrow) uint8_t[bytes > 0 ? bytes : 1];
  if (output == nullptr) return false;
  outputCapacity = static_cast<int32_t>(bytes);
  return true;
}

bool PackCodec::GrowOutput() {
  if (outputSize > std::numeric_limits<int32_t>::max() - kOutputStep - kOutputSlack) {
    return false;
  }
  const int32_t capacity = outputSize / kOutputStep * kOutputStep + kOutputStep + kOutputSlack;
  if (capacity <= outputCapacity) return true;  // a buffer kept from an earlier decode
  uint8_t* grown = new (std::nothrow) uint8_t[capacity];
  if (grown == nullptr) return false;
  if (outputSize > 0) std::memcpy(grown, output, static_cast<size_t>(outputSize));
  delete[] output;
  output = grown;
  outputCapacity = capacity;
  return true;
}

bool PackCodec::PutByte(uint8_t byte) {
  if ((outputSize % kOutputStep == 0 || outputSize >= outputCapacity) && !GrowOutput()) {
    return false;
  }
  output[outputSize++] = byte;
  ring[ringPosition] = byte;
  ringPosition = static_cast<int16_t>((ringPosition + 1) % kRingBytes);
  return true;
}

int32_t PackCodec::Decode(const uint8_t* input, size_t inputSize) {
  Restart();
  decodedWhole = mode == kModeLzo ? DecodeLzo(input, inputSize) : DecodeLzss(input, inputSize);
  return decodedWhole ? outputSize : 0;
}

int32_t PackCodec::Encode(const uint8_t* input, size_t inputSize) {
  Reset();
  return mode == kModeLzo ? EncodeLzo(input, inputSize) : EncodeLzss(input, inputSize);
}

// The unpacked size N, then the stream; the decompressor may write at most N bytes, and only
// a stream that ends exactly with its end marker within them succeeds.
bool PackCodec::DecodeLzo(const uint8_t* input, size_t inputSize) {
  if (inputSize < kSizeFieldBytes || !LzoReady()) return false;
  const uint32_t unpackedSize = ReadLittleEndian32(input);
  if (unpackedSize > kLargestOutput) return false;
  const size_t streamBytes = inputSize - kSizeFieldBytes;
  const size_t room =
      static_cast<size_t>(std::min<uint64_t>(unpackedSize, LzoMostOutput(streamBytes)));
  if (!AllocateOutput(room)) return false;
  lzo_uint produced = room;
  const int status =
      lzo1x_decompress_safe(input + kSizeFieldBytes, streamBytes, output, &produced, nullptr);
  outputSize = static_cast<int32_t>(produced);
  return status == LZO_E_OK;
}

int32_t PackCodec::EncodeLzo(const uint8_t* input, size_t inputSize) {
  if (inputSize > std::numeric_limits<uint32_t>::max() || !LzoReady() ||
      !AllocateOutput(kSizeFieldBytes + LzoWorstCase(inputSize))) {
    return 0;
  }
  std::unique_ptr<uint8_t[]> workMemory(new (std::nothrow) uint8_t[LZO1X_1_MEM_COMPRESS]);
  if (workMemory == nullptr) return 0;
  WriteLittleEndian32(static_cast<uint32_t>(inputSize), output);
  lzo_uint packed = 0;
  if (lzo1x_1_compress(input, inputSize, output + kSizeFieldBytes, &packed, workMemory.get()) !=
      LZO_E_OK) {
    return 0;
  }
  outputSize = static_cast<int32_t>(kSizeFieldBytes + packed);
  return outputSize;
}
