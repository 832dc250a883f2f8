/*
 * Holds the main toolbar's pop-up rules as functions without state of their own, working on item
 * numbers, texts and flags. The style-set marks are worked out first and then passed to the
 * selection.
 */
#include "app/toolwindows/ToolbarPopups.h"

#include "app/application/WindowCommandParts.h"

namespace vorne::toolwindows {

namespace {

// A command of 0 means that the item does nothing in that pop-up.
struct ItemCommands {
  ui::CommandT size, style;
};
// Items 1 to 13 of the size and style pop-ups.
constexpr ItemCommands kItemCommands[] = {
    {10510, 10400}, {10511, 10401}, {10512, 10402}, {10513, 10403}, {10514, 10404}, {10515, 10405}, {10516, 10406},
    {10517, 10407}, {10518, 0},     {10519, 401},   {0, 402},       {10522, 403},   {10520, 10411},
};
constexpr int kItemCount = sizeof kItemCommands / sizeof kItemCommands[0];

}  // namespace

ui::CommandT ConvertIndex2Command(int item, int kind) {
  // The table starts at 0 but items at 1, so this check must come before the lookup. Item 10 of
  // the style pop-up gives 401.
  if (item < 1 || item > kItemCount) return 0;
  const ItemCommands& c = kItemCommands[item - 1];
  if (kind == static_cast<int>(PopupKind::Size)) return c.size;
  if (kind == static_cast<int>(PopupKind::Style)) return c.style;
  return 0;
}

std::optional<float> TypedSizeOf(const std::string& text, int sizeUnit) {
  const float points = SizeOfMenuText(text, sizeUnit);
  // Written as a negation so that a NaN is refused too.
  if (!(points > 0) || points > kLargestTypedSize) return std::nullopt;
  return points;
}

std::vector<std::string> StyleSetPopupNames(int count, const std::function<bool(int, std::string&)>& nameAt) {
  std::vector<std::string> names;
  for (int i = 0; i < count && i < kMostListedStyleSets; ++i) {
    std::string name;
    // Stops instead of skipping, so name i stays at item kFirstStyleSetItem + i.
    if (!nameAt(i, name)) break;
    names.push_back(std::move(name));
  }
  return names;
}

// The default wins the choice when both match, though the factory mark stays; own is set only when
// neither matches.
StyleSetMarks MarksOfStyleSettings(bool matchesFactory, bool matchesDefault) {
  StyleSetMarks marks;
  marks.factory = matchesFactory;
  marks.choice = matchesFactory ? kFactorySetItem : kOwnSettingItem;
  if (matchesDefault) {
    marks.defaults = true;
    marks.own = false;
    marks.choice = kDefaultSetItem;
  } else {
    marks.own = marks.choice == kOwnSettingItem;
  }
  return marks;
}

int StyleSetSelection(int matchedItem, int currentItem, const StyleSetMarks& marks) {
  if (matchedItem >= kFirstStyleSetItem) return matchedItem != currentItem ? matchedItem : 0;
  return currentItem != marks.choice ? marks.choice : 0;
}

}  // namespace vorne::toolwindows
