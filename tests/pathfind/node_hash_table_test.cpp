/*
 * Exercises the node hash table that files nodes by grid cell. The table has 2^bits buckets, each
 * a chain with the newest node at its head, picked by the low bits of both coordinates. It holds
 * node pointers only: nodes live in the tests' locals or come from a NodeFactory, which Clear can
 * hand them back to. Lookup, walking and removal go through NodeHashTable::Iterator, whose Find,
 * First and Next set a current node that Unlink and EraseAndNext act on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pathfind/node_hash_table.h"

namespace {

// Builds a node with only its cell set, since the table files and finds nodes by x and y.
Node At(int32_t x, int32_t y) {
  Node node;
  node.x = x;
  node.y = y;
  return node;
}

// Collects nodes in iteration order, bucket by bucket and newest first within a bucket, until the
// iterator returns null.
std::vector<const Node*> Walk(NodeHashTable& table) {
  std::vector<const Node*> seen;
  NodeHashTable::Iterator it(table);
  for (Node* n = it.First(); n != nullptr; n = it.Next()) seen.push_back(n);
  return seen;
}

}  // namespace

TEST(NodeHashTable, StartsWithOneEmptyBucket) {
  NodeHashTable table;
  EXPECT_EQ(table.Bits(), 0);
  EXPECT_EQ(table.BucketCount(), 1);
  EXPECT_EQ(table.Count(), 0);
  Node a = At(5, 9);
  EXPECT_TRUE(table.Insert(&a));
  EXPECT_EQ(table.Count(), 1);
}

TEST(NodeHashTable, ResizeLimitsAndEvensTheBits) {
  // Bits are clamped to 0..24 and rounded down to an even number, so 9 gives 8 and 7 gives 6; zero
  // and negatives give one bucket.
  const struct {
    int32_t asked, bits;
  } cases[] = {{25, 24}, {24, 24}, {9, 8}, {8, 8}, {7, 6}, {1, 0}, {0, 0}, {-3, 0}};
  for (const auto& c : cases) {
    NodeHashTable table;
    ASSERT_TRUE(table.Resize(c.asked)) << c.asked;
    EXPECT_EQ(table.Bits(), c.bits) << c.asked;
    EXPECT_EQ(table.BucketCount(), 1 << c.bits) << c.asked;
  }
}

TEST(NodeHashTable, BucketsTakeTheLowBitsOfBothCoordinates) {
  NodeHashTable table;
  table.Resize(8);
  // With 8 bits each axis gives 4, x's low bits then y's shifted by 4: (3, 5) is 3 + 80 = 83, and
  // (19, 21), 16 more on each axis, shares that bucket.
  EXPECT_EQ(table.BucketOf(3, 5), 3 | 5 << 4);
  EXPECT_EQ(table.BucketOf(19, 21), table.BucketOf(3, 5));
  // Neighbouring cells fall into different buckets.
  EXPECT_NE(table.BucketOf(4, 5), table.BucketOf(3, 5));
  EXPECT_NE(table.BucketOf(3, 6), table.BucketOf(3, 5));
  EXPECT_EQ(table.BucketOf(15, 15), 255);
}

TEST(NodeHashTable, InsertingTheSameNodeTwiceLeavesTheChainUnchanged) {
  NodeHashTable table;
  table.Resize(8);
  Node a = At(3, 5), b = At(19, 21);
  EXPECT_TRUE(table.Insert(&a));
  EXPECT_TRUE(table.Insert(&b));
  EXPECT_FALSE(table.Insert(&a));
  EXPECT_FALSE(table.Insert(nullptr));
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(Walk(table), (std::vector<const Node*>{&b, &a}));  // newest at the chain's head
}

TEST(NodeHashTable, FindsNodesByCellWithinASharedBucket) {
  NodeHashTable table;
  table.Resize(8);
  Node a = At(3, 5), b = At(19, 21), c = At(4, 5);
  for (Node* n : {&a, &b, &c}) table.Insert(n);
  NodeHashTable::Iterator it(table);
  EXPECT_EQ(it.Find(3, 5), &a);
  EXPECT_EQ(it.Find(19, 21), &b);
  EXPECT_EQ(it.Find(4, 5), &c);
  EXPECT_EQ(it.Find(35, 5), nullptr);  // same bucket as (3, 5), not in it
  EXPECT_EQ(it.Current(), nullptr);
}

TEST(NodeHashTable, WalksTheBucketsInIndexOrder) {
  NodeHashTable table;
  table.Resize(8);
  Node late = At(15, 15), early = At(1, 0), chained = At(17, 0), middle = At(0, 3);
  for (Node* n : {&late, &early, &chained, &middle}) table.Insert(n);
  // (1, 0) and (17, 0) share bucket 1 with the later insert first; (0, 3) is bucket 48 and (15,
  // 15) bucket 255, so the walk follows bucket index, not insertion order.
  EXPECT_EQ(Walk(table), (std::vector<const Node*>{&chained, &early, &middle, &late}));
  NodeHashTable::Iterator it(table);
  it.Find(15, 15);
  EXPECT_EQ(it.Next(), nullptr);
  EXPECT_EQ(it.Next(), nullptr);
}

TEST(NodeHashTable, UnlinkTakesOutOnlyTheCurrentNode) {
  NodeHashTable table;
  table.Resize(8);
  Node a = At(3, 5), b = At(19, 21), c = At(35, 37), d = At(6, 6);
  for (Node* n : {&a, &b, &c, &d}) table.Insert(n);  // chain of (3, 5): c, b, a
  NodeHashTable::Iterator it(table);
  ASSERT_EQ(it.Find(19, 21), &b);
  // Unlink returns the removed node and clears the current node, yet Next still resumes at the
  // node that followed it in the chain.
  EXPECT_EQ(it.Unlink(), &b);
  EXPECT_EQ(it.Current(), nullptr);
  EXPECT_EQ(it.Next(), &a);  // the node that followed it
  EXPECT_EQ(it.Find(19, 21), nullptr);
  EXPECT_EQ(table.Count(), 3);
  // Unlink only drops the node from its chain, so the same node can be filed again.
  EXPECT_TRUE(table.Insert(&b));  // an unlinked node can come back
  EXPECT_EQ(table.Count(), 4);
}

TEST(NodeHashTable, EraseAndNextEmptiesTheTableInOrder) {
  NodeHashTable table;
  table.Resize(2);
  // With 2 bits, one per axis: (0, 0) and (2, 0) share bucket 0 and (1, 1) is bucket 3.
  Node a = At(0, 0), b = At(2, 0), c = At(1, 1);
  for (Node* n : {&a, &b, &c}) table.Insert(n);
  NodeHashTable::Iterator it(table);
  std::vector<const Node*> erased;
  // EraseAndNext removes the current node and moves on, emptying the table in walk order: b then a
  // from bucket 0, then c.
  for (Node* n = it.First(); n != nullptr; n = it.EraseAndNext()) erased.push_back(n);
  EXPECT_EQ(erased, (std::vector<const Node*>{&b, &a, &c}));
  EXPECT_EQ(table.Count(), 0);
}

TEST(NodeHashTable, ClearingGivesOneNodeBackPerNodeHeld) {
  NodeFactory factory;
  factory.Reset(8);
  NodeHashTable table;
  table.Resize(4);
  for (int i = 0; i < 5; ++i) {
    Node* n = factory.Take();
    n->x = i;
    n->y = i % 2;
    table.Insert(n);
  }
  factory.Take();  // one taken but never filed
  // Each of the five filed nodes goes back to the factory, taking NextFree from 6 to 1; the
  // unfiled node stays taken.
  table.Clear(factory);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(factory.NextFree(), 1);
}

TEST(NodeHashTable, CopiesShareTheNodesButNotTheBuckets) {
  NodeHashTable table;
  table.Resize(4);
  Node a = At(1, 2), b = At(2, 1);
  table.Insert(&a);
  // The copy gets its own buckets of the same size holding the same node pointers, so Find in it
  // returns the original node.
  NodeHashTable copy(table);
  EXPECT_EQ(copy.Bits(), 4);
  NodeHashTable::Iterator inCopy(copy);
  EXPECT_EQ(inCopy.Find(1, 2), &a);
  copy.Insert(&b);
  EXPECT_EQ(table.Count(), 1);
  table = copy;
  EXPECT_EQ(table.Count(), 2);
  // Clear with no factory only empties the copy's buckets; the table assigned from it keeps both
  // nodes.
  copy.Clear();
  EXPECT_EQ(table.Count(), 2);
}
