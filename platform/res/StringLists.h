#pragma once
// Numbered string lists: 'STR#' resources holding a 16-bit big-endian count
// and that many length-prefixed strings.
#include "platform/core/FourCharCode.h"

#include <cstdint>
#include <string>

namespace vorne {

inline constexpr FourCharCode kStringListType = MakeFourCharCode('S', 'T', 'R', '#');

// Item `index` (from 1) of list `listId`, searched through the open resource
// files; an empty string when the list or the item is missing or damaged.
void GetIndString(unsigned char* out, std::int16_t listId, std::int16_t index);
// The same item as UTF-8, for the screen.
std::string IndStringForScreen(std::int16_t listId, std::int16_t index);

}  // namespace vorne
