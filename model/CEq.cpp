#include "model/CEq.h"

#include "model/layout/RowRuns.h"

#include <cstdlib>
#include <cstring>

EQ_DATA::EQ_DATA() {
  // Every factory fills the part its kind uses; zeroing the rest keeps a
  // node that is read before it is filled deterministic.
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

CEqChildIndex::CEqChildIndex() {
  m_Array.SetStep(kChildIndexStepOfNewNode);
  m_TabArray.SetStep(kChildIndexStep);
  m_AlignArray.SetStep(kChildIndexStep);
}

CEqChildIndex::~CEqChildIndex() = default;

CEq::CEq() = default;

CEq::~CEq() = default;

EQ_MATRIX_INFO* CEq::GetMatrixInfo() {
  // Value-initialised: no rows, no columns, no rules.
  if (!m_MatrixInfo) m_MatrixInfo = std::make_unique<EQ_MATRIX_INFO>();
  return m_MatrixInfo.get();
}

const EQ_ACCENT_INFO* CEq::GetAccentInfo() const {
  static const EQ_ACCENT_INFO kNoAccents;
  return m_AccentInfo ? m_AccentInfo.get() : &kNoAccents;
}

EQ_ACCENT_INFO& CEq::GetAccentLinks() {
  if (!m_AccentInfo) m_AccentInfo = std::make_unique<EQ_ACCENT_INFO>();
  return *m_AccentInfo;
}

void CEq::DropEmptyAccentInfo() {
  if (m_AccentInfo && m_AccentInfo->is_empty()) m_AccentInfo.reset();
}

CEqChildIndex& CEq::GetChildIndex() {
  if (!m_ChildIndex) m_ChildIndex = std::make_unique<CEqChildIndex>();
  return *m_ChildIndex;
}

CEq* CEq::GetIndexedChild(long i) const {
  CEq* child = nullptr;
  if (!m_ChildIndex || i < 0 || !m_ChildIndex->m_Array.Get(i, &child)) return nullptr;
  return child;
}

int32_t CEq::eq_get_center() const {
  if (m_Type == EQ_CHAR && m_CharInfo.m_CharCode != 0) {
    const int32_t ascent = m_CharInfo.m_Ascent;
    const int32_t descent = m_CharInfo.m_Descent;
    return m_Baseline - ascent + (ascent + descent) / 2;
  }
  return m_Frame.top + std::abs(m_Bounds.bottom - m_Bounds.top) / 2;
}

bool CEq::is_widthless_kind(int32_t type) {
  switch (type) {
    case EQ_MATHSTRUCT:
    case EQ_VPHANTOM:
    case EQ_ALIGN:
    case EQ_MATHSTRUCT_ASCENT:
    case EQ_MATHSTRUCT_DESCENT: return true;
    default: return false;
  }
}

CEq* CEq::GetPrevWithWidth() const {
  for (CEq* node = m_Prev; node; node = node->m_Prev)
    if (!is_widthless_kind(node->m_Type)) return node;
  return nullptr;
}

CEq* CEq::GetNextWithWidth() const {
  for (CEq* node = m_Next; node; node = node->m_Next)
    if (!is_widthless_kind(node->m_Type)) return node;
  return nullptr;
}

int CEqArray::Compare(CEq** a, CEq** b) {
  if (!a || !b || !*a || !*b) return 0;
  const int32_t left = (*a)->m_Frame.left;
  const int32_t other = (*b)->m_Frame.left;
  if (left > other) return 1;
  if (left < other) return -1;
  return 0;
}
