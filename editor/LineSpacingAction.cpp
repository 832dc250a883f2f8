// The line spacing of one line: the two measurements its box keeps.
#include "editor/DefineActions.h"
#include "editor/CEqEdit.h"
#include "editor/RegisteredOperation.h"
#include "editor/WholeTreeRelayout.h"

namespace {

bool SameMeasurement(const HUnit& a, const HUnit& b) { return a.m_Unit == b.m_Unit && a.m_Value == b.m_Value; }

// Spacing between lines moves every line below: the whole equation is laid out again.
void Relayout(CEqEdit& ed) {
  if (ed.m_Root) {
    MarkWholeTreeForLayout(ed.m_Root);
    ed.eq_calc_all(ed.m_Root);
  }
  ed.m_Status |= kStatusEdited;
}

}  // namespace

unsigned char CAction_LineSpacing::Do(HUnit* first, HUnit* second) {
  CEqEdit& ed = *m_Editor;
  if (!ed.m_CurBox || !first || !second) return false;
  m_Box = ed.m_CurBox;
  EQ_BOX_INFO* box = m_Box->GetBoxInfo();
  if (SameMeasurement(box->m_LineSpace1, *first) && SameMeasurement(box->m_LineSpace2, *second)) return false;
  m_Saved[0] = *first;
  m_Saved[1] = *second;
  return Swap(kActionDone);
}

unsigned char CAction_LineSpacing::Swap(ActionState after) {
  if (!m_Box) return false;
  EQ_BOX_INFO* box = m_Box->GetBoxInfo();
  std::swap(box->m_LineSpace1, m_Saved[0]);
  std::swap(box->m_LineSpace2, m_Saved[1]);
  Relayout(*m_Editor);
  m_State = after;
  return true;
}

unsigned char CAction_LineSpacing::UnDo() { return Swap(kActionUndone); }

unsigned char CAction_LineSpacing::ReDo() { return Swap(kActionDone); }

unsigned char CEqEdit::ELineSpacing(HUnit* first, HUnit* second) {
  return RunRegistered<CAction_LineSpacing>(first, second);
}
