#pragma once
// Commands run once that change nothing undoable: selecting everything and
// copying the selection.
#include "editor/CAction.h"

class CAction_Select_All : public CAction {
 public:
  explicit CAction_Select_All(CEqEdit* editor) : CAction(editor, kActionSelectAll, 0) {}
  unsigned char Do() override;
  unsigned char UnDo() override { return false; }
  unsigned char ReDo() override { return false; }
};

class CAction_Copy : public CAction {
 public:
  explicit CAction_Copy(CEqEdit* editor) : CAction(editor, kActionCopy, 0) {}
  unsigned char Do() override;
  unsigned char UnDo() override { return false; }
  unsigned char ReDo() override { return false; }
};
