// Keeping the caret in view: after an edit or a move the view scrolls just
// far enough that the caret (or the current node) shows. It does not redraw;
// the caller redraws afterwards.
#include "app/view/CEqView.h"
#include "app/view/ViewDrawing.h"
#include "editor/CEqEdit.h"

using namespace view;

int CEqView::eq_adjust_scroll() {
  auto* ed = dynamic_cast<CEqEdit*>(m_Eqn);
  if (!ed) return 0;
  HRect target = ed->m_CaretFrame;
  target.right = target.left;
  target.bottom = target.top;
  if (!ed->m_BlockOn) {
    if (ed->m_CurNode) {
      target.left += ed->m_CurNode->m_Frame.left;
      target.right += ed->m_CurNode->m_Frame.right;
      target.top += ed->m_CurNode->m_Frame.top;
      target.bottom += ed->m_CurNode->m_Frame.bottom;
    } else if (ed->m_CurBox) {
      target.top += ed->m_CurBox->m_Bounds.top;
      target.bottom += ed->m_CurBox->m_Bounds.bottom;
    } else {
      return 0;
    }
  }
  const std::int32_t workWidth = AbsWidth(m_Eqn->m_WorkRect), workHeight = AbsHeight(m_Eqn->m_WorkRect);
  if (m_ScrollX > target.left)
    m_ScrollX = target.left;
  else if (m_ScrollX + workWidth < target.right)
    m_ScrollX = target.right - workWidth;
  if (m_ScrollY > target.top)
    m_ScrollY = target.top;
  else if (m_ScrollY + workHeight < target.bottom)
    m_ScrollY = target.bottom - workHeight;
  // The bars follow even without a scroll: the edit before may have changed the image.
  if (m_ScrollChanged) m_ScrollChanged();
  return 1;
}
