#include "MathMLConvert/tree/CMlSpace.h"

// A space carries no attribute.
std::string CMlSpace::GenerateQxf(const st_import_param&) { return "\\SP(" + std::to_string(m_iKind) + ")"; }
