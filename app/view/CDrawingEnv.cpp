#include "app/view/CDrawingEnv.h"

#include "app/view/CEqView.h"
#include "model/CColorTable.h"
#include "model/CEqn.h"
#include "platform/gfx/Canvas.h"

#include <cmath>

std::uint16_t GreyLevelOf(const vorne::RGBColor& c) {
  double grey = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
  return static_cast<std::uint16_t>(std::lround(std::fmin(grey, 65535.0)));
}

CDrawingEnv::CDrawingEnv(CEqView* view) : m_View(view) {
  vorne::Canvas& port = vorne::CurrentPort();
  port.GetPenState(m_SavedPen);
  port.GetForeColor(m_SavedFore);
  port.GetBackColor(m_SavedBack);
}

CDrawingEnv::~CDrawingEnv() { m_View = nullptr; }

int CDrawingEnv::prepare(unsigned int colourId) {
  if (!m_View || !m_View->m_Eqn || !m_View->m_Eqn->m_ColorTable) return 0;
  COLOR_UNIT colour{};
  if (m_View->m_Eqn->m_ColorTable->getByUID(colourId, &colour) < 0) return 0;
  if (colour.tint == 0) return 0;
  vorne::RGBColor rgb{colour.red, colour.green, colour.blue};
  if (m_View->m_Eqn->m_Gray) {
    std::uint16_t grey = GreyLevelOf(rgb);
    rgb = vorne::RGBColor{grey, grey, grey};
  }
  vorne::CurrentPort().RGBForeColor(rgb);
  return 1;
}

void CDrawingEnv::finish() {
  vorne::Canvas& port = vorne::CurrentPort();
  port.SetPenState(m_SavedPen);
  port.RGBBackColor(m_SavedBack);
  port.RGBForeColor(m_SavedFore);
}
