// A colour record for the colour window's tests: a process colour (a gray one
// has no kind) at full tint with automatic overprint.
#pragma once

#include "app/toolwindows/ColorFields.h"
#include "model/CColorTable.h"

#include <cstdint>

namespace vorne::test {

inline COLOR_UNIT Colour(std::int16_t model, std::uint16_t v0, std::uint16_t v1 = 0, std::uint16_t v2 = 0,
                         std::uint16_t v3 = 0) {
  COLOR_UNIT c{};
  c.model = model;
  c.kind = model == kColorModelGray ? toolwindows::kColorKindNone : toolwindows::kColorKindProcess;
  c.value[0] = v0, c.value[1] = v1, c.value[2] = v2, c.value[3] = v3;
  c.tint = 1.0f;
  c.entryMode = toolwindows::kOverprintAutomatic;
  return c;
}

}  // namespace vorne::test
