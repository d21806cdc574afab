#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "runtime/math_commands.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(MathCommands, TrigonometryInDegrees) {
  EXPECT_EQ(CmdSinDeg(90), 1.0);
  EXPECT_EQ(CmdCosDeg(180), -1.0);
  EXPECT_EQ(CmdSinDeg(30), 0.49999999999999994);  // not exactly .5: no reciprocal is used
  EXPECT_EQ(CmdSinDeg(30), std::sin(30 / 57.29577951308232));
  EXPECT_EQ(CmdTanDeg(45), std::tan(45 / 57.29577951308232));
  EXPECT_EQ(CmdAtan2Deg(1, 0), 90.0);
  EXPECT_EQ(CmdAtan2Deg(0, -1), 180.0);
  EXPECT_EQ(CmdAtan2Deg(-1, -1), -135.0);
}

TEST(MathCommands, ArcSineAndArcCosineClampOutsideTheDomain) {
  struct Case {
    double x, asinDeg, acosDeg;
  };
  const Case cases[] = {{1.5, 90, 0}, {1, 90, 0}, {-1, -90, 180}, {-2, -90, 180}, {0, 0, 90}};
  for (const Case& c : cases) {
    EXPECT_EQ(CmdAsinDeg(c.x), c.asinDeg) << c.x;
    EXPECT_EQ(CmdAcosDeg(c.x), c.acosDeg) << c.x;
  }
  EXPECT_DOUBLE_EQ(CmdAsinDeg(0.5), 30.0);
  EXPECT_DOUBLE_EQ(CmdAcosDeg(0.5), 60.0);
  EXPECT_TRUE(std::isnan(CmdAsinDeg(kNaN)));  // NaN passes neither clamp
}

TEST(MathCommands, PowerRootAndAbsoluteValue) {
  EXPECT_EQ(CmdPower(2, 10), 1024.0);
  EXPECT_EQ(CmdPower(0, 0), 1.0);
  EXPECT_TRUE(std::isnan(CmdPower(-8, 1.0 / 3)));
  EXPECT_EQ(CmdSquareRoot(2.25), 1.5);
  EXPECT_TRUE(std::isnan(CmdSquareRoot(-1)));
  EXPECT_EQ(CmdAbs(-3.5), 3.5);
  EXPECT_EQ(CmdAbs(3.5), 3.5);
  EXPECT_TRUE(std::signbit(CmdAbs(-0.0)));  // not below 0: returned unchanged
  EXPECT_TRUE(std::isnan(CmdAbs(kNaN)));
}

TEST(MathCommands, ModuloIsTheIntegerRemainderWithTheSignOfTheDividend) {
  struct Case {
    double a, b, expected;
  };
  const Case cases[] = {
      {7, 3, 1},    {-7, 3, -1}, {7, -3, 1},   {7.9, 3.9, 1}, {5, 0, 0},
      {5, 0.5, 0},  {5, -0.9, 0}, {0, 4, 0},   {6, 3, 0},
      {-2147483648.0, -1, 0},  // the quotient overflows; the remainder is 0
      {-2147483648.0, 1.5, 0},
  };
  for (BuildTarget target : {BuildTarget::Handheld, BuildTarget::Desktop}) {
    for (const Case& c : cases) {
      EXPECT_EQ(Modulo(c.a, c.b, target), c.expected) << c.a << " mod " << c.b;
    }
  }
  EXPECT_EQ(CmdModulo(-7, 3), -1);
  EXPECT_EQ(IntegerRemainder(INT32_MIN, -1), 0);
  EXPECT_EQ(IntegerRemainder(INT32_MIN, 0), 0);
}

TEST(MathCommands, ModuloOutsideTheIntegerRangeFollowsEachBuildsConversion) {
  // Handheld: saturation, so 1e10 is 2147483647 (7 x 306783378 + 1). Desktop: everything out
  // of range is -2147483648 (-(7 x 306783378 + 2)).
  EXPECT_EQ(Modulo(1e10, 7, BuildTarget::Handheld), 1);
  EXPECT_EQ(Modulo(1e10, 7, BuildTarget::Desktop), -2);
  EXPECT_EQ(Modulo(5, 1e10, BuildTarget::Handheld), 5);
  EXPECT_EQ(Modulo(-1e10, -1, BuildTarget::Desktop), 0);
  // NaN as the divisor becomes 0 on the handheld (a remainder of 0, not a trap).
  EXPECT_EQ(Modulo(5, kNaN, BuildTarget::Handheld), 0);
  EXPECT_EQ(Modulo(5, kNaN, BuildTarget::Desktop), 5);
  EXPECT_EQ(CmdModulo(1e10, 7), kBuildTarget == BuildTarget::Handheld ? 1 : -2);
}

TEST(MathCommands, BoxCollisionIncludesTouchingEdges) {
  struct Case {
    double x1, y1, w1, h1, x2, y2, w2, h2, expected;
  };
  const Case cases[] = {
      {0, 0, 10, 10, 10, 0, 10, 10, 1},    // shared edge
      {0, 0, 10, 10, 10.5, 0, 10, 10, 0},  // a half-pixel gap counts
      {10, 10, -10, -10, 5, 5, 1, 1, 1},   // negative sizes span backwards
      {0, 0, 10, 10, 10, 10, 5, 5, 1},     // shared corner
      {0, 0, 10, 10, 3, 3, 0, 0, 1},       // a point inside
      {0, 0, 10, 10, 3, 11, 1, 1, 0},      // apart in y only
      {0, 0, 10, 10, -5, 3, 4.9, 1, 0},    // apart in x only
      {0, 0, 10, 10, 2, 2, 3, 3, 1},       // one inside the other
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CmdBoxCollision(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.expected)
        << c.x2 << "," << c.y2 << " " << c.w2 << "x" << c.h2;
    EXPECT_EQ(CmdBoxCollision(c.x2, c.y2, c.w2, c.h2, c.x1, c.y1, c.w1, c.h1), c.expected);
  }
}

class RandomTest : public testing::Test {
 protected:
  void SetUp() override {
    IsaacSeed(20240601, state);
    reference = state;
  }

  // The next raw word of a generator that runs in step with `state`.
  uint32_t NextWord() { return IsaacGenerate(reference); }

  IsaacState state{};
  IsaacState reference{};
};

TEST_F(RandomTest, EachCallIsOneFullPassReducedModuloNPlusOne) {
  for (double n : {0.0, 1.0, 3.0, 3.9, 6.0, 100.0, 65535.0, 4294967294.0}) {
    const uint32_t modulus = static_cast<uint32_t>(n) + 1u;
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(Random(n, BuildTarget::Handheld, state), NextWord() % modulus) << n;
    }
  }
  EXPECT_EQ(state.c, reference.c);
  EXPECT_EQ(state.resultCount, 256u);  // never consumed word by word
}

TEST_F(RandomTest, SmallRangesGiveEveryValueAndNothingElse) {
  int seen[4] = {0, 0, 0, 0};
  for (int i = 0; i < 400; ++i) {
    const double r = Random(3.9, BuildTarget::Handheld, state);
    ASSERT_TRUE(r == 0 || r == 1 || r == 2 || r == 3) << r;
    ++seen[static_cast<int>(r)];
  }
  for (int count : seen) EXPECT_GT(count, 50);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random(0, BuildTarget::Desktop, state), 0);
}

TEST_F(RandomTest, NegativeLimitsFollowEachBuildsConversion) {
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(Random(-5, BuildTarget::Handheld, state), 0);
    NextWord();
  }
  // The desktop keeps the low 32 bits: -2 draws from 0 to 4294967294.
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(Random(-2, BuildTarget::Desktop, state), NextWord() % 4294967295u);
  }
}

TEST_F(RandomTest, TheLargestLimitDrawsTheWholeWordWithoutAZeroModulus) {
  // n = 4294967295 (and everything above it on the handheld, -1 on the desktop) asks for the
  // full 32-bit range; n + 1 would wrap to 0.
  bool sawHighHalf = false;
  for (int i = 0; i < 64; ++i) {
    const uint32_t word = NextWord();
    ASSERT_EQ(Random(4294967295.0, BuildTarget::Handheld, state), word);
    sawHighHalf |= word >= 0x80000000u;
  }
  EXPECT_TRUE(sawHighHalf);
  EXPECT_EQ(Random(1e20, BuildTarget::Handheld, state), NextWord());
  EXPECT_EQ(Random(-1, BuildTarget::Desktop, state), NextWord());
  EXPECT_EQ(RandomUpTo(UINT32_MAX, state), NextWord());
}

TEST(CmdRandom, UsesTheProgramGeneratorAndThisBuildsRule) {
  IsaacState saved = gIsaacState;
  gIsaacState = IsaacState{};
  IsaacSeed(99);
  IsaacState reference = gIsaacState;
  const uint32_t word = IsaacGenerate(reference);
  const double expected = kBuildTarget == BuildTarget::Handheld ? 0 : word % 4294967292u;
  EXPECT_EQ(CmdRandom(-5), expected);
  EXPECT_EQ(CmdRandom(10), IsaacGenerate(reference) % 11);
  gIsaacState = saved;
}
