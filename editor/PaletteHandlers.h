#pragma once
// What the palette handlers share: a handler made from one builder call with
// constant arguments, and the refusals of the items that work on the node
// before the caret.
#include "editor/CEqEdit.h"
#include "editor/PaletteItems.h"

// The handler that calls `Builder` with the record and the constant `Args`.
template <auto Builder, auto... Args>
bool Build(CEqEdit* editor, do_info_t* info) {
  return (editor->*Builder)(info, Args...) != 0;
}

// How the palette's matrices stand: cells centred in their columns, the
// matrix on the axis of its line.
inline constexpr EQALIGN_H kPaletteMatrixCells{1};
inline constexpr EQALIGN_V kPaletteMatrixAlign{0};

// A cell that does nothing.
inline bool Do_Nothing(CEqEdit*, do_info_t*) { return false; }

// How a refusal of a selection that is not one node speaks to the user.
enum class SelectionRefusal { NoteAlert, Beep };

// Makes a selection of exactly one node into the current node (the caret
// then stands after it), keeping the selection on; false after speaking the
// refusal when the selection is not one node in one box. True without a
// selection.
bool ed_reduce_to_one_node(CEqEdit& editor, SelectionRefusal refusal);

// Where an accent item puts its mark.
enum class AccentPlace { Upper, Right, Left };

// The accent items: the mark goes on the character before the caret, or the
// template before the caret moves into an accent template. `quietOnOther`:
// any other node before the caret is refused without a beep.
bool ed_run_accent_item(CEqEdit& editor, do_info_t* info, AccentPlace place, ACCENT accent, bool quietOnOther);
template <AccentPlace Place, ACCENT Accent, bool QuietOnOther = false>
bool AccentItem(CEqEdit* editor, do_info_t* info) {
  return ed_run_accent_item(*editor, info, Place, Accent, QuietOnOther);
}

// The through-accent items of the negation group: a mark through the character before the caret.
bool ed_run_through_item(CEqEdit& editor, do_info_t* info, ACCENT accent);
template <ACCENT Accent>
bool ThroughItem(CEqEdit* editor, do_info_t* info) {
  return ed_run_through_item(*editor, info, Accent);
}

// The integral items: a Shift key down makes the sign stretch with its operand.
using IntegralBuilder = unsigned char (CEqEdit::*)(do_info_t*, unsigned char, EQINTEGRAL, int);
bool ed_run_integral_item(CEqEdit& editor, do_info_t* info, IntegralBuilder builder, EQINTEGRAL kind, int count);
template <IntegralBuilder Builder, EQINTEGRAL Kind, int Count>
bool IntegralItem(CEqEdit* editor, do_info_t* info) {
  return ed_run_integral_item(*editor, info, Builder, Kind, Count);
}

// The symbol items.
template <unsigned short Code>
bool SymbolItem(CEqEdit* editor, do_info_t* info) {
  return editor->ed_make_temp_symbol(info, Code) != 0;
}
// The letter items of the fixed letter styles.
template <unsigned char Letter, EQSTYLE Style>
bool StyledLetterItem(CEqEdit* editor, do_info_t* info) {
  return Do_StyledChar(editor, info, Letter, Style);
}

// Items with their own handler.
bool Do_Accent_1(CEqEdit* editor, do_info_t* info);  // removes the accents before the caret
bool Do_Summation_6(CEqEdit* editor, do_info_t* info);
bool Do_Script_7(CEqEdit* editor, do_info_t* info);
bool Do_Script_8(CEqEdit* editor, do_info_t* info);
bool Do_Script_9(CEqEdit* editor, do_info_t* info);
bool Do_Sqrt_3(CEqEdit* editor, do_info_t* info);
bool Do_Sqrt_4(CEqEdit* editor, do_info_t* info);
bool Do_Matrix_13(CEqEdit* editor, do_info_t* info);
bool Do_Matrix_14(CEqEdit* editor, do_info_t* info);
bool Do_Matrix_15(CEqEdit* editor, do_info_t* info);
bool Do_Space_36(CEqEdit* editor, do_info_t* info);
bool Do_Space_42(CEqEdit* editor, do_info_t* info);
bool Do_Align_2(CEqEdit* editor, do_info_t* info);
bool Do_NotSet_33(CEqEdit* editor, do_info_t* info);
bool Do_NotSet_34(CEqEdit* editor, do_info_t* info);
bool Do_NotSet_35(CEqEdit* editor, do_info_t* info);
bool Do_NotSet_36(CEqEdit* editor, do_info_t* info);

// Items that ask the user first.
bool Do_Fence_24(CEqEdit* editor, do_info_t* info);
bool Do_LargeOp_41(CEqEdit* editor, do_info_t* info);
bool Do_LargeOp_42(CEqEdit* editor, do_info_t* info);
bool Do_LargeOp_43(CEqEdit* editor, do_info_t* info);
bool Do_LargeOp_44(CEqEdit* editor, do_info_t* info);
bool Do_LargeOp_45(CEqEdit* editor, do_info_t* info);
bool Do_Bar_28(CEqEdit* editor, do_info_t* info);
bool Do_Matrix_10(CEqEdit* editor, do_info_t* info);
bool Do_Matrix_11(CEqEdit* editor, do_info_t* info);
bool Do_Matrix_12(CEqEdit* editor, do_info_t* info);
bool Do_Box_10(CEqEdit* editor, do_info_t* info);
