/*
 * Shows one panel at a time, building each from its stored description when it is first needed.
 * Slot `index - 1` of m_Panels points to a panel owned by the sub-pane list, or is null while it
 * is not made. SwitchToPanel hides or deletes the old panel, changes the current index and then
 * shows the new one.
 */
#include "platform/ui/MultiPanelView.h"

#include "platform/ui/Registrar.h"

namespace vorne::ui {

LMultiPanelView::LMultiPanelView(const PaneDescription& description)
    : LPane(description), m_PanelDescriptions(description.children), m_Panels(description.children.size(), nullptr) {}

LPane* LMultiPanelView::GetPanel(std::uint16_t index) const {
  if (index == 0 || index > m_Panels.size()) return nullptr;
  return m_Panels[index - 1];
}

LPane* LMultiPanelView::CreatePanel(std::uint16_t index) {
  if (index == 0 || index > m_Panels.size()) return nullptr;
  if (m_Panels[index - 1]) return m_Panels[index - 1];
  // Works on a copy, so the stored description stays as it was and a deleted panel can be made
  // again.
  PaneDescription panel = m_PanelDescriptions[index - 1];
  // A panel shows only while it is the current one.
  panel.visible = false;
  std::unique_ptr<LPane> made = URegistrar::CreatePaneTree(panel);
  if (!made) return nullptr;
  m_Panels[index - 1] = AddSubPane(std::move(made));
  return m_Panels[index - 1];
}

void LMultiPanelView::CreateAllPanels() {
  for (std::uint16_t i = 1; i <= GetPanelCount(); ++i) CreatePanel(i);
}

LPane* LMultiPanelView::ShowPanel(std::uint16_t index) {
  LPane* panel = CreatePanel(index);
  if (panel) panel->Show();
  return panel;
}

void LMultiPanelView::LeaveCurrentPanel(bool deleteOld) {
  LPane* current = GetCurrentPanel();
  if (!current) return;
  current->Hide();
  if (deleteOld) {
    // The slot is emptied before the panel is destroyed, so GetPanel cannot hand out a dangling
    // pointer.
    m_Panels[m_Current - 1] = nullptr;
    DeleteSubPane(current);
  }
}

// Index 0 is valid and leaves no panel showing. The index changes even when the new panel cannot
// be made; GetCurrentPanel is then null.
void LMultiPanelView::SwitchToPanel(std::uint16_t index, bool deleteOld) {
  if (index > GetPanelCount() || index == m_Current) return;
  LeaveCurrentPanel(deleteOld);
  m_Current = index;
  if (index != 0) ShowPanel(index);
}

}  // namespace vorne::ui
