#pragma once
// The shortcut field of the math-clip window: the user types a key
// combination and it becomes the shortcut of the clip selected in the
// window's clip list, shown as the menus write it.
#include "app/widgets/EquationViewPaneId.h"
#include "editor/HotKeys.h"
#include "platform/ui/EditText.h"

namespace vorne::widgets {

inline constexpr ui::ClassIDT kClassShortcutCaption = FourCharCodeFromText("cAPt");
// The clip list of the math-clip window.
inline constexpr ui::PaneIDT kMathClipListPane = 6001;

// What the caption needs of the math-clip window's clip list.
class MathClipList {
 public:
  virtual ~MathClipList() = default;
  // The first selected clip, from 0; false when none is.
  virtual bool SelectedClip(long& index) const = 0;
  // The store the list shows.
  virtual MacroHotKey& Clips() = 0;
  virtual void RefreshClip(long index) = 0;
};

class CCaption : public ui::LEditText {
 public:
  explicit CCaption(const ui::PaneDescription& description) : LEditText(description) {}

  // Takes the keyboard only while a document window with an equation shows.
  void ClickSelf(const ui::PaneClick& click) override;
  bool HandleKeyPress(const ui::KeyPress& key) override;

 private:
  // The clip list of the front floating window; null when there is none.
  static MathClipList* FrontClipList();
  void BackToEquation();
};

}  // namespace vorne::widgets
