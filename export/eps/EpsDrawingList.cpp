/*
 * Walks a laid-out equation and sorts what it draws into chains of items with equal drawing keys.
 * epsf_gather makes frames absolute on its way down and passes each item to Add, which looks for a
 * matching chain by its head. Chains moves the chains into drawing order for the reader, and a
 * later Add moves them back before it searches. The heads in m_Order refer to chains by their
 * index in m_Kept, so the entries of m_Kept must keep their places.
 */
#include "export/eps/EpsDrawingList.h"

#include <utility>

namespace eps {

namespace {

void Offset(HRect& r, std::int32_t dx, std::int32_t dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

bool DrawsAlone(std::int32_t type) {
  // clang-format off
  switch (type) {
    case EQ_BOX: case EQ_CHAR: case EQ_ACCENT: case EQ_VARIABLE: case EQ_LARGEOP: case EQ_WIDE_SYMBOL: case EQ_INTEGRAL:
      return true;
    default:
      return false;
  }
  // clang-format on
}

// Null when there are fewer than two children.
CEq* SecondChild(CEq* node) { return node->m_Child ? node->m_Child->m_Next : nullptr; }

}  // namespace

std::int32_t DrawingSizeClass(const CEq* node) {
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SYMBOL) return EQSIZE_INTEGRAL;
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SUBSYMBOL) return EQSIZE_SUBINTEGRAL;
  return node->m_Size;
}

// An Add after Chains() empties the vector that call returned, so finish reading the chains before
// adding more.
void EpsDrawingList::Add(const EPSF& item) {
  if (!m_Chains.empty()) {
    std::size_t place = 0;
    // This visits the heads in the same order as the move in Chains did, so the next chain in line
    // belongs to the next head. It holds because no head is inserted between the two moves.
    m_Order.ForEach([&](ChainHead& head) { m_Kept[head.chain] = std::move(m_Chains[place++]); });
    m_Chains.clear();
  }
  DrawingKey key = DrawingKeyOf(m_Eqn, item, m_FontNames);
  // A halving search over the chains in order, as over a vector: the keys
  // do not compare as an order (frames by containment), so only the very
  // same probes put an item into the chain it always joined.
  std::size_t low = 0, high = m_Order.size();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    ChainHead& head = m_Order.at(middle);
    const short c = CompareDrawingKeys(key, head.key);
    if (c == 0) {
      // The head keeps the key of its first item; later items do not change where the chain lies.
      m_Kept[head.chain].push_back(item);
      return;
    }
    if (c < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  // The index is taken before the chain is appended: with two chains kept, the new head gets 2,
  // the place the next line fills.
  m_Order.insert(low, ChainHead{key, static_cast<std::uint32_t>(m_Kept.size())});
  m_Kept.push_back(EpsChain{item});
}

const std::vector<EpsChain>& EpsDrawingList::Chains() const {
  // Add puts any chains read before back first, so m_Kept holds them all.
  if (m_Chains.empty() && !m_Kept.empty()) {
    m_Chains.reserve(m_Kept.size());
    // The moved chains leave empty ones behind, so m_Kept keeps its length and the heads' indexes
    // stay good. A second call finds m_Chains filled and moves nothing.
    m_Order.ForEach([&](const ChainHead& head) { m_Chains.push_back(std::move(m_Kept[head.chain])); });
  }
  return m_Chains;
}

bool epsf_gather(EpsDrawingList& list, CEq* node, HRect parent) {
  if (!node) return false;
  CEqn& eqn = list.Equation();
  HRect frame = node->m_Frame;
  Offset(frame, parent.left + eqn.eq_scale_nudge(node->m_Nudge.x), parent.top + eqn.eq_scale_nudge(node->m_Nudge.y));

  // Children are added before their parent, which settles their order within a shared chain.
  for (CEq* child = node->m_Child; child; child = child->m_Next) {
    if (!epsf_gather(list, child, frame)) return false;
  }

  const bool leaf = node->m_Child == nullptr;
  if (node->m_Type == EQ_CHAR) {
    // Accents hang on a list of their own and not among the children, and their frames are
    // relative to the character's.
    for (CEq* accent = node->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent) {
      HRect accentFrame = accent->m_Frame;
      Offset(accentFrame, frame.left + eqn.eq_scale_nudge(accent->m_Nudge.x),
             frame.top + eqn.eq_scale_nudge(accent->m_Nudge.y));
      list.Add(EPSF{accentFrame, accent, accent->m_BackColor});
    }
  }
  // A box is added with or without children, the other kinds of DrawsAlone only as leaves.
  if ((leaf && DrawsAlone(node->m_Type)) || (!leaf && node->m_Type == EQ_BOX)) {
    list.Add(EPSF{frame, node, node->m_BackColor});
  } else if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_temp_box) {
    CEq* frameNode = SecondChild(node);
    // The item has the template's own node and frame but the second child's background; with a
    // background of 0 there is no item.
    if (frameNode && frameNode->m_BackColor != 0) list.Add(EPSF{frame, node, frameNode->m_BackColor});
  } else if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
    EQ_MATRIX_INFO* matrix = node->GetMatrixInfo();
    auto addLine = [&](CEq* line) {
      if (!line) return;
      HRect lineFrame = line->m_Frame;
      Offset(lineFrame, frame.left, frame.top);
      list.Add(EPSF{lineFrame, line, line->m_BackColor});
    };
    for (int row = 0; row < matrix->m_Rows && row < kMatrixLineCount; ++row) addLine(matrix->m_HLines[row].m_Line);
    for (int col = 0; col < matrix->m_Cols && col < kMatrixLineCount; ++col) addLine(matrix->m_VLines[col].m_Line);
  }
  return true;
}

}  // namespace eps
