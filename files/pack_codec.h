#pragma once

#include <cstddef>
#include <cstdint>

// Turns the stored bytes of a pack-archive entry back into the file's bytes, and the other way.
// Mode 1 is the unpacked size followed by an LZO1X stream; any other mode is a byte-oriented
// LZSS stream with a 2048-byte window and 2-byte back-references.
//
// LZSS stream: groups of one flag byte and up to eight items, the flag's bits taken from bit 7
// down, 0 = literal byte, 1 = pair b0 b1. A pair with b0 = 0 ends the stream; otherwise it
// copies (b0 & 15) + 2 bytes from b1 + 128 * (b0 >> 4) bytes back in the window (0 meaning
// 2048), one byte at a time, so a pair may repeat the bytes it produces.
struct PackCodec {
  static constexpr int32_t kModeLzo = 1;
  static constexpr int32_t kModeLzss = 0;
  static constexpr int kHashBuckets = 4096;
  static constexpr int kBucketPositions = 16;
  static constexpr int kRingBytes = 2048;

  // LZSS encoder only: for each bucket the 16 newest input positions, newest first; -1 = empty.
  int32_t hashTable[kHashBuckets * kBucketPositions];
  uint8_t* output = nullptr;  // owned; null when empty
  int32_t outputSize = 0;
  uint8_t ring[kRingBytes] = {};  // the last 2048 bytes produced: the LZSS window
  int16_t ringPosition = 0;       // where the next produced byte goes in the ring
  int32_t mode = kModeLzo;
  bool decodedWhole = false;  // the last Decode read a complete, valid stream

  PackCodec() = default;
  PackCodec(const PackCodec&) = delete;
  PackCodec& operator=(const PackCodec&) = delete;
  ~PackCodec() { Reset(); }

  // Frees the output; output size and ring position 0.
  void Reset();

  // Bytes the output buffer holds.
  int32_t OutputCapacity() const { return outputCapacity; }

  // Appends a byte to the output and to the window. False (nothing appended) when the output
  // cannot grow.
  bool PutByte(uint8_t byte);

  // Enters an input position into the bucket of the two bytes that start there, dropping the
  // bucket's oldest position (LZSS encoder).
  void InsertPosition(uint8_t first, uint8_t second, int32_t position);

  // Replaces the output by the decoding of the input in the current mode. Returns the output
  // size, or 0 when the input is not a complete, valid stream; the bytes produced up to the
  // fault stay in the output then. decodedWhole tells the two apart for an empty output.
  // The output buffer of an earlier decode is reused when it is large enough.
  int32_t Decode(const uint8_t* input, size_t inputSize);

  // Replaces the output by the encoding of the input in the current mode, which Decode turns
  // back into the input. Returns the output size, or 0 when the input is too large.
  int32_t Encode(const uint8_t* input, size_t inputSize);

 private:
  // Each produces into the output; true when the stream was complete and valid.
  bool DecodeLzo(const uint8_t* input, size_t inputSize);
  bool DecodeLzss(const uint8_t* input, size_t inputSize);
  int32_t EncodeLzo(const uint8_t* input, size_t inputSize);
  int32_t EncodeLzss(const uint8_t* input, size_t inputSize);
  bool GrowOutput();
  // Output size and ring position 0; the buffer stays for reuse.
  void Restart();
  // Gives the output a buffer of at least this many bytes (exactly this many when a new one is
  // needed), size 0. False when out of memory.
  bool AllocateOutput(size_t bytes);

  int32_t outputCapacity = 0;  // bytes the output buffer holds
};
