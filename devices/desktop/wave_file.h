#pragma once
// Reading a RIFF/WAVE file into a DirectSound buffer, for the sound slots.
#include <windows.h>
// DirectSound after windows.h.
#include <dsound.h>

#include <cstdint>

// The layout of a wave file's sample data.
struct WaveLayout {
  WAVEFORMATEX format;  // PCM, mono or stereo, as the buffer is made
  uint32_t dataBytes;   // the length of the sample data, which the file goes on with
};

// Reads the headers of an open wave file up to its sample data: the RIFF header and a format
// chunk (a format chunk longer than 16 bytes is taken to end 14 bytes later), then an
// optional "fact" chunk, then the "data" chunk's header. The tags "RIFF", "WAVE" and "fmt "
// are not checked. false when the file ends early, no "data" follows, or the data is longer
// than the rest of the file.
bool ReadWaveHeaders(HANDLE file, WaveLayout* layout);

// A static buffer for the layout: with volume and pan control when DirectSound offers it,
// else without. null when neither can be made.
IDirectSoundBuffer* CreateWaveBuffer(IDirectSound* directSound, const WaveLayout& layout);

// Reads the sample data from the file into the whole buffer. false on a short read or a
// failed lock.
bool FillWaveBuffer(IDirectSoundBuffer* buffer, HANDLE file, uint32_t dataBytes);
