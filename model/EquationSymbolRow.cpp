#include "model/EquationSymbolRow.h"

#include "model/EqTables.h"

#include <algorithm>

namespace {

// The rows that take the equation's integral design ("\int", "\oint",
// "\xint"), in the order of their designs in the integral variant table.
constexpr long kDesignedIntegralRows[] = {288, 458, 711};
// Designs per integral row in the variant table, one row's after the other's.
constexpr int kDesignsPerIntegralRow = 3;

const EQ_SYMBOL* DesignFor(const CEqn& eqn, long row) {
  if (row == kRowSum) {
    // An index outside the variants keeps the table's own sign.
    const int sum = eqn.m_SumSymbolIdx - 1;
    return sum >= 0 && sum < kSumVariantCount ? &CEqn::m_SumSymbolTbl[sum] : nullptr;
  }
  const int design = std::clamp<int>(eqn.m_IntSymbolIdx, 1, kDesignsPerIntegralRow) - 1;
  for (int i = 0; i < static_cast<int>(std::size(kDesignedIntegralRows)); ++i) {
    const int source = design + kDesignsPerIntegralRow * i;
    if (row == kDesignedIntegralRows[i] && source < kIntVariantCount) return &CEqn::m_IntSymbolTbl[source];
  }
  return nullptr;
}

}  // namespace

std::optional<EQ_SYMBOL> EquationSymbolRow(const CEqn& eqn, long row) {
  const EQ_SYMBOL* own = CEqn::eq_get_symbol(row);
  if (!own) return std::nullopt;
  EQ_SYMBOL shown = *own;
  if (const EQ_SYMBOL* design = DesignFor(eqn, row)) {
    shown.m_FontSlot = design->m_FontSlot;
    shown.m_Glyph = design->m_Glyph;
  }
  return shown;
}
