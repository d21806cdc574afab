/*
 * Pins down how BasicArray<double> sizes and lays out its storage. A shape of n elements gets a
 * capacity of n / 8 x 8 + 8; capacities up to 16 stay in a buffer inside the value and larger ones
 * go to the heap, and the first subscript runs fastest. The later tests follow a heap block
 * through Dim, CopyFrom and Redim, checking which calls reuse it, clear it or replace it. They
 * also check that Redim keeps elements by subscript rather than by flat position.
 */
#include <gtest/gtest.h>

#include "runtime/basic_array.h"

namespace {

// Fills every element of a two-dimensional array with 10 i + j.
void FillTens(BasicArray<double>& array) {
  // Reads the sizes from the shape on every pass, so it fills whatever shape Dim or Redim left;
  // with sizes 5 and 4 element (3, 2) gets 32.
  for (int j = 0; j < array.Shape().size1; ++j) {
    for (int i = 0; i < array.Shape().size0; ++i) array.At(i, j) = 10 * i + j;
  }
}

}  // namespace

TEST(BasicArrayNumber, SmallArraysLiveInsideTheValue) {
  BasicArray<double> array;
  array.Dim(10);
  EXPECT_TRUE(array.UsesInlineBuffer());
  EXPECT_EQ(array.Capacity(), 16);
  const ArrayShape& shape = array.Shape();
  EXPECT_EQ(shape.dims, 1);
  EXPECT_EQ(shape.size0, 10);
  // stride1 of a one-dimensional array equals its size, so a second subscript of 0 adds nothing to
  // the offset.
  EXPECT_EQ(shape.stride1, 10);
  EXPECT_EQ(shape.stride2, 0);
  EXPECT_EQ(shape.stride3, 0);
  EXPECT_EQ(array.At(9), 0);
  // On a one-dimensional array a second subscript of 0 is the same element.
  array.At(5) = 2.5;
  EXPECT_EQ(&array.At(5, 0), &array.At(5));
  EXPECT_EQ(&array.At(5, 0, 0, 0), &array.At(5));
}

TEST(BasicArrayNumber, CapacitySteps) {
  struct Case {
    double s0, s1;
    int capacity;
    bool inlined;
  };
  // n is the product of the nonzero sizes taken before truncation: 15 gives 1 x 8 + 8 = 16 and 16
  // gives 2 x 8 + 8 = 24, while 0, 0.5 and -3 all give the minimum of 8.
  const Case cases[] = {
      {7, 0, 8, true},    {8, 0, 16, true},   {15, 0, 16, true},
      {16, 0, 24, false},  // n / 8 x 8 + 8 = 24 storage elements do not fit inside
      {17, 0, 24, false}, {0, 0, 8, true},    {0.5, 0, 8, true}, {-3, 0, 8, true},
      {2.7, 2, 8, true},  // 2.7 x 2 = 5.4 elements
      {8.5, 2, 24, false},  // 8.5 x 2 = 17 elements, although the sizes read 8 and 2
  };
  for (const Case& c : cases) {
    BasicArray<double> array;
    array.Dim(c.s0, c.s1);
    EXPECT_EQ(array.Capacity(), c.capacity) << c.s0 << " x " << c.s1;
    EXPECT_EQ(array.UsesInlineBuffer(), c.inlined) << c.s0 << " x " << c.s1;
  }
}

TEST(BasicArrayNumber, LargerStorageIsKeptAndClearedUntilTheFirstSizeDropsBelowOne) {
  BasicArray<double> array;
  array.Dim(17);
  EXPECT_FALSE(array.UsesInlineBuffer());
  EXPECT_EQ(array.Capacity(), 24);
  for (int i = 0; i < 17; ++i) array.At(i) = i + 1;
  const double* block = array.Data();

  // A Dim whose capacity fits the kept block reuses it: 5 needs 8 but the 24 from Dim(17) stay,
  // and all 24 are zeroed, not only the 5 now reachable.
  array.Dim(5);
  EXPECT_EQ(array.Data(), block);
  EXPECT_EQ(array.Capacity(), 24);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(array.Data()[i], 0) << i;  // beyond the shape too

  // A first size below 1 gives up the heap block and returns to the inline buffer with the minimum
  // capacity of 8.
  array.Dim(0);
  EXPECT_TRUE(array.UsesInlineBuffer());
  EXPECT_EQ(array.Capacity(), 8);
  EXPECT_EQ(array.Dims(), 0);
}

TEST(BasicArrayNumber, ShapesAndElementOrder) {
  BasicArray<double> grid;
  grid.Dim(3, 4);
  EXPECT_EQ(grid.Dims(), 2);
  EXPECT_EQ(grid.Shape().size0, 3);
  EXPECT_EQ(grid.Shape().size1, 4);
  // Element (i, j) sits at i + j x stride1, so (2, 3) in a 3 by 4 grid is 2 + 3 x 3 = 11.
  EXPECT_EQ(&grid.At(2, 3), grid.Data() + 11);  // the first subscript runs fastest

  BasicArray<double> cube;
  cube.Dim(2, 3, 4, 5);
  EXPECT_EQ(cube.Dims(), 4);
  // Each stride is the product of the sizes before it: 2, then 2 x 3 = 6, then 2 x 3 x 4 = 24; the
  // 120 elements give 15 x 8 + 8 = 128.
  EXPECT_EQ(cube.Shape().stride1, 2);
  EXPECT_EQ(cube.Shape().stride2, 6);
  EXPECT_EQ(cube.Shape().stride3, 24);
  EXPECT_EQ(cube.Capacity(), 128);
  // (1, 2, 3, 4) is 1 + 2 x 2 + 3 x 6 + 4 x 24 = 119, the last of the 120 elements.
  EXPECT_EQ(&cube.At(1, 2, 3, 4), cube.Data() + 119);

  struct DimsCase {
    double s0, s1, s2, s3;
    int dims;
  };
  // Dims counts up to the last nonzero size, so zeros between sizes still count ({3, 0, 0, 2} has
  // four) and a later size of 0.5 or -2 counts too, while a lone first size of 0.5 leaves none.
  const DimsCase dimsCases[] = {{0.5, 0, 0, 0, 0}, {3, 0.5, 0, 0, 2}, {3, 0, 0, 2, 4},
                                {3, 0, 2, 0, 3},   {0, 0, 0, 1, 4},   {3, -2, 0, 0, 2}};
  for (const DimsCase& c : dimsCases) {
    BasicArray<double> array;
    array.Dim(c.s0, c.s1, c.s2, c.s3);
    EXPECT_EQ(array.Dims(), c.dims) << c.s0 << " " << c.s1 << " " << c.s2 << " " << c.s3;
  }

  BasicArray<double> negative;
  // A negative size is kept in the shape as given but adds nothing beyond the minimum capacity of
  // 8.
  negative.Dim(3, -2);
  EXPECT_EQ(negative.Capacity(), 8);
  EXPECT_EQ(negative.Shape().size1, -2);
}

TEST(BasicArrayNumber, DimSizeTruncatesTheDimensionNumber) {
  BasicArray<double> array;
  // The size 5.9 is stored truncated, so dimension 2 reads 5.
  array.Dim(3, 4, 5.9, 6);
  EXPECT_EQ(array.DimSize(0), 3);
  // The dimension number is truncated toward zero: 1.9 reads dimension 1 and -0.5 reads dimension
  // 0, while -1 and 4 lie outside the four and give 0.
  EXPECT_EQ(array.DimSize(1.9), 4);
  EXPECT_EQ(array.DimSize(2), 5);
  EXPECT_EQ(array.DimSize(3), 6);
  EXPECT_EQ(array.DimSize(4), 0);
  EXPECT_EQ(array.DimSize(-1), 0);
  EXPECT_EQ(array.DimSize(-0.5), 3);  // truncates to dimension 0
}

TEST(BasicArrayNumber, DimDataStoresTheValuesInOrder) {
  BasicArray<double> array;
  const double values[] = {1.5, -2, 3e10, 4};
  // DimData dimensions to the count and copies the values in order; a count of 0 with no values
  // leaves the array undimensioned.
  array.DimData(4, values);
  EXPECT_EQ(array.Dims(), 1);
  EXPECT_EQ(array.Shape().size0, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(array.At(i), values[i]);

  array.DimData(0, nullptr);
  EXPECT_EQ(array.Dims(), 0);
}

TEST(BasicArrayNumber, CopyFromTakesShapeAndElements) {
  BasicArray<double> source;
  source.Dim(5, 4);
  FillTens(source);
  BasicArray<double> copy;
  copy.Dim(2);
  copy.CopyFrom(source);
  EXPECT_EQ(copy.Dims(), 2);
  EXPECT_EQ(copy.Shape().size0, 5);
  EXPECT_EQ(copy.Shape().size1, 4);
  // The copy is sized for the source's 20 elements, 2 x 8 + 8 = 24, and gets storage of its own
  // rather than sharing the source's block.
  EXPECT_EQ(copy.Capacity(), 24);
  EXPECT_NE(copy.Data(), source.Data());
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(copy.At(i, j), 10 * i + j);
  }

  BasicArray<double> undimensioned;
  // Copying an undimensioned source resets the copy, dropping its heap block for the inline
  // buffer.
  copy.CopyFrom(undimensioned);
  EXPECT_EQ(copy.Dims(), 0);
  EXPECT_EQ(copy.Capacity(), 8);
  EXPECT_TRUE(copy.UsesInlineBuffer());
}

TEST(BasicArrayNumber, CopyFromItselfKeepsTheElements) {
  // 5 x 2 = 10 elements stay inline and 40 x 2 = 80 go to the heap; in both, element (4, 1) must
  // still hold 10 x 4 + 1 = 41 after copying from itself.
  for (double size : {5.0, 40.0}) {  // inside the value and on the heap
    BasicArray<double> array;
    array.Dim(size, 2);
    FillTens(array);
    array.CopyFrom(array);
    EXPECT_EQ(array.Shape().size0, static_cast<int>(size));
    EXPECT_EQ(array.At(4, 1), 41);
  }
}

TEST(BasicArrayNumber, RedimKeepsTheCommonElements) {
  BasicArray<double> array;
  array.Dim(3, 3);
  FillTens(array);
  // Only subscripts present in both shapes survive: i below 3 and j below 2; the new i = 3 starts
  // at 0 and j = 2 is dropped.
  array.Redim(4, 2);
  EXPECT_EQ(array.Shape().size0, 4);
  EXPECT_EQ(array.Shape().size1, 2);
  EXPECT_EQ(array.Dims(), 2);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) EXPECT_EQ(array.At(i, j), 10 * i + j) << i << "," << j;
  }
  EXPECT_EQ(array.At(3, 0), 0);
  EXPECT_EQ(array.At(3, 1), 0);
}

TEST(BasicArrayNumber, RedimOfAOneDimensionalArrayToTwoKeepsTheFirstRow) {
  BasicArray<double> array;
  const double values[] = {1, 2, 3, 4, 5};
  array.DimData(5, values);
  // Elements keep their subscripts, not their flat positions: old elements 3 and 4 do not move
  // into (0, 1) and (1, 1), which start at 0.
  array.Redim(3, 2);
  EXPECT_EQ(array.At(0, 0), 1);
  EXPECT_EQ(array.At(2, 0), 3);
  EXPECT_EQ(array.At(0, 1), 0);
  EXPECT_EQ(array.At(2, 1), 0);
}

TEST(BasicArrayNumber, RedimOnTheHeapTakesOverTheNewBlock) {
  BasicArray<double> array;
  array.Dim(20);
  for (int i = 0; i < 20; ++i) array.At(i) = i + 100;
  const double* oldBlock = array.Data();
  // 30 elements need 3 x 8 + 8 = 32, so the array moves to a new heap block, with the first 20
  // values carried over.
  array.Redim(30);
  EXPECT_NE(array.Data(), oldBlock);
  EXPECT_FALSE(array.UsesInlineBuffer());
  EXPECT_EQ(array.Capacity(), 32);
  EXPECT_EQ(array.Shape().size0, 30);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(array.At(i), i + 100);
  for (int i = 20; i < 30; ++i) EXPECT_EQ(array.At(i), 0);

  array.Redim(18);  // shrinking on the heap takes over the new block as well
  // 18 elements need 2 x 8 + 8 = 24.
  EXPECT_EQ(array.Capacity(), 24);
  EXPECT_EQ(array.At(17), 117);
}

TEST(BasicArrayNumber, RedimThroughTheInlineBufferCopiesBack) {
  BasicArray<double> array;
  array.Dim(20);
  for (int i = 0; i < 20; ++i) array.At(i) = i + 1;
  const double* heapBlock = array.Data();
  array.Redim(5);  // the temporary fits inside its value: copied into the kept heap block
  // The kept block still reports its capacity of 24 even though 5 elements need only 8.
  EXPECT_EQ(array.Data(), heapBlock);
  EXPECT_EQ(array.Capacity(), 24);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(array.At(i), i + 1);

  BasicArray<double> small;
  small.Dim(4);
  small.At(3) = 7;
  small.Redim(40);  // the old array lived inside its value
  EXPECT_FALSE(small.UsesInlineBuffer());
  // 40 elements need 5 x 8 + 8 = 48.
  EXPECT_EQ(small.Capacity(), 48);
  EXPECT_EQ(small.At(3), 7);
}

TEST(BasicArrayNumber, RedimEdgeShapes) {
  BasicArray<double> fresh;
  fresh.Redim(5);  // nothing to keep
  EXPECT_EQ(fresh.Shape().size0, 5);
  EXPECT_EQ(fresh.At(4), 0);

  BasicArray<double> negative;
  negative.Dim(3, 3);
  FillTens(negative);
  negative.Redim(3, -1);  // no second subscript survives
  EXPECT_EQ(negative.Shape().size1, -1);
  // Growing back finds nothing of the old contents: element (2, 1), which held 21, now reads 0.
  negative.Redim(3, 2);
  EXPECT_EQ(negative.At(2, 1), 0);

  BasicArray<double> emptied;
  emptied.Dim(3);
  emptied.At(1) = 9;
  // A size of 0.5 empties the array as Dim does, and the stored size reads 0 rather than the value
  // given.
  emptied.Redim(0.5);
  EXPECT_EQ(emptied.Dims(), 0);
  EXPECT_EQ(emptied.Shape().size0, 0);
}
