// Which colours an equation uses: every place a node can hold a colour, for a
// whole row and for a row cut off at a last node.
#include "foundation/QxfFormatNumbers.h"
#include "model/CEq.h"
#include "model/ColorUsage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds small equation trees by hand and checks that the colour searches find a colour wherever a
// node can hold it. Each case puts the wanted number in a single place, so a hit can only come
// from there, and a search for the next number must fail on the same tree. The later tests mark
// the limits: which colours of a box do not count, and where a walk with a last node stops. Tree
// owns the nodes, so the pointers handed out stay valid only as long as it lives.
constexpr unsigned kWanted = 7;

// Nodes linked by hand; they are freed with the tree.
class Tree {
 public:
  // Each node is allocated on its own, so the returned pointer stays good when the vector grows.
  // The caller must not free it.
  CEq* Node(std::int32_t type, std::int32_t subType = 0) {
    nodes_.push_back(std::make_unique<CEq>());
    nodes_.back()->m_Type = type;
    nodes_.back()->m_SubType = subType;
    return nodes_.back().get();
  }
  // Hangs the first child from the parent's m_Child and chains the others through m_Next and
  // m_Prev. Call it once for a parent: a second call would replace m_Child instead of adding to
  // the row.
  static void Children(CEq* parent, std::initializer_list<CEq*> children) {
    CEq* previous = nullptr;
    for (CEq* child : children) {
      child->m_Parent = parent;
      if (previous) {
        previous->m_Next = child;
        child->m_Prev = previous;
      } else {
        parent->m_Child = child;
      }
      previous = child;
    }
  }

 private:
  std::vector<std::unique_ptr<CEq>> nodes_;
};

struct UsageCase {
  const char* where;
  // Makes a row (the box's children) with the colour in one place; returns the box.
  std::function<CEq*(Tree&)> make;
};

TEST(ColorUsage, EveryPlaceAColourIsKept) {
  const UsageCase cases[] = {
      {"box background",
       [](Tree& t) {
         CEq* box = t.Node(EQ_BOX);
         CEq* inner = t.Node(EQ_BOX);
         inner->m_BackColor = kWanted;
         CEq* templ = t.Node(EQ_TEMPLATE, 1);
         Tree::Children(templ, {inner});
         // The coloured box lies two levels down and behind a plain character, so the search has
         // to pass a sibling and then descend.
         Tree::Children(box, {t.Node(EQ_CHAR), templ});
         return box;
       }},
      {"character colour",
       [](Tree& t) {
         CEq* box = t.Node(EQ_BOX);
         CEq* c = t.Node(EQ_CHAR);
         c->m_Color = kWanted;
         Tree::Children(box, {t.Node(EQ_CHAR), c});
         return box;
       }},
      {"accent of a character",
       [](Tree& t) {
         CEq* box = t.Node(EQ_BOX);
         CEq* c = t.Node(EQ_CHAR);
         CEq* first = t.Node(EQ_ACCENT);
         CEq* second = t.Node(EQ_ACCENT);
         second->m_Color = kWanted;
         // Accents hang from the character's own chain and not from m_Child. The colour is on the
         // second one, so looking at the head of the chain alone would miss it.
         c->GetAccentLinks().m_AllAccents = first;
         first->m_NextAccent = second;
         Tree::Children(box, {c});
         return box;
       }},
      {"frame of an enclosing box",
       [](Tree& t) {
         CEq* box = t.Node(EQ_BOX);
         CEq* enclosing = t.Node(EQ_TEMPLATE, EQTEMP_temp_box);
         CEq* frame = t.Node(EQ_VARIABLE);
         frame->m_BackColor = kWanted;
         // The frame is the second child and carries a background colour, though it is a variable
         // node and not a box.
         Tree::Children(enclosing, {t.Node(EQ_BOX), frame});
         Tree::Children(box, {enclosing});
         return box;
       }},
      {"matrix row line",
       [](Tree& t) {
         CEq* box = t.Node(EQ_BOX);
         CEq* matrix = t.Node(EQ_TEMPLATE, EQTEMP_matrix);
         CEq* line = t.Node(EQ_VARIABLE);
         line->m_Color = kWanted;
         // Ruled lines sit in the matrix's arrays, not among its children, and this matrix has no
         // children at all. A high index makes sure that the search goes well beyond the first
         // entries.
         matrix->GetMatrixInfo()->m_HLines[31].m_Line = line;
         Tree::Children(box, {matrix});
         return box;
       }},
      {"matrix column line",
       [](Tree& t) {
         CEq* box = t.Node(EQ_BOX);
         CEq* matrix = t.Node(EQ_TEMPLATE, EQTEMP_matrix);
         CEq* line = t.Node(EQ_VARIABLE);
         line->m_Color = kWanted;
         matrix->GetMatrixInfo()->m_VLines[0].m_Line = line;
         Tree::Children(box, {matrix});
         return box;
       }},
  };
  for (const auto& c : cases) {
    Tree t;
    CEq* box = c.make(t);
    EXPECT_TRUE(IsColorUsedInEq(kWanted, box)) << c.where;
    EXPECT_TRUE(IsColorUsedInNode(kWanted, box)) << c.where;
    // Guards against a search that says yes to any number: 8 is set nowhere in these trees.
    EXPECT_FALSE(IsColorUsedInEq(kWanted + 1, box)) << c.where;
  }
}

TEST(ColorUsage, NeitherAMultiboxNorABoxCountsItsOwnColour) {
  Tree t;
  CEq* multibox = t.Node(EQ_MULTIBOX);
  multibox->m_Color = kWanted;
  CEq* box = t.Node(EQ_BOX);
  box->m_Color = kWanted;
  Tree::Children(multibox, {box});
  // Both nodes carry the number in m_Color, which is not counted for these two types; once it is
  // the box's m_BackColor, it is.
  EXPECT_FALSE(IsColorUsedInEq(kWanted, multibox));
  box->m_BackColor = kWanted;
  EXPECT_TRUE(IsColorUsedInEq(kWanted, multibox));
}

TEST(ColorUsage, TheWalkEndsAtItsLastNodeButLooksInsideIt) {
  Tree t;
  CEq* box = t.Node(EQ_BOX);
  CEq* a = t.Node(EQ_CHAR);
  CEq* templ = t.Node(EQ_TEMPLATE, 1);
  CEq* inner = t.Node(EQ_BOX);
  CEq* x = t.Node(EQ_CHAR);
  CEq* after = t.Node(EQ_CHAR);
  Tree::Children(box, {a, templ, after});
  Tree::Children(templ, {inner});
  Tree::Children(inner, {x});
  after->m_Color = kWanted;
  EXPECT_TRUE(IsColorUsedInEq(kWanted, a));
  // The row is a, templ, after. With templ as the last node the walk stops before after, the only
  // coloured node at this point.
  EXPECT_FALSE(IsColorUsedInEq(kWanted, a, templ)) << "nothing after the last node";
  x->m_Color = kWanted;
  EXPECT_TRUE(IsColorUsedInEq(kWanted, a, templ)) << "inside the last node";
  // A null start counts as an empty row and gives false.
  EXPECT_FALSE(IsColorUsedInEq(kWanted, nullptr));
}

}  // namespace
