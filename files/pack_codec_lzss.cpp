// Mode other than 1: the byte-oriented LZSS streams (see pack_codec.h for the layout).
#include <algorithm>
#include <iterator>
#include <limits>

#include "files/pack_codec.h"

namespace {

constexpr int kItemsPerGroup = 8;
constexpr int kShortestPair = 2;    // a pair's length is its low nibble plus this
constexpr int kLongestPair = 17;    // the longest length a low nibble can say
constexpr int kShortestMatch = 3;   // shorter matches are cheaper as literals
constexpr int kFarthestMatch = 2047;
constexpr int kDistanceLowBits = 7;  // the encoder keeps b1 below 128

// One flag byte and the bytes of up to eight items, collected before the flag is known.
class ItemGroup {
 public:
  void AddLiteral(uint8_t byte) { Add(false, byte, 0, 1); }
  void AddPair(uint8_t b0, uint8_t b1) { Add(true, b0, b1, 2); }
  bool Full() const { return items_ == kItemsPerGroup; }

  // Hands the group to the codec's output and starts a new one.
  bool Flush(PackCodec& codec) {
    bool written = codec.PutByte(flags_);
    for (int i = 0; i < bytes_; ++i) written = written && codec.PutByte(data_[i]);
    *this = ItemGroup();
    return written;
  }

 private:
  void Add(bool pair, uint8_t first, uint8_t second, int count) {
    if (pair) flags_ = static_cast<uint8_t>(flags_ | (0x80 >> items_));
    data_[bytes_] = first;
    data_[bytes_ + 1] = second;
    bytes_ += count;
    ++items_;
  }

  uint8_t flags_ = 0;
  uint8_t data_[2 * kItemsPerGroup] = {};
  int bytes_ = 0;
  int items_ = 0;
};

int Bucket(uint8_t first, uint8_t second) { return (first & 63) << 6 | (second & 63); }

struct Match {
  int length = 0;
  int distance = 0;
};

}  // namespace

void PackCodec::InsertPosition(uint8_t first, uint8_t second, int32_t position) {
  int32_t* bucket = hashTable + Bucket(first, second) * kBucketPositions;
  std::copy_backward(bucket, bucket + kBucketPositions - 1, bucket + kBucketPositions);
  bucket[0] = position;
}

bool PackCodec::DecodeLzss(const uint8_t* input, size_t inputSize) {
  std::fill(std::begin(ring), std::end(ring), uint8_t{0});
  size_t at = 0;
  // A stream that ends before its end pair fails; nothing past the input is read.
  while (at < inputSize) {
    const uint8_t flags = input[at++];
    for (int item = 0; item < kItemsPerGroup; ++item) {
      if ((flags & (0x80 >> item)) == 0) {
        if (at >= inputSize || !PutByte(input[at++])) return false;
        continue;
      }
      if (inputSize - at < 2) return false;
      const uint8_t b0 = input[at];
      const uint8_t b1 = input[at + 1];
      at += 2;
      if (b0 == 0) return true;
      const int length = (b0 & 15) + kShortestPair;
      const int distance = b1 + 128 * (b0 >> 4);
      for (int i = 0; i < length; ++i) {
        if (!PutByte(ring[(ringPosition - distance + 2 * kRingBytes) % kRingBytes])) return false;
      }
    }
  }
  return false;
}

namespace {

// The longest earlier occurrence of the bytes at position, at most 2047 bytes back and at most
// 17 bytes long; the newest wins among equal lengths.
Match FindLongestMatch(const int32_t* bucket, const uint8_t* input, size_t inputSize,
                       size_t position) {
  Match best;
  const size_t longest = std::min<size_t>(kLongestPair, inputSize - position);
  for (int i = 0; i < PackCodec::kBucketPositions && bucket[i] >= 0; ++i) {
    const size_t candidate = static_cast<size_t>(bucket[i]);
    if (position - candidate > kFarthestMatch) break;
    size_t length = 0;
    while (length < longest && input[candidate + length] == input[position + length]) ++length;
    if (static_cast<int>(length) > best.length) {
      best.length = static_cast<int>(length);
      best.distance = static_cast<int>(position - candidate);
    }
  }
  return best;
}

}  // namespace

int32_t PackCodec::EncodeLzss(const uint8_t* input, size_t inputSize) {
  if (inputSize > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return 0;
  std::fill(std::begin(hashTable), std::end(hashTable), -1);
  auto second = [&](size_t position) {
    return position + 1 < inputSize ? input[position + 1] : uint8_t{0};
  };
  ItemGroup group;
  size_t position = 0;
  while (position < inputSize) {
    const Match match = FindLongestMatch(
        hashTable + Bucket(input[position], second(position)) * kBucketPositions, input,
        inputSize, position);
    size_t advance = 1;
    if (match.length >= kShortestMatch) {
      group.AddPair(static_cast<uint8_t>((match.distance >> kDistanceLowBits) << 4 |
                                         (match.length - kShortestPair)),
                    static_cast<uint8_t>(match.distance & ((1 << kDistanceLowBits) - 1)));
      advance = static_cast<size_t>(match.length);
    } else {
      group.AddLiteral(input[position]);
    }
    for (size_t passed = position; passed < position + advance; ++passed) {
      InsertPosition(input[passed], second(passed), static_cast<int32_t>(passed));
    }
    position += advance;
    if (group.Full() && !group.Flush(*this)) return 0;
  }
  group.AddPair(0, 0);
  return group.Flush(*this) ? outputSize : 0;
}
