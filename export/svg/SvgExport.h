#pragma once
// An equation as an SVG document that carries its own equation text, and
// that text taken back out of an SVG file.
#include "export/svg/SvgOptions.h"

#include <optional>
#include <string>

class CEqn;

namespace svg {

// What becomes of the equation's layout after the export: put back at its
// own rate, or, for an equation dropped right after, left at the export's.
enum class AfterSvg { kRestoreRate, kLeaveAtExportRate };

// The document's bytes, or nothing when the equation has no content, its
// text cannot be written or its data cannot be made. The equation is laid
// out at the export rate for the export and, unless told otherwise, left at
// its own rate afterwards.
std::optional<std::string> epsf_save_svg(CEqn* eqn, const SvgOptions& options, AfterSvg after = AfterSvg::kRestoreRate);

// The equation text an SVG file carries; nothing when the file is not
// well-formed or carries no readable equation data.
std::optional<std::string> QxfTextFromSvg(const std::string& svgText);

}  // namespace svg
