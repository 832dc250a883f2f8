#pragma once
// A modal dialog run until it answers: made from its window description,
// every control of it heard, and DoDialog handling events until one of them
// broadcasts a message. Callers loop until OK (900) or Cancel (901). When the
// dialog closes, the keyboard target it took goes back to where it was (the
// equation view of the window behind), if that still exists.
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

#include <chrono>
#include <functional>

namespace vorne::ui {

class StDialogHandler : public LListener {
 public:
  StDialogHandler(ResIDT descriptionId, LCommander* super);
  ~StDialogHandler() override;  // closes the dialog
  StDialogHandler(const StDialogHandler&) = delete;
  StDialogHandler& operator=(const StDialogHandler&) = delete;

  // Null when the description or one of its classes is missing.
  LWindow* GetDialog() const { return m_Dialog; }
  // The next message a control broadcasts. Without a back end that shows
  // the dialog, or when the dialog is gone, the answer is Cancel.
  MessageT DoDialog();
  // Work that goes on while DoDialog waits for the user, about every `every`.
  void SetModalTurn(std::chrono::milliseconds every, std::function<void()> turn) {
    m_TurnEvery = every;
    m_Turn = std::move(turn);
  }

  void ListenToMessage(MessageT message, void* param) override;

 private:
  void ListenToAll(LPane& pane);
  LWindow* m_Dialog = nullptr;
  LCommander* m_PreviousTarget = nullptr;
  MessageT m_Heard = kMessageNothing;
  std::chrono::milliseconds m_TurnEvery{0};
  std::function<void()> m_Turn;
};

}  // namespace vorne::ui
