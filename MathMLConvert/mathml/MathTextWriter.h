#pragma once
// The compact text of an export's math element written in one pass with the
// export's text passes made as it goes: the XML writer's text with the
// references the node writers put into text made references again (the
// first annotation and what follows it left alone) and each reference to a
// character XML forbids written as '?', byte for byte what the XML writer,
// ReplaceAmpUnicode and ReplaceForbiddenCharacterReferences give together.
#include <cstddef>
#include <string>
#include <string_view>

#include "MathMLConvert/xml/XmlNodeStore.h"

namespace vorne::mathml {

// The references written as '?': how many, and the first as "U+XXXX".
struct ForbiddenReferences {
  std::size_t count = 0;
  std::string first;
};

// Writes the element into `room` (from its start; the bytes past the text
// are room) and gives the text. Nothing, with `forbidden` unchanged, when
// the element holds what only the separate passes tell rightly: a node
// other than elements and texts (a comment, a reference node), two texts
// side by side, names in a namespace, or a character XML does not allow.
bool WriteMathText(const vorne::xml::XmlNodeStore& store, vorne::xml::XmlNodeIndex element, std::string& room,
                   std::string_view& text, ForbiddenReferences& forbidden);

}  // namespace vorne::mathml
