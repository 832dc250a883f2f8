#pragma once
// A button drawn as plain text in the dialogs' fixed text style, which
// reports a click the moment the mouse goes down. While its value is not 0
// the text face is the style's face exclusive-or the selected style.
// Description class numbers: a traits word (kept, not used) and the selected
// style (face bits: bold 1, italic 2, underline 4).
#include "platform/gfx/Canvas.h"
#include "platform/ui/Pane.h"

namespace vorne::widgets {

// The fixed text style of text buttons.
struct TextButtonStyle {
  FontFamily family = kSystemFontFamily;
  std::int16_t face = 0;
  std::int16_t size = 12;
};

class CTextButton : public ui::LPane {
 public:
  explicit CTextButton(const ui::PaneDescription& description);

  std::int16_t TraitsWord() const { return m_Traits; }
  std::int16_t SelectedStyle() const { return m_SelectedStyle; }
  // The style the text is drawn in (a test may give another face).
  void SetStyle(const TextButtonStyle& style) { m_Style = style; }

  // The value message with no parameter, at once; the value stays.
  void ClickSelf(const ui::PaneClick& click) override;
  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;
  // Draws the title, one line per carriage return, into the pane's frame
  // at the canvas's origin.
  void Draw(Canvas& canvas) const;

 private:
  std::int16_t m_Traits = 0;
  std::int16_t m_SelectedStyle = 0;
  TextButtonStyle m_Style;
};

}  // namespace vorne::widgets
