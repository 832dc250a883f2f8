#pragma once
// Copies a node of a parsed document into a node store, keeping what the
// serialiser reads: names, namespaces, values and the attributes given in
// the text (defaults that a grammar filled in are left out, as an import of
// the node leaves them out).

#include <xercesc/util/XercesDefs.hpp>

#include "MathMLConvert/xml/XmlNodeStore.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace vorne::xml {

// The copy, outside the tree; kNoXmlNode for a node that cannot be copied
// (a document or a document type).
XmlNodeIndex CopyDomNode(XmlNodeStore& store, const xercesc::DOMNode* node, bool deep);

}  // namespace vorne::xml
