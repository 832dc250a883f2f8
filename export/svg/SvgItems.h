#pragma once
// The drawing list of one laid-out equation: one item per drawable node with
// its absolute frame (ancestors' offsets and nudges applied), in the order the
// vector exports paint them: by node kind first, so that box and frame
// backgrounds lie under the characters and shapes drawn over them.
#include "foundation/HRect.h"

#include <vector>

class CEq;
class CEqn;

namespace svg {

struct SvgItem {
  HRect frame{};  // absolute, internal units (1/32 pt at the export rate)
  CEq* node = nullptr;
  const SvgItem* next = nullptr;  // the next item drawn the same way, or null
};

class SvgItemList {
 public:
  // Gathers every drawable node of the tree under `root`, whose own frame is
  // taken as the origin of the whole drawing.
  static SvgItemList Gather(CEqn& eqn, CEq* root);

  // Every item, in painting order; each is the first of its chain.
  const std::vector<SvgItem>& Items() const { return items_; }

 private:
  std::vector<SvgItem> items_;
};

}  // namespace svg
