#include "export/eps/EpsDrawingList.h"

#include <cstring>
#include <utility>

namespace eps {

namespace {

template <typename T>
short Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool Inside(const HRect& a, const HRect& b) {
  return a.left >= b.left && a.left <= b.right && a.right >= b.left && a.right <= b.right && a.top >= b.top &&
         a.top <= b.bottom && a.bottom >= b.top && a.bottom <= b.bottom;
}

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

CEq* SecondChild(CEq* node) { return node->m_Child ? node->m_Child->m_Next : nullptr; }

}  // namespace

std::int32_t DrawingSizeClass(const CEq* node) {
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SYMBOL) return EQSIZE_INTEGRAL;
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SUBSYMBOL) return EQSIZE_SUBINTEGRAL;
  return node->m_Size;
}

short fcmp_epsf(CEqn& eqn, const EPSF& a, const EPSF& b) {
  CEq* A = a.node;
  CEq* B = b.node;
  if (!A || !B) return -1;
  if (short c = Order(A->m_Type, B->m_Type)) return c;
  if (short c = Order(A->m_Nudge.x, B->m_Nudge.x)) return c;
  if (short c = Order(A->m_Nudge.y, B->m_Nudge.y)) return c;
  if (short c = Order(A->m_SubType, B->m_SubType)) return c;
  if (short c = Order(DrawingSizeClass(A), DrawingSizeClass(B))) return c;
  if (short c = Order(static_cast<std::uint8_t>(A->m_Style), static_cast<std::uint8_t>(B->m_Style))) return c;
  if (short c = Order(static_cast<std::uint16_t>(eqn.eq_get_font_face(A)),
                      static_cast<std::uint16_t>(eqn.eq_get_font_face(B))))
    return c;
  {
    const HString nameA = eqn.eq_get_font_name(A);
    const HString nameB = eqn.eq_get_font_name(B);
    const long lengthA = nameA.text() ? nameA.length() : 0;
    const long lengthB = nameB.text() ? nameB.length() : 0;
    const long common = lengthA < lengthB ? lengthA : lengthB;
    int bytes = common > 0 ? std::memcmp(nameA.text(), nameB.text(), static_cast<size_t>(common)) : 0;
    if (bytes != 0) return bytes < 0 ? -1 : 1;
    if (short c = Order(lengthA, lengthB)) return c;
  }
  if (short c = Order(A->m_CharInfo.m_PointSize, B->m_CharInfo.m_PointSize)) return c;
  if (short c = Order(A->m_CharInfo.m_Face, B->m_CharInfo.m_Face)) return c;
  if (short c = Order(static_cast<std::uint32_t>(A->m_Color), static_cast<std::uint32_t>(B->m_Color))) return c;
  if (A->m_Type == EQ_BOX || A->m_Type == EQ_TEMPLATE || A->m_Type == EQ_VARIABLE) {
    // An enclosing item is drawn before what it encloses.
    if (Inside(a.frame, b.frame)) return 1;
    if (Inside(b.frame, a.frame)) return -1;
    if (short c = Order(a.frame.left, b.frame.left)) return c;
    if (short c = Order(a.frame.top, b.frame.top)) return c;
    if (short c = Order(static_cast<std::uint32_t>(b.backColor), static_cast<std::uint32_t>(a.backColor))) return c;
  }
  return 0;
}

void EpsDrawingList::Add(const EPSF& item) {
  if (!m_Chains.empty()) {
    for (EpsChain& chain : m_Chains) m_Ranked.insert(m_Ranked.size(), std::move(chain));
    m_Chains.clear();
  }
  // The same halving search over the chains in order as over a vector, so
  // that an item joins (or starts) the very chain it always did.
  size_t low = 0, high = m_Ranked.size();
  while (low < high) {
    const size_t middle = (low + high) / 2;
    EpsChain& chain = m_Ranked.at(middle);
    const short c = fcmp_epsf(m_Eqn, item, chain.front());
    if (c == 0) {
      chain.push_back(item);
      return;
    }
    if (c < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  m_Ranked.insert(low, EpsChain{item});
}

const std::vector<EpsChain>& EpsDrawingList::Chains() const {
  // Add puts any chains read before back into the tree first, so the tree
  // holds them all.
  if (m_Ranked.size() > 0) m_Chains = m_Ranked.TakeAll();
  return m_Chains;
}

bool epsf_gather(EpsDrawingList& list, CEq* node, HRect parent) {
  if (!node) return false;
  CEqn& eqn = list.Equation();
  HRect frame = node->m_Frame;
  Offset(frame, parent.left + eqn.eq_scale_nudge(node->m_Nudge.x), parent.top + eqn.eq_scale_nudge(node->m_Nudge.y));

  for (CEq* child = node->m_Child; child; child = child->m_Next) {
    if (!epsf_gather(list, child, frame)) return false;
  }

  const bool leaf = node->m_Child == nullptr;
  if (node->m_Type == EQ_CHAR) {
    for (CEq* accent = node->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent) {
      HRect accentFrame = accent->m_Frame;
      Offset(accentFrame, frame.left + eqn.eq_scale_nudge(accent->m_Nudge.x),
             frame.top + eqn.eq_scale_nudge(accent->m_Nudge.y));
      list.Add(EPSF{accentFrame, accent, accent->m_BackColor});
    }
  }
  if ((leaf && DrawsAlone(node->m_Type)) || (!leaf && node->m_Type == EQ_BOX)) {
    list.Add(EPSF{frame, node, node->m_BackColor});
  } else if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_temp_box) {
    CEq* frameNode = SecondChild(node);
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
