#pragma once
// The query service's address for a query text.
#include <string>

// The text with blanks trimmed and the blanks inside parentheses removed,
// percent-encoded after the service's query prefix; empty when nothing is
// left to ask.
std::string WolframAlphaQueryUrl(std::string queryText);
