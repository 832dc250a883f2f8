#pragma once
// Inserting what the user collected beforehand: a macro (equation text
// merged at the caret) and a user-toolbar item (a palette item by position).
#include "editor/InsertionActions.h"
#include "editor/MergedTextAction.h"

class CAction_Macro : public MergedTextAction {
 public:
  explicit CAction_Macro(CEqEdit* editor) : MergedTextAction(editor, kActionMacro) {}
  unsigned char Do() override { return true; }
  // Inserts macro `index` of the macro list.
  unsigned char Do(long index);
};

// Runs the palette item like CAction_Template, and is taken back the same
// way; a plain character inserted by an item is taken back too.
class CAction_User : public CAction_Template {
 public:
  explicit CAction_User(CEqEdit* editor) : CAction_Template(editor) { m_Type = kActionUser; }
  unsigned char Do() override { return true; }
  unsigned char Do(long index, const PaletteLookup& items);
};
