// The element dialogs driven without a desktop: a document window whose
// dialog loops take their messages from a script; each scripted step may
// first change the dialog's controls, as the user would, and then answers
// the loop's next message.
#pragma once

#include "app/dialogs/ElementDialogDescriptions.h"
#include "app/dialogs/ElementDialogSession.h"
#include "app/tests/DocumentWindowTestSupport.h"
#include "app/widgets/WidgetMessages.h"
#include "editor/CAction.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/ui/EditText.h"
#include "platform/ui/RadioButtons.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vorne::test {

struct DialogStep {
  std::function<void(ui::LWindow&)> act;
  ui::MessageT message;
};

// A step that only answers with a message, and one that acts on the dialog first.
inline DialogStep Say(ui::MessageT message) { return {nullptr, message}; }
inline DialogStep Do(std::function<void(ui::LWindow&)> act, ui::MessageT message = ui::kMessageNothing) {
  return {std::move(act), message};
}

class ScriptedDialogMessages : public dialogs::DialogMessages {
 public:
  // One dialog's steps.
  void Play(std::vector<DialogStep> steps) {
    m_Steps.assign(steps.begin(), steps.end());
    m_NewDialog = true;
  }
  ui::MessageT Next(ui::StDialogHandler&, ui::LWindow& dialog) override {
    if (m_NewDialog) {
      m_NewDialog = false;
      shown.push_back(dialog.DescriptionID());
      titles.push_back(dialog.GetDescriptor());
    }
    if (m_Steps.empty()) return ui::kMessageCancel;
    DialogStep step = std::move(m_Steps.front());
    m_Steps.pop_front();
    if (step.act) step.act(dialog);
    return step.message;
  }
  // The description and title of each dialog shown.
  std::vector<ui::ResIDT> shown;
  std::vector<std::string> titles;

 private:
  std::deque<DialogStep> m_Steps;
  bool m_NewDialog = false;
};

// What the user does to a control.
inline std::function<void(ui::LWindow&)> Choose(ui::PaneIDT button) {
  return [button](ui::LWindow& d) {
    if (ui::LPane* pane = d.FindPaneByID(button); pane && pane->IsEnabled()) ui::TurnRadioButtonOn(*pane);
  };
}
inline std::function<void(ui::LWindow&)> Pick(ui::PaneIDT popup, std::int32_t value) {
  return [popup, value](ui::LWindow& d) {
    if (ui::LPane* pane = d.FindPaneByID(popup); pane && pane->IsEnabled()) pane->SetValue(value);
  };
}
inline std::function<void(ui::LWindow&)> Enter(ui::PaneIDT field, std::string text) {
  return [field, text](ui::LWindow& d) {
    if (auto* f = dynamic_cast<ui::LEditText*>(d.FindPaneByID(field)); f && f->IsEnabled()) f->UserEnteredText(text);
  };
}

class ElementDialogTest : public DocumentWindowTest {
 public:
  void SetUp() override {
    DocumentWindowTest::SetUp();
    widgets::RegisterWidgetClasses();
    dialogs::RegisterElementDialogs();
    Window().SetDialogMessages(&script);
  }
  // Opens the content with the caret `count` nodes into the box at `path`,
  // the history empty and the document unchanged.
  void OpenAt(const std::string& content, const std::vector<int>& path, int count) {
    Open(content);
    CEqEdit& ed = Edit();
    ed.m_BlockOn = 0;
    ed.m_CurBox = NodeAt(ed.m_Root, path);
    ASSERT_NE(ed.m_CurBox, nullptr);
    ed.m_CurNode = AfterCount(ed.m_CurBox, count);
    ed.ed_refresh_after_change();
    ed.m_ActionMgr.Clear();
    ed.m_Status &= static_cast<std::uint8_t>(~kStatusModified);
  }
  void Run(ui::CommandT command, std::vector<DialogStep> steps) {
    script.Play(std::move(steps));
    Window().ObeyCommand(command, nullptr);
  }
  int UndoSteps() { return Edit().m_ActionMgr.m_UndoCount; }
  // The kinds of the undo steps, oldest first.
  std::vector<int> UndoKinds() {
    std::vector<int> kinds;
    CActionMgr& manager = Edit().m_ActionMgr;
    for (std::int32_t i = 0; i < manager.m_UndoCount; ++i) {
      CAction* action = nullptr;
      if (manager.m_UndoList.Get(static_cast<std::uint32_t>(i), &action) && action) kinds.push_back(action->m_Type);
    }
    return kinds;
  }
  bool Modified() { return (Edit().m_Status & kStatusModified) != 0; }
  CEq* Node(const std::vector<int>& path) { return NodeAt(Edit().m_Root, path); }
  std::int32_t AlignmentAt(const std::vector<int>& path) { return Node(path)->GetTemplateInfo()->m_Param.m_Align; }

  ScriptedDialogMessages script;
};

}  // namespace vorne::test
