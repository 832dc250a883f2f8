/*
 * Gives the DTD folder, fixed at compile time, as a path.
 */
#include "MathMLConvert/xml/MathMLDtdFolder.h"

namespace vorne::xml {

std::filesystem::path BundledMathMLDtdFolder() { return std::filesystem::path(VORNE_MATHML2_DTD_DIR); }

}  // namespace vorne::xml
