#include "runtime/isaac.h"

IsaacState gIsaacState;

namespace {

constexpr uint32_t kGoldenRatio = 0x9e3779b9u;
constexpr int kSeedRounds = 32;

// One step of the generation pass for memory word i, with a already shifted by the step's
// rule: a is stirred with the word half the array away, the word is replaced, and the result
// (also the new b) is drawn from the new word.
inline void GenerationStep(IsaacState& s, uint32_t& a, uint32_t& b, int i, uint32_t shiftedA) {
  const uint32_t x = s.memory[i];
  a = (a ^ shiftedA) + s.memory[(i + kIsaacWords / 2) % kIsaacWords];
  const uint32_t y = s.memory[(x >> 2) % kIsaacWords] + a + b;
  s.memory[i] = y;
  b = s.memory[(y >> 10) % kIsaacWords] + x;
  s.results[i] = b;
}

// Adds eight words of `input` to the mixing variables, mixes, and stores them into memory.
void MixBlockIntoMemory(IsaacState& s, IsaacMixer& mixer, const uint32_t* input) {
  for (int block = 0; block < kIsaacWords; block += 8) {
    for (int k = 0; k < 8; ++k) mixer.v[k] += input[block + k];
    mixer.Mix();
    for (int k = 0; k < 8; ++k) s.memory[block + k] = mixer.v[k];
  }
}

}  // namespace

IsaacMixer IsaacMixer::Golden() {
  IsaacMixer mixer;
  for (uint32_t& word : mixer.v) word = kGoldenRatio;
  return mixer;
}

void IsaacMixer::Mix() {
  uint32_t &a = v[0], &b = v[1], &c = v[2], &d = v[3], &e = v[4], &f = v[5], &g = v[6], &h = v[7];
  a ^= b << 11; d += a; b += c;
  b ^= c >> 2;  e += b; c += d;
  c ^= d << 8;  f += c; d += e;
  d ^= e >> 16; g += d; e += f;
  e ^= f << 10; h += e; f += g;
  f ^= g >> 4;  a += f; g += h;
  g ^= h << 8;  b += g; h += a;
  h ^= a >> 9;  c += h; a += b;
}

uint32_t IsaacGenerate(IsaacState& s) {
  uint32_t a = s.a;
  uint32_t b = s.b + ++s.c;
  for (int i = 0; i < kIsaacWords; i += 4) {
    GenerationStep(s, a, b, i, a << 13);
    GenerationStep(s, a, b, i + 1, a >> 6);
    GenerationStep(s, a, b, i + 2, a << 2);
    GenerationStep(s, a, b, i + 3, a >> 16);
  }
  s.a = a;
  s.b = b;
  return s.results[0];
}

void IsaacInitialise(IsaacState& s, IsaacMixer mixer) {
  s.a = s.b = s.c = 0;
  for (int i = 0; i < 4; ++i) mixer.Mix();
  MixBlockIntoMemory(s, mixer, s.results);
  MixBlockIntoMemory(s, mixer, s.memory);
  IsaacGenerate(s);
  s.resultCount = kIsaacWords;
}

void IsaacSeed(uint32_t seed, IsaacState& s) {
  IsaacMixer mixer = IsaacMixer::Golden();
  for (int round = 0; round < kSeedRounds; ++round) {
    mixer.v[0] += seed;
    mixer.Mix();
  }
  IsaacInitialise(s, mixer);
}
