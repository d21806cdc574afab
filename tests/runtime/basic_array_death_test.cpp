/*
 * Checks that BasicArray ends the process with a given exit code on subscripts outside its shape
 * and on shapes too large to count or allocate. Each case is a named closure run by
 * ExpectEachEndsWith under EXPECT_EXIT, so gtest runs it apart from the test process, and one case
 * ending the program does not stop the others. ReadAfterDim and DimOf build these closures from
 * plain sizes. The last test holds Redim and CopyFrom to the same two exit codes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "runtime/basic_array.h"

namespace {

// Pairs a label, streamed into the failure message, with the code that must end the process.
struct DeathCase {
  std::string name;
  std::function<void()> statement;
};

void ExpectEachEndsWith(int code, const std::vector<DeathCase>& cases) {
  for (const DeathCase& c : cases) {
    // The empty regular expression matches any error output, so only the exit code decides the
    // case.
    EXPECT_EXIT(c.statement(), testing::ExitedWithCode(code), "") << c.name;
  }
}

// Dimensions a number array with the sizes, then reads the element.
std::function<void()> ReadAfterDim(std::vector<double> sizes, std::vector<int> subscripts) {
  // Pads both lists to four entries with zeros so the four-argument calls below always have
  // values; sizes {10} become {10, 0, 0, 0}.
  sizes.resize(4, 0);
  subscripts.resize(4, 0);
  // Captures the padded vectors by value, because the closure runs after this function has
  // returned.
  return [sizes, subscripts] {
    BasicArray<double> array;
    array.Dim(sizes[0], sizes[1], sizes[2], sizes[3]);
    array.At(subscripts[0], subscripts[1], subscripts[2], subscripts[3]) = 1;
  };
}

// Builds a closure that only dimensions an array of type T, for shapes that must fail before any
// element is touched.
template <typename T>
std::function<void()> DimOf(double s0, double s1 = 0, double s2 = 0, double s3 = 0) {
  return [=] {
    BasicArray<T> array;
    array.Dim(s0, s1, s2, s3);
  };
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(BasicArrayDeathTest, SubscriptsOutsideTheShapeEndWithError9) {
  // A one-dimensional array rejects a second subscript of 1, a size of 0.5 admits subscript 0 but
  // not 1, a negative or zero size admits nothing, and an array never dimensioned rejects even
  // subscript 0.
  ExpectEachEndsWith(
      kErrorSubscript,
      {
          {"past the end", ReadAfterDim({10}, {10})},
          {"negative", ReadAfterDim({10}, {-1})},
          {"negative later subscript", ReadAfterDim({10, 2}, {0, -1})},
          {"second subscript on one dimension", ReadAfterDim({10}, {5, 1})},
          {"first dimension of two", ReadAfterDim({3, 4}, {3, 0})},
          {"second dimension of two", ReadAfterDim({3, 4}, {0, 4})},
          {"fourth dimension", ReadAfterDim({2, 3, 4, 5}, {0, 0, 0, 5})},
          {"dimension of size 0 between given ones", ReadAfterDim({2, 2, 0, 2}, {0, 0, 1, 0})},
          {"size 0.5 admits only 0", ReadAfterDim({3, 0.5}, {0, 1})},
          {"negative size admits nothing", ReadAfterDim({3, -2}, {0, 0})},
          {"emptied by a first size below 1", ReadAfterDim({0.5}, {0})},
          {"never dimensioned",
           [] {
             BasicArray<double> array;
             array.At(0) = 1;
           }},
          {"string array past the end",
           [] {
             BasicArray<BasicString> array;
             array.Dim(100);
             array.At(100).Assign("x");
           }},
          {"string array never dimensioned",
           [] {
             // Reading through a const array is checked the same way as writing.
             const BasicArray<BasicString> array;
             (void)array.At(0).Length();
           }},
          {"byte array second dimension",
           [] {
             BasicArray<unsigned char> array;
             array.Dim(64, 2);
             array.At(0, 2) = 1;
           }},
          {"byte array never dimensioned",
           [] {
             BasicArray<unsigned char> array;
             array.At(0) = 1;
           }},
      });
}

// 65536 x 65536 is exactly 2 to the 32, which a 32-bit count would wrap to 0; an infinite or NaN
// size in any position ends with the same code.
TEST(BasicArrayDeathTest, ShapesBeyondA32BitCountEndWithError7) {
  // The count is computed in 64 bits and never allocated wrapped.
  ExpectEachEndsWith(kErrorBadChannelOrMemory,
                     {
                         {"numbers 1e5 x 1e5", DimOf<double>(1e5, 1e5)},
                         {"numbers 65536 x 65536", DimOf<double>(65536, 65536)},
                         {"numbers in four dimensions", DimOf<double>(300, 300, 300, 300)},
                         {"strings 65536 x 65536", DimOf<BasicString>(65536, 65536)},
                         {"bytes 3e9", DimOf<unsigned char>(3e9)},
                         {"bytes 4294967296", DimOf<unsigned char>(4294967296.0)},
                         {"infinite size", DimOf<double>(2, kInfinity)},
                         {"NaN size", DimOf<double>(kNaN)},
                         {"NaN later size", DimOf<unsigned char>(3, kNaN)},
                     });
}

TEST(BasicArrayDeathTest, ByteSizesBeyondTheAddressSpaceEndWithError7) {
  // A 64-bit build may be able to allocate these, so the cases run only where pointers are four
  // bytes; 3e8 numbers of eight bytes each come to 2.4e9 bytes.
  if (sizeof(void*) != 4) GTEST_SKIP() << "a 64-bit address space holds these";
  ExpectEachEndsWith(kErrorBadChannelOrMemory,
                     {
                         {"numbers of 2.4 GB", DimOf<double>(3e8)},
                         {"strings of 2.4 GB", DimOf<BasicString>(2e8)},
                     });
}

// Subscripts are checked against the shape after Redim, so after shrinking from 5 to 3 subscript 3
// fails; copying an undimensioned array leaves the copy undimensioned even though it had been
// dimensioned to 5.
TEST(BasicArrayDeathTest, RedimAndCopyFollowTheSameRules) {
  ExpectEachEndsWith(kErrorSubscript, {{"after redim", [] {
                                          BasicArray<double> array;
                                          array.Dim(5);
                                          array.Redim(3);
                                          array.At(3) = 1;
                                        }},
                                       {"after copying an undimensioned array", [] {
                                          BasicArray<double> source, copy;
                                          copy.Dim(5);
                                          copy.CopyFrom(source);
                                          copy.At(0) = 1;
                                        }}});
  // Redim counts its new shape in 64 bits as Dim does, so 1e5 x 1e5 ends with the memory code
  // instead of wrapping.
  ExpectEachEndsWith(kErrorBadChannelOrMemory, {{"redim too large", [] {
                                                   BasicArray<double> array;
                                                   array.Dim(5);
                                                   array.Redim(1e5, 1e5);
                                                 }}});
}
