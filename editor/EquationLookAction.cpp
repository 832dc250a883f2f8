#include "editor/EquationLookAction.h"

#include "editor/CAction.h"
#include "editor/CEqEdit.h"
#include "editor/MainToolbarHooks.h"
#include "editor/WholeTreeRelayout.h"

#include <memory>

namespace {

class CAction_Define_Look : public CAction {
 public:
  CAction_Define_Look(CEqEdit* editor, const EquationLook& look)
      : CAction(editor, kActionDefineStyleSet, 1), m_Other(look) {}
  unsigned char Do() override { return Swap(kActionDone); }
  unsigned char UnDo() override { return Swap(kActionUndone); }
  unsigned char ReDo() override { return Swap(kActionDone); }

 private:
  unsigned char Swap(ActionState after) {
    CEqEdit& ed = *m_Editor;
    const EquationLook current = EquationLook::Of(ed);
    m_Other.Into(ed);
    m_Other = current;
    if (ed.m_Root) {
      MarkWholeTreeForLayout(ed.m_Root);
      ed.eq_calc_all(ed.m_Root);
      ed.ed_refresh_after_change();
    }
    ed.m_Status |= kStatusEdited;
    if (MainToolbarHooks* toolbar = ed_main_toolbar()) toolbar->UpdateAll();
    m_State = after;
    return true;
  }
  // The look the equation does not have now: the new one before Do, the
  // old one after it.
  EquationLook m_Other;
};

}  // namespace

bool EDefine_Look(CEqEdit& edit, const EquationLook& look) {
  if (EquationLook::Of(edit) == look) return false;
  auto action = std::make_unique<CAction_Define_Look>(&edit, look);
  edit.ed_hide_caret();
  action->Do();
  edit.ed_show_caret();
  edit.m_ActionMgr.m_MergeNext = 0;
  edit.m_ActionMgr.ResetRedoBuffer();
  edit.m_ActionMgr.RegisterUndoAction(action.release());
  return true;
}
