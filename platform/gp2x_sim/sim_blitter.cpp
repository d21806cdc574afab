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
#include <algorithm>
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

// The rows of a rectangle: the first pixel's physical address and the distance between rows.
struct Rectangle {
  uint32_t start;
  uint32_t pitch;
};

Rectangle Place(uint32_t address, uint32_t control, uint32_t pitch) {
  return {(address & ~3u) + ((control & kOddPixel) != 0 ? 2u : 0u), pitch};
}

// The first row of the rectangle in memory, or null when some row leaves it. Rows lie at
// growing addresses, so the first and the last decide.
uint8_t* FirstRow(SimState& sim, const Rectangle& rect, int width, int height) {
  const uint64_t rowBytes = uint64_t(width) * 2;
  const uint64_t lastRow = uint64_t{rect.start} + uint64_t{rect.pitch} * (height - 1);
  if (MemoryRange(sim, lastRow, rowBytes) == nullptr) return nullptr;
  return MemoryRange(sim, rect.start, rowBytes);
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

// Pixels go eight at a time through small buffers the compiler keeps in vector registers;
// the pixels after the last whole group go one by one. Rectangles that overlap in memory are
// copied front to back a group at a time (the engine never asks for them).
constexpr int kLanes = 8;
using Group = uint16_t[kLanes];

void CopyRow(const uint8_t* source, uint8_t* destination, int width) {
  int x = 0;
  for (; x + kLanes <= width; x += kLanes) {
    Group group;
    std::memcpy(group, source + 2 * x, sizeof group);
    std::memcpy(destination + 2 * x, group, sizeof group);
  }
  for (; x < width; ++x) Store(destination, x, Load(source, x));
}

// Sprites are drawn with this one: a compare and a select per group.
void KeyedCopyRow(const uint8_t* source, uint8_t* destination, int width, uint16_t key) {
  int x = 0;
  for (; x + kLanes <= width; x += kLanes) {
    Group in, out;
    std::memcpy(in, source + 2 * x, sizeof in);
    std::memcpy(out, destination + 2 * x, sizeof out);
    for (int i = 0; i < kLanes; ++i) out[i] = in[i] != key ? in[i] : out[i];
    std::memcpy(destination + 2 * x, out, sizeof out);
  }
  for (; x < width; ++x) {
    const uint16_t s = Load(source, x);
    if (s != key) Store(destination, x, s);
  }
}

// Rectangles and whole screens are cleared with this one.
void FillRow(uint8_t* destination, int width, uint16_t colour) {
  Group group;
  for (uint16_t& pixel : group) pixel = colour;
  int x = 0;
  for (; x + kLanes <= width; x += kLanes) std::memcpy(destination + 2 * x, group, sizeof group);
  for (; x < width; ++x) Store(destination, x, colour);
}

// Any other operation, a pixel at a time; `source` is null for operations that take none.
struct RasterOperation {
  uint8_t rop;
  bool keyed;
  uint16_t key;
  uint16_t pattern;

  void Row(const uint8_t* source, uint8_t* destination, int width) const {
    for (int x = 0; x < width; ++x) {
      const uint16_t s = source != nullptr ? Load(source, x) : 0;
      if (keyed && source != nullptr && s == key) continue;
      if (rop == kRopPatternCopy) {
        Store(destination, x, pattern);
      } else {
        Store(destination, x, Rop3(rop, pattern, s, Load(destination, x)));
      }
    }
  }
};

// The rows of one operation, found in memory once.
struct Rows {
  const uint8_t* source;  // null when the operation takes none
  uint32_t sourcePitch;   // 0 then
  uint8_t* destination;
  uint32_t destinationPitch;
  int width;
  int height;

  template <typename RowFunction>
  void ForEach(RowFunction row) const {
    const uint8_t* from = source;
    uint8_t* to = destination;
    for (int y = 0; y < height; ++y, from += sourcePitch, to += destinationPitch) {
      row(from, to, width);
    }
  }
};

void RefuseOutsideMemory(SimState& sim, int width, int height, uint32_t operation) {
  ++sim.record.blitterFaults;
  std::fprintf(stderr, "gp2x blitter: %dx%d operation 0x%X outside memory refused\n", width,
               height, operation);
}

}  // namespace

void RunBlitterOperation(SimState& sim) {
  const uint32_t* reg = sim.blitterRegisters;
  ++sim.record.blitterRuns;
  const int width = int(reg[kSize] & 0xFFFF);
  const int height = int(reg[kSize] >> 16);
  const uint8_t rop = uint8_t(reg[kOperation] & 0xFF);
  if (!ChangesDestination(rop)) return;
  std::copy(std::begin(sim.blitterRegisters), std::end(sim.blitterRegisters),
            sim.record.lastDrawingBlit.begin());
  const bool usesSource = DependsOnSource(rop);
  if (width == 0 || height == 0) return;
  const Rectangle destination = Place(reg[kDestAddress], reg[kDestControl], reg[kDestPitch]);
  const Rectangle source = Place(reg[kSourceAddress], reg[kSourceControl], reg[kSourcePitch]);
  uint8_t* destinationRow = FirstRow(sim, destination, width, height);
  const uint8_t* sourceRow = usesSource ? FirstRow(sim, source, width, height) : nullptr;
  if (destinationRow == nullptr || (usesSource && sourceRow == nullptr)) {
    RefuseOutsideMemory(sim, width, height, reg[kOperation]);
    return;
  }
  if (usesSource) NoteMemoryRead(sim);
  const Rows rows{sourceRow, usesSource ? source.pitch : 0, destinationRow, destination.pitch,
                  width, height};
  const RasterOperation op{rop, usesSource && (reg[kOperation] & kKeyEnable) != 0,
                           uint16_t(reg[kOperation] >> 16), uint16_t(reg[kForeground])};
  if (op.rop == kRopSourceCopy && !op.keyed) {
    rows.ForEach(CopyRow);
  } else if (op.rop == kRopSourceCopy) {
    rows.ForEach([&](const uint8_t* from, uint8_t* to, int n) {
      KeyedCopyRow(from, to, n, op.key);
    });
  } else if (op.rop == kRopPatternCopy) {
    rows.ForEach([&](const uint8_t*, uint8_t* to, int n) { FillRow(to, n, op.pattern); });
  } else {
    rows.ForEach([&](const uint8_t* from, uint8_t* to, int n) { op.Row(from, to, n); });
  }
}

}  // namespace gp2x::sim
