#pragma once
// A pane that draws itself at the screen's pixel ratio: besides LPane's
// DrawsOwnImage, the back end gives it an image `scale` device pixels per
// point of its frame (2 on a screen that scales by two).
#include "platform/gfx/CairoCanvas.h"

namespace vorne::ui {

class ScaledImagePane {
 public:
  virtual ~ScaledImagePane() = default;
  virtual void DrawImageAtScale(CairoCanvas& image, int scale) = 0;
};

}  // namespace vorne::ui
