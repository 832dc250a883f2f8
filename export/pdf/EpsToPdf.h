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

// An EPS's bounding box in points: its %%HiResBoundingBox, else its
// %%BoundingBox, from the header. None when it has neither or an empty one.
struct EpsBox {
  double left = 0, bottom = 0, right = 0, top = 0;
};
std::optional<EpsBox> EpsBoundingBox(const std::string& eps);

// Where an EPS goes on a page, in points: the top left corner of its
// bounding box from the paper's top left, and the scale it is drawn at.
struct EpsPlacement {
  double paperWidth = 0, paperHeight = 0;
  double left = 0, top = 0;
  double scale = 1;
};

// One page of the paper's size with the EPS drawn on it as placed, written
// by Ghostscript as the PDF export writes (the program's fonts embedded, text
// kept as text). Nothing when Ghostscript is missing or fails.
std::optional<std::string> EPSOnPdfPage(const std::string& eps, const EpsPlacement& placement);

// The Ghostscript program's path; empty when it is not installed.
std::string GhostscriptProgram();

// Writes a font map naming every program font by its PostScript name, so
// that Ghostscript run with `-I dir` finds them.
bool WriteProgramFontmap(const std::string& dir);

}  // namespace eps
