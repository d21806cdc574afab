// The game's array accesses: the index is truncated and checked where it is used.
#include <gtest/gtest.h>

#include "game/game_globals.h"

namespace {

TEST(GameArrays, IndexIsTruncatedTowardZero) {
  BasicArray<double> values;
  values.Dim(kAsteroidCount);
  Element(values, 9) = 5;
  EXPECT_EQ(Element(values, 9.99), 5);
  Element(values, 0) = 7;
  EXPECT_EQ(Element(values, -0.5), 7);  // -0.5 truncates to 0
}

TEST(GameArraysDeathTest, IndexOutsideTheTenElementsEndsWithError9) {
  BasicArray<double> values;
  values.Dim(kAsteroidCount);
  EXPECT_EXIT(Element(values, 10), testing::ExitedWithCode(9), "");
  EXPECT_EXIT(Element(values, -1), testing::ExitedWithCode(9), "");
}

TEST(GameArraysDeathTest, ArrayNeverDimensionedEndsWithError9) {
  BasicArray<double> values;
  EXPECT_EXIT(Element(values, 0), testing::ExitedWithCode(9), "");
}

}  // namespace
