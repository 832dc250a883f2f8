#pragma once
// Declarations that switch the face of what follows them in their group
// ("\bf", "\itshape", "\em"), at the start of a group or amid it.
#include <string_view>

#include "MathMLConvert/tree/CMlAttribute.h"

// Whether the name is such a declaration. Its change is made to the
// attribute: in text (inText) as text mode makes it, in math as math mode
// does; a declaration the equation has no face for is said in a warning and
// changes nothing.
bool ApplyLatexFaceDeclaration(std::string_view name, bool inText, CMlAttribute& attribute);

// The face a text face command ("\textbf", "\emph", ...) gives its argument
// inside text, from the face around it; false for a command that changes
// nothing the equation can hold (a family or small capitals), which is then
// said in a warning by the caller.
bool LatexTextCommandFace(std::string_view name, int around, int& face);
