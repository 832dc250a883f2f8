/*
 * Tells from a mark's place in the tree whether it splits a line of a marked multi-line equation
 * into cells, and whether it ends its row. Both answers only read the tree.
 */
#include "MathMLConvert/tree/CMlAlign.h"

#include "MathMLConvert/tree/CMlMultiLine.h"

bool CMlAlign::CutsLine() const {
  // Up through the boxes that hold this mark's row alone, to the line.
  const CMlBase* row = GetParent();
  if (!row || row->GetType() != kMlTypeBox) return false;
  const CMlBase* above = row->GetParent();
  // A box with a second child stops the climb, so a mark nested beside other material never
  // reaches the line.
  while (above && above->GetType() == kMlTypeBox && static_cast<const CMlTemplate*>(above)->GetNumOfChildren() == 1) {
    row = above;
    above = above->GetParent();
  }
  if (!above || above->GetType() != kMlTypeMultiLine) return false;
  const auto* lines = static_cast<const CMlMultiLine*>(above);
  if (!lines->m_bHasAlignMark) return false;
  for (std::size_t i = 0; i < lines->m_lineBoxes.size(); ++i)
    if (lines->m_lineBoxes[i] == row) return lines->LineItems(i) == GetParent();
  return false;
}

bool CMlAlign::IsLastInLine() const {
  const CMlBase* row = GetParent();
  const CMlTemplate* items = row ? row->AsTemplate() : nullptr;
  return items && items->GetNumOfChildren() > 0 && items->GetChild(items->GetNumOfChildren() - 1) == this;
}
