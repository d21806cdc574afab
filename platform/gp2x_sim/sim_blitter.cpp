// The blitter: runs the operation that its registers describe, in software.
//
// Register meanings the simulation uses (others are kept but do not matter here):
// - destination / source control: bit 0x10 starts at the upper pixel of the 32-bit word that the
//   (4-aligned) address names, i.e. address + 2;
// - size: width in the low 16 bits, height in the high 16 bits; pitches in bytes;
// - operation: the low 8 bits are a raster operation over pattern, source and destination
//   (0xCC source copy, 0xF0 pattern fill, 0xAA destination kept); bit 0x800 skips source
//   pixels equal to the key in the high 16 bits;
// - the pattern is the foreground colour (one solid colour).
// An operation whose rectangles leave physical memory is refused and counted as a fault.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/gp2x_sim/sim_state.h"

namespace gp2x::sim {
namespace {

enum : uint32_t {
  kDestControl = 0x00 / 4,
  kDestAddress = 0x04 / 4,
  kDestPitch = 0x08 / 4,
  kSourceControl = 0x0C / 4,
  kSourceAddress = 0x10 / 4,
  kSourcePitch = 0x14 / 4,
  kForeground = 0x24 / 4,
  kSize = 0x2C / 4,
  kOperation = 0x30 / 4,
};

constexpr uint32_t kOddPixel = 0x10;
constexpr uint32_t kKeyEnable = 0x800;
constexpr uint8_t kRopSourceCopy = 0xCC;
constexpr uint8_t kRopPatternCopy = 0xF0;

struct Rectangle {
  uint32_t start;  // physical address of the first pixel
  uint32_t pitch;
};

Rectangle Place(uint32_t address, uint32_t control, uint32_t pitch) {
  return {(address & ~3u) + ((control & kOddPixel) != 0 ? 2u : 0u), pitch};
}

uint8_t* RowPointer(SimState& sim, const Rectangle& rect, int row, int width) {
  return MemoryRange(sim, uint64_t{rect.start} + uint64_t{rect.pitch} * row, uint64_t(width) * 2);
}

bool RectangleInMemory(SimState& sim, const Rectangle& rect, int width, int height) {
  return RowPointer(sim, rect, 0, width) != nullptr &&
         RowPointer(sim, rect, height - 1, width) != nullptr;
}

bool DependsOnSource(uint8_t rop) { return (((rop >> 2) ^ rop) & 0x33) != 0; }
bool ChangesDestination(uint8_t rop) { return rop != 0xAA; }

// One raster operation over 16-bit values: bit i of rop gives the result for the pattern,
// source and destination bits (i >> 2, i >> 1, i) & 1.
uint16_t Rop3(uint8_t rop, uint16_t pattern, uint16_t source, uint16_t destination) {
  uint16_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if ((rop >> i & 1) == 0) continue;
    uint16_t p = (i & 4) != 0 ? pattern : uint16_t(~pattern);
    uint16_t s = (i & 2) != 0 ? source : uint16_t(~source);
    uint16_t d = (i & 1) != 0 ? destination : uint16_t(~destination);
    result |= p & s & d;
  }
  return result;
}

uint16_t Load(const uint8_t* row, int x) {
  uint16_t value;
  std::memcpy(&value, row + 2 * x, 2);
  return value;
}

void Store(uint8_t* row, int x, uint16_t value) { std::memcpy(row + 2 * x, &value, 2); }

void RunRow(uint8_t rop, bool keyed, uint16_t key, uint16_t pattern, const uint8_t* source,
            uint8_t* destination, int width) {
  if (rop == kRopSourceCopy && !keyed) {
    std::memmove(destination, source, size_t(width) * 2);
    return;
  }
  if (rop == kRopSourceCopy) {
    // Sprites are drawn with this one: a select per pixel, no raster-operation loop, so the
    // compiler can keep the row in vector registers.
    for (int x = 0; x < width; ++x) {
      const uint16_t s = Load(source, x);
      Store(destination, x, s != key ? s : Load(destination, x));
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    uint16_t s = source != nullptr ? Load(source, x) : 0;
    if (keyed && source != nullptr && s == key) continue;
    if (rop == kRopPatternCopy) {
      Store(destination, x, pattern);
    } else {
      Store(destination, x, Rop3(rop, pattern, s, Load(destination, x)));
    }
  }
}

}  // namespace

void RunBlitterOperation(SimState& sim) {
  const uint32_t* reg = sim.blitterRegisters;
  ++sim.record.blitterRuns;
  int width = int(reg[kSize] & 0xFFFF);
  int height = int(reg[kSize] >> 16);
  uint8_t rop = uint8_t(reg[kOperation] & 0xFF);
  if (!ChangesDestination(rop)) return;
  sim.record.lastDrawingBlit.assign(std::begin(sim.blitterRegisters),
                                    std::end(sim.blitterRegisters));
  if (width == 0 || height == 0) return;
  bool usesSource = DependsOnSource(rop);
  Rectangle destination = Place(reg[kDestAddress], reg[kDestControl], reg[kDestPitch]);
  Rectangle source = Place(reg[kSourceAddress], reg[kSourceControl], reg[kSourcePitch]);
  if (!RectangleInMemory(sim, destination, width, height) ||
      (usesSource && !RectangleInMemory(sim, source, width, height))) {
    ++sim.record.blitterFaults;
    std::fprintf(stderr, "gp2x blitter: %dx%d operation 0x%X outside memory refused\n", width,
                 height, reg[kOperation]);
    return;
  }
  bool keyed = usesSource && (reg[kOperation] & kKeyEnable) != 0;
  uint16_t key = uint16_t(reg[kOperation] >> 16);
  uint16_t pattern = uint16_t(reg[kForeground]);
  for (int row = 0; row < height; ++row) {
    const uint8_t* sourceRow = usesSource ? RowPointer(sim, source, row, width) : nullptr;
    RunRow(rop, keyed, key, pattern, sourceRow, RowPointer(sim, destination, row, width), width);
  }
}

}  // namespace gp2x::sim
