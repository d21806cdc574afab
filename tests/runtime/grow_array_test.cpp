/*
 * Specifies GrowArray's growth rule and ownership through its public members.
 * AppendAndRecordGrowth samples Data and Capacity around each Append and logs each change, so the
 * tests can match the reallocation sequence against worked numbers. The defaults are step 128 and
 * first capacity 512, and the constructor takes (step, first capacity). Further tests cover
 * Reserve, Clear versus Free, copies and moves of elements that own memory, appending an element
 * of the same array across a growth, SetCount, and GrowthCapacity throwing std::bad_alloc past the
 * int32 range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>
#include <vector>

#include "runtime/grow_array.h"

namespace {

// Appends 0, 1, 2, ... up to `total` elements and records the count at which the storage moved
// and the capacity it moved to.
struct Growth {
  int countBefore;
  int newCapacity;
};

// The loop starts at the current Count, so it can continue an array that already holds elements. i
// is both the appended value and the count before the append.
std::vector<Growth> AppendAndRecordGrowth(GrowArray<int>& array, int total) {
  std::vector<Growth> growths;
  for (int i = array.Count(); i < total; ++i) {
    const int* before = array.Data();
    const int capacityBefore = array.Capacity();
    array.Append(i);
    // A reallocation to the same capacity (as at count 511) is visible only through the moved
    // pointer, so both the pointer and the capacity are compared.
    if (array.Data() != before || array.Capacity() != capacityBefore) {
      growths.push_back({i, array.Capacity()});
    }
  }
  return growths;
}

}  // namespace

TEST(GrowArray, StartsEmptyWithTheDefaultGrowth) {
  GrowArray<int> array;
  EXPECT_EQ(array.Data(), nullptr);
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), 0);
  EXPECT_EQ(array.GrowStep(), 128);
  EXPECT_EQ(array.FirstCapacity(), 512);
}

TEST(GrowArray, AppendingReallocatesWhenTheNeededCountReachesTheCapacity) {
  GrowArray<int> array;
  const std::vector<Growth> growths = AppendAndRecordGrowth(array, 700);
  // The 1st append allocates 512, the 512th reallocates 512, the 513th grows to 640 and the
  // 640th to 768.
  ASSERT_EQ(growths.size(), 4u);
  EXPECT_EQ(growths[0].countBefore, 0);
  EXPECT_EQ(growths[0].newCapacity, 512);
  EXPECT_EQ(growths[1].countBefore, 511);
  EXPECT_EQ(growths[1].newCapacity, 512);
  // The needed count 513 is over the first capacity, so the new capacity is 128 × (513 / 128 + 1)
  // = 128 × 5 = 640.
  EXPECT_EQ(growths[2].countBefore, 512);
  EXPECT_EQ(growths[2].newCapacity, 640);
  EXPECT_EQ(growths[3].countBefore, 639);
  EXPECT_EQ(growths[3].newCapacity, 768);
  ASSERT_EQ(array.Count(), 700);
  for (int i = 0; i < array.Count(); ++i) ASSERT_EQ(array[i], i);
}

TEST(GrowArray, ReserveAppliesTheSameRule) {
  GrowArray<int> large;
  // 600 is over 512, so the capacity is 128 × (600 / 128 + 1) = 640, the same value Append would
  // pick.
  large.Reserve(600);
  EXPECT_EQ(large.Capacity(), 640);
  EXPECT_EQ(large.Count(), 0);

  GrowArray<int> exact;
  // 512 does not exceed the first capacity, so the capacity is exactly 512.
  exact.Reserve(512);
  EXPECT_EQ(exact.Capacity(), 512);
  const std::vector<Growth> growths = AppendAndRecordGrowth(exact, 513);
  ASSERT_EQ(growths.size(), 2u);
  EXPECT_EQ(growths[0].countBefore, 511);  // count + 1 reaches 512
  EXPECT_EQ(growths[0].newCapacity, 512);
  EXPECT_EQ(growths[1].newCapacity, 640);

  const int* before = exact.Data();
  exact.Reserve(100);  // below the capacity: nothing happens
  EXPECT_EQ(exact.Data(), before);
  EXPECT_EQ(exact.Capacity(), 640);
}

TEST(GrowArray, ClearKeepsTheStorageAndFreeReleasesIt) {
  GrowArray<int> array;
  AppendAndRecordGrowth(array, 300);
  const int* storage = array.Data();
  // Clear drops the count but keeps the allocation, so refilling to 300 records no growth and
  // reuses the same pointer.
  array.Clear();
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), 512);
  EXPECT_TRUE(AppendAndRecordGrowth(array, 300).empty());
  EXPECT_EQ(array.Data(), storage);

  array.Free();
  EXPECT_EQ(array.Data(), nullptr);
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), 0);
}

TEST(GrowArray, OwnerChosenGrowthValues) {
  // The INI table's section array: first capacity 8, step 16.
  GrowArray<int> sections(16, 8);
  const std::vector<Growth> growths = AppendAndRecordGrowth(sections, 40);
  ASSERT_EQ(growths.size(), 5u);
  EXPECT_EQ(growths[0].newCapacity, 8);
  EXPECT_EQ(growths[1].countBefore, 7);  // needed 8: the first capacity still suffices
  EXPECT_EQ(growths[1].newCapacity, 8);
  EXPECT_EQ(growths[2].countBefore, 8);  // needed 9: 16 x (9 / 16 + 1)
  EXPECT_EQ(growths[2].newCapacity, 16);
  // The needed count 16 gives 16 × (16 / 16 + 1) = 32, and the needed count 32 gives 48, so the
  // capacity always lands a full step past need.
  EXPECT_EQ(growths[3].countBefore, 15);
  EXPECT_EQ(growths[3].newCapacity, 32);
  EXPECT_EQ(growths[4].countBefore, 31);
  EXPECT_EQ(growths[4].newCapacity, 48);

  sections.SetGrowth(128, 512);
  sections.Clear();
  EXPECT_EQ(sections.Capacity(), 48);  // new values apply at the next growth only
}

TEST(GrowArray, ElementsThatOwnStorageSurviveGrowthAndCopies) {
  GrowArray<std::string> names(4, 2);
  for (int i = 0; i < 20; ++i) names.Append("name-" + std::to_string(i) + std::string(40, 'x'));
  // The copy gets its own strings and the source's growth values, so changing names[0] afterwards
  // must not show in it.
  GrowArray<std::string> copy = names;
  names[0] = "changed";
  ASSERT_EQ(copy.Count(), 20);
  EXPECT_EQ(copy[0], "name-0" + std::string(40, 'x'));
  EXPECT_EQ(copy[19], "name-19" + std::string(40, 'x'));
  EXPECT_EQ(copy.GrowStep(), 4);
  EXPECT_EQ(copy.FirstCapacity(), 2);

  GrowArray<std::string> moved = std::move(copy);
  EXPECT_EQ(moved.Count(), 20);
  EXPECT_EQ(copy.Count(), 0);  // NOLINT(bugprone-use-after-move): the source is left empty
  EXPECT_EQ(copy.Data(), nullptr);

  copy = moved;
  const GrowArray<std::string>& alias = copy;
  copy = alias;  // self-assignment leaves the elements alone
  EXPECT_EQ(copy.Count(), 20);
  EXPECT_EQ(copy[5], moved[5]);
}

TEST(GrowArray, CopyOfAnEmptyArrayAllocatesNothing) {
  GrowArray<int> empty;
  GrowArray<int> copy = empty;
  EXPECT_EQ(copy.Data(), nullptr);
  EXPECT_EQ(copy.Capacity(), 0);
}

TEST(GrowArray, AppendingOneOfItsOwnElementsAcrossAGrowth) {
  GrowArray<std::string> array(1, 1);
  array.Append(std::string(100, 'a'));
  // Needed count 2 is not below capacity 1: the storage moves while the argument lives in it.
  array.Append(array[0]);
  ASSERT_EQ(array.Count(), 2);
  EXPECT_EQ(array[1], std::string(100, 'a'));
  EXPECT_EQ(array[0], std::string(100, 'a'));
}

TEST(GrowArray, OwnersFillReservedStorageThroughSetCount) {
  GrowArray<float> vertices;
  vertices.Reserve(4 * 5);
  // SetCount makes the reserved slots count as elements without appending, so they are filled by
  // index. The sum 0 + 1 + … + 19 is 190.
  vertices.SetCount(4 * 5);
  for (int i = 0; i < vertices.Count(); ++i) vertices[i] = static_cast<float>(i);
  float sum = 0;
  for (float v : vertices) sum += v;
  EXPECT_EQ(sum, 190.0f);
}

TEST(GrowArray, GrowthBeyondThe32BitCountFailsAsAnAllocationFailure) {
  // The needed count is one more than the count: 128 × ((INT32_MAX - 199) / 128 + 1) = INT32_MAX -
  // 127, which still fits. Any larger result throws instead of wrapping.
  EXPECT_EQ(GrowArray<int>::GrowthCapacity(INT32_MAX - 200, 128, 512), INT32_MAX - 127);
  EXPECT_THROW(GrowArray<int>::GrowthCapacity(INT32_MAX, 128, 512), std::bad_alloc);
  EXPECT_THROW(GrowArray<int>::GrowthCapacity(int64_t{INT32_MAX} + 1, 1, 512), std::bad_alloc);
}
