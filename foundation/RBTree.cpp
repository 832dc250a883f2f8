#include "foundation/RBTree.h"

#include "foundation/HMemory.h"

namespace {

bool IsRed(const rb_tree_t* n) { return n && n->m_Red; }

rb_tree_t*& Link(rb_tree_t* n, int dir) { return dir ? n->m_Right : n->m_Left; }

// The side of `node` on which `key` lies: left (0) from the head, else by
// comparison.
int SideOf(rb_tree_t* head, rb_tree_t* node, void* key, rb_compare_t cmp) {
  if (node == head) return 0;
  return cmp(key, node->m_Item) < 0 ? 0 : 1;
}

// Rotates `root` towards `dir` (its child on the other side comes up).
rb_tree_t* RotateSingle(rb_tree_t* root, int dir) {
  rb_tree_t* save = Link(root, !dir);
  Link(root, !dir) = Link(save, dir);
  Link(save, dir) = root;
  root->m_Red = 1;
  save->m_Red = 0;
  return save;
}

rb_tree_t* RotateDouble(rb_tree_t* root, int dir) {
  Link(root, !dir) = RotateSingle(Link(root, !dir), !dir);
  return RotateSingle(root, dir);
}

struct InsertPath {
  rb_tree_t* x;
  rb_tree_t* p;
  rb_tree_t* g;
  rb_tree_t* gg;
};

// Colour flip at x; when its parent is then red too, one or two rotations
// restore the red rule. The root is kept black throughout.
void Split(rb_tree_t* head, InsertPath& path, void* item, rb_compare_t cmp) {
  path.x->m_Red = 1;
  if (path.x->m_Left) path.x->m_Left->m_Red = 0;
  if (path.x->m_Right) path.x->m_Right->m_Red = 0;
  if (path.p == head) {
    path.x->m_Red = 0;
    return;
  }
  if (path.p->m_Red) {
    path.g->m_Red = 1;
    if (SideOf(head, path.g, item, cmp) != SideOf(head, path.p, item, cmp)) path.p = rb_rotate(head, path.g, item, cmp);
    path.x = rb_rotate(head, path.gg, item, cmp);
    path.x->m_Red = 0;
  }
  head->m_Red = 0;
  if (head->m_Left) head->m_Left->m_Red = 0;
}

}  // namespace

rb_tree_t* rb_make_node() { return reinterpret_cast<rb_tree_t*>(new_ptr_clear(sizeof(rb_tree_t))); }

rb_tree_t* rb_search(rb_tree_t* head, void* key, rb_compare_t cmp) {
  if (!head || !key || !cmp) return nullptr;
  rb_tree_t* n = head->m_Left;
  while (n) {
    std::int16_t c = cmp(key, n->m_Item);
    if (c == 0) return n;
    n = c < 0 ? n->m_Left : n->m_Right;
  }
  return nullptr;
}

rb_tree_t* rb_rotate(rb_tree_t* head, rb_tree_t* y, void* key, rb_compare_t cmp) {
  int ySide = SideOf(head, y, key, cmp);
  rb_tree_t* c = Link(y, ySide);
  int cSide = SideOf(head, c, key, cmp);
  rb_tree_t* g = Link(c, cSide);
  Link(c, cSide) = Link(g, !cSide);
  Link(g, !cSide) = c;
  Link(y, ySide) = g;
  return g;
}

int rb_insert(rb_tree_t* head, void* item, rb_compare_t cmp) {
  if (!head || !item || !cmp) return 0;
  // Refuse a duplicate before anything is allocated or restructured.
  if (rb_search(head, item, cmp)) return 0;
  rb_tree_t* node = rb_make_node();  // throws 1001 with the tree untouched
  InsertPath path{head, head, head, head};
  for (;;) {
    path.gg = path.g;
    path.g = path.p;
    path.p = path.x;
    path.x = Link(path.x, SideOf(head, path.x, item, cmp));
    if (!path.x) break;
    if (IsRed(path.x->m_Left) && IsRed(path.x->m_Right)) Split(head, path, item, cmp);
  }
  node->m_Item = item;
  Link(path.p, SideOf(head, path.p, item, cmp)) = node;
  path.x = node;
  Split(head, path, item, cmp);
  head->m_Left->m_Red = 0;
  return 1;
}

int rb_delete(rb_tree_t* head, void* key, rb_compare_t cmp, rb_free_t free) {
  if (!head || !key || !cmp) return 0;
  rb_tree_t* found = rb_search(head, key, cmp);
  if (!found) return 0;
  if (free) free(found->m_Item);

  // One top-down pass along the path to the node that will be unlinked (the
  // found node, or the leftmost node of its right subtree), pushing a red
  // node down so that the unlinked node is never a black leaf. A local
  // head whose right link is the root keeps the pass uniform.
  rb_tree_t top{nullptr, 0, nullptr, head->m_Left};
  rb_tree_t* q = &top;
  rb_tree_t* p = nullptr;
  rb_tree_t* g = nullptr;
  int dir = 1;
  while (Link(q, dir)) {
    int last = dir;
    g = p;
    p = q;
    q = Link(q, dir);
    // The found node's item is already freed: it is recognised by address.
    dir = (q == found) ? 1 : (cmp(key, q->m_Item) > 0 ? 1 : 0);

    if (!IsRed(q) && !IsRed(Link(q, dir))) {
      if (IsRed(Link(q, !dir))) {
        p = Link(p, last) = RotateSingle(q, dir);
      } else if (rb_tree_t* s = Link(p, !last)) {
        if (!IsRed(Link(s, !last)) && !IsRed(Link(s, last))) {
          p->m_Red = 0;
          s->m_Red = 1;
          q->m_Red = 1;
        } else {
          int dir2 = Link(g, 1) == p;
          if (IsRed(Link(s, last)))
            Link(g, dir2) = RotateDouble(p, last);
          else
            Link(g, dir2) = RotateSingle(p, last);
          q->m_Red = Link(g, dir2)->m_Red = 1;
          Link(g, dir2)->m_Left->m_Red = 0;
          Link(g, dir2)->m_Right->m_Red = 0;
        }
      }
    }
  }

  // q is the node to unlink; it has at most one child, which takes its place
  // black.
  if (q != found) found->m_Item = q->m_Item;
  rb_tree_t* child = Link(q, q->m_Left == nullptr);
  if (child) child->m_Red = 0;
  Link(p, Link(p, 1) == q) = child;
  dispose_ptr(reinterpret_cast<char*>(q));
  head->m_Left = top.m_Right;
  if (head->m_Left) head->m_Left->m_Red = 0;
  return 1;
}

void rb_dispose(rb_tree_t* node, rb_free_t free) {
  if (!node) return;
  rb_dispose(node->m_Left, free);
  rb_dispose(node->m_Right, free);
  if (node->m_Item && free) free(node->m_Item);
  dispose_ptr(reinterpret_cast<char*>(node));
}
