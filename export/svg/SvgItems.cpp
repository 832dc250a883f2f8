#include "export/svg/SvgItems.h"

#include "model/CEqn.h"

#include <algorithm>
#include <cstdint>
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

// Where an item falls in the painting order: its node's kind, nudge, subkind
// and size. Read from the node once, when the node is at hand: sorting
// through the nodes themselves reads scattered memory at every comparison.
// The index names the item it orders, in the order items were gathered.
struct SvgPaintKey {
  std::int32_t type;
  std::int32_t nudgeX;
  std::int32_t nudgeY;
  std::int32_t subType;
  std::int32_t size;
  std::uint32_t index;

  friend bool operator<(const SvgPaintKey& a, const SvgPaintKey& b) {
    return std::tie(a.type, a.nudgeX, a.nudgeY, a.subType, a.size) <
           std::tie(b.type, b.nudgeX, b.nudgeY, b.subType, b.size);
  }
};

HRect Shifted(const HRect& r, std::int32_t dx, std::int32_t dy) {
  return HRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// One walk over the tree: the items in tree order and their painting keys.
class SvgItemGatherer {
 public:
  explicit SvgItemGatherer(CEqn& eqn) : eqn_(eqn) {}

  void Collect(CEq* node, const HRect& origin) {
    const HRect f = Shifted(node->m_Frame, origin.left + eqn_.eq_scale_nudge(node->m_Nudge.x),
                            origin.top + eqn_.eq_scale_nudge(node->m_Nudge.y));
    if (node->m_Type == EQ_BOX) Add(node, f);
    if (HasFramedBackground(node)) Add(node, f);
    for (CEq* c = node->m_Child; c; c = c->m_Next) Collect(c, f);
    if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
      EQ_MATRIX_INFO* m = node->GetMatrixInfo();
      for (const EQ_MATRIX_LINE& line : m->m_HLines)
        if (line.m_Line) Collect(line.m_Line, f);
      for (const EQ_MATRIX_LINE& line : m->m_VLines)
        if (line.m_Line) Collect(line.m_Line, f);
      return;
    }
    if (node->m_Child || node->m_Type == EQ_BOX) return;
    Add(node, f);
    if (node->m_Type != EQ_CHAR) return;
    // Accents hang off their character, placed relative to its frame.
    for (CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent)
      Add(a,
          Shifted(a->m_Frame, f.left + eqn_.eq_scale_nudge(a->m_Nudge.x), f.top + eqn_.eq_scale_nudge(a->m_Nudge.y)));
  }

  // The items in painting order; equal keys keep the tree's order.
  std::vector<SvgItem> InPaintingOrder() {
    std::stable_sort(keys_.begin(), keys_.end());
    std::vector<SvgItem> ordered;
    ordered.reserve(items_.size());
    for (const SvgPaintKey& key : keys_) ordered.push_back(items_[key.index]);
    return ordered;
  }

 private:
  void Add(CEq* node, const HRect& frame) {
    keys_.push_back(SvgPaintKey{node->m_Type, node->m_Nudge.x, node->m_Nudge.y, node->m_SubType, EffectiveSize(node),
                                static_cast<std::uint32_t>(items_.size())});
    items_.push_back(SvgItem{frame, node, nullptr});
  }

  CEqn& eqn_;
  std::vector<SvgItem> items_;
  std::vector<SvgPaintKey> keys_;
};

}  // namespace

SvgItemList SvgItemList::Gather(CEqn& eqn, CEq* root) {
  SvgItemList list;
  if (!root) return list;
  SvgItemGatherer gatherer(eqn);
  gatherer.Collect(root, HRect{});
  list.items_ = gatherer.InPaintingOrder();
  return list;
}

}  // namespace svg
