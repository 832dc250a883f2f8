#pragma once
// Steps every spoken-math construct shares.
#include <string>

#include "MathMLConvert/ConvertParams.h"

namespace vorne::mathspeech {

// The end of a construct: its end phrase when every construct is to be
// closed aloud, a comma otherwise.
std::string Close(const std::string& endPhrase, const st_export_param_mathspeech& param);
// The end of the limits of an integral or large operator, before its
// operand: the end phrase between blanks, or a bare comma.
std::string CloseLimits(const std::string& endPhrase, const st_export_param_mathspeech& param);
// A base with something set under or over it, each already spoken:
// "overscript x over bar end overscript".
std::string UnderOverScript(const std::string& base, const std::string& script, bool under,
                            const st_export_param_mathspeech& param);
// The word of a brace, bracket or parenthesis stretched over or under a
// base ("over curly bracket"); empty for any other shape.
std::string StretchedBracketWord(int shape);

}  // namespace vorne::mathspeech
