#pragma once

#include <cstdint>

#include "runtime/build_target.h"

// How the binary channel commands lay numbers out in a file. Integers are little-endian in
// both builds; the integer taken from a number and the byte order of a double differ, so each
// rule takes the build it follows.

constexpr int kChannelDoubleBytes = 8;

// The integer whose low bits a binary write stores. The handheld truncates to an unsigned
// 32-bit value (negative numbers and NaN give 0, 2^32 and more give 4294967295); the desktop
// truncates to a signed 32-bit value, so negative numbers wrap (-1 is stored as all ones).
uint32_t ChannelIntegerValue(double value, BuildTarget target);

// The low byteCount bytes of value, least significant first.
void PutLittleEndian(uint32_t value, int byteCount, uint8_t* bytes);
// The unsigned value of byteCount bytes, least significant first.
uint32_t TakeLittleEndian(const uint8_t* bytes, int byteCount);

// A double's 8 bytes as the build stores them: on the handheld the high 32-bit word first,
// then the low word, each word little-endian; on the desktop the IEEE 754 little-endian
// layout. Doubles written by one build therefore read wrongly in the other.
void EncodeChannelDouble(double value, BuildTarget target, uint8_t bytes[kChannelDoubleBytes]);
double DecodeChannelDouble(const uint8_t bytes[kChannelDoubleBytes], BuildTarget target);
