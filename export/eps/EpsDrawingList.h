#pragma once
// The drawing list of a laid-out equation: one item for every node that
// draws something, with its frame in the root's coordinates, ordered so that
// items needing the same drawing state (kind, offset, size, style, font,
// colour) lie next to each other. Items that compare equal share a chain,
// kept in gathering order; the writers set fonts and colours once a chain.
#include "export/eps/DrawingKey.h"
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
  // The chains in ascending order of their first items' keys.
  const std::vector<EpsChain>& Chains() const;
  CEqn& Equation() const { return m_Eqn; }

 private:
  // A chain's place in the order: its first item's key, kept beside the
  // others' so that the search reads no chain.
  struct ChainHead {
    DrawingKey key;
    std::uint32_t chain = 0;  // in m_Kept
  };

  CEqn& m_Eqn;
  DrawingFontNames m_FontNames;
  mutable RankedSequence<ChainHead> m_Order;
  // The chains in the order they were started; read, they move to m_Chains
  // in drawing order (and back, should another item come).
  mutable std::vector<EpsChain> m_Kept;
  mutable std::vector<EpsChain> m_Chains;
};

// Adds the items of the node's subtree; `parent` is the absolute frame of the
// node's parent (the root's own frame for the root). False for a null node.
bool epsf_gather(EpsDrawingList& list, CEq* node, HRect parent);

// The size class the drawing state of a node is chosen by: integrals count
// the symbol sizes as their integral sizes.
std::int32_t DrawingSizeClass(const CEq* node);

}  // namespace eps
