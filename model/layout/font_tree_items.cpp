/*
 * Orders font items by index or by name and releases them, through untyped pointers that must be
 * null or point to an EQ_FONT_ITEM.
 */
#include "model/layout/FontTreeItems.h"

std::int16_t __rb_font_cmp_index(void* a, void* b) {
  if (a == nullptr || b == nullptr) return 0;
  const std::uint32_t x = static_cast<EQ_FONT_ITEM*>(a)->m_Index;
  // Compared rather than subtracted, because an unsigned 32-bit difference would not fit the
  // 16-bit result.
  const std::uint32_t y = static_cast<EQ_FONT_ITEM*>(b)->m_Index;
  return x > y ? 1 : (x < y ? -1 : 0);
}

std::int16_t __rb_font_cmp_name(void* a, void* b) {
  if (a == nullptr || b == nullptr) return 0;
  const std::int16_t c = static_cast<EQ_FONT_ITEM*>(a)->m_Name.compare(static_cast<EQ_FONT_ITEM*>(b)->m_Name);
  return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

void __rb_font_free(void* item) {
  if (item == nullptr) return;
  auto* it = static_cast<EQ_FONT_ITEM*>(item);
  it->m_Name.empty();
  delete it;
}
