#pragma once
// A button that shows a picture and broadcasts its value message (with
// itself as the parameter) when clicked. The picture is the desktop icon
// theme's icon of the given name where the back end has one, else the face
// the pane draws itself. Its descriptor is its tooltip.
#include "platform/ui/Pane.h"

#include <string>

namespace vorne::ui {

class LIconControl : public LPane {
 public:
  // The description's first item names the theme icon (none: always drawn).
  explicit LIconControl(const PaneDescription& description);

  const std::string& ThemeIconName() const { return m_ThemeIcon; }
  bool DrawsOwnImage() const override { return true; }
  // Draws the face at `scale` device pixels per pane unit into an image of
  // the frame's size times the scale; the base draws nothing.
  virtual void DrawFace(CairoCanvas& image, int scale) {}
  void DrawImage(CairoCanvas& image) override { DrawFace(image, 1); }
  void ClickSelf(const PaneClick& click) override;
  std::string TipAt(Point) const override { return GetDescriptor(); }

 private:
  std::string m_ThemeIcon;
};

}  // namespace vorne::ui
