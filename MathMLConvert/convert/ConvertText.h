#pragma once
// Text preparation shared by the conversion functions.
#include <string>

// MathML input: leading blanks (tab, LF, CR, space), then a UTF-8 byte-order
// mark, are skipped; the text ends at its first NUL byte.
std::string StripMathMLLead(const std::string& text);
// AsciiMath input must be printable ASCII, tab, LF or CR, or well-formed
// UTF-8 naming characters, and not empty.
bool IsAcceptableAsciiMathText(const std::string& text);
// Why the AsciiMath import refuses a text before reading it, in words (the
// text is empty, holds a control character, or bytes that are no UTF-8);
// empty when it is acceptable.
std::string AsciiMathTextFault(const std::string& text);
// Every run of blanks becomes one blank.
std::string CollapseBlanks(std::string text);
// The locale the process would take from its environment, read without
// switching the process's own locale; read when first asked, then kept.
std::string EnvironmentLocaleName();
