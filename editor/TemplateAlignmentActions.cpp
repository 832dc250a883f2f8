// The alignment a fence, a large operator or another aligned template keeps:
// set on the nearest one around the caret; undo and redo set the kept value
// again and keep the one it replaces.
#include "editor/PropertyActions.h"
#include "editor/RegisteredOperation.h"

unsigned char TemplateAlignmentAction::Do(std::int32_t value) {
  CEqEdit& ed = *m_Editor;
  std::int32_t old = 0;
  if (!Set(value, old)) return false;
  m_SavedValue = old;
  m_Caret.Save(ed);
  ed_finish_property_change(ed);
  m_State = kActionDone;
  return true;
}

unsigned char TemplateAlignmentAction::Exchange(ActionState after) {
  CEqEdit& ed = *m_Editor;
  m_Caret.Restore(ed);
  std::int32_t replaced = 0;
  if (!Set(m_SavedValue, replaced)) return false;
  m_SavedValue = replaced;
  ed_finish_property_change(ed);
  m_State = after;
  return true;
}

unsigned char TemplateAlignmentAction::UnDo() { return Exchange(kActionUndone); }

unsigned char TemplateAlignmentAction::ReDo() { return Exchange(kActionDone); }

unsigned char CEqEdit::EFence_Alignment(EQALIGN_FENCE value) { return RunRegistered<CAction_Fence_Alignment>(value); }

unsigned char CEqEdit::ERoot_Alignment(EQALIGN_TEMPLATE value) { return RunRegistered<CAction_Root_Alignment>(value); }

unsigned char CEqEdit::ELargeOP_Alignment(EQALIGN_LARGEOP value) {
  return RunRegistered<CAction_LargeOp_Alignment>(value);
}
