#pragma once

#include <cstdint>

// The points of a Bresenham line, walked along its driving (major) axis. Step i of
// 0..majorLength lies at majorStart + majorStep * i and has taken
//   k(i) = floor((2 i minorLength + majorLength - 1) / (2 majorLength))
// steps on the other axis: exactly the points of the incremental form, whose error starts at
// 2 minorLength - majorLength and which takes a minor step after every error above 0. Only the
// steps whose major coordinate lands on the screen are walked, so a line with far-away end
// points costs no more than one across the screen.
struct LineSteps {
  int64_t majorStart, majorStep, majorLength;  // majorStep is -1 or 1
  int64_t minorStart, minorStep, minorLength;  // minorStep is -1, 0 or 1

  // Calls visit(major, minor) for every step whose major coordinate, moved by origin, lies in
  // 0..extent - 1, in the order of the line.
  template <typename Visitor>
  void Visit(int64_t origin, int64_t extent, Visitor visit) const {
    int64_t first = 0, last = 0;
    if (!StepsOnScreen(origin, extent, &first, &last)) return;
    int64_t minorSteps = MinorStepsBefore(first);
    int64_t error = ErrorAt(first, minorSteps);
    for (int64_t i = first; i <= last; ++i) {
      visit(majorStart + majorStep * i, minorStart + minorStep * minorSteps);
      if (error > 0) {
        ++minorSteps;
        error += 2 * minorLength - 2 * majorLength;
      } else {
        error += 2 * minorLength;
      }
    }
  }

  // k(i) above, exact for lengths below 2^33 (end points are 32-bit): the product is split so
  // that no intermediate value needs more than 64 bits.
  int64_t MinorStepsBefore(int64_t i) const {
    const uint64_t b = 2 * uint64_t(minorLength), c = 2 * uint64_t(majorLength);
    const uint64_t high = uint64_t(i) >> 16, low = uint64_t(i) & 0xFFFF;
    const uint64_t highProduct = high * b;
    const uint64_t rest = (highProduct % c << 16) + low * b + uint64_t(majorLength) - 1;
    return int64_t((highProduct / c << 16) + rest / c);
  }

 private:
  // The incremental error before step i, given the minor steps taken by then. The two
  // products may exceed 64 bits but their difference is small, so wrapping arithmetic
  // gives it exactly.
  int64_t ErrorAt(int64_t i, int64_t minorSteps) const {
    const uint64_t difference =
        uint64_t(i) * uint64_t(minorLength) - uint64_t(minorSteps) * uint64_t(majorLength);
    return 2 * minorLength - majorLength + 2 * int64_t(difference);
  }

  bool StepsOnScreen(int64_t origin, int64_t extent, int64_t* first, int64_t* last) const {
    const int64_t low = -origin - majorStart, high = extent - 1 - origin - majorStart;
    *first = majorStep > 0 ? low : -high;
    *last = majorStep > 0 ? high : -low;
    if (*first < 0) *first = 0;
    if (*last > majorLength) *last = majorLength;
    return *first <= *last;
  }
};
