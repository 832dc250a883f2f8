#include "app/dialogs/SpacingEntryChange.h"

#include "editor/CEqEdit.h"

#include <algorithm>
#include <cstring>

namespace vorne::dialogs {

bool SetSpacingEntry(CEqEdit& edit, SpacingEntry entry, const HUnit& length) {
  const HUnit& now = edit.eq_spacing(entry);
  if (now.m_Unit == length.m_Unit && now.m_Value == length.m_Value) return false;
  HUnit spacings[kSpaceEntryCount];
  std::copy(std::begin(edit.m_EqDefineSpaceTbl), std::end(edit.m_EqDefineSpaceTbl), spacings);
  spacings[SpacingIndex(entry)] = length;
  char switches[sizeof edit.m_EqRelationTbl];
  std::memcpy(switches, edit.m_EqRelationTbl, sizeof switches);
  return edit.EDefine_Spacing(spacings, switches);
}

}  // namespace vorne::dialogs
