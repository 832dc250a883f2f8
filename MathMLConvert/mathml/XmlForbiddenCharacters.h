#pragma once
// Characters XML 1.0 allows nowhere in a document (the control characters
// but tab, line feed and carriage return, the surrogates, U+FFFE and
// U+FFFF), found in a written MathML text as raw bytes or as character
// references, and replaced so the document stays XML.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorne::mathml {

bool IsXmlCharacter(std::uint32_t codePoint);

// The character reference starting at `at` ("&#x41;" or "&#65;"): its code
// point (past U+10FFFF one past it) and length, or false for no reference.
bool ReadCharacterReference(std::string_view text, std::size_t at, std::uint32_t& codePoint, std::size_t& length);
// A code point as "U+XXXX", as the replacements name the first they replaced.
std::string CodePointName(std::uint32_t codePoint);

// Replaces each forbidden character of the text, raw or referred to, with
// '?'; returns how many it replaced, and the first as "U+XXXX" in `first`.
std::size_t ReplaceForbiddenXmlCharacters(std::string& text, std::string& first);

// The same for a text whose raw characters are all allowed (the XML writer's,
// which refuses to write any other): only its character references are
// looked at.
std::size_t ReplaceForbiddenCharacterReferences(std::string& text, std::string& first);

}  // namespace vorne::mathml
