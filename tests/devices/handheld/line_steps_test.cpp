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

TEST(LineSteps, MinorStepsStayExactForTheLongestLines) {
  const int64_t longest = int64_t(UINT32_MAX);
  const LineSteps line{INT_MIN, 1, longest, 0, 1, longest - 1};
  for (int64_t i : {int64_t(0), int64_t(1), longest / 2, longest - 1, longest}) {
    const __int128 exact = (__int128(2) * i * (longest - 1) + longest - 1) / (2 * __int128(longest));
    EXPECT_EQ(line.MinorStepsBefore(i), int64_t(exact)) << i;
  }
}
