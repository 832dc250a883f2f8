#pragma once
// A one-line edit field: its text is the pane's descriptor, edited by the
// back end's own text editing. The model decides which texts the user may
// leave in it, hears clicks and the keys that end or leave the field, and
// knows whether the field is the keyboard target.
#include "platform/ui/Commander.h"
#include "platform/ui/Pane.h"

#include <cstddef>
#include <string>

namespace vorne::ui {

class LEditText : public LPane, public LCommander {
 public:
  explicit LEditText(const PaneDescription& description);

  const std::string& GetText() const { return GetDescriptor(); }
  void SetText(const std::string& text) { SetDescriptor(text); }

  // The longest text the user can leave in the field; 0 for no limit.
  int GetMaxChars() const { return m_MaxChars; }
  void SetMaxChars(int count) { m_MaxChars = count; }

  // The selection in bytes of the text, start not after end.
  std::size_t SelectionStart() const { return m_SelStart; }
  std::size_t SelectionEnd() const { return m_SelEnd; }
  void SetSelection(std::size_t start, std::size_t end);
  void SelectAll() { SetSelection(0, GetText().size()); }
  // The back end reports where the user put the selection (no redraw).
  void NoteSelection(std::size_t start, std::size_t end);

  // Whether the user may change the text from `before` to `after`, however
  // the change came (typing, paste, drop, input method, undo). A refused
  // change leaves `before` and beeps once. The base keeps the character count.
  virtual bool AcceptsUserText(const std::string& before, const std::string& after) const;
  // Takes a text the user made: the back end calls it after the verdict.
  // False (and a beep) when it is refused.
  bool UserEnteredText(const std::string& text);
  // The text changed by the user's hand.
  virtual void UserChangedText() {}

  // A click: a field that is not the target gets the caret at the start of
  // its text and becomes the target. The back end has placed the click in
  // the text already.
  void ClickSelf(const PaneClick& click) override;
  // Keys come here before the field's own editing: true when the key is
  // taken. The base takes none: the field edits with it, and what the field
  // leaves (Return, Escape) goes to the window's dialog keys.
  bool HandleKeyPress(const KeyPress& key) override;

  bool IsTarget() const { return GetTarget() == this; }
  // Makes the field the keyboard target (with the back end's focus).
  void BecomeTarget();
  // The back end's focus moved into or out of the field.
  void FocusGained();
  void FocusLost();
  virtual void BeTarget() {}
  virtual void DontBeTarget() {}

 private:
  int m_MaxChars = 0;
  std::size_t m_SelStart = 0;
  std::size_t m_SelEnd = 0;
};

}  // namespace vorne::ui
