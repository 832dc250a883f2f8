// Shared set-up of the palette item tests: an item run by group and item
// number (from 1) as a palette click runs it, with the dialogs it asks
// answered from a script, and how many undo steps a click left.
#pragma once

#include "editor/tests/EditorTestSupport.h"
#include "editor/PaletteItems.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ModalDialogs.h"

namespace vorne::test {

class PaletteItemTest : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    ResetBeepCount();
  }
  // Runs item `item` of `group`: template groups through ETemplate, symbol groups through ESymbol.
  unsigned char Run(short group, short item) {
    CEqEdit& ed = Editor();
    const auto column = static_cast<short>(item - 1);
    return group < kFirstSymbolGroup ? ed.ETemplate(group, column) : ed.ESymbol(group, column);
  }
  int UndoSteps() { return Editor().m_ActionMgr.m_UndoCount; }
  // The next dialog is answered OK after these settings, or Cancel.
  void AnswerOK(std::vector<ui::ScriptedDialog::Setting> settings = {}) {
    dialogs_->Script({{std::move(settings), ui::kMessageOK}});
  }
  void AnswerCancel(std::vector<ui::ScriptedDialog::Setting> settings = {}) {
    dialogs_->Script({{std::move(settings), ui::kMessageCancel}});
  }
  const ui::DialogRequest& LastDialog() { return dialogs_->Shown().back(); }
  // A control as the last dialog was shown with it.
  const ui::DialogControl* Shown(ui::PaneIDT pane) {
    for (const ui::DialogControl& control : LastDialog().controls)
      if (control.pane == pane) return &control;
    return nullptr;
  }

  ui::ScopedHeadlessDialogs dialogs_;
};

}  // namespace vorne::test
