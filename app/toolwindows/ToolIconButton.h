#pragma once
// The tool windows' picture buttons: the desktop theme's icon where it has
// one, otherwise a face drawn here (the palette's own pictures for the two
// palette items). The face is the description's first class number.
#include "platform/ui/IconControl.h"

namespace vorne::toolwindows {

enum class IconFace : std::int32_t {
  InsertFirst,
  InsertSecond,
  AlignLeft,
  AlignCentre,
  AlignRight,
  Preferences,
  MathClips,
  UserToolbar,
  Colour,
  Nudge,
  Palettes,
  SpacingDown,
  SpacingUp,
  Redraw,
  SizeLarger,
  SizeSmaller,
  Undo,
  Redo,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowDown,
  Reset,
  ArrowLeftUp,
  ArrowRightUp,
  ArrowLeftDown,
  ArrowRightDown,
};

class ToolIconButton : public ui::LIconControl {
 public:
  explicit ToolIconButton(const ui::PaneDescription& description);
  IconFace Face() const { return m_Face; }
  void DrawFace(CairoCanvas& image, int scale) override;

 private:
  IconFace m_Face;
};

}  // namespace vorne::toolwindows
