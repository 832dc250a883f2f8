#pragma once
// An equation as an Encapsulated PostScript text: header comments with the
// bounding box, the baseline and the equation's own compressed text, the
// procedure set, the drawing and the trailer. The page-layout plug-in reads
// the bounding box, "%%Baseline:" and "/SHOWBSLINE" back and cuts the data
// lines out to edit the equation again, so every literal is fixed.
#include "export/eps/EpsSettings.h"
#include "model/CEqn.h"

#include <optional>
#include <string>

namespace eps {

// Margin around the equation's extents in the bounding box, internal units.
inline constexpr double kBoxMargin = 3;
// The second impression of a made-up bold the EPS shows twice lies at most a point off the first.
inline constexpr float kMaxFakeBoldShift = 1.0f;
// Unit code of points for the equation's margin settings.
inline constexpr char kUnitPoints = 2;

// The whole EPS text, ending with the one zero byte the file holds too; none
// when the equation has no root, memory runs out or the picture cannot be
// drawn whole (a character no installed font has a glyph for), which
// `whyNot`, when given, then says in words. The equation is laid out at the
// export's view rate meanwhile and left as it was.
std::optional<std::string> epsf_save_file(CEqn* eqn, const EpsSettings& settings, std::string* whyNot = nullptr);

// The same text in a new movable block the caller frees; null on failure.
char** ExportEpsf(CEqn* eqn, const EpsSettings& settings);

// The lines of the data block that carries `bytes` (compressed, in the plain
// 6-bit form) between the two marker lines.
std::string EpsDataBlock(const std::string& beginMarker, const std::string& endMarker, const std::string& bytes);

}  // namespace eps
