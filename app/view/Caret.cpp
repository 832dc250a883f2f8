// The caret and the current box's underline, drawn in exclusive-or so that
// the editor's blinking removes them by drawing them again.
#include "app/view/CEqView.h"
#include "app/view/ViewDrawing.h"
#include "model/CEqPref.h"

using namespace view;

int CEqView::eq_draw_caret(HRect& box, HRect& caret, long x) {
  if (!m_Eqn || !m_Pane) return 0;
  DropStaleHighlight();
  vorne::PortScope scope(m_Pane);
  vorne::Canvas& port = *m_Pane;
  vorne::PenState saved;
  port.GetPenState(saved);
  const short rate = m_Eqn->m_ViewRate;
  const short pen = rate < 300 ? 1 : rate < 800 ? 2 : 3;
  port.PenMode(vorne::patXor);
  port.PenSize(pen, pen);
  // Equation coordinates to pane coordinates.
  const long dx = -m_ScrollX, dy = -m_ScrollY;
  if (CEqPref::sShowCursor) {
    // The current box's underline shows which box typing goes into.
    port.MoveTo(S16(box.left + caret.left + dx), S16(box.top + caret.bottom + dy));
    port.LineTo(S16(box.right - 1 + dx), S16(box.top + caret.bottom + dy));
  }
  port.MoveTo(S16(box.left + x + dx), S16(box.top + caret.top + dy));
  port.LineTo(S16(box.left + x + dx), S16(box.top + caret.bottom - pen + dy));
  port.SetPenState(saved);
  port.SetOrigin(0, 0);
  return 1;
}
