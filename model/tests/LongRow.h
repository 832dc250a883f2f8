#pragma once
// A long row for the keystroke benchmarks and tests: letters, digits, operators and a
// fraction in every group, as typed text with a few templates looks.
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

#include <cstddef>
#include <string_view>

namespace long_row {

inline CEq* Letter(char c) {
  const auto code = static_cast<unsigned short>(static_cast<unsigned char>(c));
  CEq* ch = eq_create_node(EQCHAR_SINGLE, code);
  ch->m_Style = eq_first_char_style(EQCHAR_SINGLE, code);
  return ch;
}

// One group of the row: characters, with a fraction b/c where the slash is.
constexpr std::string_view kGroupText = "x+2y=/a-";
constexpr int kGroupNodes = static_cast<int>(kGroupText.size());

inline CEq* Fraction() {
  CEq* fraction = eq_make_vertical_fraction(EQVAR_hline);
  eq_set_leaf(fraction->m_Child, Letter('b'));
  eq_set_leaf(fraction->m_Child->m_Next, Letter('c'));
  return fraction;
}

// A row box of `children` children (not yet laid out).
inline CEq* Build(int children) {
  CEq* row = eq_create_node(EQBOX_NORMAL);
  CEq* last = nullptr;
  for (int i = 0; i < children; ++i) {
    const char c = kGroupText[static_cast<std::size_t>(i % kGroupNodes)];
    CEq* node = c == '/' ? Fraction() : Letter(c);
    if (last)
      eq_set_insert_next(last, node);
    else
      eq_set_leaf(row, node);
    last = node;
  }
  return row;
}

// The child `index` places from the row's start.
inline CEq* ChildAt(CEq* row, int index) {
  CEq* node = row->m_Child;
  for (int i = 0; i < index && node->m_Next; ++i) node = node->m_Next;
  return node;
}

// A letter in the middle of the row (groups start with one).
inline int MiddleLetter(int children) { return children / 2 / kGroupNodes * kGroupNodes; }

}  // namespace long_row
