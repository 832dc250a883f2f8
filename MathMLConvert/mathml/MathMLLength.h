#pragma once
// Lengths as MathML writes them. The editor's size units include two that
// MathML lacks: Q (a quarter of a millimetre, the editor's factory unit) and
// the inch under the name "inch". Both are written as the same length in a
// unit MathML has.
#include <string>

namespace vorne::mathml {

// The value with one decimal and its unit ("12.0pt"); a bare value is in
// points, a Q size is written in millimetres (with the decimals it needs to
// stay exact) and an inch size in "in".
std::string LengthText(double value, const std::string& unit);

// The size of a whole equation as its top style states it: none for the
// size a page's text has when nothing is said (the editor's factory full
// size), else that size scaled ("200%"), so the equation grows and shrinks
// with the page it is set in. A size in a unit of no fixed length is written
// as it is.
std::string EquationSizeText(double value, const std::string& unit);

// The size in points, or a negative value for a unit of no fixed length
// (a percentage, an em).
double SizePoints(double value, const std::string& unit);
// The size in points of an equation that states none.
double UnstatedSizePoints();

// A size inside an equation relative to the size around it ("141.7%"), so
// it keeps its proportion when the page sets the equation larger or
// smaller; no size around is the size a page's text has when nothing is
// said. A size in a unit of no fixed length, or around one, is written as
// it is.
std::string RelativeSizeText(double value, const std::string& unit, double around, const std::string& aroundUnit);

}  // namespace vorne::mathml
