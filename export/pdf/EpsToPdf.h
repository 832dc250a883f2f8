#pragma once
// An equation's PDF: its EPS converted by Ghostscript, with a comment block
// that carries the bounding box, the baseline and the equation's own data as
// the EPS header does, so the PDF can be placed and opened again.
#include "export/eps/EpsSettings.h"
#include "model/CEqn.h"

#include <optional>
#include <string>

namespace eps {

// Converts the EPS text to PDF; with an equation, appends its comment block.
// Nothing when the conversion fails.
std::optional<std::string> EPSToPDF(CEqn* eqn, const std::string& eps, const EpsSettings& settings);

// The Ghostscript program's path; empty when it is not installed.
std::string GhostscriptProgram();

// Writes a font map naming every program font by its PostScript name, so
// that Ghostscript run with `-I dir` finds them.
bool WriteProgramFontmap(const std::string& dir);

}  // namespace eps
