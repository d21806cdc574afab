/*
 * Tests FixedDeque, a ring buffer of fixed capacity holding node pointers. Allocate sets the
 * capacity and empties it, PushBack and PopBack work at the back, and InsertAt and EraseAt work at
 * any position counted from the head. The tests follow the raw Head and Tail slots: through wraps
 * at the front, through the rebuild from slot 0 after an inner insert or erase, and through the
 * case where head equals tail both when empty and when full. A random run against std::deque
 * covers the rest.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "pathfind/fixed_deque.h"
#include "pathfind/node.h"

namespace {

// Distinct node pointers to store; the deque never looks through them.
struct Nodes {
  // Sixteen slots, matching the random test's choice of random() % 16.
  Node pool[16];
  Node* operator[](int i) { return &pool[i]; }
};

// Reads through operator[], so index 0 is the element at the head, whatever slot that is.
std::vector<Node*> Contents(const FixedDeque<Node*>& deque) {
  std::vector<Node*> contents;
  for (int32_t i = 0; i < deque.Count(); ++i) contents.push_back(deque[i]);
  return contents;
}

}  // namespace

TEST(FixedDeque, StartsEmptyWithoutRoom) {
  FixedDeque<Node*> deque;
  EXPECT_EQ(deque.Capacity(), 0);
  EXPECT_TRUE(deque.Empty());
  EXPECT_TRUE(deque.Full());  // no buffers: nothing fits
  Nodes n;
  EXPECT_FALSE(deque.PushBack(n[0]));
  EXPECT_FALSE(deque.InsertAt(0, n[0]));
  EXPECT_EQ(deque.PopBack(), nullptr);
  EXPECT_FALSE(deque.EraseAt(0));
  EXPECT_EQ(deque.Count(), 0);
}

TEST(FixedDeque, InsertingAtTheFrontStepsTheHeadBackAcrossTheBufferStart) {
  Nodes n;
  Node *a = n[0], *b = n[1], *c = n[2];
  FixedDeque<Node*> deque;
  ASSERT_TRUE(deque.Allocate(4));
  deque.PushBack(a);
  deque.PushBack(b);
  ASSERT_TRUE(deque.InsertAt(0, c));
  EXPECT_EQ(Contents(deque), (std::vector<Node*>{c, a, b}));
  // With capacity 4, a head at slot 0 steps back to slot 3 to take the new front element.
  EXPECT_EQ(deque.Head(), 3);
  ASSERT_TRUE(deque.EraseAt(0));
  EXPECT_EQ(Contents(deque), (std::vector<Node*>{a, b}));  // c went, not b
  // Erasing the front moves the head forward, from slot 3 back round to 0.
  EXPECT_EQ(deque.Head(), 0);
}

TEST(FixedDeque, InsertingInsideRebuildsFromTheBufferStart) {
  Nodes n;
  Node *a = n[0], *b = n[1], *c = n[2], *x = n[3];
  FixedDeque<Node*> deque;
  ASSERT_TRUE(deque.Allocate(4));
  deque.PushBack(n[9]);
  deque.PushBack(a);
  deque.PushBack(b);
  deque.PushBack(c);
  deque.EraseAt(0);  // head at 1: a, b, c
  // Four elements in a capacity of 4 leave the tail wrapped onto the head.
  ASSERT_TRUE(deque.InsertAt(1, x));
  EXPECT_EQ(Contents(deque), (std::vector<Node*>{a, x, b, c}));
  EXPECT_EQ(deque.Head(), 0);
  EXPECT_EQ(deque.Tail(), 0);  // full: the tail wrapped onto the head
  EXPECT_TRUE(deque.Full());
  EXPECT_FALSE(deque.Empty());
}

TEST(FixedDeque, ErasingInsideRebuildsFromTheBufferStart) {
  Nodes n;
  FixedDeque<Node*> deque;
  ASSERT_TRUE(deque.Allocate(5));
  for (int i = 0; i < 5; ++i) deque.PushBack(n[i]);
  deque.EraseAt(0);
  deque.EraseAt(0);
  deque.PushBack(n[5]);
  // The first five pushes fill slots 0 to 4, two front erasures move the head to 2, and the next
  // two pushes wrap into slots 0 and 1.
  deque.PushBack(n[6]);  // wrapped: 2, 3, 4, 5, 6 with the head at 2
  ASSERT_EQ(deque.Head(), 2);
  // Index 2 counts from the head, so it is n[4] that goes; the rest are rebuilt in slots 0 to 3.
  ASSERT_TRUE(deque.EraseAt(2));
  EXPECT_EQ(Contents(deque), (std::vector<Node*>{n[2], n[3], n[5], n[6]}));
  EXPECT_EQ(deque.Head(), 0);
  EXPECT_EQ(deque.Tail(), 4);
}

TEST(FixedDeque, AFullDequeRefusesMoreAndEmptiesAgain) {
  Nodes n;
  FixedDeque<Node*> deque;
  ASSERT_TRUE(deque.Allocate(3));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(deque.PushBack(n[i]));
  EXPECT_TRUE(deque.Full());
  EXPECT_EQ(deque.Count(), 3);
  // Head equals tail both here and when empty, so only Count and Full tell the two apart.
  EXPECT_EQ(deque.Head(), deque.Tail());
  EXPECT_FALSE(deque.PushBack(n[3]));
  EXPECT_FALSE(deque.InsertAt(0, n[3]));
  EXPECT_FALSE(deque.InsertAt(1, n[3]));
  EXPECT_EQ(Contents(deque), (std::vector<Node*>{n[0], n[1], n[2]}));
  EXPECT_EQ(deque.PopBack(), n[2]);
  EXPECT_EQ(deque.PopBack(), n[1]);
  EXPECT_EQ(deque.PopBack(), n[0]);
  EXPECT_TRUE(deque.Empty());
  EXPECT_EQ(deque.Head(), deque.Tail());
  EXPECT_EQ(deque.PopBack(), nullptr);
}

TEST(FixedDeque, IndicesOutsideTheContentsChangeNothing) {
  Nodes n;
  FixedDeque<Node*> deque;
  ASSERT_TRUE(deque.Allocate(6));
  for (int i = 0; i < 3; ++i) deque.PushBack(n[i]);
  const std::vector<Node*> before = Contents(deque);
  // InsertAt accepts 0 to Count, here 3, so 4 is the first index refused.
  for (int32_t index : {4, 100, -1, INT32_MIN}) {
    EXPECT_FALSE(deque.InsertAt(index, n[7])) << index;
    EXPECT_EQ(Contents(deque), before) << index;
  }
  // EraseAt accepts only 0 to Count - 1, so 3 is already outside.
  for (int32_t index : {3, 4, -1, INT32_MIN}) {
    EXPECT_FALSE(deque.EraseAt(index)) << index;
    EXPECT_EQ(Contents(deque), before) << index;
  }
}

TEST(FixedDeque, ErasingTheLastElementAtEitherEndEmptiesIt) {
  Nodes n;
  FixedDeque<Node*> deque;
  ASSERT_TRUE(deque.Allocate(2));
  deque.PushBack(n[0]);
  ASSERT_TRUE(deque.EraseAt(0));
  EXPECT_TRUE(deque.Empty());
  EXPECT_TRUE(deque.InsertAt(0, n[1]));
  EXPECT_EQ(Contents(deque), (std::vector<Node*>{n[1]}));
}

TEST(FixedDeque, AllocatingAgainEmptiesIt) {
  Nodes n;
  FixedDeque<Node*> deque;
  ASSERT_TRUE(deque.Allocate(2));
  deque.PushBack(n[0]);
  deque.PushBack(n[1]);
  ASSERT_TRUE(deque.Allocate(5));
  EXPECT_EQ(deque.Capacity(), 5);
  EXPECT_TRUE(deque.Empty());
  EXPECT_EQ(deque.Head(), 0);
  EXPECT_EQ(deque.Tail(), 0);
  // A refused allocation still drops the old buffer, leaving capacity 0, which reads as full.
  EXPECT_FALSE(deque.Allocate(-1));
  EXPECT_EQ(deque.Capacity(), 0);
  EXPECT_TRUE(deque.Full());
}

// Random insertions and erasures at every kind of index, against a plain deque as the model,
// so that every wrap of the head and tail around the buffer is met.
TEST(FixedDeque, BehavesLikeADequeOfBoundedSizeUnderRandomUse) {
  Nodes n;
  std::mt19937 random(1234);
  for (int32_t capacity : {1, 2, 3, 5, 8}) {
    FixedDeque<Node*> deque;
    ASSERT_TRUE(deque.Allocate(capacity));
    std::deque<Node*> model;
    for (int step = 0; step < 2000; ++step) {
      const int32_t count = static_cast<int32_t>(model.size());
      // The index runs from 0 to count + 1, and every seventh step it is lowered by one, so both
      // -1 and count + 1 are tried.
      const int32_t index = static_cast<int32_t>(random() % (count + 2)) - (step % 7 == 0);
      Node* element = n[random() % 16];
      const bool insert = random() % 2 == 0;
      bool expected = false;
      // The model applies only the operations the deque should accept, so expected also predicts
      // the deque's return value.
      if (insert && count < capacity && index >= 0 && index <= count) {
        model.insert(model.begin() + index, element);
        expected = true;
      } else if (!insert && index >= 0 && index < count) {
        model.erase(model.begin() + index);
        expected = true;
      }
      const bool done = insert ? deque.InsertAt(index, element) : deque.EraseAt(index);
      ASSERT_EQ(done, expected) << "capacity " << capacity << " step " << step;
      ASSERT_EQ(Contents(deque), std::vector<Node*>(model.begin(), model.end()))
          << "capacity " << capacity << " step " << step;
      // Full is predicted from the count after the step: one more after an accepted insert, one
      // fewer after an accepted erase.
      ASSERT_EQ(deque.Full(), count + (expected ? (insert ? 1 : -1) : 0) == capacity);
    }
  }
}
