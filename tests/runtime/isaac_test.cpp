/*
 * Tests the Isaac generator's state functions: IsaacInitialise with a mixer, IsaacSeed, which
 * mixes a 32-bit seed into that mixer, and IsaacGenerate on a given state or on the global
 * gIsaacState. Draw collects successive outputs. SameState compares two states byte for byte, so a
 * seeded state can be matched against one built by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/isaac.h"

namespace {

std::vector<uint32_t> Draw(IsaacState& state, int count) {
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(IsaacGenerate(state));
  return values;
}

bool SameState(const IsaacState& x, const IsaacState& y) {
  return std::memcmp(&x, &y, sizeof(IsaacState)) == 0;
}

}  // namespace

TEST(Isaac, PublishedInitialisationGivesThePublishedReferenceBlock) {
  // The generator's reference output: zero seed material, the published initialisation, then
  // one more generation pass.
  IsaacState state{};
  IsaacInitialise(state, IsaacMixer::Golden());
  EXPECT_EQ(state.resultCount, 256u);
  // The first word drawn must equal results[0] of the reference block.
  const uint32_t first = IsaacGenerate(state);
  const uint32_t expected[8] = {0xf650e4c8, 0xe448e96d, 0x98db2fb4, 0xf5fad54f,
                                0x433f1afb, 0xedec154a, 0xd8370487, 0x46ca4f9a};
  EXPECT_EQ(first, expected[0]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(state.results[i], expected[i]) << "word " << i;
  EXPECT_EQ(state.resultCount, 256u);  // generation leaves the count alone
  EXPECT_EQ(state.c, 2u);              // one pass in the initialisation, one here
}

TEST(Isaac, TheSeedEntersThroughThirtyTwoRoundsOfMixing) {
  IsaacState seeded{};
  IsaacSeed(12345, seeded);

  IsaacMixer mixer = IsaacMixer::Golden();
  for (int round = 0; round < 32; ++round) {
    // The seed is added to the mixer's first word before each of the 32 mixes, and IsaacSeed must
    // reproduce the resulting state exactly.
    mixer.v[0] += 12345;
    mixer.Mix();
  }
  IsaacState byHand{};
  IsaacInitialise(byHand, mixer);
  EXPECT_TRUE(SameState(seeded, byHand));
  EXPECT_EQ(seeded.resultCount, 256u);
  // After seeding, c is 1, counting the initialisation's own pass and no draws.
  EXPECT_EQ(seeded.c, 1u);
}

TEST(Isaac, SameSeedSameSequenceOtherSeedOtherSequence) {
  IsaacState first{}, second{}, other{};
  IsaacSeed(0x1234abcd, first);
  IsaacSeed(0x1234abcd, second);
  IsaacSeed(0x1234abce, other);
  const std::vector<uint32_t> a = Draw(first, 50);
  EXPECT_EQ(a, Draw(second, 50));
  EXPECT_NE(a, Draw(other, 50));
}

TEST(Isaac, TheGlobalStateIsTheDefault) {
  // The global is saved and restored so this test leaves shared state as it found it for other
  // tests.
  IsaacState saved = gIsaacState;
  gIsaacState = IsaacState{};  // as at start-up: static storage, all zero
  IsaacState local{};
  IsaacSeed(77, local);
  IsaacSeed(77);
  EXPECT_TRUE(SameState(gIsaacState, local));
  EXPECT_EQ(IsaacGenerate(), IsaacGenerate(local));
  gIsaacState = saved;
}
