#pragma once
// Small media files made by the tests themselves: a WAV of a square wave and an uncompressed
// AVI of coloured frames.
#include <vector>

// A 16-bit PCM WAV file of a square wave.
std::vector<unsigned char> WaveFileBytes(int frames, int channels, int frequency);

// An uncompressed AVI: one video stream of 24-bit frames, each filled with its own colour, at
// framesPerSecond, with its index.
std::vector<unsigned char> AviFileBytes(int width, int height, int frameCount,
                                        int framesPerSecond);
