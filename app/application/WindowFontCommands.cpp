// The Font menu in the document window: an item gives the selection (or the
// caret's next characters) its font, plain, and the item of the current font
// carries the check mark.
#include "app/application/MenuBarResource.h"
#include "app/application/WindowCommandParts.h"
#include "app/application/CEqApp.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/ui/Menus.h"

#include <optional>
#include <string>

namespace vorne {

namespace {

// What a Font menu item stands for: a font name, and for a style of a
// family's submenu the family and that style's face.
struct FontChoice {
  const ui::MenuItem* item = nullptr;
  std::string name;
  std::optional<std::int16_t> face;  // none: the flat menu's plain font
  std::string style;
};

std::optional<FontChoice> FontChoiceOf(ui::CommandT command) {
  if (command >= 0) return std::nullopt;
  ui::LMenuBar& bar = ui::TheMenuBar();
  if (const ui::LMenu* fonts = bar.FetchMenu(kFontMenuID)) {
    for (int i = 1; i <= fonts->CountItems(); ++i)
      if (fonts->CommandFromIndex(i) == command && !fonts->Item(i)->submenu)
        return FontChoice{fonts->Item(i), fonts->Item(i)->text, std::nullopt};
  }
  const std::uint32_t submenus = theApp ? theApp->FontSubmenuCount() : 0;
  for (std::uint32_t k = 0; k < submenus; ++k) {
    const ui::LMenu* styles = bar.FetchMenu(static_cast<ui::ResIDT>(kFirstFontSubmenuID + k));
    if (!styles) continue;
    for (int i = 1; i <= styles->CountItems(); ++i) {
      if (styles->CommandFromIndex(i) != command) continue;
      const std::optional<std::int16_t> face =
          FontRegistry::Instance().StyleFace(styles->Title(), styles->Item(i)->text);
      return FontChoice{styles->Item(i), styles->Title(), face.value_or(0), styles->Item(i)->text};
    }
  }
  return std::nullopt;
}

}  // namespace

CommandResult FontCommand(ui::CommandT command, CEqEdit& edit) {
  const std::optional<FontChoice> choice = FontChoiceOf(command);
  if (!choice) return std::nullopt;
  HString name(choice->name.c_str());
  edit.EFont_Name(name);
  // The face bits are set after making the text plain.
  edit.EFont_Face(choice->face.value_or(0), true, true);
  return CommandEnding::Refresh;
}

bool FontCommandStatus(ui::CommandT command, CEqEdit& edit, ui::CommandStatus& status) {
  const std::optional<FontChoice> choice = FontChoiceOf(command);
  if (!choice) return false;
  status.enabled = true;
  status.usesMark = true;
  bool current = edit.m_CurFontName == choice->name.c_str();
  if (choice->face) {
    // An OpenType family's style is kept as the face's full name.
    const std::string fullName = choice->name + " " + choice->style;
    current = (current && edit.m_CurFace == *choice->face) || edit.m_CurFontName == fullName.c_str();
  }
  status.mark = current ? ui::kCheckMark : 0;
  return true;
}

}  // namespace vorne
