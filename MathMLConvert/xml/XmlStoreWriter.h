#pragma once
// Serialises an element of a node store with its whole subtree, by the same
// rules as the XML library's DOM serialiser with the settings the wrapper
// uses: no XML declaration; "&", "<", ">" and carriage returns escaped in
// text; "&", "<", '"', tabs and line breaks escaped in attribute values;
// comments and entity references written as they stand; namespace
// declarations added where an element's namespace is not yet bound. Pretty
// printing breaks lines before elements and two-space indents by depth,
// with a blank line around the document element's children, and keeps the
// line breaks of whitespace-only texts.

#include <optional>
#include <string>

#include "MathMLConvert/xml/XmlNodeStore.h"

namespace vorne::xml {

// The serialised text, or nothing when a text, comment or attribute value
// holds a character that XML 1.0 does not allow.
std::optional<std::string> WriteXml(const XmlNodeStore& store, XmlNodeIndex element, bool prettyPrint);

}  // namespace vorne::xml
