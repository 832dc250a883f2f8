#pragma once
// Where the build found the MathML 2 DTD, the only grammar a parse may read.
#include <filesystem>

namespace vorne::xml {

std::filesystem::path BundledMathMLDtdFolder();

}  // namespace vorne::xml
