/*
 * Makes the superscript and subscript templates by handing the editor a small function for each,
 * and leaves every other group and item to the base class; window commands go to the commander,
 * not to the editor.
 */
#include "app/application/PaneKeyCommands.h"

#include "editor/CEqEdit.h"
#include "editor/PaletteGroups.h"

namespace {
// The script group's items the script keys use: the superscript and the subscript.
constexpr short kSuperscriptItem = 0;
constexpr short kSubscriptItem = 1;
}  // namespace

unsigned char PaneKeyCommands::ETemplate(short group, short item) {
  if (group == kGroupScript && item == kSuperscriptItem)
    return m_Editor->ETemplate([](CEqEdit* e, do_info_t* info) { return e->ed_make_temp_superscript(info); });
  if (group == kGroupScript && item == kSubscriptItem)
    return m_Editor->ETemplate([](CEqEdit* e, do_info_t* info) { return e->ed_make_temp_subscript(info); });
  return EditorKeyCommands::ETemplate(group, item);
}

void PaneKeyCommands::WindowCommand(long command) {
  // With no commander the command is dropped.
  if (m_Commands) m_Commands->ObeyCommand(static_cast<vorne::ui::CommandT>(command), nullptr);
}
