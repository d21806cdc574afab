#pragma once

#include <string>
#include <vector>

// Synthesized sound: samples as floats in -1..1 at 44100 Hz, the rate the handheld's mixer
// runs at.
namespace assets {

inline constexpr int kSampleRate = 44100;

struct Sound {
  int channels = 1;
  std::vector<float> samples;  // interleaved when there are two channels
};

// Writes 16-bit PCM WAV; false when the file could not be written whole.
bool SaveWav(const std::string& path, const Sound& sound);

// Writes an MPEG audio layer III file; false when encoding or writing fails.
bool SaveMp3(const std::string& path, const Sound& sound);

Sound Explosion();  // "explosion.wav"
Sound KeyClick();   // "keyclick.wav"
Sound Fanfare();    // "fanfare.wav"
Sound TitleMusic(); // the title screen's music loop, stereo

}  // namespace assets
