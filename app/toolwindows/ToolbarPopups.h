#pragma once
// What the main toolbar's pop-ups send: the commands of the size and style
// items, the size typed into the size pop-up's own item, the style sets it
// lists and the marks of its first three items.
#include "platform/ui/UiTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorne::toolwindows {

enum class PopupKind { Size = 1, Style = 2 };

// The command of an item (counted from 1) of the size or style pop-up; 0 for
// separators and items outside the pop-up.
ui::CommandT ConvertIndex2Command(int item, int kind);

// The size pop-up's item that shows the current size, and the commands it
// leads to: a size the editor takes is set at once, anything else opens the
// other-size dialog.
inline constexpr int kShownSizeItem = 12;
inline constexpr ui::CommandT kCmdSetSizeFromToolbar = 10522;
// The largest size the editor takes, in points.
inline constexpr float kLargestTypedSize = 127.99f;
// The item's text read as a size without the locale, in the equation's size
// unit (picas as "<picas>p<points>"), then in points; none when it is no
// number, not above 0 or too large.
std::optional<float> TypedSizeOf(const std::string& text, int sizeUnit);

// The style-set pop-up: items 1 to 3 stand for the equation's own setting,
// the default and the factory set, item 4 is a separator, the sets follow.
inline constexpr int kOwnSettingItem = 1;
inline constexpr int kDefaultSetItem = 2;
inline constexpr int kFactorySetItem = 3;
inline constexpr int kFirstStyleSetItem = 5;
inline constexpr int kMostListedStyleSets = 128;
// The names listed: the first 128, up to the first the list cannot describe.
std::vector<std::string> StyleSetPopupNames(int count, const std::function<bool(int, std::string&)>& nameAt);

struct StyleSetMarks {
  bool own = false, defaults = false, factory = false;
  int choice = kOwnSettingItem;  // the item to select when no set matches
};
StyleSetMarks MarksOfStyleSettings(bool matchesFactory, bool matchesDefault);
// The item to select: a matching set (5 or more), else the choice; 0 when the
// current item stays.
int StyleSetSelection(int matchedItem, int currentItem, const StyleSetMarks& marks);

}  // namespace vorne::toolwindows
