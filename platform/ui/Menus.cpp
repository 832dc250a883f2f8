/*
 * Holds menus as numbered item lists and answers lookups by command or key. The bar keeps its
 * visible menus and the hierarchical ones in two lists, and lookups go through the bar's menus
 * first. UpdateMenus asks the target commander about every plain item, then derives the state of
 * submenu items from what their submenus hold. Changes to the set of menus end in Touch, which
 * raises the generation and tells the back end. Menus and items live in vectors, so a pointer to
 * one is good only until its list changes.
 */
#include "platform/ui/Menus.h"

#include "platform/ui/UiBackEnd.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace vorne::ui {

MenuItem* LMenu::Item(int index) {
  return index >= 1 && index <= CountItems() ? &m_Items[static_cast<std::size_t>(index - 1)] : nullptr;
}

const MenuItem* LMenu::Item(int index) const {
  return index >= 1 && index <= CountItems() ? &m_Items[static_cast<std::size_t>(index - 1)] : nullptr;
}

// A position outside the menu is clamped: with 3 items, `after` 9 appends and returns 4, and -1
// inserts at the top and returns 1.
int LMenu::InsertCommand(const MenuItem& item, int after) {
  after = std::clamp(after, 0, CountItems());
  m_Items.insert(m_Items.begin() + after, item);
  return after + 1;
}

void LMenu::RemoveItem(int index) {
  if (Item(index)) m_Items.erase(m_Items.begin() + (index - 1));
}

// The comparison covers synthetic commands too, so an item without a command of its own can be
// found. The first match wins.
int LMenu::IndexFromCommand(CommandT command) const {
  for (int i = 1; i <= CountItems(); ++i)
    if (CommandFromIndex(i) == command) return i;
  return 0;
}

CommandT LMenu::CommandFromIndex(int index) const {
  const MenuItem* item = Item(index);
  if (!item) return kCommandNothing;
  // The synthetic command is built from the item's present index, so inserting or removing an item
  // above gives it another one.
  return item->command != kCommandNothing ? item->command : SyntheticCommand(m_Id, index);
}

namespace {

// Submenus nest at most this deep, so a menu that names itself (or a
// circle of them) ends the search instead of recursing for ever.
constexpr int kMaxEnabledSearchDepth = 4;

// Looks at the submenu's contents and not at the submenu item's own flag, which may still be
// stale, so the order in which menus are visited does not matter. The caller starts at depth 1; at
// depth 4 no further submenu is fetched and such an item counts as having nothing enabled.
bool HasEnabledItemWithin(const LMenu& menu, const std::function<const LMenu*(ResIDT)>& find, int depth) {
  for (const MenuItem& item : menu.Items()) {
    if (item.IsSeparator()) continue;
    if (item.submenu == 0) {
      if (item.enabled) return true;
      continue;
    }
    const LMenu* sub = depth < kMaxEnabledSearchDepth ? find(item.submenu) : nullptr;
    if (sub && HasEnabledItemWithin(*sub, find, depth + 1)) return true;
  }
  return false;
}

}  // namespace

void EnableSubmenuItems(LMenu& menu, const std::function<const LMenu*(ResIDT)>& find) {
  for (int i = 1; i <= menu.CountItems(); ++i) {
    MenuItem& item = *menu.Item(i);
    if (item.submenu == 0) continue;
    const LMenu* sub = find(item.submenu);
    // An identifier that `find` does not know disables the item as well.
    item.enabled = sub && HasEnabledItemWithin(*sub, find, 1);
  }
}

void LMenuBar::InstallMenu(LMenu menu, ResIDT beforeId) {
  auto before = std::find_if(m_Menus.begin(), m_Menus.end(), [&](const LMenu& m) { return m.GetMenuID() == beforeId; });
  // An unknown `beforeId` leaves `before` at the end, so the menu is appended just as for 0.
  m_Menus.insert(beforeId == 0 ? m_Menus.end() : before, std::move(menu));
  Touch();
}

void LMenuBar::InstallSubmenu(LMenu menu) {
  m_Submenus.push_back(std::move(menu));
  Touch();
}

void LMenuBar::RemoveMenu(ResIDT id) {
  auto match = [&](const LMenu& m) { return m.GetMenuID() == id; };
  m_Menus.erase(std::remove_if(m_Menus.begin(), m_Menus.end(), match), m_Menus.end());
  m_Submenus.erase(std::remove_if(m_Submenus.begin(), m_Submenus.end(), match), m_Submenus.end());
  Touch();
}

const LMenu* LMenuBar::FetchMenu(ResIDT id) const {
  for (const auto* list : {&m_Menus, &m_Submenus})
    for (const LMenu& m : *list)
      if (m.GetMenuID() == id) return &m;
  return nullptr;
}

// Casting const away is allowed here because this object itself is not const.
LMenu* LMenuBar::FetchMenu(ResIDT id) { return const_cast<LMenu*>(std::as_const(*this).FetchMenu(id)); }

// `menuId` and `item` are written only when the command is found.
bool LMenuBar::FindMenuItem(CommandT command, ResIDT& menuId, int& item) {
  for (auto* list : {&m_Menus, &m_Submenus})
    for (LMenu& m : *list)
      if (int index = m.IndexFromCommand(command)) {
        menuId = m.GetMenuID();
        item = index;
        return true;
      }
  return false;
}

CommandT LMenuBar::FindKeyCommand(const KeyPress& key) const {
  if (!(key.modifiers & kCmdKey)) return kCommandNothing;
  // Caps Lock is masked out and letters are compared in upper case: 's' with modifiers 0x0500
  // (Command and Caps Lock) becomes 'S' with 0x0100 and matches a plain Command-S. The enabled
  // flag is not looked at, so a match does not mean the command is available.
  const std::uint16_t wanted = key.modifiers & (kCmdKey | kShiftKey | kOptionKey | kControlKey);
  const char pressed = static_cast<char>(std::toupper(static_cast<unsigned char>(key.character)));
  for (auto* list : {&m_Menus, &m_Submenus})
    for (const LMenu& m : *list)
      for (int i = 1; i <= m.CountItems(); ++i) {
        const MenuItem& item = *m.Item(i);
        if (item.key.key == 0) continue;
        const char own = static_cast<char>(std::toupper(static_cast<unsigned char>(item.key.key)));
        if (own == pressed && (item.key.modifiers | kCmdKey) == wanted) return m.CommandFromIndex(i);
      }
  // Second keys come last, so an item's own key equivalent wins over a second key with the same
  // combination.
  for (const auto& [second, command] : m_SecondKeys) {
    const char own = static_cast<char>(std::toupper(static_cast<unsigned char>(second.key)));
    if (own == pressed && (second.modifiers | kCmdKey) == wanted) return command;
  }
  return kCommandNothing;
}

void LMenuBar::AddSecondKey(KeyEquivalent key, CommandT command) {
  for (auto& [second, known] : m_SecondKeys)
    if (second.key == key.key && second.modifiers == key.modifiers) {
      // Adding a known key again redirects it; a second entry would never be reached, as the
      // lookup stops at the first.
      known = command;
      return;
    }
  m_SecondKeys.push_back({key, command});
}

void LMenuBar::Touch() {
  // The number goes up before the call, so a back end that reads Generation while being told sees
  // the new one.
  ++m_Generation;
  CurrentUiBackEnd().MenusUpdated(*this);
}

void LMenuBar::UpdateMenu(LMenu& menu, LCommander* target) {
  for (int i = 1; i <= menu.CountItems(); ++i) {
    MenuItem& item = *menu.Item(i);
    if (item.IsSeparator()) {
      item.enabled = false;
      continue;
    }
    // Submenu items follow their submenus, once every item has its state.
    if (item.submenu != 0) continue;
    CommandStatus status;
    if (target) target->FindCommandStatus(menu.CommandFromIndex(i), status);
    item.enabled = status.enabled;
    item.usesMark = status.usesMark;
    item.mark = status.usesMark ? status.mark : 0;
    // An empty name keeps the present text; a name once given stays until another replaces it.
    if (!status.name.empty()) item.text = status.name;
  }
}

void LMenuBar::UpdateMenus(LCommander* target) {
  for (auto* list : {&m_Menus, &m_Submenus})
    for (LMenu& m : *list) UpdateMenu(m, target);
  // This pass must wait until both lists are done, since a menu in the bar depends on items of
  // submenus updated after it.
  const auto find = [this](ResIDT id) { return std::as_const(*this).FetchMenu(id); };
  for (auto* list : {&m_Menus, &m_Submenus})
    for (LMenu& m : *list) EnableSubmenuItems(m, find);
  // The back end is told directly and not through Touch: states have changed but the generation
  // stays the same.
  CurrentUiBackEnd().MenusUpdated(*this);
}

LMenuBar& TheMenuBar() {
  static LMenuBar bar;
  return bar;
}

}  // namespace vorne::ui
