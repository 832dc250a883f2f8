#pragma once
// A symbol-table row as one equation shows it. The equation's summation and
// integral designs stand in for the font slot and glyph of the rows "\sum",
// "\int", "\oint" and "\xint"; every other row is the table's own. The shared
// table is never rewritten, so the designs of one equation never reach
// another laid out or drawn after it, on the same thread or any other.
#include "model/CEqn.h"

#include <optional>

// The row with the equation's designs in place; none when the row is outside the table.
std::optional<EQ_SYMBOL> EquationSymbolRow(const CEqn& eqn, long row);
