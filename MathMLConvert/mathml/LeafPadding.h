#pragma once
// The opening of characters, symbols and Unicode characters: a phantom
// around the content the equation holds as a phantom, a padding for the
// padded spacing kinds.
#include "MathMLConvert/tree/CMlStrut.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

class CMlBase;

namespace vorne::mathml {

// For the padded spacing kinds, an mpadded (inside the content-markup
// wrapper) that the leaf writes into, and the content flag becomes false;
// for any other kind the parent itself with the flag unchanged. `phantom`
// says whether the node is phantom content, which the leaf writers have
// told already.
CMlXMLElement OpenLeafPadding(CMlBase& node, bool phantom, int spacingKind, bool& content, CMlXMLDocument& document,
                              CMlXMLElement& parent);
// Asked of every leaf, most of which open nothing: told inline.
inline CMlXMLElement OpenPaddedLeaf(CMlBase& node, bool phantom, int spacingKind, bool& content,
                                    CMlXMLDocument& document, CMlXMLElement& parent) {
  if (!phantom && spacingKind != kMlStrutMSH3 && spacingKind != kMlStrutMSH4 && spacingKind != kMlStrutMSH5)
    return parent;
  return OpenLeafPadding(node, phantom, spacingKind, content, document, parent);
}

}  // namespace vorne::mathml
