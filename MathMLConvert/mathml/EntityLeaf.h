#pragma once
// The one-token leaves written by an entity: symbols by code and Unicode
// characters without one.
#include <cstdint>
#include <string>
#include <string_view>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "foundation/FunctionRef.h"

class CMlBase;

namespace vorne::mathml {

// Writes the entity as a token: an identifier (mi) when the character it
// stands for (codePoint, 0 when unknown) is a letter or an ordinary symbol,
// else an operator (mo); ci in content markup. The token carries the node's
// attributes that differ from its surroundings; `italicLetter` says the
// editor draws the letter italic whatever its face (a lower-case Greek
// symbol), so it carries no variant a reader would draw upright. An entity the
// look-up had no spelling for ("?") becomes the question mark, and `warning`
// naming `subject` (as a user knows it, never an internal number) goes to
// the warning log and, when asked, into a comment. The subject is made only
// then: naming a character formats its code point, which most leaves never need,
// and it is passed by reference, so that a leaf makes no wrapper of it either.
// The entity is only read: a caller may spell it on its own stack.
void WriteEntityLeaf(CMlBase& node, std::string_view entity, std::uint32_t codePoint, const char* warning,
                     vorne::FunctionRef<std::string()> subject, int spacingKind, bool italicLetter, bool content,
                     CMlXMLDocument& document, CMlXMLElement& parent, const st_export_param& param);

}  // namespace vorne::mathml
