// The context menu of the equation pane: items of the menu bar copied with
// their current text and state, found by their commands, so the menu always
// says what the menu bar would.
#include "app/application/EquationViewPane.h"

#include "app/application/MenuBarResource.h"
#include "app/application/WindowCommandNumbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"

#include <initializer_list>

namespace vorne {

namespace {

// Commands the context menu offers that the shared numbering does not name
// (the window carries them out).
constexpr ui::CommandT kCmdExport = 32136;
constexpr ui::CommandT kCmdStyleSets = 10112;
// Edit menu items 1 to 7: undo, redo, the separator, cut, copy, paste and paste as text.
constexpr int kCopiedEditItems = 7;
constexpr ui::CommandT kEditBlockCommands[kCopiedEditItems] = {10212, 10213, ui::kCommandNothing, 12, 13, 14, 10131};
constexpr ui::CommandT kCopyAsCommands[] = {10134, 10125, 10127, 10126, 10123, 10128, 10132, 10133, 10135, 10137};
constexpr ui::CommandT kAlignmentCommands[] = {10661, 10663, 10665, 10672, 10673, 10670};
// The Position menu's items and the commands the nudge submenu gives them.
constexpr std::pair<int, ui::CommandT> kNudgeItems[] = {{1, 10631}, {2, 10632}, {3, 10633},
                                                        {4, 10634}, {6, 10636}, {8, 2216}};

ui::MenuItem Plain(const std::string& text, ui::CommandT command) {
  ui::MenuItem item;
  item.text = text;
  item.command = command;
  item.enabled = command != ui::kCommandNothing;
  return item;
}

// The menu bar's item of a command, copied with its text and state; a
// disabled placeholder when the bar has none.
ui::MenuItem CopiedItem(ui::LMenuBar& bar, ui::CommandT command) {
  ui::ResIDT menuId = 0;
  int index = 0;
  if (!bar.FindMenuItem(command, menuId, index)) {
    ui::MenuItem missing = Plain(std::to_string(command), command);
    missing.enabled = false;
    return missing;
  }
  ui::MenuItem item = *bar.FetchMenu(menuId)->Item(index);
  item.command = command;
  item.key = {};
  item.submenu = 0;
  return item;
}

}  // namespace

EquationContextMenu EquationViewPane::BuildContextMenu() {
  EquationContextMenu menu;
  // The copied items carry the states the menu bar shows now.
  ui::TheMenuBar().UpdateMenus(ui::LCommander::GetTarget() ? ui::LCommander::GetTarget() : this);
  ui::LMenuBar& bar = ui::TheMenuBar();
  const ui::LMenu* edit = bar.FetchMenu(kEditMenuID);
  if (!edit) return menu;

  for (int i = 1; i <= kCopiedEditItems && i <= edit->CountItems(); ++i) {
    ui::MenuItem item = *edit->Item(i);
    if (kEditBlockCommands[i - 1] != ui::kCommandNothing) item.command = kEditBlockCommands[i - 1];
    item.key = {};
    menu.main.AppendCommand(item);
  }
  menu.main.AppendCommand(Plain("-", ui::kCommandNothing));
  ui::MenuItem copyAs = Plain("Copy As", ui::kCommandNothing);
  copyAs.submenu = kContextCopyAsMenuID;
  menu.main.AppendCommand(copyAs);
  menu.main.AppendCommand(Plain("Export...", kCmdExport));
  for (ui::CommandT command : {kCmdSpeak, kCmdKnowledgeQuery, kCmdAddMathClip})
    menu.main.AppendCommand(CopiedItem(bar, command));
  menu.main.AppendCommand(Plain("-", ui::kCommandNothing));
  ui::MenuItem nudge = CopiedItem(bar, kCmdMatrixAndTable);
  // The item opens the nudge submenu: it is named for that, not for the
  // Format menu item whose place it takes.
  if (const ui::LMenu* position = bar.FetchMenu(kPositionMenuID)) nudge.text = position->Title();
  nudge.submenu = kContextNudgeMenuID;
  menu.main.AppendCommand(nudge);
  ui::MenuItem alignment = Plain("Alignment Options", ui::kCommandNothing);
  alignment.submenu = kContextAlignmentMenuID;
  menu.main.AppendCommand(alignment);
  menu.main.AppendCommand(Plain("-", ui::kCommandNothing));
  menu.main.AppendCommand(CopiedItem(bar, kCmdStyleSets));
  menu.main.AppendCommand(CopiedItem(bar, kCmdSpacingDialog));

  for (ui::CommandT command : kCopyAsCommands) menu.copyAs.AppendCommand(CopiedItem(bar, command));
  for (ui::CommandT command : kAlignmentCommands) menu.alignment.AppendCommand(CopiedItem(bar, command));
  if (const ui::LMenu* position = bar.FetchMenu(kPositionMenuID)) {
    menu.nudge = ui::LMenu(kContextNudgeMenuID, position->Title());
    for (const ui::MenuItem& item : position->Items()) menu.nudge.AppendCommand(item);
    for (const auto& [index, command] : kNudgeItems)
      if (ui::MenuItem* item = menu.nudge.Item(index)) item->command = command;
  }
  const auto find = [&menu](ui::ResIDT id) -> const ui::LMenu* {
    for (const ui::LMenu* sub : {&menu.copyAs, &menu.nudge, &menu.alignment})
      if (sub->GetMenuID() == id) return sub;
    return nullptr;
  };
  ui::EnableSubmenuItems(menu.main, find);
  menu.made = true;
  return menu;
}

}  // namespace vorne
