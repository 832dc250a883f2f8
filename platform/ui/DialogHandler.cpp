#include "platform/ui/DialogHandler.h"

#include "platform/ui/Registrar.h"
#include "platform/ui/UiBackEnd.h"

namespace vorne::ui {

StDialogHandler::StDialogHandler(ResIDT descriptionId, LCommander* super) {
  m_Dialog = UReanimator::CreateWindow(descriptionId, super);
  if (!m_Dialog) return;
  ListenToAll(*m_Dialog);
  m_Dialog->Show();
  m_Dialog->Select();
}

StDialogHandler::~StDialogHandler() {
  if (m_Dialog && UDesktop::Contains(m_Dialog)) m_Dialog->DoClose();
}

void StDialogHandler::ListenToAll(LPane& pane) {
  pane.AddListener(this);
  for (auto& sub : pane.SubPanes()) ListenToAll(*sub);
}

MessageT StDialogHandler::DoDialog() {
  m_Heard = kMessageNothing;
  if (!m_Dialog || !UDesktop::Contains(m_Dialog)) return kMessageCancel;
  const bool ran =
      CurrentUiBackEnd().RunModalLoop([this] { return m_Heard != kMessageNothing || !UDesktop::Contains(m_Dialog); });
  if (!ran || !UDesktop::Contains(m_Dialog)) {
    m_Dialog = UDesktop::Contains(m_Dialog) ? m_Dialog : nullptr;
    return m_Heard != kMessageNothing ? m_Heard : kMessageCancel;
  }
  return m_Heard;
}

void StDialogHandler::ListenToMessage(MessageT message, void*) {
  if (message != kMessageNothing) m_Heard = message;
}

}  // namespace vorne::ui
