/*
 * Describes the hot-key window and runs one showing of it. The session copies the shortcut stores
 * into one edits object, attaches both lists to it and then follows the tabs. A click on a tab
 * reaches Heard, which reads the tabs' value and hands it to ShowPanel. Nothing reaches the editor
 * until Finish is called with the OK message, so Finish must be called with the dialog's closing
 * message.
 */
#include "app/dialogs/HotKeyDialog.h"

#include "app/dialogs/DialogLayout.h"
#include "app/widgets/MultiPanelViews.h"
#include "app/widgets/WidgetMessages.h"
#include "platform/ui/MultiPanelView.h"
#include "platform/ui/Registrar.h"

namespace vorne::dialogs {

namespace {

using namespace layout;

constexpr short kHotKeyWidth = 420;
constexpr short kHotKeyHeight = 440;
constexpr short kTabsHeight = 36;
constexpr short kHintTop = kMargin / 2 + kTabsHeight + 4;
constexpr short kPanelTop = kHintTop + kRowHeight;
// 440 - 52 = 388, which leaves 12 units above the buttons at 400.
constexpr short kPanelBottom = kHotKeyHeight - 52;

// Both lists get the same pane id, so a search by that id must start from one panel's view, as
// ListOf does, and not from the window.
ui::PaneDescription ListPanel(ui::ClassIDT listClass) {
  ui::PaneDescription list;
  list.classId = listClass;
  list.id = widgets::kPanelFocusPane;
  list.frame = {0, 0, kPanelBottom - kPanelTop, kHotKeyWidth - 2 * kMargin};
  ui::PaneDescription panel;
  panel.classId = ui::kClassView;
  panel.frame = list.frame;
  panel.children = {list};
  return panel;
}

}  // namespace

ui::WindowDescription HotKeyDialogDescription() {
  ui::WindowDescription d;
  d.id = kHotKeyDialogID;
  d.kind = ui::WindowKind::Modal;
  d.root.classId = ui::kClassDialog;
  d.root.text = "Hot Keys";
  d.root.frame = {0, 0, kHotKeyHeight, kHotKeyWidth};
  d.root.visible = false;
  ui::PaneDescription tabs =
      Control(ui::kClassTabs, kHotKeyTabs, {kMargin / 2, kMargin, kTabsHeight, kHotKeyWidth - kMargin});
  tabs.items = {"Math Clips", "Toolbar Items"};
  // Tab values are the panel numbers, so titles, constants and the child panels below must keep
  // one order.
  tabs.minValue = kPanelMathClips;
  tabs.maxValue = kPanelToolbarItems;
  tabs.value = kPanelMathClips;
  d.root.children.push_back(tabs);
  d.root.children.push_back(
      Caption(kHintTop, kMargin, kHotKeyWidth - 2 * kMargin, "Select a row and press its new key combination."));
  ui::PaneDescription panels =
      Control(widgets::kClassFocusPanelView, kHotKeyPanels, {kPanelTop, kMargin, kPanelBottom, kHotKeyWidth - kMargin});
  panels.children = {ListPanel(widgets::kClassMacroHotKeyListBox), ListPanel(widgets::kClassButtonHotKeyListBox)};
  d.root.children.push_back(panels);
  d.root.children.push_back(Button(ui::kMessageCancel, kHotKeyHeight - 40, kHotKeyWidth - kMargin - 200, 90, "Cancel"));
  d.root.children.push_back(Button(ui::kMessageOK, kHotKeyHeight - 40, kHotKeyWidth - kMargin - 100, 100, "OK"));
  return d;
}

void RegisterHotKeyDialog() { ui::UReanimator::RegisterWindowDescription(HotKeyDialogDescription()); }

// Both lists are attached to the same m_Edits and deactivated before the first panel is shown. The
// session starts listening last, so its own first setting of the tabs is not heard.
HotKeyDialogSession::HotKeyDialogSession(ui::LWindow& dialog)
    : m_Dialog(dialog), m_Edits(widgets::HotKeyEdits::FromEditor()) {
  auto* panels = dynamic_cast<ui::LMultiPanelView*>(m_Dialog.FindPaneByID(kHotKeyPanels));
  if (!panels) return;
  panels->CreateAllPanels();
  for (std::uint16_t panel : {kPanelMathClips, kPanelToolbarItems})
    if (widgets::CHotKey_ListBox* list = ListOf(panel)) {
      list->SetSuperCommander(&m_Dialog);
      list->AttachEdits(m_Edits);
      list->Deactivate();
    }
  ShowPanel(kPanelMathClips);
  if (ui::LPane* tabs = m_Dialog.FindPaneByID(kHotKeyTabs)) tabs->AddListener(this);
}

// Null when the panel view, the panel or its list is missing; each step passes a null on instead
// of using it.
widgets::CHotKey_ListBox* HotKeyDialogSession::ListOf(std::uint16_t panel) const {
  auto* panels = dynamic_cast<ui::LMultiPanelView*>(m_Dialog.FindPaneByID(kHotKeyPanels));
  ui::LPane* view = panels ? panels->GetPanel(panel) : nullptr;
  return view ? dynamic_cast<widgets::CHotKey_ListBox*>(view->FindPaneByID(widgets::kPanelFocusPane)) : nullptr;
}

// Sets the tabs as well, so they agree with the panel when the switch did not come from a click.
void HotKeyDialogSession::ShowPanel(std::uint16_t panel) {
  if (auto* panels = dynamic_cast<ui::LMultiPanelView*>(m_Dialog.FindPaneByID(kHotKeyPanels)))
    panels->SwitchToPanel(panel, false);
  if (ui::LPane* tabs = m_Dialog.FindPaneByID(kHotKeyTabs)) tabs->SetValue(panel);
}

void HotKeyDialogSession::Heard(ui::MessageT message) {
  if (message != kHotKeyTabs) return;
  if (ui::LPane* tabs = m_Dialog.FindPaneByID(kHotKeyTabs)) ShowPanel(static_cast<std::uint16_t>(tabs->GetValue()));
}

void HotKeyDialogSession::Finish(ui::MessageT message) {
  if (message == ui::kMessageOK) m_Edits.PutIntoEditor();
}

}  // namespace vorne::dialogs
