#pragma once
// The grid of eighteen picture buttons on the preference window's spacing
// panel, two rows of nine, one per page of spacing fields; the chosen one is
// drawn pressed. Every button keeps its place whether its picture exists or
// not (a missing picture leaves an empty framed button), so a click always
// chooses the page under it.
#include "platform/ui/Pane.h"

#include <array>
#include <functional>

class CairoCanvas;

namespace vorne::dialogs {

class CEqPrefSpaceAddition : public ui::LPane {
 public:
  static constexpr int kButtons = 18;
  static constexpr int kButtonsPerRow = 9;

  explicit CEqPrefSpaceAddition(const ui::PaneDescription& description);

  // Who is told of a chosen page (1 to 18): the preference window. Without
  // one, choosing only changes the pressed button.
  void SetPageChooser(std::function<void(int page)> chooser) { m_Chooser = std::move(chooser); }

  // Button i's frame in the grid's own coordinates.
  static Rect ButtonFrame(int index);
  // The button under `where`, or -1 between and outside the buttons.
  static int ButtonAt(Point where);
  // The picture button i shows.
  static int PictureOf(int index);

  int ChosenIndex() const { return m_Chosen; }
  // Chooses button `index` as a click does.
  void Choose(int index);
  // Draws button `index` pressed without telling the window (the window chose the page).
  void MarkChosen(int index);
  // Hands the chosen page to the window again (after the window switched
  // back to this panel); nothing without a window.
  void SetFocusWithPrevIndex();
  // The arrow keys move the choice within the grid; Space and Return choose.
  // True when the key was one of them.
  bool MoveChoice(int columns, int rows);

  void ClickSelf(const ui::PaneClick& click) override;
  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;

 private:
  std::function<void(int)> m_Chooser;
  int m_Chosen = 0;
};

}  // namespace vorne::dialogs
