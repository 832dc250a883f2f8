// The palette table, the way into it, and the symbol items that do more than
// one builder call: styled letters and symbols struck through.
#include "editor/PaletteHandlers.h"
#include "editor/StyleFonts.h"

// clang-format off
const PaletteHandler* const CEqEdit::Do[kPaletteGroupCount] = {
    Do_Fence,    Do_Fraction, Do_Script,    Do_Accents,  Do_Negate,    Do_Sqrt,      Do_Integral, Do_Summation,
    Do_LargeOp,  Do_Limits,   Do_Bar,       Do_Vector,   Do_Slot,      Do_Matrix,    Do_Box,      Do_Space,
    Do_Phantom,  Do_Align,    Do_Greek,     Do_greek,    Do_Arrow,     Do_Cup,       Do_NotSet,   Do_Leq,
    Do_NotLeq,   Do_Triangle, Do_Dddot,     Do_Doteqdot, Do_Div,       Do_Circle,    Do_EtcSymbol, Do_Etc,
    Do_Shape,    Do_MathBB,   Do_MathCal,   Do_MathFrak,
};
// clang-format on

PaletteHandler ed_palette_handler(short group, short column) {
  // Palettes ask only for cells they show, but hot keys and user buttons
  // come from stored settings: a cell the table lacks is no item.
  if (group < 0 || group >= kPaletteGroupCount) return nullptr;
  if (column < 0 || column >= kPaletteGroupItems[group]) return nullptr;
  return CEqEdit::Do[group][column];
}

unsigned char CEqEdit::ETemplate(short group, short column) {
  PaletteHandler handler = ed_palette_handler(group, column);
  if (!handler) return false;
  return ETemplate(PaletteItem(handler));
}

unsigned char CEqEdit::ESymbol(short group, short column) {
  PaletteHandler handler = ed_palette_handler(group, column);
  if (!handler) return false;
  return ESymbol(PaletteItem(handler));
}

bool Do_StyledChar(CEqEdit* editor, do_info_t* info, unsigned char ch, EQSTYLE style) {
  // The letter goes in even without its family: it shows once the family is there.
  ed_warn_if_style_font_missing(style);
  if (!editor->ed_make_temp_english(info, ch)) return false;
  if (info->node) {
    info->node->m_Style = style;
    info->node->m_Flags |= EQF_STYLE;
  }
  return true;
}

namespace {

constexpr unsigned short kSymbolSubset = 595, kSymbolSupset = 610;
// Columns of the negation group's "\not" and "\backslash" through-accent items.
constexpr short kNotThroughColumn = 2;
constexpr short kBackslashThroughColumn = 3;

// The symbol, then the through accent as an undoable operation of its own;
// this click's own action records the symbol.
bool StruckThrough(CEqEdit& ed, do_info_t* info, unsigned short symbol, short throughColumn) {
  if (!ed.ed_make_temp_symbol(info, symbol)) return false;
  // The symbol is in whether or not the accent could follow, so it is recorded.
  ed.ETemplate(kGroupNegate, throughColumn);
  return true;
}

}  // namespace

bool Do_NotSet_33(CEqEdit* editor, do_info_t* info) {
  return StruckThrough(*editor, info, kSymbolSubset, kNotThroughColumn);
}
bool Do_NotSet_34(CEqEdit* editor, do_info_t* info) {
  return StruckThrough(*editor, info, kSymbolSupset, kNotThroughColumn);
}
bool Do_NotSet_35(CEqEdit* editor, do_info_t* info) {
  return StruckThrough(*editor, info, kSymbolSubset, kBackslashThroughColumn);
}
bool Do_NotSet_36(CEqEdit* editor, do_info_t* info) {
  return StruckThrough(*editor, info, kSymbolSupset, kBackslashThroughColumn);
}
