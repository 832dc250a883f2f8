#pragma once
// Numbers as the conversion engine writes and reads them, independent of the
// process locale.
#include <string>
#include <string_view>

// Fixed notation with the given number of decimals ("%.1f").
std::string FormatFixed(double value, int decimals);
// The default form of a stream: up to six significant digits, no trailing
// zeros ("12", "10.5", "1e+07").
std::string FormatShortest6(double value);
// The decimal number at the start of the text after blanks, as strtod reads
// it; 0 when there is none.
double ParseLeadingDouble(std::string_view text);
