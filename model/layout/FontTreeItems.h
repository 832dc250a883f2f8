#pragma once
// Items of the font tree that the equation text format keeps while it
// writes: a 32-bit index and a font name, with the tree's callbacks.
#include <cstdint>

#include "foundation/HString.h"

struct EQ_FONT_ITEM {
  std::uint32_t m_Index;
  HString m_Name;
};

// 1, -1 or 0 by the items' indexes (unsigned); 0 when either is null.
std::int16_t __rb_font_cmp_index(void* a, void* b);
// 1, -1 or 0 by the items' names; 0 when either is null.
std::int16_t __rb_font_cmp_name(void* a, void* b);
// Releases the name and deletes the item; nothing for null.
void __rb_font_free(void* item);
