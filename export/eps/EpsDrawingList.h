#pragma once
// The drawing list of a laid-out equation: one item for every node that
// draws something, with its frame in the root's coordinates, ordered so that
// items needing the same drawing state (kind, offset, size, style, font,
// colour) lie next to each other. Items that compare equal share a chain,
// kept in gathering order; the writers set fonts and colours once a chain.
#include "export/eps/RankedSequence.h"
#include "foundation/HRect.h"
#include "model/CEqn.h"

#include <vector>

namespace eps {

struct EPSF {
  HRect frame;          // absolute, nudges of the node and its ancestors included
  CEq* node = nullptr;  // not owned
  // The background drawn under the item: the node's own, or for a framed
  // box the frame's, which the background fill is drawn from.
  std::int32_t backColor = 0;
};

using EpsChain = std::vector<EPSF>;

class EpsDrawingList {
 public:
  explicit EpsDrawingList(CEqn& eqn) : m_Eqn(eqn) {}
  // Adds an item: to the end of the chain it equals, or as a new chain.
  void Add(const EPSF& item);
  // The chains in ascending fcmp_epsf order.
  const std::vector<EpsChain>& Chains() const;
  CEqn& Equation() const { return m_Eqn; }

 private:
  CEqn& m_Eqn;
  // The chains while items are added, in ascending fcmp_epsf order; read,
  // they move to m_Chains (and back, should another item come).
  mutable RankedSequence<EpsChain> m_Ranked;
  mutable std::vector<EpsChain> m_Chains;
};

// Adds the items of the node's subtree; `parent` is the absolute frame of the
// node's parent (the root's own frame for the root). False for a null node.
bool epsf_gather(EpsDrawingList& list, CEq* node, HRect parent);

// Negative when `a` is drawn first, positive when `b` is, 0 when the two
// items share a chain.
short fcmp_epsf(CEqn& eqn, const EPSF& a, const EPSF& b);

// The size class the drawing state of a node is chosen by: integrals count
// the symbol sizes as their integral sizes.
std::int32_t DrawingSizeClass(const CEq* node);

}  // namespace eps
