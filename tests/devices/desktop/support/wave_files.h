#pragma once
// RIFF/WAVE files for the sound tests, with the variations their loader has to meet.
#include <cstdint>
#include <string>

struct WaveFileSpec {
  int channels = 1;
  int sampleRate = 22050;
  int bitsPerSample = 16;
  int frames = 2205;            // 0.1 s at 22050 Hz
  int formatChunkBytes = 16;    // 18 adds an (empty) extension size field
  bool factChunk = false;       // a "fact" chunk between the format and the data
  const char* dataTag = "data";
  int missingDataBytes = 0;     // the file ends this many bytes before the data does
};

// The bytes of such a file: a quiet square wave.
std::string WaveFileBytes(const WaveFileSpec& spec);
