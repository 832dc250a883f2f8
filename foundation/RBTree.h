#pragma once
// An ordered set of untyped item pointers: a red-black tree reached through
// a head node whose left child is the root. The caller passes the
// comparison to every operation, and a free function for items that are
// removed or disposed. Insertion and deletion restructure on the way down,
// without parent pointers and without recursion.
#include <cstdint>

struct rb_tree_t {
  void* m_Item;
  std::int32_t m_Red;
  rb_tree_t* m_Left;
  rb_tree_t* m_Right;
};

// Negative when the first item orders before the second, 0 when equal.
using rb_compare_t = std::int16_t (*)(void* first, void* second);
using rb_free_t = void (*)(void* item);

rb_tree_t* rb_make_node();
rb_tree_t* rb_search(rb_tree_t* head, void* key, rb_compare_t cmp);
int rb_insert(rb_tree_t* head, void* item, rb_compare_t cmp);
int rb_delete(rb_tree_t* head, void* key, rb_compare_t cmp, rb_free_t free);
void rb_dispose(rb_tree_t* node, rb_free_t free);
rb_tree_t* rb_rotate(rb_tree_t* head, rb_tree_t* y, void* key, rb_compare_t cmp);

template <typename T>
class HRBTree {
 public:
  HRBTree(rb_compare_t compare, rb_free_t free) : m_Compare(compare), m_Free(free) {}
  HRBTree(const HRBTree&) = delete;
  HRBTree& operator=(const HRBTree&) = delete;
  virtual ~HRBTree() { DisposeBelowHead(); }

  // Empties the tree; its head stays.
  rb_tree_t* rb_init() {
    DisposeBelowHead();
    return m_Head;
  }

 private:
  // The head is held here, not on a block of its own: a wrapper is made and
  // freed with every equation, and most never hold an item.
  rb_tree_t m_OwnHead{};

  void DisposeBelowHead() {
    rb_dispose(m_OwnHead.m_Left, m_Free);
    rb_dispose(m_OwnHead.m_Right, m_Free);
    m_OwnHead = rb_tree_t{};
  }

 public:
  rb_tree_t* const m_Head = &m_OwnHead;
  rb_compare_t m_Compare;
  rb_free_t m_Free;
};
