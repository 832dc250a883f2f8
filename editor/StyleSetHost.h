#pragma once
// What the style sets need of the application around them: the equation of
// the front document window and the windows that show what a style set
// changes. Tests install their own; without a host nothing is applied.
class CEqEdit;

class StyleSetHost {
 public:
  virtual ~StyleSetHost() = default;
  // The editable equation of the front document window, or null.
  virtual CEqEdit* FrontEquation() = 0;
  // Draws the front window's equation again.
  virtual void RedrawFrontEquation() {}
  // The colour window reads its list again.
  virtual void UpdateColorList() {}
  // The main toolbar rebuilds its style-set pop-up.
  virtual void UpdateStyleSetPopup() {}
};

// A pop-up menu whose items can carry a check mark (items counted from 1).
class StyleSetMenu {
 public:
  virtual ~StyleSetMenu() = default;
  virtual void CheckItem(int item, bool checked) = 0;
};
