#pragma once
// The placement of a row's children, for the layout driver, which knows
// after laying out the changed children of a row which of them changed last.
#include "model/CEqn.h"

#include <cstdint>

namespace vorne::layout {

// What the driver knows of the changed children of a row it placed.
struct RowChange {
  bool known = false;                // false: every child is looked at
  const CEq* lastChanged = nullptr;  // null: none from the first changed one on
  std::int32_t firstSlot = -1;       // where the first changed child stands in the index, -1: not known
  bool indexHeldToEnd = false;       // the index agreed with the links from the first changed child on
};

// `CEqn::eq_fix_box` with what the driver knows of the change.
int PlaceRow(CEqn& e, CEq* box, RowChange change);

}  // namespace vorne::layout
