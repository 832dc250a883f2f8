/*
 * Saves by comparing change counts: the counts of m_EqMacroHotKey and m_EqButtonHotKey at the last
 * read or write are kept here, and SpendTime writes a store whose count has moved on. ReadAll must
 * come first, as it sets both counts and starts the idle calls. The destructor only stops those
 * calls, so a final save needs WriteAll before it.
 */
#include "app/application/KeptUserStores.h"

#include "app/toolwindows/UserItemStore.h"
#include "editor/CEqEdit.h"

#include <cstdio>

namespace vorne {

namespace {

// A change is written at the next idle pass at most this often (ticks): a
// run of changes (a drag along the toolbar) makes one write.
constexpr std::uint32_t kStoreWriteIntervalTicks = 30;

void ReportClipProblems(const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) std::fprintf(stderr, "vorne: math clips: %s\n", problem.c_str());
}

}  // namespace

// Built from m_ClipPath, as the argument has been moved from; m_ClipPath must stay declared before
// m_ClipFolder.
KeptUserStores::KeptUserStores(std::string clipFolder) : m_ClipPath(std::move(clipFolder)), m_ClipFolder(m_ClipPath) {}

KeptUserStores::~KeptUserStores() { StopRepeating(); }

void KeptUserStores::ReadAll() {
  toolwindows::ReadUserItemsAtStart();
  std::vector<std::string> problems;
  if (!m_ClipPath.empty()) m_ClipFolder.Read(CEqEdit::m_EqMacroHotKey, &problems);
  ReportClipProblems(problems);
  // Taken after reading, so that filling the stores does not count as a change.
  m_ClipsWritten = CEqEdit::m_EqMacroHotKey.Changes();
  m_ButtonsWritten = CEqEdit::m_EqButtonHotKey.Changes();
  StartRepeating(kStoreWriteIntervalTicks);
}

void KeptUserStores::WriteAll() {
  WriteButtons();
  WriteClips();
}

void KeptUserStores::SpendTime() {
  if (CEqEdit::m_EqButtonHotKey.Changes() != m_ButtonsWritten) WriteButtons();
  if (CEqEdit::m_EqMacroHotKey.Changes() != m_ClipsWritten) WriteClips();
}

void KeptUserStores::WriteClips() {
  // Noted before the path test and the write, so with no folder, or after a failed write,
  // SpendTime waits for the next change.
  m_ClipsWritten = CEqEdit::m_EqMacroHotKey.Changes();
  if (m_ClipPath.empty()) return;
  std::vector<std::string> problems;
  m_ClipFolder.Write(CEqEdit::m_EqMacroHotKey, &problems);
  ReportClipProblems(problems);
}

void KeptUserStores::WriteButtons() {
  m_ButtonsWritten = CEqEdit::m_EqButtonHotKey.Changes();
  toolwindows::WriteUserItems();
}

}  // namespace vorne
