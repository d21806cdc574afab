/*
 * Tests NodeFactory, a fixed pool of nodes. Reset allocates a given count and starts handing out
 * from the first node. Take gives the next node blank, or null once all are taken, and GiveBack
 * steps back one, stopping at none taken. A non-positive count is refused and keeps the old pool,
 * while a pool too large to allocate is refused and leaves none.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "pathfind/node_factory.h"

TEST(NodeFactory, StartsWithoutNodes) {
  NodeFactory factory;
  EXPECT_EQ(factory.Count(), 0);
  EXPECT_EQ(factory.Take(), nullptr);
}

TEST(NodeFactory, HandsOutEachNodeOnceUntilItRunsOut) {
  NodeFactory factory;
  ASSERT_TRUE(factory.Reset(3));
  std::set<Node*> taken;
  for (int i = 0; i < 3; ++i) {
    Node* node = factory.Take();
    ASSERT_NE(node, nullptr);
    taken.insert(node);
  }
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_EQ(factory.NextFree(), 3);
  EXPECT_EQ(factory.Take(), nullptr);
  EXPECT_EQ(factory.NextFree(), 3);
}

TEST(NodeFactory, TakenNodesStartBlank) {
  NodeFactory factory;
  ASSERT_TRUE(factory.Reset(1));
  Node* node = factory.Take();
  // Every field the next check reads is dirtied, so a blank node proves that Take clears it.
  node->parent = node;
  node->next = node;
  node->x = 7;
  node->g = 3;
  factory.GiveBack();
  Node* again = factory.Take();
  ASSERT_EQ(again, node);  // nodes given back are reused from the lowest index
  EXPECT_EQ(again->parent, nullptr);
  EXPECT_EQ(again->next, nullptr);
  EXPECT_EQ(again->x, 0);
  EXPECT_EQ(again->g, 0);
}

TEST(NodeFactory, GivingBackStopsAtNoneTaken) {
  NodeFactory factory;
  ASSERT_TRUE(factory.Reset(2));
  factory.Take();
  factory.GiveBack();
  factory.GiveBack();
  EXPECT_EQ(factory.NextFree(), 0);
}

TEST(NodeFactory, ResetToNoNodesKeepsThePreviousOnes) {
  // Each non-positive count fails without touching the two nodes or the one taken.
  for (int32_t count : {0, -1, INT_MIN}) {
    NodeFactory factory;
    ASSERT_TRUE(factory.Reset(2));
    Node* first = factory.Take();
    EXPECT_FALSE(factory.Reset(count)) << count;
    EXPECT_EQ(factory.Count(), 2) << count;
    EXPECT_EQ(factory.NextFree(), 1) << count;
    factory.GiveBack();
    EXPECT_EQ(factory.Take(), first) << count;
  }
}

TEST(NodeFactory, ResetReplacesTheNodesAndStartsFromTheFirst) {
  NodeFactory factory;
  ASSERT_TRUE(factory.Reset(2));
  factory.Take();
  factory.Take();
  ASSERT_TRUE(factory.Reset(5));
  EXPECT_EQ(factory.Count(), 5);
  EXPECT_EQ(factory.NextFree(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_NE(factory.Take(), nullptr);
  EXPECT_EQ(factory.Take(), nullptr);
}

TEST(NodeFactory, APoolBeyondTheAddressSpaceIsRefusedWhole) {
  if (sizeof(void*) > 4) GTEST_SKIP() << "only a 32-bit address space is sure to refuse it";
  NodeFactory factory;
  ASSERT_TRUE(factory.Reset(4));
  // Unlike a non-positive count, this refusal also drops the old pool of four.
  EXPECT_FALSE(factory.Reset(INT32_MAX));
  EXPECT_EQ(factory.Count(), 0);
  EXPECT_EQ(factory.Take(), nullptr);
}
