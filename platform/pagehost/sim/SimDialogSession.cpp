/*
 * Plays the user's part on a dialog's panes and hands the outcome to its controller. Type, Click
 * and Choose all go through Usable, so they fail once the dialog has closed. Text, Value and
 * IsEnabled look the pane up directly and still answer then. PressOK is the step that lets the
 * controller read the fields.
 */
#include "platform/pagehost/sim/SimDialogSession.h"

#include "platform/pagehost/sim/SimHost.h"
#include "platform/ui/PaneDescription.h"

namespace vorne::pagehost::sim {

ui::LPane* SimDialogSession::Usable(ui::PaneIDT id) {
  ui::LPane* pane = m_Open ? m_Dialog.FindPaneByID(id) : nullptr;
  return pane && pane->IsEnabled() ? pane : nullptr;
}

bool SimDialogSession::Type(ui::PaneIDT field, const std::string& text) {
  ui::LPane* pane = Usable(field);
  if (!pane || pane->GetClassID() != ui::kClassEditText) return false;
  pane->SetDescriptor(text);
  return true;
}

bool SimDialogSession::Click(ui::PaneIDT control) {
  ui::LPane* pane = Usable(control);
  if (!pane) return false;
  const ui::ClassIDT kind = pane->GetClassID();
  if (kind == ui::kClassPushButton) {
    pane->BroadcastMessage(pane->GetValueMessage(), pane);
  } else if (kind == ui::kClassCheckBox) {
    pane->SetValue(pane->GetValue() ? 0 : 1);
  } else if (kind == ui::kClassRadioButton) {
    // Only radio buttons directly inside the same group are cleared, and before this one is set. A
    // button outside a radio group just turns on.
    if (ui::LPane* group = pane->GetSuperView(); group && group->GetClassID() == ui::kClassRadioGroup)
      for (const auto& other : group->SubPanes())
        if (other.get() != pane && other->GetClassID() == ui::kClassRadioButton) other->SetValue(0);
    pane->SetValue(1);
  } else {
    return false;
  }
  return true;
}

bool SimDialogSession::Choose(ui::PaneIDT popup, int index) {
  ui::LPane* pane = Usable(popup);
  // A pane without items refuses every index, so no check of its class is needed. Index 2 of three
  // items is stored as 3.
  if (!pane || index < 0 || index >= static_cast<int>(pane->Items().size())) return false;
  pane->SetValue(index + 1);  // pop-up values count items from 1
  return true;
}

std::string SimDialogSession::Text(ui::PaneIDT field) const {
  const ui::LPane* pane = m_Dialog.FindPaneByID(field);
  return pane ? pane->GetDescriptor() : std::string();
}

std::int32_t SimDialogSession::Value(ui::PaneIDT control) const {
  const ui::LPane* pane = m_Dialog.FindPaneByID(control);
  return pane ? pane->GetValue() : 0;
}

bool SimDialogSession::IsEnabled(ui::PaneIDT control) const {
  const ui::LPane* pane = m_Dialog.FindPaneByID(control);
  return pane && pane->IsEnabled();
}

bool SimDialogSession::PressOK() {
  if (!m_Open) return false;
  // Validation comes before applying, so refused fields do not reach ApplyDialogFields. Each
  // refusal adds its pane to the record, and the dialog can be corrected and tried again.
  const ui::PaneIDT invalid = m_Controller.ValidateDialogFields(m_Dialog);
  if (invalid != kNoInvalidWidgets) {
    m_Record.refusedAt.push_back(invalid);
    return false;
  }
  m_Controller.ApplyDialogFields(m_Dialog);
  m_Record.applied = true;
  m_Open = false;
  return true;
}

}  // namespace vorne::pagehost::sim
