#pragma once
// Menus and the menu bar as data. Items are numbered from 1 as in the menu
// resources; a separator is an item whose text is "-". Before a menu is shown
// the menu bar asks the target commander about every item's command.
#include "platform/ui/Commander.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/UiTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace vorne::ui {

struct MenuItem {
  std::string text;  // UTF-8
  CommandT command = kCommandNothing;
  KeyEquivalent key;
  bool enabled = false;
  bool usesMark = false;
  std::uint16_t mark = 0;
  ResIDT submenu = 0;  // a hierarchical menu's identifier, 0 when none

  bool IsSeparator() const { return text == "-"; }
};

class LMenu {
 public:
  LMenu(ResIDT id, std::string title) : m_Id(id), m_Title(std::move(title)) {}

  ResIDT GetMenuID() const { return m_Id; }
  const std::string& Title() const { return m_Title; }
  int CountItems() const { return static_cast<int>(m_Items.size()); }
  // Item 1 is the first; null outside the menu.
  MenuItem* Item(int index);
  const MenuItem* Item(int index) const;
  const std::vector<MenuItem>& Items() const { return m_Items; }

  // Inserts after item `after` (0: at the top); returns the new item's index.
  int InsertCommand(const MenuItem& item, int after);
  int AppendCommand(const MenuItem& item) { return InsertCommand(item, CountItems()); }
  void RemoveItem(int index);
  void RemoveAllItems() { m_Items.clear(); }
  // The index of the item with that command (0 when none).
  int IndexFromCommand(CommandT command) const;
  // The command an item sends: its own, or the synthetic one when it has none.
  CommandT CommandFromIndex(int index) const;

 private:
  ResIDT m_Id;
  std::string m_Title;
  std::vector<MenuItem> m_Items;
};

// Marks every submenu item of `menu` enabled exactly when its submenu has
// something to choose: an enabled item of its own, or a submenu that does
// (`find` gives a submenu by its identifier, null when there is none). A
// submenu whose items are all disabled is disabled itself, as the desktop's
// menus show it.
void EnableSubmenuItems(LMenu& menu, const std::function<const LMenu*(ResIDT)>& find);

class LMenuBar {
 public:
  // Menus in the bar, left to right, and hierarchical menus outside it.
  void InstallMenu(LMenu menu, ResIDT beforeId = 0);
  void InstallSubmenu(LMenu menu);
  void RemoveMenu(ResIDT id);
  LMenu* FetchMenu(ResIDT id);
  const LMenu* FetchMenu(ResIDT id) const;
  const std::vector<LMenu>& Menus() const { return m_Menus; }
  const std::vector<LMenu>& Submenus() const { return m_Submenus; }

  // Finds the menu and item of a command (false when none).
  bool FindMenuItem(CommandT command, ResIDT& menuId, int& item);
  // The command of the item whose key equivalent matches the key, else of a
  // second key of a command; 0 when none.
  CommandT FindKeyCommand(const KeyPress& key) const;
  // A further key for a command whose item shows another one (the desktop's
  // own habits beside the program's keys).
  void AddSecondKey(KeyEquivalent key, CommandT command);

  // Asks `target` (the chain from it) about every item; items nobody answers
  // for stay disabled, and so do submenus with nothing enabled in them.
  void UpdateMenus(LCommander* target);
  // Bumped by every change, so a back end knows when to rebuild; the back end
  // hears of each change.
  unsigned Generation() const { return m_Generation; }
  void Touch();

 private:
  void UpdateMenu(LMenu& menu, LCommander* target);
  std::vector<LMenu> m_Menus;
  std::vector<LMenu> m_Submenus;
  std::vector<std::pair<KeyEquivalent, CommandT>> m_SecondKeys;
  unsigned m_Generation = 0;
};

// The program's one menu bar.
LMenuBar& TheMenuBar();

}  // namespace vorne::ui
