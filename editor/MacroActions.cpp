#include "editor/MacroActions.h"

#include "editor/CEqEdit.h"
#include "editor/PaletteGroups.h"
#include "editor/RegisteredOperation.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/ui/Beep.h"

namespace {

// A selected part of a template cannot be replaced by an insertion.
bool MacroRefusedForTemplatePart(CEqEdit& ed) {
  if (ed.m_BlockOn && ed.ed_template_child_selected()) {
    vorne::SysBeep(1);
    return true;
  }
  return false;
}

}  // namespace

unsigned char CAction_Macro::Do(long index) {
  CEqEdit& ed = *m_Editor;
  if (MacroRefusedForTemplatePart(ed)) return false;
  const MacroEntry* macro = CEqEdit::m_EqMacroHotKey.Get(index);
  if (!macro) return false;
  CEq* tree = nullptr;
  {
    // Macro text is read without the version alerts of documents.
    qxf::QxfEnvironment environment = qxf::CurrentEnvironment();
    environment.fromClipsWindow = true;
    qxf::ScopedEnvironment scoped(environment);
    tree = LoadForMerge(macro->text);
  }
  // A clip whose equation did not come back from its file (or does not read)
  // is still listed; inserting it changes nothing and says so.
  if (!tree) {
    vorne::SysBeep(1);
    return false;
  }
  return MergeTree(tree, true);
}

unsigned char CAction_User::Do(long index, const PaletteLookup& items) {
  CEqEdit& ed = *m_Editor;
  if (MacroRefusedForTemplatePart(ed)) return false;
  const UserItemEntry* entry = CEqEdit::m_EqButtonHotKey.Get(index);
  if (!entry || entry->group < 0 || entry->group > kGroupMathFrak || !items) return false;
  const PaletteItem item = items(entry->group, entry->item);
  if (!item) return false;
  return CAction_Template::Do(item);
}

unsigned char CEqEdit::EMacro(long index) { return RunRegistered<CAction_Macro>(index); }

unsigned char CEqEdit::EUser(long index, const PaletteLookup& items) {
  return RunRegistered<CAction_User>(index, items);
}
