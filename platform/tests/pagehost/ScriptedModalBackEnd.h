#pragma once
// A toolkit back end that stands for the user at the screen: each wait of a
// modal loop first gives the loop's turns (as time passing would), then
// plays the next scripted answer on the front window; with the script used
// up the user closes the window. Installed for the lifetime of the object.
#include "platform/ui/PaneDescription.h"
#include "platform/ui/UiBackEnd.h"
#include "platform/ui/Window.h"

#include <deque>
#include <functional>

namespace vorne::pagehost::test {

class ScriptedModalBackEnd : public ui::UiBackEnd {
 public:
  using Answer = std::function<void(ui::LWindow&)>;
  explicit ScriptedModalBackEnd(int turnsPerWait = 0) : m_TurnsPerWait(turnsPerWait) { ui::SetUiBackEnd(this); }
  ~ScriptedModalBackEnd() override { ui::SetUiBackEnd(nullptr); }

  void Then(Answer answer) { m_Answers.push_back(std::move(answer)); }
  int TurnsGiven() const { return m_TurnsGiven; }

  bool RunsModalLoops() const override { return true; }
  bool RunModalLoop(const std::function<bool()>& done) override { return Play(done, nullptr); }
  bool RunModalLoopWithTurns(const std::function<bool()>& done, std::chrono::milliseconds,
                             const std::function<void()>& turn) override {
    return Play(done, &turn);
  }

  // What a user's hand does to one control.
  static void Press(ui::LWindow& window, ui::PaneIDT button) {
    if (ui::LPane* pane = window.FindPaneByID(button); pane && pane->IsEnabled())
      pane->BroadcastMessage(pane->GetValueMessage(), pane);
  }
  static void Toggle(ui::LWindow& window, ui::PaneIDT box) {
    if (ui::LPane* pane = window.FindPaneByID(box); pane && pane->IsEnabled()) pane->SetValue(pane->GetValue() ? 0 : 1);
  }
  static void Type(ui::LWindow& window, ui::PaneIDT field, const std::string& text) {
    if (ui::LPane* pane = window.FindPaneByID(field); pane && pane->IsEnabled()) pane->SetDescriptor(text);
  }

 private:
  bool Play(const std::function<bool()>& done, const std::function<void()>* turn) {
    while (!done()) {
      for (int i = 0; turn && i < m_TurnsPerWait; ++i, ++m_TurnsGiven) (*turn)();
      if (ui::UDesktop::Windows().empty()) return true;
      ui::LWindow& front = *ui::UDesktop::Windows().back();
      if (m_Answers.empty()) {
        front.DoClose();
        continue;
      }
      const Answer answer = std::move(m_Answers.front());
      m_Answers.pop_front();
      answer(front);
    }
    return true;
  }
  int m_TurnsPerWait;
  int m_TurnsGiven = 0;
  std::deque<Answer> m_Answers;
};

}  // namespace vorne::pagehost::test
