#pragma once
// The program's menus: menu bar 128 and its menus, by identifier, with their
// items' commands and key equivalents.
#include "platform/ui/Menus.h"

#include <string>
#include <vector>

namespace vorne {

inline constexpr ui::ResIDT kMenuBarID = 128;
inline constexpr ui::ResIDT kFileMenuID = 129;
inline constexpr ui::ResIDT kEditMenuID = 130;
inline constexpr ui::ResIDT kViewMenuID = 131;
inline constexpr ui::ResIDT kFontMenuID = 132;
// With the family-submenu option, family k's styles are menu 25001 + k.
inline constexpr ui::ResIDT kFirstFontSubmenuID = 25001;
inline constexpr std::int16_t kFontMenuFamilySubmenus = 1;
inline constexpr ui::ResIDT kStyleMenuID = 133;
inline constexpr ui::ResIDT kSizeMenuID = 134;  // sizes in points
inline constexpr ui::ResIDT kSizeMenuQID = 150;
inline constexpr ui::ResIDT kSizeMenuMillimetreID = 151;
inline constexpr ui::ResIDT kSizeMenuInchID = 152;
inline constexpr ui::ResIDT kSizeMenuPicaID = 153;

inline constexpr ui::ResIDT kColourMenuID = 139;
inline constexpr ui::ResIDT kPositionMenuID = 141;
inline constexpr ui::ResIDT kWindowMenuID = 142;
inline constexpr ui::ResIDT kHelpMenuID = 143;
inline constexpr ui::ResIDT kFormatMenuID = 206;
inline constexpr ui::ResIDT kCopyAsMenuID = 207;
inline constexpr ui::ResIDT kCopyAsLatexMenuID = 208;

// The Window menu's fixed items; document windows follow from this item on.
inline constexpr int kWindowMenuFixedItems = 14;
inline constexpr int kFirstWindowItem = kWindowMenuFixedItems + 1;
// Command of the document window at list index k: kWindowCommandBase + 1 + k.
inline constexpr ui::CommandT kWindowCommandBase = 10000;

// The size menu of a size unit (HUnit's numbers; points for any other) and its id.
ui::LMenu SizeMenuForUnit(int sizeUnit);
ui::ResIDT SizeMenuIDForUnit(int sizeUnit);
// The main toolbar's size pop-up for the same unit: the unit menu's ten
// sizes, a separator, the item that shows a size the menu lacks, "Other…".
std::vector<std::string> SizePopupItemsForUnit(int sizeUnit);

// Installs menu bar 128 into `bar` (emptied first).
void LoadMenuBar(ui::LMenuBar& bar);

}  // namespace vorne
