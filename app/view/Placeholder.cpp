// The mark of a stretchy kind the program does not know: a red diagonal and
// the kind's number, so that a damaged or newer document shows where it is.
#include "app/view/CEqView.h"
#include "app/view/ShapeFrame.h"
#include "model/layout/StretchyRows.h"

#include <string>

using namespace view;

long view::RowNamed(const char* name) { return vorne::layout::SymbolRowNamed(name); }

int CEqView::eq_draw_variable_unknown(CEq* node) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  vorne::Canvas& port = Port();
  port.RGBForeColor(kGuideRed);
  port.PenSize(1, 1);
  const ShapeBox b = BoxOf(node);
  MoveTo(b.L, b.B);
  LineTo(b.R, b.T);
  std::string number = std::to_string(node->m_SubType);
  port.TextSize(S16(Round(m_Eqn->eq_get_font_view_size(node) / 3)));
  port.TextMode(vorne::srcOr);
  MoveTo(b.L, b.B);
  port.DrawText(number.data(), 0, static_cast<short>(number.size()));
  return 1;
}
