#pragma once
// Texts by which the query-text writers recognise what a neighbour wrote.

// The words "log" and "lim" as a character run writes them, blanks included.
inline constexpr const char* kWolframAlphaLogWord = " log ";
inline constexpr const char* kWolframAlphaLimitWord = " lim ";
// The partial-derivative operator a fraction of the form d/dx writes.
inline constexpr const char* kWolframAlphaDerivativeOperator = "D";
// The upper end of a range given only by its lower limit.
inline constexpr const char* kWolframAlphaInfinity = "\\[Infinity]";
