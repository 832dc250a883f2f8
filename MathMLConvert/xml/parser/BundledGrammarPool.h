#pragma once
// The grammars of the bundled document types, each read once per thread and
// kept: reading the MathML DTD with its entity sets costs many times more
// than parsing a formula that names it, and most MathML from outside names it.

#include <string_view>

#include <xercesc/framework/XMLGrammarPool.hpp>

namespace vorne::xml {

// The calling thread's pool with the grammar of the bundled document type
// that `text` names in its document type declaration, read the first time
// a text names it. Null when the text names none (or it could not be read):
// the parse then reads whatever the document names itself, as it would
// without a pool, so the choice of pool changes how fast, never what.
xercesc::XMLGrammarPool* BundledGrammarPoolFor(std::string_view text);

}  // namespace vorne::xml
