/*
 * Runs a window as a modal question. The constructor creates it and listens to all its panes,
 * DoDialog lets the back end handle events until ListenToMessage has stored an answer or the
 * window is gone, and the destructor closes it and gives the target back. The window can close
 * while the loop runs, so m_Dialog is checked against the desktop's windows before it is used
 * again.
 */
#include "platform/ui/DialogHandler.h"

#include "platform/ui/Registrar.h"
#include "platform/ui/UiBackEnd.h"

namespace vorne::ui {

namespace {

// Compares addresses and never dereferences `wanted`, so a pointer to a commander already
// destroyed may be passed in.
bool HoldsCommander(const LCommander& chain, const LCommander* wanted) {
  if (&chain == wanted) return true;
  for (const LCommander* sub : chain.SubCommanders())
    if (HoldsCommander(*sub, wanted)) return true;
  return false;
}

// A commander still in one of the desktop's windows (or the chain above one).
bool StillExists(const LCommander* commander) {
  for (LWindow* window : UDesktop::Windows()) {
    for (const LCommander* c = window; c; c = c->GetSuperCommander())
      if (c == commander) return true;
    if (HoldsCommander(*window, commander)) return true;
  }
  return false;
}

}  // namespace

// The target is noted before the window exists, because creating, showing or selecting it may move
// the target.
StDialogHandler::StDialogHandler(ResIDT descriptionId, LCommander* super) : m_PreviousTarget(LCommander::GetTarget()) {
  m_Dialog = UReanimator::CreateWindow(descriptionId, super);
  if (!m_Dialog) return;
  ListenToAll(*m_Dialog);
  m_Dialog->Show();
  m_Dialog->Select();
}

StDialogHandler::~StDialogHandler() {
  if (m_Dialog && UDesktop::Contains(m_Dialog)) m_Dialog->DoClose();
  // Tested after the close, which may have moved the target or destroyed the remembered commander.
  if (m_PreviousTarget && m_PreviousTarget != LCommander::GetTarget() && StillExists(m_PreviousTarget)) {
    LCommander::SwitchTarget(m_PreviousTarget);
    if (auto* pane = dynamic_cast<LPane*>(m_PreviousTarget); pane && pane->Peer()) CurrentUiBackEnd().FocusPane(*pane);
  }
}

void StDialogHandler::ListenToAll(LPane& pane) {
  pane.AddListener(this);
  for (auto& sub : pane.SubPanes()) ListenToAll(*sub);
}

MessageT StDialogHandler::DoDialog() {
  // Drops the answer of an earlier call, so a caller that loops waits for a new one.
  m_Heard = kMessageNothing;
  if (!m_Dialog || !UDesktop::Contains(m_Dialog)) return kMessageCancel;
  const auto answered = [this] { return m_Heard != kMessageNothing || !UDesktop::Contains(m_Dialog); };
  const bool ran = m_Turn ? CurrentUiBackEnd().RunModalLoopWithTurns(answered, m_TurnEvery, m_Turn)
                          : CurrentUiBackEnd().RunModalLoop(answered);
  if (!ran || !UDesktop::Contains(m_Dialog)) {
    m_Dialog = UDesktop::Contains(m_Dialog) ? m_Dialog : nullptr;
    // A message heard before the window went away still counts; only without one is the answer
    // Cancel.
    return m_Heard != kMessageNothing ? m_Heard : kMessageCancel;
  }
  return m_Heard;
}

void StDialogHandler::ListenToMessage(MessageT message, void*) {
  if (message != kMessageNothing) m_Heard = message;
}

}  // namespace vorne::ui
