#include "platform/pagehost/HostDialogs.h"

namespace vorne::pagehost {

void DialogObserver::AttachTo(ui::LWindow& dialog, ui::PaneIDT widget) {
  m_Dialog = &dialog;
  if (ui::LPane* pane = dialog.FindPaneByID(widget)) pane->AddListener(this);
}

void DialogObserver::DetachFrom(ui::LWindow& dialog, ui::PaneIDT widget) {
  if (ui::LPane* pane = dialog.FindPaneByID(widget)) pane->RemoveListener(this);
}

void DialogObserver::ListenToMessage(ui::MessageT message, void*) {
  if (m_Dialog && message != ui::kMessageNothing) Update(*m_Dialog, message);
}

void SetWidgetEnabled(ui::LWindow& dialog, ui::PaneIDT widget, bool enable) {
  ui::LPane* pane = dialog.FindPaneByID(widget);
  if (!pane) return;
  if (enable)
    pane->Enable();
  else
    pane->Disable();
}

}  // namespace vorne::pagehost
