#include "MathMLConvert/mathml/AtomSpacing.h"

#include <cstring>

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlTemplate.h"
#include "model/layout/LayoutTables.h"

namespace {

using vorne::mathml::kMediumMathSpace;
using vorne::mathml::kNoMathSpace;
using vorne::mathml::kThickMathSpace;
using vorne::mathml::kThinMathSpace;

// The class's spaces before and after an atom between ordinary neighbours.
bool SpacesOfClass(int spacingClass, const char*& left, const char*& right) {
  using namespace vorne::layout;
  switch (spacingClass) {
    case kSpacingOrdinary:
    case kSpacingOpening:
    case kSpacingClosing: left = right = kNoMathSpace; return true;
    case kSpacingOperatorLeft: left = right = kThinMathSpace; return true;
    case kSpacingBinary: left = right = kMediumMathSpace; return true;
    case kSpacingRelation: left = right = kThickMathSpace; return true;
    case kSpacingPunctuation:
      left = kNoMathSpace;
      right = kThinMathSpace;
      return true;
    default: return false;
  }
}

bool IsLeaf(const CMlBase& node) { return node.GetType() == kMlTypeCharacter || node.GetType() == kMlTypeSymbol; }

bool SharesClass(const CMlBase* neighbour, int spacingClass) {
  return neighbour != nullptr && IsLeaf(*neighbour) && neighbour->GetAttribute().m_iSpacingClass == spacingClass;
}

}  // namespace

namespace vorne::mathml {

AtomSpaces ClassSpacesOf(const CMlBase& leaf) {
  AtomSpaces spaces;
  const int spacingClass = leaf.GetAttribute().m_iSpacingClass;
  if (!SpacesOfClass(spacingClass, spaces.left, spaces.right)) return spaces;
  spaces.given = true;
  const CMlTemplate* row = leaf.GetParent() ? leaf.GetParent()->AsTemplate() : nullptr;
  if (row == nullptr) return spaces;
  const auto& children = row->Children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i] != &leaf) continue;
    if (i > 0 && SharesClass(children[i - 1], spacingClass)) spaces.left = kNoMathSpace;
    if (i + 1 < children.size() && SharesClass(children[i + 1], spacingClass)) spaces.right = kNoMathSpace;
    break;
  }
  return spaces;
}

void SetOperatorSpaces(CMlXMLElement& op, const AtomSpaces& spaces) {
  if (!spaces.given) return;
  op.SetNamedAttribute("lspace", spaces.left);
  op.SetNamedAttribute("rspace", spaces.right);
}

CMlXMLElement OpenAtomSpace(const AtomSpaces& spaces, CMlXMLDocument& document, CMlXMLElement& parent) {
  CMlXMLElement atom = AppendElement(document, parent, "mrow");
  if (!IsZeroSpace(spaces.left)) AppendElement(document, atom, "mspace").SetNamedAttribute("width", spaces.left);
  return atom;
}

void CloseSpacedAtom(const AtomSpaces& spaces, CMlXMLDocument& document, CMlXMLElement& atom) {
  if (!spaces.given || IsZeroSpace(spaces.right)) return;
  AppendElement(document, atom, "mspace").SetNamedAttribute("width", spaces.right);
}

}  // namespace vorne::mathml
