// Content tokens: numbers, identifiers and function wrappers, and the
// operator forms of an apply whose operator is a symbol, an identifier or a
// function.
#include "MathMLConvert/mathmlimport/CMlMathML.h"

int CMlMathML::GetNumOfElement(const MathMLChildren& list, int start) { return list.ElementCountFrom(start); }
