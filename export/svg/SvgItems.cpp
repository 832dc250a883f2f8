#include "export/svg/SvgItems.h"

#include "model/CEqn.h"

#include <algorithm>
#include <tuple>

namespace svg {

namespace {

// The template whose frame node may carry a background of its own.
constexpr std::int32_t kEnclosingBoxTemplate = EQTEMP_temp_box;

bool HasFramedBackground(const CEq* node) {
  return node->m_Type == EQ_TEMPLATE && node->m_SubType == kEnclosingBoxTemplate && node->m_Child &&
         node->m_Child->m_Next && node->m_Child->m_Next->m_BackColor != 0;
}

// Integrals of the symbol sizes count as the integral sizes.
std::int32_t EffectiveSize(const CEq* node) {
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SYMBOL) return EQSIZE_INTEGRAL;
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SUBSYMBOL) return EQSIZE_SUBINTEGRAL;
  return node->m_Size;
}

auto OrderKey(const SvgItem& item) {
  const CEq* n = item.node;
  return std::make_tuple(n->m_Type, n->m_Nudge.x, n->m_Nudge.y, n->m_SubType, EffectiveSize(n));
}

HRect Shifted(const HRect& r, std::int32_t dx, std::int32_t dy) {
  return HRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

SvgItemList SvgItemList::Gather(CEqn& eqn, CEq* root) {
  SvgItemList list;
  if (!root) return list;
  list.Collect(eqn, root, HRect{});
  std::vector<SvgItem*> order;
  order.reserve(list.items_.size());
  for (auto& item : list.items_) order.push_back(item.get());
  std::stable_sort(order.begin(), order.end(),
                   [](const SvgItem* a, const SvgItem* b) { return OrderKey(*a) < OrderKey(*b); });
  list.heads_.assign(order.begin(), order.end());
  return list;
}

void SvgItemList::Add(CEq* node, const HRect& frame) {
  auto item = std::make_unique<SvgItem>();
  item->frame = frame;
  item->node = node;
  items_.push_back(std::move(item));
}

void SvgItemList::Collect(CEqn& eqn, CEq* node, const HRect& origin) {
  const HRect f = Shifted(node->m_Frame, origin.left + eqn.eq_scale_nudge(node->m_Nudge.x),
                          origin.top + eqn.eq_scale_nudge(node->m_Nudge.y));
  if (node->m_Type == EQ_BOX) Add(node, f);
  if (HasFramedBackground(node)) Add(node, f);
  for (CEq* c = node->m_Child; c; c = c->m_Next) Collect(eqn, c, f);
  if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
    EQ_MATRIX_INFO* m = node->GetMatrixInfo();
    for (const EQ_MATRIX_LINE& line : m->m_HLines)
      if (line.m_Line) Collect(eqn, line.m_Line, f);
    for (const EQ_MATRIX_LINE& line : m->m_VLines)
      if (line.m_Line) Collect(eqn, line.m_Line, f);
    return;
  }
  if (node->m_Child || node->m_Type == EQ_BOX) return;
  Add(node, f);
  if (node->m_Type != EQ_CHAR) return;
  // Accents hang off their character, placed relative to its frame.
  for (CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent)
    Add(a, Shifted(a->m_Frame, f.left + eqn.eq_scale_nudge(a->m_Nudge.x), f.top + eqn.eq_scale_nudge(a->m_Nudge.y)));
}

}  // namespace svg
