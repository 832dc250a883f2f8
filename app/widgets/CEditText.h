#pragma once
// The editor's edit field: every 'etxt' pane of every window. It tells its
// listeners about every click (after the click is handled) and about the
// keys that leave or end the field (before the field handles them).
#include "platform/ui/EditText.h"

namespace vorne::widgets {

class CEditText : public ui::LEditText {
 public:
  explicit CEditText(const ui::PaneDescription& description) : LEditText(description) {}

  void ClickSelf(const ui::PaneClick& click) override;
  bool HandleKeyPress(const ui::KeyPress& key) override;
};

}  // namespace vorne::widgets
