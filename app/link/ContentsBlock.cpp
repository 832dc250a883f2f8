/*
 * Hands out, looks up and frees the slots of one fixed table of requests. A slot is reset both
 * when it is taken and when it is released, so nothing of an earlier request shows through to the
 * next holder of the same index.
 */
#include "app/link/ContentsBlock.h"

#include <algorithm>

namespace vorne::pluginlink {

int ContentsBlock::getUnusedContentsBlockIndex(EntryKind kind) {
  for (int index = 0; index < kEntryCount; ++index) {
    ContentsBlockEntry& entry = m_Entries[index];
    if (entry.inUse) continue;
    entry = ContentsBlockEntry{};
    entry.kind = kind;
    entry.inUse = true;
    entry.waiting = true;
    return index;
  }
  // With all 400 slots in use the caller gets -1, which Entry() turns into null and Release()
  // ignores.
  return -1;
}

ContentsBlockEntry* ContentsBlock::Entry(int index) {
  if (index < 0 || index >= kEntryCount) return nullptr;
  return &m_Entries[index];
}

const std::string* ContentsBlock::getDocName(int index) const {
  if (index < 0 || index >= kEntryCount) return nullptr;
  return &m_Entries[index].docName;
}

bool ContentsBlock::isThreadEnded(int index) const {
  // An index outside the table counts as ended.
  if (index < 0 || index >= kEntryCount) return true;
  return !m_Entries[index].inUse;
}

void ContentsBlock::Release(int index) {
  if (index >= 0 && index < kEntryCount) m_Entries[index] = ContentsBlockEntry{};
}

int ContentsBlock::TakenCount() const {
  return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(), [](const auto& e) { return e.inUse; }));
}

int ContentsBlock::TakenCount(EntryKind kind) const {
  return static_cast<int>(
      std::count_if(m_Entries.begin(), m_Entries.end(), [kind](const auto& e) { return e.inUse && e.kind == kind; }));
}

}  // namespace vorne::pluginlink
