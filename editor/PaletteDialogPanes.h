#pragma once
// The dialogs that palette items ask: their window descriptions, the panes
// the items set and read, and what the shape buttons of the two fence-type
// dialogs stand for. The dialogs themselves are built from the same numbers.
#include "model/EqTypes.h"
#include "platform/ui/UiTypes.h"

#include <cstdint>

namespace palette_dialog {

using vorne::ui::PaneIDT;
using vorne::ui::ResIDT;

// Window descriptions.
inline constexpr ResIDT kFrameStyleDialog = 1109;
inline constexpr ResIDT kLargeOperatorDialog = 1118;
inline constexpr ResIDT kFenceTypeDialog = 1119;
inline constexpr ResIDT kHorizontalFenceDialog = 1120;
inline constexpr ResIDT kMatrixDialog = 1500;

// The large-operator and frame-style dialogs: one radio button per choice
// from pane 1000 on, and the check box that changes the template around the
// caret instead of inserting a new one.
inline constexpr PaneIDT kFirstChoiceButton = 1000;
inline constexpr PaneIDT kChangeCheckBox = 1100;
inline constexpr int kFrameStyleCount = 37;
// The choices preset when there is nothing around the caret to change.
inline constexpr int kDefaultLargeOperatorChoice = 7;  // "\bigsqcup"
inline constexpr int kDefaultFrameStyle = 10;

// The fence-type and horizontal-fence dialogs: shape i is left (top) button
// 1000 + i and right (bottom) button 1500 + i.
inline constexpr PaneIDT kFirstLeftShapeButton = 1000;
inline constexpr PaneIDT kFirstRightShapeButton = 1500;
inline constexpr PaneIDT kChangeFenceCheckBox = 2010;
inline constexpr PaneIDT kPairOrLabelCheckBox = 2011;  // pair sides (fence type) or label slot (horizontal)
inline constexpr PaneIDT kLevelButton = 2012;          // its value is the fence's height level

// Shapes of the fence-type dialog, by button index; the last is "none".
inline constexpr int kVerticalShapeCount = 29;
// clang-format off
inline constexpr EQVARIABLE kVerticalShapes[kVerticalShapeCount] = {
    EQVAR_lparen,        EQVAR_lbracket,   EQVAR_lbrace,      EQVAR_langle,
    EQVAR_lbbracket,     EQVAR_lopenbracket, EQVAR_lceil,     EQVAR_lfloor,
    EQVAR_ulcorner,      EQVAR_llcorner,   EQVAR_ullcorner,   EQVAR_vline,
    EQVAR_vertical_double_line, EQVAR_vertical_triple_line,
    EQVAR_rparen,        EQVAR_rbracket,   EQVAR_rbrace,      EQVAR_rangle,
    EQVAR_rbbracket,     EQVAR_ropenbracket, EQVAR_rceil,     EQVAR_rfloor,
    EQVAR_urcorner,      EQVAR_lrcorner,   EQVAR_ulrcorner,   EQVAR_uparrow,
    EQVAR_downarrow,     EQVAR_updownarrow, static_cast<EQVARIABLE>(-1)};
// clang-format on
inline constexpr int kNoVerticalShape = kVerticalShapeCount - 1;

// Symbol rows of the stretchy braces, brackets and parentheses over and under.
inline constexpr std::int16_t kRowOverbrace = 471, kRowUnderbrace = 646, kRowOverparen = 480, kRowUnderparen = 655,
                              kRowOverbracket = 476, kRowUnderbracket = 651;

// Shapes of the horizontal-fence dialog by button index, and the symbol row
// a new fence of that shape is made with (0: a plain line).
inline constexpr int kHorizontalShapeCount = 36;
struct HorizontalShape {
  EQVARIABLE shape;
  std::int16_t symbol;
};
// clang-format off
inline constexpr HorizontalShape kHorizontalShapes[kHorizontalShapeCount] = {
    {EQVAR_underparen, kRowUnderparen}, {EQVAR_underbracket, kRowUnderbracket}, {EQVAR_underbrace, kRowUnderbrace},
    {EQVAR_underbbracket, 0}, {EQVAR_underopenbracket, 0}, {EQVAR_underangle, 0},
    {EQVAR_undertriangle, 0}, {EQVAR_underarc, 0},         {EQVAR_hline, 0},
    {EQVAR_horizontal_double_line, 0}, {EQVAR_dotted_line, 0}, {EQVAR_waveline, 0},
    {EQVAR_rup_arrow, 0},     {EQVAR_lup_arrow, 0},        {EQVAR_lrup_arrow, 0},
    {EQVAR_under_bracketline, 0}, {EQVAR_center_bracketline_center, 0}, {EQVAR_rect, 0},
    {EQVAR_overparen, kRowOverparen}, {EQVAR_overbracket, kRowOverbracket}, {EQVAR_overbrace, kRowOverbrace},
    {EQVAR_overbbracket, 0},  {EQVAR_overopenbracket, 0},  {EQVAR_overangle, 0},
    {EQVAR_overtriangle, 0},  {EQVAR_overarc, 0},          {EQVAR_horizontal_triple_line, 0},
    {EQVAR_cross, 0},         {EQVAR_squaredotted_line, 0}, {EQVAR_diamondline, 0},
    {EQVAR_rdown_arrow, 0},   {EQVAR_ldown_arrow, 0},      {EQVAR_lrdown_arrow, 0},
    {EQVAR_over_bracketline, 0}, {EQVAR_center_bracketline, 0}, {EQVAR_oval, 0}};
// clang-format on

// The index of a shape in the horizontal-fence dialog's table, or -1.
constexpr int HorizontalShapeIndex(EQVARIABLE shape) {
  for (int i = 0; i < kHorizontalShapeCount; ++i)
    if (kHorizontalShapes[i].shape == shape) return i;
  return -1;
}

// The matrix dialog.
inline constexpr PaneIDT kMatrixColumnsField = 1001;
inline constexpr PaneIDT kMatrixRowsField = 1003;
inline constexpr PaneIDT kFirstCellAlignButton = 1011;  // cell alignment 0 to 6
inline constexpr int kCellAlignCount = 7;
// The matrix's vertical alignments 1, 0 and 2, in button order.
inline constexpr PaneIDT kMatrixAlignButtons[3] = {1021, 1022, 1023};
inline constexpr EQALIGN_V kMatrixAlignOfButton[3] = {EQALIGN_V{1}, EQALIGN_V{0}, EQALIGN_V{2}};
inline constexpr PaneIDT kSecondMatrixFlagBox = 1201;
inline constexpr PaneIDT kEqualWidthBox = 1202;
// The matrix the dialog starts with: 4 by 4, cells centred, on the axis.
inline constexpr int kMatrixDialogStartCount = 4;
inline constexpr int kMatrixDialogStartCellAlign = 1;
inline constexpr int kMatrixDialogStartAlignButton = 1;  // 1022: vertical alignment 0
// The dialog's counts run from 1 to 31.
inline constexpr int kMatrixDialogMaxCount = 31;

}  // namespace palette_dialog
