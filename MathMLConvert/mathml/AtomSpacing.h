#pragma once
// The space around a character or symbol that has a spacing class of its
// own (a LaTeX "\mathbin", "\mathrel" and their kin): the space TeX sets
// around an atom of that class, which the window draws too. A lone operator
// token carries it as its lspace and rspace; any other leaf stands in an
// mrow between mspace elements.
#include <cstring>

#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

namespace vorne::mathml {

// TeX's math spaces in eighteenths of an em (thin 3, medium 4, thick 5),
// the widths MathML readers give the operators of those classes.
inline constexpr const char* kNoMathSpace = "0em";
inline constexpr const char* kThinMathSpace = "0.1667em";
inline constexpr const char* kMediumMathSpace = "0.2222em";
inline constexpr const char* kThickMathSpace = "0.2778em";

struct AtomSpaces {
  bool given = false;          // the leaf has a spacing class these stand for
  const char* left = nullptr;  // a length; zero written as "0em"
  const char* right = nullptr;
};

// The spaces of the leaf's own class; none given for a leaf without one.
// Neighbours in the row that share the class make one atom with it: the
// space stands only at the atom's outer sides.
AtomSpaces ClassSpacesOf(const CMlBase& leaf);
// Asked of every leaf, most of which have no class of their own: told inline.
inline AtomSpaces AtomSpacesOf(const CMlBase& leaf) {
  if (leaf.GetAttribute().m_iSpacingClass == kMlSpacingClassUnset) return AtomSpaces{};
  return ClassSpacesOf(leaf);
}

// Sets the spaces on an operator token.
void SetOperatorSpaces(CMlXMLElement& op, const AtomSpaces& spaces);

// The element a leaf that is not a lone operator writes its tokens into:
// an mrow opened with the left space, or the parent when there is no space
// to write. CloseSpacedAtom ends it with the right space.
// Whether the length is zero: most are the constant itself, told without
// comparing the text.
inline bool IsZeroSpace(const char* length) { return length == kNoMathSpace || std::strcmp(length, kNoMathSpace) == 0; }

CMlXMLElement OpenAtomSpace(const AtomSpaces& spaces, CMlXMLDocument& document, CMlXMLElement& parent);
inline CMlXMLElement OpenSpacedAtom(const AtomSpaces& spaces, CMlXMLDocument& document, CMlXMLElement& parent) {
  if (!spaces.given || (IsZeroSpace(spaces.left) && IsZeroSpace(spaces.right))) return parent;
  return OpenAtomSpace(spaces, document, parent);
}
void CloseSpacedAtom(const AtomSpaces& spaces, CMlXMLDocument& document, CMlXMLElement& atom);

}  // namespace vorne::mathml
