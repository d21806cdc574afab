/*
 * Reads a PCM wave file through a Win32 handle in three steps that must run in order on the same
 * handle. ReadWaveHeaders records the format and data length and leaves the file position at the
 * first sample byte. CreateWaveBuffer makes a static DirectSound buffer of that length.
 * FillWaveBuffer then reads the samples straight into the locked buffer. Multi-byte fields are
 * assembled as little-endian by Read16 and Read32, whatever the host's byte order.
 */
#include "devices/desktop/wave_file.h"

#include <cstring>
#include <initializer_list>

namespace {

// 36 = 12 bytes of RIFF header + 8 of format chunk header + 16 of format body.
constexpr DWORD kHeaderBytes = 36;  // RIFF header, format chunk header, 16-byte format body
constexpr DWORD kPlainFormatBytes = 16;
constexpr DWORD kLongFormatExtraBytes = 14;
constexpr DWORD kChunkHeaderBytes = 8;
// Tried first; CreateWaveBuffer falls back to kPlainBufferFlags when this creation fails.
constexpr DWORD kBufferFlags =
    DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_GETCURRENTPOSITION2;
constexpr DWORD kPlainBufferFlags = DSBCAPS_STATIC | DSBCAPS_GETCURRENTPOSITION2;

// Offsets in the first 36 bytes.
constexpr int kFormatSizeAt = 16;
// The format body starts at 20 (12 RIFF bytes plus 8 chunk-header bytes). So channels sit at 20+2,
// the rate at 20+4, block align at 20+12 and the bits at 20+14.
constexpr int kChannelsAt = 22;
constexpr int kSampleRateAt = 24;
constexpr int kBlockAlignAt = 32;
constexpr int kBitsAt = 34;

uint32_t Read32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
         uint32_t(bytes[3]) << 24;
}

// The bytes are promoted to int before the shift, so the high byte keeps its bits; for example,
// {0x10, 0x02} gives 0x0210.
uint16_t Read16(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

bool ReadExactly(HANDLE file, void* into, DWORD count) {
  DWORD read = 0;
  // A short read counts as failure even when ReadFile succeeds, so a truncated file fails at the
  // headers.
  return ReadFile(file, into, count, &read, nullptr) && read == count;
}

bool Skip(HANDLE file, DWORD count) {
  LARGE_INTEGER distance = {};
  // Moves forward from the current position. A length reaching past the end still succeeds here,
  // and the next read then fails.
  distance.QuadPart = count;
  return SetFilePointerEx(file, distance, nullptr, FILE_CURRENT) != 0;
}

// The bytes from the file position to its end.
uint64_t BytesLeft(HANDLE file) {
  LARGE_INTEGER size = {};
  LARGE_INTEGER position = {};
  const LARGE_INTEGER none = {};
  // A zero-length move from FILE_CURRENT reports the position without moving it. Either query
  // failing gives 0 left, which fails any nonzero data length.
  if (!GetFileSizeEx(file, &size) || !SetFilePointerEx(file, none, &position, FILE_CURRENT)) {
    return 0;
  }
  // A position past the end, which Skip can leave, gives 0 rather than wrapping around.
  return size.QuadPart > position.QuadPart ? uint64_t(size.QuadPart - position.QuadPart) : 0;
}

WAVEFORMATEX FormatOf(const uint8_t* header) {
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  // A channel count of 0 or 1 becomes mono and anything above 2 becomes stereo. The other fields
  // are taken as written.
  format.nChannels = Read16(header + kChannelsAt) < 2 ? 1 : 2;
  format.nSamplesPerSec = Read32(header + kSampleRateAt);
  format.nBlockAlign = Read16(header + kBlockAlignAt);
  format.wBitsPerSample = Read16(header + kBitsAt);
  // Recomputed rather than read, so it agrees with the other fields; for example, 44100 Hz × block
  // align 4 = 176400.
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  format.cbSize = 0;
  return format;
}

}  // namespace

bool ReadWaveHeaders(HANDLE file, WaveLayout* layout) {
  uint8_t header[kHeaderBytes];
  if (!ReadExactly(file, header, kHeaderBytes)) return false;
  layout->format = FormatOf(header);
  // The format is always parsed from the first 16 body bytes. A longer chunk's extra bytes are
  // read only to reach the next chunk.
  if (Read32(header + kFormatSizeAt) != kPlainFormatBytes) {
    uint8_t ignored[kLongFormatExtraBytes];
    if (!ReadExactly(file, ignored, kLongFormatExtraBytes)) return false;
  }
  uint8_t chunk[kChunkHeaderBytes];
  if (!ReadExactly(file, chunk, kChunkHeaderBytes)) return false;
  // Only one "fact" chunk is skipped; any other chunk ahead of "data" fails the next check.
  if (std::memcmp(chunk, "fact", 4) == 0) {
    if (!Skip(file, Read32(chunk + 4)) || !ReadExactly(file, chunk, kChunkHeaderBytes)) {
      return false;
    }
  }
  if (std::memcmp(chunk, "data", 4) != 0) return false;
  // Stored even when the check below fails, since that check needs the position just past the data
  // header.
  layout->dataBytes = Read32(chunk + 4);
  // Data that the file does not hold would only fail to be read after its buffer was made.
  return layout->dataBytes <= BytesLeft(file);
}

IDirectSoundBuffer* CreateWaveBuffer(IDirectSound* directSound, const WaveLayout& layout) {
  // Copied because lpwfxFormat takes a non-const pointer.
  WAVEFORMATEX format = layout.format;
  DSBUFFERDESC description = {};
  description.dwSize = sizeof description;
  description.dwBufferBytes = layout.dataBytes;
  description.lpwfxFormat = &format;
  // The first flag set that succeeds returns, so the buffer lacks volume and pan control only when
  // the full set failed.
  for (DWORD flags : {kBufferFlags, kPlainBufferFlags}) {
    description.dwFlags = flags;
    IDirectSoundBuffer* buffer = nullptr;
    if (SUCCEEDED(directSound->CreateSoundBuffer(&description, &buffer, nullptr))) return buffer;
  }
  return nullptr;
}

bool FillWaveBuffer(IDirectSoundBuffer* buffer, HANDLE file, uint32_t dataBytes) {
  void* first = nullptr;
  void* second = nullptr;
  DWORD firstBytes = 0;
  DWORD secondBytes = 0;
  // Locks the whole data length. When the region wraps, the lock splits it in two; the second
  // pointer is null when it does not.
  if (FAILED(buffer->Lock(0, dataBytes, &first, &firstBytes, &second, &secondBytes,
                          DSBLOCK_FROMWRITECURSOR))) {
    return false;
  }
  // Both parts are read in order from the file, so the sample bytes land in buffer order.
  const bool filled = ReadExactly(file, first, firstBytes) &&
                      (second == nullptr || ReadExactly(file, second, secondBytes));
  // Unlocked with the lengths from the lock even after a failed read, so the buffer is not left
  // locked.
  buffer->Unlock(first, firstBytes, second, secondBytes);
  return filled;
}
