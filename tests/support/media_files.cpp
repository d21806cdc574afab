/*
 * Builds WAV and AVI files in memory as little-endian RIFF chunks for the tests. ByteWriter
 * appends bytes; Begin writes a chunk's id and a zero size and returns where the size sits, and
 * End later fills in that size and pads to an even length. Chunks must be ended innermost first,
 * because each End counts everything written since its Begin, including inner chunks and their
 * padding. AviFileBytes writes the headers, then one chunk of frame data per frame, then an index
 * that points back to each frame chunk.
 */
#include "support/media_files.h"

#include <cstdint>
#include <cstring>

namespace {

// Appends bytes to one growing vector, which Bytes hands out for the caller to move from.
class ByteWriter {
 public:
  // Writes the low count bytes of value, least significant first: Put(0x0102, 2) writes 02 01.
  void Put(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<unsigned char>(value >> (8 * i)));
  }
  void Put32(uint32_t value) { Put(value, 4); }
  void Put16(uint32_t value) { Put(value, 2); }
  void Text(const char* text) { bytes_.insert(bytes_.end(), text, text + std::strlen(text)); }

  // Starts a chunk (or a list, when listType is given) whose size is filled in by End.
  size_t Begin(const char* id, const char* listType = nullptr) {
    Text(id);
    const size_t sizeAt = bytes_.size();
    Put32(0);
    if (listType != nullptr) Text(listType);
    return sizeAt;
  }
  // The size counts everything after the 4-byte size field, a list's type included. For a "fmt "
  // chunk with 16 bytes of content it is 16. The pad byte is left out of this size but falls
  // inside any enclosing chunk's.
  void End(size_t sizeAt) {
    const uint32_t size = static_cast<uint32_t>(bytes_.size() - sizeAt - 4);
    for (int i = 0; i < 4; ++i) bytes_[sizeAt + i] = static_cast<unsigned char>(size >> (8 * i));
    if (size % 2 != 0) bytes_.push_back(0);  // chunks start at even offsets
  }

  size_t Size() const { return bytes_.size(); }
  std::vector<unsigned char>& Bytes() { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

constexpr uint32_t kAviHasIndex = 0x10;
constexpr uint32_t kIndexKeyFrame = 0x10;

// Rows of 24-bit pixels, each padded to four bytes.
uint32_t FrameBytes(int width, int height) {
  // Each row is rounded up to a multiple of four bytes: a width of 5 gives 15 bytes, rounded to
  // 16, so a 5 by 2 frame takes 32 bytes.
  return static_cast<uint32_t>(((width * 3 + 3) & ~3) * height);
}

void PutMainHeader(ByteWriter& out, int width, int height, int frameCount,
                   int framesPerSecond) {
  const uint32_t frameBytes = FrameBytes(width, height);
  const size_t chunk = out.Begin("avih");
  // The number of frames per second must not be 0. For 25 frames per second this is 1000000 / 25 =
  // 40000.
  out.Put32(1000000u / static_cast<uint32_t>(framesPerSecond));  // microseconds per frame
  // The maximum bytes per second: the frame size times the frame rate.
  out.Put32(frameBytes * static_cast<uint32_t>(framesPerSecond));
  out.Put32(0);  // padding granularity
  out.Put32(kAviHasIndex);
  out.Put32(static_cast<uint32_t>(frameCount));
  out.Put32(0);  // initial frames
  out.Put32(1);  // streams
  out.Put32(frameBytes);
  out.Put32(static_cast<uint32_t>(width));
  out.Put32(static_cast<uint32_t>(height));
  for (int i = 0; i < 4; ++i) out.Put32(0);
  out.End(chunk);
}

void PutVideoStreamHeaders(ByteWriter& out, int width, int height, int frameCount,
                           int framesPerSecond) {
  const uint32_t frameBytes = FrameBytes(width, height);
  const size_t list = out.Begin("LIST", "strl");
  const size_t header = out.Begin("strh");
  out.Text("vids");
  out.Text("DIB ");
  out.Put32(0);  // flags
  out.Put16(0);  // priority
  out.Put16(0);  // language
  out.Put32(0);  // initial frames
  out.Put32(1);  // scale
  out.Put32(static_cast<uint32_t>(framesPerSecond));  // rate: frames per second = rate / scale
  out.Put32(0);  // start
  out.Put32(static_cast<uint32_t>(frameCount));
  out.Put32(frameBytes);
  out.Put32(0xFFFFFFFFu);  // quality: the default
  out.Put32(0);            // sample size: varies
  out.Put16(0);
  out.Put16(0);
  // The frame rectangle is four 16-bit values: 0, 0, width, height. A width above 65535 would be
  // truncated here.
  out.Put16(static_cast<uint32_t>(width));
  out.Put16(static_cast<uint32_t>(height));
  out.End(header);
  const size_t format = out.Begin("strf");  // the frames' bitmap header
  // 40 is the size of the bitmap header itself. A positive height is stored, so rows run
  // bottom-up.
  out.Put32(40);
  out.Put32(static_cast<uint32_t>(width));
  out.Put32(static_cast<uint32_t>(height));
  out.Put16(1);   // planes
  out.Put16(24);  // bits per pixel
  out.Put32(0);   // uncompressed
  out.Put32(frameBytes);
  for (int i = 0; i < 4; ++i) out.Put32(0);
  out.End(format);
  out.End(list);
}

}  // namespace

std::vector<unsigned char> WaveFileBytes(int frames, int channels, int frequency) {
  ByteWriter out;
  const size_t riff = out.Begin("RIFF", "WAVE");
  const size_t format = out.Begin("fmt ");
  out.Put16(1);  // PCM
  out.Put16(static_cast<uint32_t>(channels));
  out.Put32(static_cast<uint32_t>(frequency));
  out.Put32(static_cast<uint32_t>(frequency * channels * 2));  // bytes per second
  out.Put16(static_cast<uint32_t>(channels * 2));              // bytes per frame
  out.Put16(16);                                               // bits per sample
  out.End(format);
  const size_t data = out.Begin("data");
  for (int frame = 0; frame < frames; ++frame) {
    // The sign flips every 20 frames, so one period is 40 frames; at a frequency of 44100 that is
    // 1102.5 Hz. The data's size is always even, so no pad byte is added.
    const uint16_t sample = (frame / 20) % 2 == 0 ? 8000 : static_cast<uint16_t>(-8000);
    for (int channel = 0; channel < channels; ++channel) out.Put16(sample);
  }
  out.End(data);
  out.End(riff);
  return std::move(out.Bytes());
}

std::vector<unsigned char> AviFileBytes(int width, int height, int frameCount,
                                        int framesPerSecond) {
  const uint32_t frameBytes = FrameBytes(width, height);
  ByteWriter out;
  const size_t riff = out.Begin("RIFF", "AVI ");
  const size_t headers = out.Begin("LIST", "hdrl");
  PutMainHeader(out, width, height, frameCount, framesPerSecond);
  PutVideoStreamHeaders(out, width, height, frameCount, framesPerSecond);
  out.End(headers);

  const size_t movie = out.Begin("LIST", "movi");
  // movie is where the list's size sits, so adding 4 moves to its "movi" type, from which index
  // offsets are counted.
  const size_t movieStart = movie + 4;  // index offsets count from the list's type
  std::vector<uint32_t> frameOffsets;
  for (int frame = 0; frame < frameCount; ++frame) {
    frameOffsets.push_back(static_cast<uint32_t>(out.Size() - movieStart));
    const size_t chunk = out.Begin("00db");
    // Frames go from shade 40 towards 240; with 4 frames the shades are 40, 90, 140 and 190.
    const unsigned char shade = static_cast<unsigned char>(40 + 200 * frame / frameCount);
    // Every third byte, starting at the second, takes the shade and the rest take 0x20. The
    // pattern runs across row padding too.
    for (uint32_t i = 0; i < frameBytes; ++i) out.Put(i % 3 == 1 ? shade : 0x20, 1);
    out.End(chunk);
  }
  out.End(movie);

  const size_t index = out.Begin("idx1");
  // Each entry repeats the chunk id, marks the frame as a key frame, and gives its offset and
  // size.
  for (uint32_t offset : frameOffsets) {
    out.Text("00db");
    out.Put32(kIndexKeyFrame);
    out.Put32(offset);
    out.Put32(frameBytes);
  }
  out.End(index);
  out.End(riff);
  return std::move(out.Bytes());
}
