/*
 * Converts channel values to and from bytes in each build's layout. On writing, integers pass
 * through ChannelIntegerValue and PutLittleEndian, and they come back unsigned through
 * TakeLittleEndian. Doubles are split into two 32-bit words whose order depends on the build.
 */
#include "files/channel_values.h"

#include <cstring>

#include "runtime/number_convert.h"

uint32_t ChannelIntegerValue(double value, BuildTarget target) {
  if (target == BuildTarget::Desktop) {
    // The signed result is reinterpreted as unsigned, so -1 becomes 0xFFFFFFFF and all the low
    // bytes written are ones.
    return static_cast<uint32_t>(NumberToInt32(value, BuildTarget::Desktop));
  }
  return NumberToUInt32(value, BuildTarget::Handheld);
}

void PutLittleEndian(uint32_t value, int byteCount, uint8_t* bytes) {
  for (int i = 0; i < byteCount; ++i) {
    bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

uint32_t TakeLittleEndian(const uint8_t* bytes, int byteCount) {
  uint32_t value = 0;
  for (int i = 0; i < byteCount; ++i) {
    value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  }
  return value;
}

namespace {

// Offsets of the low and high 32-bit words of a double in the build's layout.
int LowWordOffset(BuildTarget target) { return target == BuildTarget::Desktop ? 0 : 4; }
int HighWordOffset(BuildTarget target) { return 4 - LowWordOffset(target); }

}  // namespace

void EncodeChannelDouble(double value, BuildTarget target, uint8_t bytes[kChannelDoubleBytes]) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // For 1.0 (bits 0x3FF0000000000000) the desktop writes 00 00 00 00 00 00 F0 3F, and the handheld
  // writes 00 00 F0 3F 00 00 00 00.
  PutLittleEndian(static_cast<uint32_t>(bits), 4, bytes + LowWordOffset(target));
  PutLittleEndian(static_cast<uint32_t>(bits >> 32), 4, bytes + HighWordOffset(target));
}

double DecodeChannelDouble(const uint8_t bytes[kChannelDoubleBytes], BuildTarget target) {
  const uint64_t bits = TakeLittleEndian(bytes + LowWordOffset(target), 4) |
                        static_cast<uint64_t>(TakeLittleEndian(bytes + HighWordOffset(target), 4))
                            << 32;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
