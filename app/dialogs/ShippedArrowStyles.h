#pragma once
// The arrow styles the program ships: item v (3 or more) of the arrow-style
// menu is the pair of typed resources 'arrL' and 'arrR' 298 + v in the
// program's texts file. Item 3 is the factory pair, also built in so that it
// stays at hand when the texts file is not loaded.
#include "app/dialogs/ArrowHeadSteps.h"

#include <cstdint>
#include <vector>

namespace vorne::dialogs {

inline constexpr int kFirstShippedArrowStyle = 3;
// Item v's resources are numbered 298 + v.
inline constexpr int kArrowStyleResourceBase = 298;
// A stored head: count, thickness denominator, width, height, a 4-byte
// place of the point table, then five points of two 32-bit numbers.
inline constexpr std::size_t kStoredArrowHeadBytes = 56;

// Reads one stored head (big-endian); false, with `glyph` and `points`
// untouched, for bytes of another length or a head that is not five points
// inside the editor's 140 x 125 picture with a thickness of 1/1 to 1/50.
bool DecodeArrowHead(const std::vector<std::uint8_t>& bytes, GLYPH& glyph, GLYPH_POINT* points);

// Both heads of item `item`; false, with `heads` untouched, for an item with
// no style or a style whose either head is missing or damaged.
bool ShippedArrowStyle(int item, ArrowHeads& heads);

}  // namespace vorne::dialogs
