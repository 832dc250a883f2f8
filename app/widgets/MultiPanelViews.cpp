/*
 * Switches panels in two ways: one view lets its base class switch and then broadcasts the new
 * number, while the other runs the switch itself so that the keyboard focus moves along with the
 * panel.
 */
#include "app/widgets/MultiPanelViews.h"

#include "app/widgets/WidgetMessages.h"
#include "platform/ui/Commander.h"
#include "platform/ui/EditText.h"

namespace vorne::widgets {

namespace {

ui::LPane* FocusPaneOf(ui::LPane* panel) { return panel ? panel->FindPaneByID(kPanelFocusPane) : nullptr; }

void MakeTarget(ui::LPane& pane) {
  if (auto* field = dynamic_cast<ui::LEditText*>(&pane)) {
    field->BecomeTarget();
  } else if (auto* commander = dynamic_cast<ui::LCommander*>(&pane)) {
    ui::LCommander::SwitchTarget(commander);
  }
}

}  // namespace

void CMultiPanelView::SwitchToPanel(std::uint16_t index, bool deleteOld) {
  LMultiPanelView::SwitchToPanel(index, deleteOld);
  std::uint16_t shown = index;
  BroadcastMessage(kMsgPanelSwitched, &shown);
}

void QXMultiPanelView::SwitchToPanel(std::uint16_t index, bool deleteOld) {
  if (index > GetPanelCount() || index == GetCurrentIndex()) return;
  // Must come before the panel is left, since deleteOld may destroy this pane together with its
  // panel.
  if (ui::LPane* leaving = FocusPaneOf(GetCurrentPanel())) leaving->Deactivate();
  LeaveCurrentPanel(deleteOld);
  SetCurrentIndex(index);
  // Panel 0 means no panel: the old one has been left and there is no focus pane to look for.
  if (index == 0) return;
  ui::LPane* focus = FocusPaneOf(ShowPanel(index));
  if (!focus) return;
  focus->Activate();
  MakeTarget(*focus);
}

}  // namespace vorne::widgets
