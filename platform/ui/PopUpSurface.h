#pragma once
// A pop-up a pane shows over its window: a picture in a frameless surface of
// its own, which the window does not clip (a tall pop-up opens whole below a
// short window). While it shows, it takes the pointer and the keys, as a
// modal tracking loop would, and hands them to its client one event at a
// time. Points are in the coordinates of the owner pane's window, also where
// they lie outside the surface.
#include "platform/gfx/CairoCanvas.h"
#include "platform/ui/Commander.h"

#include <cstdint>
#include <string>

namespace vorne::ui {

class PopUpSurfaceClient {
 public:
  virtual ~PopUpSurfaceClient() = default;
  // Paints the surface; the image's top-left is the surface's.
  virtual void DrawPopUpSurface(CairoCanvas& image) const = 0;
  virtual void SurfacePointerMoved(Point window, std::uint16_t modifiers, std::uint32_t when) = 0;
  virtual void SurfacePointerPressed(Point window, std::uint16_t modifiers, std::uint32_t when) = 0;
  virtual void SurfacePointerReleased(Point window, std::uint16_t modifiers, std::uint32_t when) = 0;
  virtual void SurfaceKeyPressed(const KeyPress& key) = 0;
  // A modifier key went down or up; `modifiers` are those held now.
  virtual void SurfaceModifiersChanged(std::uint16_t modifiers) = 0;
  // The desktop took the surface away (another program came forward).
  virtual void SurfaceDismissed() = 0;
  // The tooltip at a point; empty for none.
  virtual std::string SurfaceTipAt(Point window) const { return {}; }
};

}  // namespace vorne::ui
