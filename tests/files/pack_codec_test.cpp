/*
 * Tests the two PackCodec modes: LZSS decoding of hand-built streams, LZSS and LZO round trips
 * through Encode and then Decode, the failures on cut or inconsistent streams, and the codec's
 * hash buckets and output and window state. The fixture sets codec_->mode before each Encode or
 * Decode and reads the result through output and outputSize. The tests check decodedWhole after
 * each Decode. LzssStream writes LZSS input byte by byte, and TestPack supplies packed LZO streams
 * and little-endian size fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "files/pack_codec.h"
#include "pack_test_archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The fixed seed gives the same bytes on every run, since std::mt19937 is fully specified; each
// byte keeps the low 8 bits of one draw.
Bytes RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  Bytes bytes(count);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(generator());
  return bytes;
}

// Text-like input with repeats near and far, longer than the LZSS window.
Bytes RepetitiveText(size_t count) {
  const std::string words[] = {"ship ", "shield ", "sprite ", "score ", "sound ", "\r\n"};
  std::mt19937 generator(7);
  std::string text;
  while (text.size() < count) text += words[generator() % 6];
  // The last word is cut, so the length is exactly count.
  text.resize(count);
  return ToBytes(text);
}

// Writes LZSS items behind their flag bytes, eight to a group, as the decoder reads them.
class LzssStream {
 public:
  LzssStream& Literal(uint8_t byte) { return Item(false, {byte}); }
  LzssStream& Pair(uint8_t b0, uint8_t b1) { return Item(true, {b0, b1}); }
  // A pair of two zero bytes ends the stream, so End() alone gives the stream of empty output.
  Bytes End() {
    Pair(0x00, 0x00);
    return bytes_;
  }

 private:
  // Each group of eight items starts with a flag byte whose bit 7 belongs to the first item and
  // bit 0 to the eighth; a set bit marks a pair. For a literal, a pair and the end pair, the flag
  // is 0x40 | 0x20 = 0x60.
  LzssStream& Item(bool pair, const Bytes& item) {
    // flagIndex_ records where the group's flag byte is, because its bits are set later, as pairs
    // are added.
    if (items_ % 8 == 0) {
      flagIndex_ = bytes_.size();
      bytes_.push_back(0);
    }
    if (pair) bytes_[flagIndex_] |= static_cast<uint8_t>(0x80 >> (items_ % 8));
    bytes_.insert(bytes_.end(), item.begin(), item.end());
    ++items_;
    return *this;
  }

  Bytes bytes_;
  size_t flagIndex_ = 0;
  int items_ = 0;
};

class PackCodecTest : public testing::Test {
 protected:
  // Decodes in the mode; the stream lies in a buffer of exactly its size, so a read past it
  // shows under the address sanitizer.
  int32_t Decode(int32_t mode, const Bytes& stream) {
    codec_->mode = mode;
    // An empty stream still gets a one-byte buffer, passed with size 0, so Decode receives a real
    // pointer but has nothing it may read.
    auto exact = std::make_unique<uint8_t[]>(stream.size() + (stream.empty() ? 1 : 0));
    std::copy(stream.begin(), stream.end(), exact.get());
    return codec_->Decode(exact.get(), stream.size());
  }

  Bytes Output() const { return Bytes(codec_->output, codec_->output + codec_->outputSize); }

  // The encoded bytes are copied out before Decode, which starts a fresh output; the decoded bytes
  // are returned.
  Bytes RoundTrip(int32_t mode, const Bytes& input) {
    codec_->mode = mode;
    const int32_t encodedSize = codec_->Encode(input.data(), input.size());
    EXPECT_GT(encodedSize, 0);
    const Bytes encoded = Output();
    EXPECT_EQ(Decode(mode, encoded), static_cast<int32_t>(input.size()));
    EXPECT_TRUE(codec_->decodedWhole);
    return Output();
  }

  std::unique_ptr<PackCodec> codec_ = std::make_unique<PackCodec>();
};

TEST_F(PackCodecTest, LzssLiteralsAndPairsDecode) {
  struct Case {
    const char* what;
    Bytes stream;
    std::string expected;
  };
  // A pair copies (b0 & 0x0F) + 2 bytes from b1 + 128 * (b0 >> 4) back. So 0x03,0x01 copies 5
  // bytes from 1 back after the 'x', giving six. 0x0F gives 17, which with the literal makes 18.
  // 0x01,0x00 copies 3 bytes from 2048 back, giving zeros.
  const Case cases[] = {
      {"eight literals, then the end pair in a new group",
       {0x00, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x80, 0x00, 0x00},
       "abcdefgh"},
      {"a pair overlapping the bytes it produces", {0x60, 'x', 0x03, 0x01, 0x00, 0x00}, "xxxxxx"},
      {"the longest pair, 17 bytes", LzssStream().Literal('z').Pair(0x0F, 0x01).End(),
       std::string(18, 'z')},
      {"distance 0 reaches 2048 back, into the zeroed window",
       LzssStream().Literal('q').Pair(0x01, 0x00).End(), std::string("q\0\0\0", 4)},
      {"an empty stream", LzssStream().End(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(PackCodec::kModeLzss, c.stream), static_cast<int32_t>(c.expected.size()));
    EXPECT_TRUE(codec_->decodedWhole);
    EXPECT_EQ(Output(), ToBytes(c.expected));
  }
}

// b1 + 128 x the high nibble of b0, counted back through the window after it has wrapped.
TEST_F(PackCodecTest, LzssDistanceReachesAcrossTheWrappedWindow) {
  // 3000 literals exceed the 2048-byte window, so the window has wrapped before the pairs are
  // read.
  const Bytes literals = RandomBytes(3000, 4);
  LzssStream stream;
  for (uint8_t byte : literals) stream.Literal(byte);
  stream.Pair(0xF0 | (17 - 2), 0x7F);  // 17 bytes from 15 * 128 + 127 = 2047 back
  stream.Pair(0x30 | (5 - 2), 0x05);   // 5 bytes from 3 * 128 + 5 = 389 back
  Bytes expected = literals;
  // Copying one byte at a time from the growing output matches how the decoder copies.
  for (int i = 0; i < 17; ++i) expected.push_back(expected[expected.size() - 2047]);
  for (int i = 0; i < 5; ++i) expected.push_back(expected[expected.size() - 389]);
  // 3000 literals + 17 + 5.
  EXPECT_EQ(Decode(PackCodec::kModeLzss, stream.End()), 3022);
  EXPECT_EQ(Output(), expected);
}

TEST_F(PackCodecTest, LzssStreamWithoutItsEndPairFailsWithoutReadingPastIt) {
  // No stream here reaches an end pair, so each must return 0 with decodedWhole false.
  const Bytes cutShort[] = {
      {},
      {0x00},                  // a flag byte and nothing
      {0x00, 'a', 'b'},        // literals, then the input ends
      {0x80},                  // a pair announced, no bytes
      {0x80, 0x03},            // half a pair
      {0x00, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'},  // a full group, no end
  };
  for (const Bytes& stream : cutShort) {
    SCOPED_TRACE(stream.size());
    EXPECT_EQ(Decode(PackCodec::kModeLzss, stream), 0);
    EXPECT_FALSE(codec_->decodedWhole);
  }
  // Bytes produced before the input runs out stay in the output even though the result is 0.
  Decode(PackCodec::kModeLzss, {0x00, 'a', 'b'});
  EXPECT_EQ(Output(), ToBytes("ab")) << "what was produced before the fault stays";
}

TEST_F(PackCodecTest, LzssRoundTripsWhatTheEncoderWrites) {
  // The inputs are empty, a single byte, a short period, a long zero run, text longer than the
  // window and random bytes with no repeats.
  const Bytes inputs[] = {{},
                          {'a'},
                          ToBytes("abcabcabcabcabcabcabcabcabcabcabcabcabc"),
                          Bytes(5000, 0x00),
                          RepetitiveText(20000),
                          RandomBytes(6000, 1)};
  for (const Bytes& input : inputs) {
    SCOPED_TRACE(input.size());
    EXPECT_EQ(RoundTrip(PackCodec::kModeLzss, input), input);
  }
}

// Repeats within the window become pairs; one beyond it must not, or it would decode wrongly.
TEST_F(PackCodecTest, LzssEncoderPacksRepeatsWithinTheWindow) {
  Bytes twice = RandomBytes(1000, 5);
  twice.insert(twice.end(), twice.begin(), twice.end());
  codec_->mode = PackCodec::kModeLzss;
  // The first 1000 random bytes cost 1000 literals plus 125 flag bytes. The copy lies 1000 back,
  // so it fits in about 59 pairs of 17 bytes, which is well under the 200 bytes of slack.
  EXPECT_LT(codec_->Encode(twice.data(), twice.size()), 1000 + 1000 / 8 + 200);

  // The first 100 bytes reappear 2100 back, beyond the farthest distance of 2048. A pair there
  // would copy the wrong bytes, so an exact round trip shows that none was written.
  Bytes far = RandomBytes(2100, 6);
  far.insert(far.end(), far.begin(), far.begin() + 100);
  EXPECT_EQ(RoundTrip(PackCodec::kModeLzss, far), far);
}

TEST_F(PackCodecTest, HashBucketsKeepTheSixteenNewestPositionsNewestFirst) {
  // Filling every slot with -1 shows which slots the inserts touched.
  std::fill(std::begin(codec_->hashTable), std::end(codec_->hashTable), -1);
  for (int32_t position = 0; position < 20; ++position) {
    // 'a' + 64 and 'a' share their low six bits, as do 'b' + 128 and 'b'.
    codec_->InsertPosition('a' + 64, 'b' + 128, position);  // the low six bits decide
  }
  // The bucket number is the two 6-bit values joined: 33 << 6 | 34 = 2146. Each bucket holds 16
  // slots.
  const int32_t* bucket = codec_->hashTable + (('a' & 63) << 6 | ('b' & 63)) * 16;
  // After 20 inserts only positions 19 down to 4 remain, newest in slot 0; positions 0 to 3 have
  // been pushed out.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bucket[i], 19 - i);
  EXPECT_EQ(bucket[16], -1) << "the next bucket is untouched";
}

TEST_F(PackCodecTest, LzoRoundTripsAndWritesTheUnpackedSizeFirst) {
  const Bytes inputs[] = {{}, {'a'}, ToBytes("thirteen byte"), ToBytes("fourteen bytes"),
                          RepetitiveText(100000), RandomBytes(70000, 3)};
  for (const Bytes& input : inputs) {
    SCOPED_TRACE(input.size());
    codec_->mode = PackCodec::kModeLzo;
    // More than 4 bytes, because the 4-byte size field comes first.
    ASSERT_GT(codec_->Encode(input.data(), input.size()), 4);
    EXPECT_EQ(std::string(codec_->output, codec_->output + 4),
              TestPack::LittleEndian(static_cast<uint32_t>(input.size())));
    EXPECT_EQ(RoundTrip(PackCodec::kModeLzo, input), input);
  }
}

TEST_F(PackCodecTest, LzoStreamThatDisagreesWithItsSizeOrIsCutFails) {
  const std::string twelve = TestPack::Packed("twelve bytes");
  // The field is changed to 10 while the stream still makes 12 bytes.
  const std::string sayingTen = TestPack::LittleEndian(10) + twelve.substr(4);
  const std::string cut = twelve.substr(0, twelve.size() - 2);
  // 0xFFFFFFFF cannot be returned as a positive int32_t count.
  const std::string huge = TestPack::LittleEndian(0xFFFFFFFF) + twelve.substr(4);
  struct Case {
    const char* what;
    std::string stream;
  };
  const Case cases[] = {{"size 10, stream of 12", sayingTen},
                        {"size 0 and no stream", TestPack::LittleEndian(0)},
                        {"shorter than the size field", "\x05\x00"},
                        {"stream cut before its end marker", cut},
                        {"a size beyond what the output can count", huge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(PackCodec::kModeLzo, ToBytes(c.stream)), 0);
    EXPECT_FALSE(codec_->decodedWhole);
  }
}

// A field larger than what the stream makes is not a failure: the count of bytes actually made, 5,
// is returned, unlike a field smaller than the stream.
TEST_F(PackCodecTest, LzoSizeAboveTheStreamGivesTheStreamsLength) {
  const std::string packed = TestPack::Packed("five!");
  EXPECT_EQ(Decode(PackCodec::kModeLzo, ToBytes(TestPack::LittleEndian(100) + packed.substr(4))),
            5);
  EXPECT_EQ(Output(), ToBytes("five!"));
}

// A size field is not believed beyond what the stream can make: nothing near 2 GB is set aside
// for a stream of a few bytes, and a stream that makes what its field says still decodes.
TEST_F(PackCodecTest, LzoSizeClaimsAreNotReservedBeforeTheStreamMakesThem) {
  const std::string packed = TestPack::Packed("five!");
  const std::string claim = TestPack::LittleEndian(0x7FFFFFF0) + packed.substr(4);
  EXPECT_EQ(Decode(PackCodec::kModeLzo, ToBytes(claim)), 5);
  // The capacity is bounded by 256 times the stream's length, not by the size field's 0x7FFFFFF0.
  EXPECT_LE(codec_->OutputCapacity(), 256 * static_cast<int32_t>(claim.size()));
  // The most compressible input there is still fits what its stream may make.
  const Bytes zeros(4 << 20, 0);
  codec_->mode = PackCodec::kModeLzo;
  const int32_t packedSize = codec_->Encode(zeros.data(), zeros.size());
  const Bytes stream(codec_->output, codec_->output + packedSize);
  EXPECT_EQ(Decode(PackCodec::kModeLzo, stream), static_cast<int32_t>(zeros.size()));
  EXPECT_EQ(Output(), zeros);
}

TEST_F(PackCodecTest, AnEmptyFileDecodesWholeToNothing) {
  // Packed("") writes a zero size field followed by a stream, unlike the failing case with a size
  // field and no stream.
  EXPECT_EQ(Decode(PackCodec::kModeLzo, ToBytes(TestPack::Packed(""))), 0);
  EXPECT_TRUE(codec_->decodedWhole);
}

TEST_F(PackCodecTest, ResetAndEachDecodeStartFromAnEmptyOutput) {
  // 3000 bytes wrap the 2048-byte ring once, leaving ringPosition at 3000 - 2048 = 952.
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(codec_->PutByte(static_cast<uint8_t>(i)));
  EXPECT_EQ(codec_->outputSize, 3000);
  EXPECT_EQ(codec_->output[2999], static_cast<uint8_t>(2999));
  EXPECT_EQ(codec_->ring[(3000 - 1) % 2048], static_cast<uint8_t>(2999));
  EXPECT_EQ(codec_->ringPosition, 3000 % 2048);
  // An output of exactly "kkkk" shows that the 3000 earlier bytes were dropped: the literal plus 3
  // bytes copied from 1 back.
  Decode(PackCodec::kModeLzss, LzssStream().Literal('k').Pair(0x01, 0x01).End());
  EXPECT_EQ(Output(), ToBytes("kkkk")) << "the window starts as zeros again, at position 0";
  // Reset leaves no output buffer, so output is null and both counters are 0.
  codec_->Reset();
  EXPECT_EQ(codec_->output, nullptr);
  EXPECT_EQ(codec_->outputSize, 0);
  EXPECT_EQ(codec_->ringPosition, 0);
}

}  // namespace
