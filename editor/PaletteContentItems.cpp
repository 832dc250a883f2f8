// Palette items that add fixed content to what their builder made (a
// superscript "2", a root's index "3", dots in a matrix), insert a run of
// nodes, or change the new node after the builder.
#include "editor/ApplicationHooks.h"
#include "editor/PaletteHandlers.h"
#include "foundation/UtilEvents.h"
#include "model/CEqPref.h"
#include "model/EqTables.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

#include <initializer_list>

namespace {

// Virtual key codes of the two Shift keys.
constexpr unsigned short kLeftShiftKey = 56;
constexpr unsigned short kRightShiftKey = 60;

// Single-byte codes and symbol rows of the fixed content.
constexpr unsigned short kDigitOne = '1', kDigitTwo = '2', kDigitThree = '3', kDigitFour = '4';
constexpr unsigned short kHyphenMinus = '-';
constexpr unsigned short kSymbolCdots = 148, kSymbolVdots = 694, kSymbolDdots = 203;
constexpr char kZeroWidthSpace = 0;
// The preferences tab of the user-defined spaces.
constexpr std::uint8_t kSpacesPreferenceTab = 4;
// The sub-kind of the second alignment mark ("\&" in the equation text).
constexpr std::int32_t kSecondAlignMark = 1;

// A content node in the editor's current colour.
CEq* MakeContent(CEqEdit& ed, EQCHAR charClass, unsigned short code, std::int32_t style, std::int32_t size) {
  CEq* node = eq_create_node(charClass, code);
  if (!node) return nullptr;
  node->m_Style = style;
  node->m_Size = size;
  node->m_Color = ed.CEqn::m_CurColor;
  return node;
}

// Makes `content` (a chain of siblings) the children of `box`, freeing what it held.
void FillBox(CEqn& eqn, CEq* box, CEq* content) {
  for (CEq* old = box->m_Child; old;) {
    CEq* next = old->m_Next;
    old->m_Parent = old->m_Prev = old->m_Next = nullptr;
    eq_dispose_all(old);
    old = next;
  }
  box->m_Child = nullptr;
  eq_set_leaf(box, content);
  eqn.eq_reset_array(box);
}

// Superscript items with their script: a "2", a "3", or "-1" as a minus sign and a one.
bool SuperscriptWith(CEqEdit& ed, do_info_t* info, unsigned short digit, bool negative) {
  CEq* outerBox = ed.m_CurBox;
  if (!ed.ed_make_temp_superscript(info)) return false;
  ed.m_CurSize = CEqn::eq_size_script(ed.m_CurSize);
  CEq* first = negative ? MakeContent(ed, EQCHAR_SYMBOL, kRowMinus, EQSTYLE_OPERATOR, ed.m_CurSize)
                        : MakeContent(ed, EQCHAR_SINGLE, digit, EQSTYLE_NUMBER, ed.m_CurSize);
  if (!first) return true;
  if (negative) {
    // Without the one the minus stands alone.
    if (CEq* one = MakeContent(ed, EQCHAR_SINGLE, digit, EQSTYLE_NUMBER, ed.m_CurSize)) eq_set_insert_next(first, one);
  }
  FillBox(ed, ed.m_CurBox, first);
  if (ed.m_BlockOn) {
    ed.m_BlockNode2 = first;
  } else {
    // The caret stands after the superscript, not in it.
    ed.m_CurBox = outerBox;
    ed.m_CurNode = info->node;
  }
  ed.ed_set_current_index();
  return true;
}

// Root items with a fixed index; the caret stays in the radicand.
bool RootWithIndex(CEqEdit& ed, do_info_t* info, unsigned short digit, bool scriptSize) {
  if (!ed.ed_make_temp_root_of(info)) return false;
  CEq* indexBox = ed.m_CurBox ? ed.m_CurBox->m_Next : nullptr;
  if (!indexBox) return true;
  const std::int32_t size = scriptSize ? CEqn::eq_size_script(ed.m_CurSize) : indexBox->m_Size;
  if (CEq* index = MakeContent(ed, EQCHAR_SINGLE, digit, EQSTYLE_NUMBER, size)) FillBox(ed, indexBox, index);
  return true;
}

// The cell in column `column` and row `row` (both from 1) of a matrix.
CEq* MatrixCell(CEq* matrix, int column, int row) {
  CEq* cell = matrix->m_Child;
  for (int c = 1; cell && c < column; ++c) cell = cell->m_Next;
  cell = cell ? cell->m_Child : nullptr;
  for (int r = 1; cell && r < row; ++r) cell = cell->m_Next;
  return cell;
}

struct PlacedSymbol {
  unsigned short code;
  int column;
  int row;
};

// A palette matrix with symbols in some of its cells: all of them or none.
bool MatrixWithSymbols(CEqEdit& ed, do_info_t* info, int columns, int rows, std::int32_t style,
                       std::initializer_list<PlacedSymbol> symbols, bool currentFont) {
  if (!ed.ed_make_temp_matrix(info, columns, rows, kPaletteMatrixCells, kPaletteMatrixAlign)) return false;
  CEq* made[9] = {};
  int count = 0;
  for (const PlacedSymbol& symbol : symbols) {
    made[count] = MakeContent(ed, EQCHAR_SYMBOL, symbol.code, style, ed.m_CurSize);
    if (!made[count]) {
      for (int i = 0; i < count; ++i) eq_dispose_all(made[i]);
      return true;
    }
    if (currentFont) made[count]->m_CharInfo = ed.m_CurFont;
    ++count;
  }
  count = 0;
  for (const PlacedSymbol& symbol : symbols) {
    CEq* node = made[count++];
    if (CEq* cell = MatrixCell(info->node, symbol.column, symbol.row))
      FillBox(ed, cell, node);
    else
      eq_dispose_all(node);
  }
  return true;
}

}  // namespace

bool Do_Symbol(CEqEdit* editor, do_info_t* info, int code) {
  return editor->ed_make_temp_symbol(info, static_cast<unsigned short>(code)) != 0;
}

bool ed_run_integral_item(CEqEdit& ed, do_info_t* info, IntegralBuilder builder, EQINTEGRAL kind, int count) {
  const bool stretchy = is_pressed(kLeftShiftKey) || is_pressed(kRightShiftKey);
  return (ed.*builder)(info, stretchy ? 1 : 0, kind, count) != 0;
}

bool Do_Summation_6(CEqEdit* editor, do_info_t* info) { return Do_Symbol(editor, info, kRowSum); }

bool Do_Script_7(CEqEdit* editor, do_info_t* info) { return SuperscriptWith(*editor, info, kDigitTwo, false); }
bool Do_Script_8(CEqEdit* editor, do_info_t* info) { return SuperscriptWith(*editor, info, kDigitThree, false); }
bool Do_Script_9(CEqEdit* editor, do_info_t* info) { return SuperscriptWith(*editor, info, kDigitOne, true); }

bool Do_Sqrt_3(CEqEdit* editor, do_info_t* info) { return RootWithIndex(*editor, info, kDigitThree, true); }
bool Do_Sqrt_4(CEqEdit* editor, do_info_t* info) { return RootWithIndex(*editor, info, kDigitFour, false); }

bool Do_Matrix_13(CEqEdit* editor, do_info_t* info) {
  return MatrixWithSymbols(*editor, info, 3, 1, EQSTYLE_NUMBER, {{kSymbolCdots, 2, 1}}, true);
}

bool Do_Matrix_14(CEqEdit* editor, do_info_t* info) {
  return MatrixWithSymbols(*editor, info, 1, 3, EQSTYLE_DEFAULT, {{kSymbolVdots, 1, 2}}, false);
}

bool Do_Matrix_15(CEqEdit* editor, do_info_t* info) {
  return MatrixWithSymbols(
      *editor, info, 3, 3, EQSTYLE_DEFAULT,
      {{kSymbolVdots, 1, 2}, {kSymbolVdots, 3, 2}, {kSymbolCdots, 2, 1}, {kSymbolCdots, 2, 3}, {kSymbolDdots, 2, 2}},
      false);
}

bool Do_Space_36(CEqEdit* editor, do_info_t* info) {
  CEqEdit& ed = *editor;
  // Three insertions in a row make one record: the first may replace the
  // selection, and undo takes back the whole run.
  if (!ed.ed_make_temp_space(info, kZeroWidthSpace)) return false;
  CAction_BlockDelete* replaced = info->ref;
  CEq* first = info->node;
  const bool done = ed.ed_make_temp_english(info, kHyphenMinus) && ed.ed_make_temp_space(info, kZeroWidthSpace);
  info->ref = replaced;
  info->first = first;
  if (!done) info->node = ed.m_CurNode;  // the run ends where the caret stands
  return true;
}

bool Do_Space_42(CEqEdit*, do_info_t*) {
  CEqPref::sPrefWinTab = kSpacesPreferenceTab;
  if (ApplicationHooks* application = ed_application()) application->DoPreferences();
  return false;
}

bool Do_Align_2(CEqEdit* editor, do_info_t* info) {
  if (!editor->ed_make_temp_align(info)) return false;
  if (info->node) info->node->m_SubType = kSecondAlignMark;
  return true;
}
