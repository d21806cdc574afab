/*
 * Covers BasicArray for strings and bytes, which round capacity in steps of 64 rather than 8: n
 * elements get n / 64 x 64 + 64, so 100 strings get 128 and 16 x 16 bytes get 320. New string
 * storage holds default strings that share gEmptyText and own no buffer. When a later Dim keeps
 * the storage, the empty string is assigned to each reset element, which gives each of them a
 * 512-byte buffer of its own.
 */
#include <gtest/gtest.h>

#include "runtime/basic_array.h"

TEST(BasicArrayString, NewStorageHoldsEmptyStringsWithoutBuffers) {
  BasicArray<BasicString> names;
  names.Dim(100);
  EXPECT_EQ(names.Capacity(), 128);
  EXPECT_EQ(names.Dims(), 1);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(names.At(i).Length(), 0);
    ASSERT_EQ(names.At(i).Capacity(), 0u);
    ASSERT_EQ(names.At(i).Text(), gEmptyText);
  }
}

TEST(BasicArrayString, KeptStorageAssignsTheEmptyStringToTheNewCapacity) {
  BasicArray<BasicString> names;
  names.Dim(100);
  names.At(10) = "ten";
  names.At(99) = "last";
  const BasicString* block = names.Data();

  names.Dim(50);  // capacity 64 needed, 128 kept
  EXPECT_EQ(names.Data(), block);
  EXPECT_EQ(names.Capacity(), 128);
  // Only the first 64, the capacity the new shape needs, are reset; element 99 lies beyond them
  // and still holds its text.
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(names.Data()[i].Length(), 0) << i;
    ASSERT_EQ(names.Data()[i].Capacity(), 512u) << i;  // each now owns a buffer
  }
  EXPECT_EQ(names.Data()[100].Capacity(), 0u);  // beyond the new capacity: untouched
  EXPECT_STREQ(names.Data()[99].CStr(), "last");

  names.Dim(100);  // the whole kept storage is cleared before it is reachable again
  EXPECT_EQ(names.Data(), block);
  EXPECT_EQ(names.At(99).Length(), 0);
}

TEST(BasicArrayString, AFirstSizeBelowOneReplacesTheStorage) {
  BasicArray<BasicString> names;
  names.Dim(200);
  names.At(150) = "kept?";
  // Dim(0) replaces the storage of 200 strings with a fresh minimum of 64 default strings, so
  // nothing of the old elements remains.
  names.Dim(0);
  EXPECT_EQ(names.Capacity(), 64);
  EXPECT_EQ(names.Dims(), 0);
  EXPECT_EQ(names.Data()[0].Text(), gEmptyText);
}

TEST(BasicArrayString, ElementsAreIndependentValues) {
  BasicArray<BasicString> grid;
  grid.Dim(3, 2);
  grid.At(2, 1) = "corner";
  // Assign copies the text, so appending to the source afterwards leaves the copy as it was.
  grid.At(0, 1).Assign(grid.At(2, 1));
  grid.At(2, 1).Append("!");
  EXPECT_STREQ(grid.At(0, 1).CStr(), "corner");
  EXPECT_STREQ(grid.At(2, 1).CStr(), "corner!");
  // (2, 1) in a 3 by 2 grid is 2 + 1 x 3 = 5.
  EXPECT_EQ(&grid.At(2, 1), grid.Data() + 5);
}

TEST(BasicArrayByte, CapacityAndClearing) {
  BasicArray<unsigned char> bytes;
  bytes.Dim(64);
  EXPECT_EQ(bytes.Capacity(), 128);
  // All 128 bytes start at zero, not only the 64 that were dimensioned.
  for (int i = 0; i < 128; ++i) ASSERT_EQ(bytes.Data()[i], 0) << i;
  for (int i = 0; i < 64; ++i) bytes.At(i) = 0xAB;
  const unsigned char* block = bytes.Data();

  bytes.Dim(10);
  EXPECT_EQ(bytes.Data(), block);
  EXPECT_EQ(bytes.Capacity(), 128);
  // Dim(10) keeps the 128-byte block and zeroes the 64 bytes written before.
  for (int i = 0; i < 64; ++i) ASSERT_EQ(bytes.Data()[i], 0) << i;

  bytes.Dim(16, 16);
  // 16 x 16 = 256 bytes need 4 x 64 + 64 = 320, more than the kept 128.
  EXPECT_EQ(bytes.Capacity(), 320);
  bytes.At(15, 15) = 255;
  // (15, 15) is 15 + 15 x 16 = 255.
  EXPECT_EQ(bytes.Data()[255], 255);
  EXPECT_EQ(bytes.DimSize(1), 16);
}
