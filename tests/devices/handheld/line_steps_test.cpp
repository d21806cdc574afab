#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "devices/handheld/line_steps.h"

namespace {

using Points = std::vector<std::pair<int64_t, int64_t>>;

// The incremental form, step by step over the whole line.
Points Incremental(const LineSteps& line) {
  Points points;
  int64_t major = line.majorStart, minor = line.minorStart;
  int64_t error = 2 * line.minorLength - line.majorLength;
  for (int64_t i = 0; i <= line.majorLength; ++i) {
    points.emplace_back(major, minor);
    major += line.majorStep;
    if (error > 0) {
      minor += line.minorStep;
      error += 2 * line.minorLength - 2 * line.majorLength;
    } else {
      error += 2 * line.minorLength;
    }
  }
  return points;
}

Points Visited(const LineSteps& line, int64_t origin, int64_t extent) {
  Points points;
  line.Visit(origin, extent, [&](int64_t major, int64_t minor) {
    points.emplace_back(major, minor);
  });
  return points;
}

Points OnScreen(const Points& all, int64_t origin, int64_t extent) {
  Points kept;
  for (const auto& point : all)
    if (point.first + origin >= 0 && point.first + origin < extent) kept.push_back(point);
  return kept;
}

}  // namespace

TEST(LineSteps, VisitsExactlyTheIncrementalPointsOnTheScreen) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> coordinate(-400, 700);
  std::uniform_int_distribution<int> origin(-50, 50);
  for (int trial = 0; trial < 5000; ++trial) {
    const int64_t a = coordinate(random), b = coordinate(random);
    const int64_t c = coordinate(random), d = coordinate(random);
    const int64_t major = b - a, minor = d - c;
    const int64_t majorLength = major < 0 ? -major : major;
    int64_t minorLength = minor < 0 ? -minor : minor;
    if (majorLength == 0 || minorLength > majorLength) continue;
    const LineSteps line{a, major < 0 ? -1 : 1, majorLength,
                         c, minor < 0 ? -1 : minor > 0 ? 1 : 0, minorLength};
    const int64_t shift = origin(random);
    ASSERT_EQ(Visited(line, shift, 320), OnScreen(Incremental(line), shift, 320))
        << a << "," << c << " -> " << b << "," << d << " origin " << shift;
  }
}

// With majorLength M = 2^32 - 1 and minorLength M - 1, k(i) = floor((M - 1)(2i + 1) / 2M),
// whose exact values have closed forms (h = (M - 1) / 2); the products behind them need more
// than 64 bits. After h the quotient lies just below an integer, where an inexact division
// would round up.
TEST(LineSteps, MinorStepsStayExactForTheLongestLines) {
  const int64_t longest = int64_t(UINT32_MAX), half = (longest - 1) / 2;
  const LineSteps line{INT_MIN, 1, longest, 0, 1, longest - 1};
  const std::pair<int64_t, int64_t> cases[] = {
      {0, 0}, {1, 1}, {half, half}, {half + 1, half},
      {longest - 1, longest - 2}, {longest, longest - 1}};
  for (const auto& [i, exact] : cases) EXPECT_EQ(line.MinorStepsBefore(i), exact) << i;
}
