#pragma once

#include <cstdint>

// The ISAAC random-number generator with 256-word arrays, as published, plus a seeding step
// that stirs a 32-bit seed into the mixing variables before the published initialisation.
// All arithmetic on the words is modulo 2^32.
constexpr int kIsaacWords = 256;

struct IsaacState {
  uint32_t resultCount;
  uint32_t results[kIsaacWords];
  uint32_t memory[kIsaacWords];
  uint32_t a, b, c;
};

// The one generator of the program. Static storage: all zero until start-up seeds it.
extern IsaacState gIsaacState;

// The eight mixing variables of the initialisation.
struct IsaacMixer {
  uint32_t v[8];

  // All eight set to the golden-ratio constant.
  static IsaacMixer Golden();
  // The published eight-variable mix.
  void Mix();
};

// One full generation pass over the 256 memory words; returns results[0] of the new block.
// The result count is not touched.
uint32_t IsaacGenerate(IsaacState& state = gIsaacState);

// The published initialisation from the given mixing variables: four mixes, then the result
// words and then the memory words as seed material, one generation pass, result count 256.
void IsaacInitialise(IsaacState& state, IsaacMixer mixer);

// Seeds the state: 32 rounds of adding the seed to the first mixing variable and mixing, then
// the published initialisation. The same seed gives the same sequence from a fresh state.
void IsaacSeed(uint32_t seed, IsaacState& state = gIsaacState);
