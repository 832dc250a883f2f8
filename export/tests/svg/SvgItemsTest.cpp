// The drawing list's painting order on the examples: backgrounds and shapes
// by kind, and drawables of one kind, nudge, subkind and size in the order
// they stand in the tree, so that what overlaps is painted the same way every
// time.
#include "export/svg/SvgItems.h"
#include "export/tests/svg/SvgTestSupport.h"

#include <map>
#include <tuple>

namespace svg::test {
namespace {

// Every node and accent of the tree in walk order, children before the rules
// of a matrix, accents after their character.
void NumberNodes(CEq* node, std::map<const CEq*, int>& order) {
  order.emplace(node, static_cast<int>(order.size()));
  for (CEq* c = node->m_Child; c; c = c->m_Next) NumberNodes(c, order);
  if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
    for (const EQ_MATRIX_LINE& line : node->GetMatrixInfo()->m_HLines)
      if (line.m_Line) NumberNodes(line.m_Line, order);
    for (const EQ_MATRIX_LINE& line : node->GetMatrixInfo()->m_VLines)
      if (line.m_Line) NumberNodes(line.m_Line, order);
  }
  if (node->m_Type == EQ_CHAR)
    for (CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent) NumberNodes(a, order);
}

TEST(SvgItems, PaintedByKindThenInTreeOrder) {
  for (const fs::path& file : ExampleFiles()) {
    SCOPED_TRACE(file.filename().string());
    std::unique_ptr<CEqn> eqn = LoadEquation(Slurp(file));
    ASSERT_TRUE(eqn);
    std::map<const CEq*, int> treeOrder;
    NumberNodes(eqn->m_Root, treeOrder);
    const SvgItemList list = SvgItemList::Gather(*eqn, eqn->m_Root);
    ASSERT_FALSE(list.Items().empty());
    for (std::size_t i = 1; i < list.Items().size(); ++i) {
      const CEq* a = list.Items()[i - 1].node;
      const CEq* b = list.Items()[i].node;
      // Integrals of the symbol sizes are painted with those of the integral sizes.
      auto size = [](const CEq* n) {
        if (n->m_Type == EQ_INTEGRAL && n->m_Size == EQSIZE_SYMBOL) return static_cast<std::int32_t>(EQSIZE_INTEGRAL);
        if (n->m_Type == EQ_INTEGRAL && n->m_Size == EQSIZE_SUBSYMBOL)
          return static_cast<std::int32_t>(EQSIZE_SUBINTEGRAL);
        return n->m_Size;
      };
      const auto keyA = std::make_tuple(a->m_Type, a->m_Nudge.x, a->m_Nudge.y, a->m_SubType, size(a));
      const auto keyB = std::make_tuple(b->m_Type, b->m_Nudge.x, b->m_Nudge.y, b->m_SubType, size(b));
      ASSERT_LE(keyA, keyB) << "item " << i;
      // A framed box gives two items for one node (its frame and background).
      if (keyA == keyB) {
        ASSERT_LE(treeOrder.at(a), treeOrder.at(b)) << "item " << i;
      }
    }
  }
}

}  // namespace
}  // namespace svg::test
