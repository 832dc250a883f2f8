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
  // The last child the driver read, when it stopped before the row's end:
  // it took the children after it as unchanged, and the placement checks so
  // as it passes them. Null: the driver read to the end.
  const CEq* walkedTo = nullptr;
  // Every child placed by its own advance, none moved by the positions the
  // last placement left: after a placement left unfinished they are not all
  // where it put them.
  bool inFull = false;
};

// What `PlaceRow` returns when a child after `RowChange::walkedTo` had
// changed after all: the placement is left unfinished, and the driver lays
// out the children it missed and places the row again in full.
constexpr int kRowChangedPastWalk = -1;

// `CEqn::eq_fix_box` with what the driver knows of the change; 1, 0 for no
// children, or `kRowChangedPastWalk`.
int PlaceRow(CEqn& e, CEq* box, RowChange change);

}  // namespace vorne::layout
