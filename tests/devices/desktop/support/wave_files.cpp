/*
 * Builds a RIFF/WAVE file in memory from a WaveFileSpec: a PCM format chunk, an optional fact
 * chunk and a data chunk holding a square wave. The RIFF size is written last, from the body as it
 * is after any truncation.
 */
#include "wave_files.h"

namespace {

// Appends the low count bytes of value, least significant first, as RIFF expects.
void Put(std::string& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(char(value >> (8 * i)));
}

}  // namespace

std::string WaveFileBytes(const WaveFileSpec& spec) {
  // Bytes per frame: with the defaults, 1 channel of 16 bits gives 2, so 2205 frames make 4410
  // data bytes.
  const int blockAlign = spec.channels * spec.bitsPerSample / 8;
  const uint32_t dataBytes = uint32_t(spec.frames * blockAlign);
  std::string body;
  body += "WAVE";
  body += "fmt ";
  Put(body, uint32_t(spec.formatChunkBytes), 4);
  Put(body, 1, 2);  // PCM
  Put(body, uint32_t(spec.channels), 2);
  Put(body, uint32_t(spec.sampleRate), 4);
  Put(body, uint32_t(spec.sampleRate * blockAlign), 4);
  Put(body, uint32_t(blockAlign), 2);
  Put(body, uint32_t(spec.bitsPerSample), 2);
  // Pads the format chunk past its 16 standard bytes with zeros; an 18-byte chunk thus gets an
  // extension size of 0.
  for (int extra = 16; extra < spec.formatChunkBytes; ++extra) body.push_back('\0');
  if (spec.factChunk) {
    body += "fact";
    Put(body, 4, 4);
    Put(body, uint32_t(spec.frames), 4);
  }
  body += spec.dataTag;
  Put(body, dataBytes, 4);
  // Runs of 64 bytes alternate between 0x10 and 0xF0.
  for (uint32_t i = 0; i < dataBytes; ++i) body.push_back(char((i / 64) % 2 == 0 ? 0x10 : 0xF0));
  // The cut comes after the data size was written, so the data chunk claims more bytes than the
  // file holds.
  body.resize(body.size() - size_t(spec.missingDataBytes));
  std::string file = "RIFF";
  Put(file, uint32_t(body.size()), 4);
  return file + body;
}
