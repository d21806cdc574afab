/*
 * Converts a Sound's float samples into sound files. SaveWav writes a 16-bit PCM RIFF/WAVE file
 * and SaveMp3 encodes the same 16-bit samples with LAME at a constant 128 kbit/s. Both convert
 * through ToPcm16, build the whole file in memory and hand it to WriteAll. Samples are read in
 * order, so a two-channel sound must already alternate left and right.
 */
#include "audio.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace assets {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Out-of-range samples are clamped first, so full scale maps to ±32767 and -32768 never appears;
// 0.5 gives 16383.5, which lround takes away from zero to 16384.
int16_t ToPcm16(float sample) {
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(),
                 [](float s) { return ToPcm16(s); });
  return pcm;
}

// Appends the lowest `count` bytes of value, least significant first: 0x0102 with count 2 appends
// 0x02, 0x01.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool WriteAll(const std::string& path, const void* data, size_t size) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    std::fprintf(stderr, "cannot create %s\n", path.c_str());
    return false;
  }
  const bool written = std::fwrite(data, 1, size, file.get()) == size;
  // The handle is released and closed by hand so that a failing close, which can be where buffered
  // data is lost, turns the result false.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace

// The header is the fixed 44-byte layout with one format chunk and one data chunk; for a mono
// sound of 1000 samples dataBytes is 2000, blockAlign 2 and the byte rate kSampleRate * 2.
bool SaveWav(const std::string& path, const Sound& sound) {
  const std::vector<int16_t> pcm = ToPcm16(sound.samples);
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  const uint32_t blockAlign = static_cast<uint32_t>(sound.channels * 2);
  std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
  // sample data.
  PutLittleEndian(bytes, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<uint8_t>(c));
  PutLittleEndian(bytes, 16, 4);  // format chunk size
  PutLittleEndian(bytes, 1, 2);   // PCM
  PutLittleEndian(bytes, static_cast<uint32_t>(sound.channels), 2);
  PutLittleEndian(bytes, kSampleRate, 4);
  PutLittleEndian(bytes, kSampleRate * blockAlign, 4);
  PutLittleEndian(bytes, blockAlign, 2);
  PutLittleEndian(bytes, 16, 2);  // bits per sample
  for (char c : std::string("data")) bytes.push_back(static_cast<uint8_t>(c));
  PutLittleEndian(bytes, dataBytes, 4);
  // Each sample's two's-complement bits are reinterpreted as unsigned so they can be written low
  // byte first.
  for (int16_t sample : pcm) PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
  return WriteAll(path, bytes.data(), bytes.size());
}

bool SaveMp3(const std::string& path, const Sound& sound) {
  // lame_close is the deleter, so the encoder is released on every early return below.
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> encoder(lame_init(), lame_close);
  if (!encoder) return false;
  lame_set_in_samplerate(encoder.get(), kSampleRate);
  lame_set_out_samplerate(encoder.get(), kSampleRate);
  lame_set_num_channels(encoder.get(), sound.channels);
  lame_set_mode(encoder.get(), sound.channels == 2 ? JOINT_STEREO : MONO);
  lame_set_brate(encoder.get(), 128);
  lame_set_quality(encoder.get(), 5);
  // Without the VBR tag the output is plain constant-rate frames and nothing has to be patched
  // after the encode.
  lame_set_bWriteVbrTag(encoder.get(), 0);
  if (lame_init_params(encoder.get()) < 0) return false;

  std::vector<int16_t> pcm = ToPcm16(sound.samples);
  const int frames = static_cast<int>(pcm.size() / sound.channels);
  // The buffer leaves room for the encoded frames plus the encoder's own slack and a further block
  // for the frames that the flush emits.
  std::vector<unsigned char> mp3(frames * 5 / 4 + 7200 + 7200);
  // The mono call receives the same samples for both channel arguments.
  int size = sound.channels == 2
                 ? lame_encode_buffer_interleaved(encoder.get(), pcm.data(), frames, mp3.data(),
                                                  static_cast<int>(mp3.size()))
                 : lame_encode_buffer(encoder.get(), pcm.data(), pcm.data(), frames, mp3.data(),
                                      static_cast<int>(mp3.size()));
  if (size < 0) return false;
  // The flush writes the last buffered frames directly after the encoded ones, into the rest of
  // the same buffer.
  const int tail = lame_encode_flush(encoder.get(), mp3.data() + size,
                                     static_cast<int>(mp3.size()) - size);
  if (tail < 0) return false;
  return WriteAll(path, mp3.data(), static_cast<size_t>(size + tail));
}

}  // namespace assets
