#pragma once
// The making of a bare node and of a character, inline for the makers that
// make one per character: the node factory and the reader of character runs.
// Everything else makes its nodes through model/EqCreate.h.
#include <cstdint>
#include <new>

#include "model/CEq.h"
#include "model/EqNodeBlocks.h"
#include "model/NodeBudget.h"

// A new node of no kind, counted against the budget; null when the budget
// or the memory is spent.
[[gnu::always_inline]] inline CEq* eq_new_counted_node() {
  if (!NodeBudgetScope::TakeNode()) return nullptr;
  void* memory = EqNodeBlocks::TakeOrNull(sizeof(CEq));
  if (!memory) return nullptr;
  try {
    // Made by its constructor alone, not value-initialized: every member
    // has its own starting value, and the constructor writes them field by
    // field instead of clearing the whole block first and then writing them.
    return ::new (memory) CEq;
  } catch (...) {
    EqNodeBlocks::Give(memory, sizeof(CEq));
    throw;
  }
}

// A new character of the class, code and style given; null as above.
[[gnu::always_inline]] inline CEq* eq_new_char_node(EQCHAR charClass, unsigned short code, std::int32_t style) {
  CEq* node = eq_new_counted_node();
  if (!node) return nullptr;
  node->m_Type = EQ_CHAR;
  node->m_SubType = charClass;
  node->m_Code = code;
  node->m_Color = 0;
  // A new character has no accents, so no record of accent lists.
  node->m_Data.m_Char.m_FunctionIdx = -1;
  node->m_Style = style;
  return node;
}
