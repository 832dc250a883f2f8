#pragma once
// The nudge window's offset fields: whole numbers of layout units, read and
// written without the locale.
#include <optional>
#include <string>

namespace vorne::toolwindows {

// The field's whole text (blanks around it allowed) as an offset: an
// optional sign and digits, with at most one decimal point, rounded to the
// nearest whole unit; none for anything else or a number beyond ±1,000,000.
std::optional<long> OffsetOfText(const std::string& text);
std::string TextOfOffset(long offset);

}  // namespace vorne::toolwindows
