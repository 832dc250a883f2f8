// Every space is one blank: the service reads spacing only as a separator.
#include "MathMLConvert/tree/CMlSpace.h"

std::string CMlSpace::GenerateWolframAlpha(const st_export_param_asciimath&) { return " "; }
