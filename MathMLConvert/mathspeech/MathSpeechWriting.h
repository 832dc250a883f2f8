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

}  // namespace vorne::mathspeech
