#pragma once
// The fixed tables of the preference window: which spacing entry each field
// edits and which illustration it shows, the fields' limits, the size rows,
// and the mapping between space kinds and the items of every space-kind menu.
#include "platform/ui/UiTypes.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vorne::dialogs {

struct SpacingField {
  ui::PaneIDT field;  // its unit pop-up is field + 1000
  int spacing;        // entry of the spacing table
  int illustration;   // shown while the field has the focus
  int page;           // sub-panel of the spacing grid, 1 to 17
};
std::span<const SpacingField> SpacingFields();
// The field table's row for a field or its pop-up; none for other messages.
const SpacingField* SpacingFieldOf(ui::MessageT message);
// The spacing number a field or pop-up message edits, or -1.
int Get_DefineSpace_Idx_from_Msg(ui::MessageT message);
// The first field of spacing page 1 to 17, or 0.
ui::PaneIDT FirstFieldOfPage(int page);

// The switches and counts with controls of their own, and the illustration
// each shows (the root-baseline pop-up shows kGapPopupFigure + its value).
struct SwitchIllustration {
  int spacing;
  int illustration;
};
inline constexpr int kGapPopupFigure = 128;
inline constexpr int kNoDivideFigure = 136, kLineGapFigure = 151, kTightFigure = 155, kCountFigure = 157;
std::span<const SwitchIllustration> SwitchIllustrations();

struct SpacingLimits {
  bool negativeAllowed;
  std::int32_t minimum;  // the control's limits (percent of 12 points), 0: none
  std::int32_t maximum;
};
// The limits a field gets when the window is made; none for an unlimited field.
std::optional<SpacingLimits> LimitsOf(ui::PaneIDT field);

struct SizeRow {
  ui::PaneIDT field;
  ui::PaneIDT popup;
  int illustration;
};
// Rows 0 (the full size) to 10, in size-table order.
std::span<const SizeRow> SizeRows();
// The row of a size field or pop-up, or -1.
int SizeRowOf(ui::MessageT message);

// Space kinds and the items of the space-kind menus: items without a kind
// give kind 5, kinds without an item show item 1.
std::int8_t GetSpaceKindFromMenuIndex(std::int16_t item);
std::int16_t GetMenuIndexFromSpaceKind(std::int8_t kind);
// The number of items of a space-kind menu.
inline constexpr int kSpaceKindItems = 42;

}  // namespace vorne::dialogs
