#pragma once
// The drawing-state guard of one drawing operation of the equation view: it
// remembers the port's pen and colours, sets the fore colour of the node
// being drawn from the equation's colour table, and puts the port back.
#include "platform/gfx/PortTypes.h"

class CEqView;

class CDrawingEnv {
 public:
  explicit CDrawingEnv(CEqView* view);
  ~CDrawingEnv();
  CDrawingEnv(const CDrawingEnv&) = delete;
  CDrawingEnv& operator=(const CDrawingEnv&) = delete;

  // 1 when the fore colour became the colour of `colourId`; 0 leaves it as it is.
  int prepare(unsigned int colourId);
  // Pen, back colour, then fore colour as they were when the guard was made.
  void finish();

 private:
  CEqView* m_View;
  vorne::PenState m_SavedPen;
  vorne::RGBColor m_SavedFore;
  vorne::RGBColor m_SavedBack;
};

// One grey level for a colour (luminance weights), for equations drawn in grey.
std::uint16_t GreyLevelOf(const vorne::RGBColor& colour);
