/*
 * Answers lookups on the preference window's constant data: linear scans over small arrays turn a
 * control's number into a spacing row, limits or a size row, and a menu item into a space kind or
 * back. The functions return plain values, or spans and pointers into the arrays, which live as
 * long as the program and must not be freed. They keep no state between calls. A miss is reported
 * by value (null, -1, 0, an empty optional or a fallback), so callers have to test for it.
 */
#include "app/dialogs/PreferenceTables.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace vorne::dialogs {

namespace {

// clang-format off
constexpr SpacingField kSpacingFields[] = {
    {1000, 0, 0, 1}, {1001, 1, 1, 1}, {1002, 2, 39, 1}, {1003, 3, 38, 1}, {1004, 61, 57, 1}, {1005, 83, 80, 1},
    {1006, 84, 81, 1}, {1007, 134, 152, 1}, {1008, 99, 96, 1},
    {1010, 4, 2, 2}, {1011, 5, 3, 2}, {1012, 6, 4, 2}, {1013, 7, 5, 2}, {1014, 8, 6, 2}, {1015, 9, 40, 2},
    {1016, 95, 92, 2}, {1017, 126, 139, 2}, {1018, 127, 140, 2},
    {1020, 10, 7, 3}, {1021, 11, 8, 3}, {1022, 12, 9, 3},
    {1030, 13, 10, 4}, {1031, 14, 11, 4}, {1032, 15, 51, 4}, {1033, 16, 52, 4}, {1034, 62, 58, 4},
    {1035, 63, 59, 4}, {1036, 103, 111, 4}, {1037, 104, 112, 4},
    {1170, 87, 84, 5}, {1171, 88, 85, 5}, {1172, 89, 87, 5}, {1173, 90, 88, 5}, {1174, 91, 86, 5},
    {1175, 115, 123, 5}, {1176, 116, 124, 5}, {1177, 118, 126, 5},
    {1040, 22, 14, 6}, {1041, 23, 15, 6}, {1042, 25, 18, 6}, {1043, 24, 17, 6}, {1044, 26, 19, 6},
    {1045, 27, 37, 6}, {1046, 28, 20, 6}, {1047, 29, 16, 6}, {1048, 75, 71, 6}, {1049, 120, 128, 6},
    {1160, 74, 72, 7}, {1161, 76, 73, 7}, {1162, 77, 74, 7}, {1163, 78, 75, 7}, {1164, 79, 76, 7},
    {1165, 80, 77, 7}, {1166, 81, 79, 7}, {1167, 82, 78, 7}, {1168, 85, 82, 7}, {1169, 94, 91, 7},
    {1050, 30, 21, 8}, {1051, 31, 22, 8}, {1052, 32, 23, 8}, {1053, 92, 89, 8}, {1054, 113, 121, 8},
    {1055, 114, 122, 8}, {1056, 119, 127, 8}, {1057, 129, 142, 8}, {1058, 141, 153, 8},
    {1060, 17, 12, 9}, {1061, 18, 13, 9}, {1062, 19, 41, 9}, {1063, 20, 42, 9}, {1064, 21, 43, 9},
    {1065, 93, 90, 9},
    {1070, 48, 27, 10}, {1071, 49, 28, 10}, {1072, 50, 29, 10}, {1073, 51, 30, 10}, {1074, 64, 60, 10},
    {1075, 70, 67, 10}, {1076, 72, 69, 10}, {1077, 86, 83, 10}, {1078, 107, 115, 10}, {1079, 144, 156, 10},
    {1080, 33, 31, 11}, {1081, 34, 32, 11}, {1082, 35, 34, 11}, {1083, 36, 33, 11}, {1084, 71, 68, 11},
    {1085, 73, 70, 11}, {1086, 105, 113, 11}, {1087, 106, 114, 11}, {1088, 124, 137, 11}, {1089, 125, 138, 11},
    {1280, 142, 154, 11},
    {1090, 41, 46, 12}, {1091, 42, 47, 12}, {1092, 43, 48, 12}, {1093, 44, 49, 12}, {1094, 45, 50, 12},
    {1095, 137, 149, 12}, {1096, 138, 148, 12}, {1097, 139, 150, 12}, {1098, 135, 146, 12}, {1099, 136, 147, 12},
    {1100, 46, 44, 13}, {1101, 131, 144, 13}, {1102, 132, 145, 13}, {1103, 47, 45, 13},
    {1110, 37, 24, 14}, {1111, 39, 25, 14}, {1112, 40, 26, 14}, {1113, 100, 108, 14}, {1114, 101, 109, 14},
    {1115, 102, 110, 14}, {1116, 108, 117, 14}, {1117, 109, 116, 14}, {1118, 110, 118, 14}, {1119, 111, 119, 14},
    {1120, 55, 35, 15}, {1121, 56, 36, 15}, {1122, 65, 61, 15}, {1123, 66, 62, 15}, {1124, 98, 95, 15},
    {1125, 96, 93, 15}, {1126, 97, 94, 15}, {1127, 128, 141, 15},
    {1140, 67, 63, 16}, {1141, 68, 64, 16}, {1142, 69, 65, 16},
    {1130, 57, 53, 17}, {1131, 58, 54, 17}, {1132, 59, 55, 17}, {1133, 60, 56, 17}, {1134, 112, 120, 17},
    {1135, 117, 125, 17}, {1137, 122, 135, 17}, {1138, 130, 143, 17},
};
// clang-format on

// The first field of each spacing page, page 1 first.
constexpr ui::PaneIDT kFirstFields[] = {1000, 1010, 1020, 1030, 1170, 1040, 1160, 1050, 1060,
                                        1070, 1080, 1090, 1100, 1110, 1120, 1140, 1130};

// The root-baseline pop-up's first item; its later items' pictures would
// be those of other fields.
constexpr SwitchIllustration kSwitchIllustrations[] = {{123, kNoDivideFigure},
                                                       {133, kLineGapFigure},
                                                       {143, kTightFigure},
                                                       {145, kCountFigure},
                                                       {121, kGapPopupFigure + 1}};

// One set of limits with the field ranges that share it. The list only views a backing array;
// because kLimitGroups is brace-initialised in place at namespace scope, that array lives as long
// as the table. A group built inside a function and copied out would be left with a dangling list.
struct LimitGroup {
  SpacingLimits limits;
  std::initializer_list<std::pair<ui::PaneIDT, ui::PaneIDT>> ranges;  // first and last field
};

// No field is in two groups, so their order is free; if ranges overlapped, the earlier group would
// win. A bound of 0 sets no number: {true, -50, 0} stops at -50 percent of 12 points, that is -6
// points, with no upper bound, and field 1058 only refuses negative values.
const LimitGroup kLimitGroups[] = {
    {{true, -50, 0},
     {{1000, 1002}, {1004, 1004}, {1042, 1043}, {1054, 1054}, {1056, 1057}, {1063, 1064}, {1076, 1077}}},
    {{true, -25, 0}, {{1015, 1015}, {1052, 1052}}},
    {{true, -100, 0},
     {{1030, 1037}, {1085, 1086}, {1113, 1116}, {1118, 1118}, {1127, 1127}, {1170, 1173}, {1175, 1177}}},
    {{true, -200, 0}, {{1119, 1119}}},
    {{true, -50, 50}, {{1100, 1101}}},
    {{true, -50, 100}, {{1102, 1102}}},
    {{true, -100, 100}, {{1079, 1079}, {1138, 1138}}},
    {{false, 0, 100}, {{1007, 1008}, {1125, 1125}, {1134, 1134}}},
    {{false, 0, 50}, {{1124, 1124}, {1126, 1126}}},
    {{false, 25, 200}, {{1055, 1055}}},
    {{false, 0, 0}, {{1058, 1058}}},
};

// The position in this array is the row number SizeRowOf returns, so rows must not be reordered.
// The illustration does not follow the row: 4013 and its pop-up 4010 are both row 5 but show
// illustration 8.
constexpr SizeRow kSizeRows[] = {{4005, 4000, 0}, {4006, 4001, 1}, {4007, 4002, 2}, {4008, 4003, 3},
                                 {4009, 4004, 4}, {4013, 4010, 8}, {4014, 4011, 9}, {4015, 4012, 10},
                                 {4018, 4016, 6}, {4019, 4017, 7}, {4022, 4021, 5}};

// Item of the space-kind menus (from 1) and the kind it stands for; the
// items missing here are titles and separators.
constexpr std::pair<std::int16_t, std::int8_t> kKindOfItem[] = {
    {3, 25},  {4, 7},   {5, 2},   {6, 8},   {7, 3},   {8, 4},   {9, 6},   {10, 28}, {11, 29},
    {13, 26}, {14, 9},  {15, 10}, {16, 11}, {17, 12}, {18, 13}, {19, 14}, {21, 0},  {22, 23},
    {23, 1},  {24, 15}, {25, 16}, {26, 17}, {28, 24}, {29, 18}, {30, 19}, {31, 20}, {32, 21},
    {33, 22}, {35, 30}, {36, 31}, {37, 32}, {38, 33}, {39, 36}, {40, 37}, {41, 38}, {42, 39}};
// What the menus fall back to.
constexpr std::int8_t kFallbackKind = 5;
// Item 1 has no entry above, and neither has kind 5, so the two fallbacks map onto each other:
// kind 5 shows item 1, and item 1 gives kind 5 again. Another kind without an item, such as 27,
// also shows item 1 but reads back as 5.
constexpr std::int16_t kFallbackItem = 1;

}  // namespace

std::span<const SpacingField> SpacingFields() { return kSpacingFields; }

std::span<const SwitchIllustration> SwitchIllustrations() { return kSwitchIllustrations; }

// Matches the field's own number or its pop-up's, so 1070 and 2070 both find the row with spacing
// 48. This works because fields lie from 1000 to 1280 and pop-ups from 2000 to 2280; a new field
// needs its number plus 1000 free of other controls.
const SpacingField* SpacingFieldOf(ui::MessageT message) {
  for (const SpacingField& f : kSpacingFields)
    if (f.field == message || f.field + 1000 == message) return &f;
  return nullptr;
}

// The miss has to be -1, since 0 is a real entry, the one field 1000 edits.
int Get_DefineSpace_Idx_from_Msg(ui::MessageT message) {
  const SpacingField* f = SpacingFieldOf(message);
  return f ? f->spacing : -1;
}

// Pages count from 1 and the array from 0, so page 5 reads element 4 and gives 1170. The array is
// kept by hand beside the field table and has to change with it when a page gets a new first
// field.
ui::PaneIDT FirstFieldOfPage(int page) {
  return page >= 1 && page <= static_cast<int>(std::size(kFirstFields)) ? kFirstFields[page - 1] : 0;
}

// Takes the field's number only: a pop-up such as 2000 lies in no range and gets no limits. Both
// ends of a range count. The field-table test comes last and keeps a number that lies inside a
// range but has no row from getting limits.
std::optional<SpacingLimits> LimitsOf(ui::PaneIDT field) {
  for (const LimitGroup& group : kLimitGroups)
    for (const auto& [first, last] : group.ranges)
      if (field >= first && field <= last && SpacingFieldOf(field)) return group.limits;
  return std::nullopt;
}

std::span<const SizeRow> SizeRows() { return kSizeRows; }

int SizeRowOf(ui::MessageT message) {
  for (std::size_t row = 0; row < std::size(kSizeRows); ++row)
    if (kSizeRows[row].field == message || kSizeRows[row].popup == message) return static_cast<int>(row);
  return -1;
}

// Titles and separators, such as item 2, come out as kind 5 like item 1, so the result alone does
// not tell whether a real choice was made.
std::int8_t GetSpaceKindFromMenuIndex(std::int16_t item) {
  for (const auto& [menuItem, kind] : kKindOfItem)
    if (menuItem == item) return kind;
  return kFallbackKind;
}

std::int16_t GetMenuIndexFromSpaceKind(std::int8_t kind) {
  for (const auto& [menuItem, itemKind] : kKindOfItem)
    if (itemKind == kind) return menuItem;
  return kFallbackItem;
}

}  // namespace vorne::dialogs
