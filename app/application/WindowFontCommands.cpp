// The Font menu in the document window: an item gives the selection (or the
// caret's next characters) its font, plain, and the item of the current font
// carries the check mark.
#include "app/application/MenuBarResource.h"
#include "app/application/WindowCommandParts.h"
#include "platform/ui/Menus.h"

namespace vorne {

namespace {

// The Font menu's item a command stands for, null when it is none.
const ui::MenuItem* FontItemOf(ui::CommandT command) {
  if (command >= 0) return nullptr;
  const ui::LMenu* fonts = ui::TheMenuBar().FetchMenu(kFontMenuID);
  if (!fonts) return nullptr;
  for (int i = 1; i <= fonts->CountItems(); ++i)
    if (fonts->CommandFromIndex(i) == command) return fonts->Item(i);
  return nullptr;
}

}  // namespace

CommandResult FontCommand(ui::CommandT command, CEqEdit& edit) {
  const ui::MenuItem* item = FontItemOf(command);
  if (!item) return std::nullopt;
  HString name(item->text.c_str());
  edit.EFont_Name(name);
  edit.EFont_Face(0, true, true);
  return CommandEnding::Refresh;
}

bool FontCommandStatus(ui::CommandT command, CEqEdit& edit, ui::CommandStatus& status) {
  const ui::MenuItem* item = FontItemOf(command);
  if (!item) return false;
  status.enabled = true;
  status.usesMark = true;
  status.mark = edit.m_CurFontName == item->text.c_str() ? ui::kCheckMark : 0;
  return true;
}

}  // namespace vorne
