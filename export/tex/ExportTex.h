// Plain TeX export: one equation tree written as a "$$ ... $$" display
// formula in the program's own TeX dialect.
#pragma once

#include <optional>
#include <string>

class CEq;
class CEqn;

namespace vorne::tex {

// The text of the formula, or nothing for a missing equation or root.
// `minimumPlainTeX` writes roots as \sqrt[n]{x} and leaves out point sizes.
std::optional<std::string> ExportTex(CEqn* eqn, CEq* root, bool minimumPlainTeX);

// Reads an equation text and writes it as plain TeX; false with a message
// when the equation text does not read. What was written imperfectly is in
// the thread's warning list (CMlWarning), emptied first.
bool ExportTexFromQxf(const std::string& qxf, bool minimumPlainTeX, std::string& tex, std::string& error);

}  // namespace vorne::tex
