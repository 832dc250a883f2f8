/*
 * Checks a red-black tree of untyped items whose root hangs from the left link of a head node
 * without an item. A random run is compared with a std::set after each step, while CheckTree
 * verifies the tree's structure. An accepted item belongs to the tree and leaves it through the
 * free callback; a refused one stays with the caller.
 */
#include "foundation/RBTree.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

// Shared by the tests, so each sets it to 0 before counting.
int gFreed = 0;

std::int16_t CompareInts(void* a, void* b) {
  // Compared rather than subtracted, as a difference of 65536 would be cut to 0 in the 16-bit
  // result.
  int x = *static_cast<int*>(a), y = *static_cast<int*>(b);
  return static_cast<std::int16_t>(x < y ? -1 : x > y ? 1 : 0);
}

void FreeInt(void* item) {
  ++gFreed;
  delete static_cast<int*>(item);
}

// Checks order, the red rule and equal black heights; returns the black
// height, and collects the items in order.
int CheckSubtree(const rb_tree_t* n, const int* low, const int* high, std::vector<int>& out) {
  // A missing child counts as one black level, so a lone black node has height 2.
  if (!n) return 1;
  int v = *static_cast<int*>(n->m_Item);
  // The limits come from all ancestors, not just the parent, and are strict, so a duplicate fails
  // too. Null means no limit on that side.
  EXPECT_TRUE(!low || *low < v);
  EXPECT_TRUE(!high || v < *high);
  if (n->m_Red) {
    EXPECT_FALSE(n->m_Left && n->m_Left->m_Red) << "red node with red child at " << v;
    EXPECT_FALSE(n->m_Right && n->m_Right->m_Red) << "red node with red child at " << v;
  }
  int left = CheckSubtree(n->m_Left, low, &v, out);
  out.push_back(v);
  int right = CheckSubtree(n->m_Right, &v, high, out);
  EXPECT_EQ(left, right) << "black heights differ below " << v;
  return left + (n->m_Red ? 0 : 1);
}

std::vector<int> CheckTree(const rb_tree_t* head) {
  std::vector<int> items;
  EXPECT_EQ(head->m_Item, nullptr);
  EXPECT_EQ(head->m_Right, nullptr);
  if (head->m_Left) {
    EXPECT_EQ(head->m_Left->m_Red, 0) << "root is black";
  }
  CheckSubtree(head->m_Left, nullptr, nullptr, items);
  return items;
}

TEST(RBTree, RandomisedAgainstStdSet) {
  gFreed = 0;
  // The fixed seed makes a failure repeatable; 301 possible values over 4000 steps make
  // duplicates, and so refusals, certain to be tried.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> value(0, 300);
  rb_tree_t* head = rb_make_node();
  std::set<int> model;
  int refused = 0, removed = 0;
  for (int step = 0; step < 4000; ++step) {
    int v = value(rng);
    if (rng() % 3 != 0) {
      int* item = new int(v);
      int result = rb_insert(head, item, CompareInts);
      EXPECT_EQ(result, model.insert(v).second ? 1 : 0);
      if (!result) {
        delete item;  // a refused item stays the caller's
        ++refused;
      }
    } else {
      // The key is a local variable, so the tree must pass its stored item to FreeInt, not this
      // address.
      int result = rb_delete(head, &v, CompareInts, FreeInt);
      EXPECT_EQ(result, static_cast<int>(model.erase(v)));
      removed += result;
    }
    ASSERT_EQ(CheckTree(head), std::vector<int>(model.begin(), model.end())) << "step " << step;
    int probe = value(rng);
    rb_tree_t* found = rb_search(head, &probe, CompareInts);
    EXPECT_EQ(found != nullptr, model.count(probe) == 1);
    if (found) {
      EXPECT_EQ(*static_cast<int*>(found->m_Item), probe);
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_EQ(gFreed, removed) << "free runs once per removed item";
  gFreed = 0;
  rb_dispose(head, FreeInt);
  EXPECT_EQ(gFreed, static_cast<int>(model.size())) << "dispose frees every item and nothing for the head";
}

TEST(RBTree, EdgeCases) {
  gFreed = 0;
  rb_tree_t* head = rb_make_node();
  int key = 5;
  // With any argument missing the insert is refused, so the address of the local key never enters
  // the tree.
  EXPECT_EQ(rb_insert(nullptr, &key, CompareInts), 0);
  EXPECT_EQ(rb_insert(head, nullptr, CompareInts), 0);
  EXPECT_EQ(rb_insert(head, &key, nullptr), 0);
  EXPECT_EQ(rb_search(head, &key, CompareInts), nullptr);
  EXPECT_EQ(rb_delete(head, &key, CompareInts, FreeInt), 0);

  EXPECT_EQ(rb_insert(head, new int(5), CompareInts), 1);
  EXPECT_EQ(rb_delete(head, &key, CompareInts, FreeInt), 1);
  EXPECT_EQ(head->m_Left, nullptr);
  EXPECT_EQ(rb_search(head, &key, CompareInts), nullptr);

  // A node with two children: order kept, the removed item freed once.
  for (int v : {20, 10, 30, 5, 15, 25, 35}) rb_insert(head, new int(v), CompareInts);
  gFreed = 0;
  int twenty = 20;
  EXPECT_EQ(rb_delete(head, &twenty, CompareInts, FreeInt), 1);
  EXPECT_EQ(gFreed, 1);
  EXPECT_EQ(CheckTree(head), (std::vector<int>{5, 10, 15, 25, 30, 35}));
  // Without a free function nothing is freed.
  int ten = 10;
  rb_tree_t* node = rb_search(head, &ten, CompareInts);
  // Fetched before the removal, since the node may not outlast it; without a free function the
  // item is left to the test.
  int* tenItem = static_cast<int*>(node->m_Item);
  EXPECT_EQ(rb_delete(head, &ten, CompareInts, nullptr), 1);
  delete tenItem;
  EXPECT_EQ(gFreed, 1);
  rb_dispose(head, FreeInt);
  // One freed earlier plus the five still in the tree: 5, 15, 25, 30 and 35.
  EXPECT_EQ(gFreed, 6);
}

TEST(RBTree, WrapperOwnsItsTree) {
  gFreed = 0;
  {
    HRBTree<int> tree(CompareInts, FreeInt);
    rb_tree_t* head = tree.rb_init();
    for (int v : {3, 1, 2}) rb_insert(head, new int(v), CompareInts);
    // A second rb_init disposes of the first tree with its three items, so the old head must not
    // be used again.
    head = tree.rb_init();
    EXPECT_EQ(gFreed, 3);
    rb_insert(head, new int(9), CompareInts);
  }
  // The wrapper's destructor frees the 9 as the fourth item.
  EXPECT_EQ(gFreed, 4);
}

}  // namespace
