/*
 * Holds the slot array that lists a node's children, and makes and drops the optional records a
 * node keeps behind one pointer. The getters create a record on first use; the dropping methods
 * end in DropEmptyRareParts, which frees the shared holder once matrix, accents and index block
 * are all gone. The array's block doubles as the sign that an index exists, even when its count is
 * 0. References from the getters must not be kept across a drop.
 */
#include "model/CEq.h"

#include "model/layout/RowRuns.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/Limits.h"

CEqArray::~CEqArray() { std::free(m_Slots); }

void CEqArray::Reserve(uint64_t count) {
  if (count <= m_Capacity) return;
  if (count > vorne::limits::kMaxStoredElements) throw kMemoryRefused;
  // Whole steps past what is needed; a new index first takes the few slots
  // the smallest block holds.
  uint64_t capacity = (count + m_Step - 1) / m_Step * m_Step;
  // Only an array without a block starts with three slots; with a step of 4, a fourth child then
  // grows it to 4 and a fifth to (5 + 3) / 4 * 4 = 8.
  if (m_Capacity == 0 && count <= kChildIndexFirstSlots) capacity = kChildIndexFirstSlots;
  auto* grown = static_cast<CEq**>(std::realloc(m_Slots, capacity * sizeof(CEq*)));
  // A failed realloc leaves the old block in place, so the array is unchanged when this throws.
  if (!grown) throw kMemoryRefused;
  m_Slots = grown;
  m_Capacity = static_cast<uint32_t>(capacity);
}

CEq** CEqArray::Filled(uint32_t count) {
  Reserve(count);
  // The count now covers slots not yet written: the caller must fill them before anything reads
  // the array.
  m_Count = count;
  return m_Slots;
}

int CEqArray::Append(CEq** src, uint32_t n) { return Insert(m_Count, src, n); }

int CEqArray::Insert(uint32_t index, CEq** src, uint32_t n) {
  if (!src || index > m_Count) return 0;
  if (n == 0) return 1;
  // Added in 64 bits, so that the sum can't wrap before Reserve checks it. Growing may move the
  // block, so src must not point into it.
  Reserve(uint64_t{m_Count} + n);
  std::memmove(m_Slots + index + n, m_Slots + index, (m_Count - index) * sizeof(CEq*));
  std::memcpy(m_Slots + index, src, n * sizeof(CEq*));
  m_Count += n;
  return 1;
}

int CEqArray::Delete(uint32_t index, uint32_t n) {
  // The first test keeps m_Count - index from going below zero, and index + n, which could wrap,
  // is never formed.
  if (index >= m_Count || n > m_Count - index) return 0;
  std::memmove(m_Slots + index, m_Slots + index + n, (m_Count - index - n) * sizeof(CEq*));
  m_Count -= n;
  return 1;
}

int CEqArray::Get(long index, CEq** out) const {
  if (index < 0 || !out || static_cast<uint64_t>(index) >= m_Count) return 0;
  *out = m_Slots[index];
  return 1;
}

int CEqArray::Destroy() {
  std::free(m_Slots);
  m_Slots = nullptr;
  m_Count = 0;
  m_Capacity = 0;
  m_Step = kArrayDefaultStep;
  return 1;
}

CEqChildIndex::CEqChildIndex() { m_Array.SetStep(kChildIndexStepOfNewNode); }

uint32_t CEqChildIndex::CountOfKind(int32_t type) const {
  uint32_t count = 0;
  for (uint32_t i = 0; i < m_Array.Count(); ++i) count += m_Array.Slots()[i]->m_Type == type ? 1 : 0;
  return count;
}

// Defined here, where RowRunSummary is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
CEqChildIndex::~CEqChildIndex() = default;

CEqRareParts& CEq::RareParts() {
  if (!m_Rare) m_Rare = std::make_unique<CEqRareParts>();
  return *m_Rare;
}

void CEq::DropEmptyRareParts() {
  if (m_Rare && !m_Rare->m_MatrixInfo && !m_Rare->m_AccentInfo && !m_Rare->m_ChildIndex.m_Array.Slots()) m_Rare.reset();
}

EQ_MATRIX_INFO* CEq::GetMatrixInfo() {
  // Value-initialised: no rows, no columns, no rules.
  std::unique_ptr<EQ_MATRIX_INFO>& matrix = RareParts().m_MatrixInfo;
  if (!matrix) matrix = std::make_unique<EQ_MATRIX_INFO>();
  return matrix.get();
}

const EQ_ACCENT_INFO* CEq::GetAccentInfo() const {
  // One empty record serves all nodes without accents, so a pointer to it does not follow a node
  // that gains its first accent later.
  static const EQ_ACCENT_INFO kNoAccents;
  return m_Rare && m_Rare->m_AccentInfo ? m_Rare->m_AccentInfo.get() : &kNoAccents;
}

EQ_ACCENT_INFO& CEq::GetAccentLinks() {
  std::unique_ptr<EQ_ACCENT_INFO>& accents = RareParts().m_AccentInfo;
  if (!accents) accents = std::make_unique<EQ_ACCENT_INFO>();
  return *accents;
}

void CEq::DropEmptyAccentInfo() {
  if (m_Rare && m_Rare->m_AccentInfo && m_Rare->m_AccentInfo->is_empty()) ForgetAccents();
}

void CEq::ForgetAccents() {
  if (!m_Rare) return;
  m_Rare->m_AccentInfo.reset();
  DropEmptyRareParts();
}

CEqChildIndex& CEq::GetChildIndex() {
  CEqChildIndex& index = RareParts().m_ChildIndex;
  // A new index: its step and its first block, which marks it as made.
  if (!index.m_Array.Slots()) {
    // Destroy resets the step to the default, so a remade index needs it set again.
    index.m_Array.SetStep(kChildIndexStepOfNewNode);
    index.m_Array.Reserve(kChildIndexFirstSlots);
  }
  return index;
}

CEqArray& CEq::EmptiedChildIndex() {
  CEqArray& index = RareParts().m_ChildIndex.m_Array;
  index.Destroy();
  return index;
}

void CEq::DropHeldChildIndex() {
  // The block must go first, as DropEmptyRareParts keeps the record while there is one.
  m_Rare->m_ChildIndex.m_Array.Destroy();
  // The runs describe the children the index listed: a later index starts without them.
  m_Rare->m_ChildIndex.m_Runs.reset();
  DropEmptyRareParts();
}

CEq* CEq::GetIndexedChild(long i) const {
  CEq* child = nullptr;
  const CEqChildIndex* index = FindChildIndex();
  if (!index || i < 0 || !index->m_Array.Get(i, &child)) return nullptr;
  return child;
}

int32_t CEq::eq_get_center() const {
  if (m_Type == EQ_CHAR && m_CharInfo.m_CharCode != 0) {
    const int32_t ascent = m_CharInfo.m_Ascent;
    const int32_t descent = m_CharInfo.m_Descent;
    // Midway between the top and bottom of the character: baseline 100, ascent 30 and descent 10
    // give 100 - 30 + 20 = 90.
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
  // Comparing instead of subtracting can't overflow when the edges lie far apart.
  if (left > other) return 1;
  if (left < other) return -1;
  return 0;
}
