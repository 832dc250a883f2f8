#include "MathMLConvert/mathml/NudgeShift.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlBase.h"

namespace vorne::mathml {

namespace {

// The window draws a nudge of 32 units one point away, at any view rate.
constexpr double kNudgeUnitsPerPoint = 32.0;
// A node of no stated size is drawn at the size a page's text has when
// nothing is said, which the editor's factory full size stands for.
constexpr double kUnstatedSizePoints = 12.0;
// Thousandths of an em: finer than a browser draws.
constexpr int kEmDecimals = 3;
// Farther than any page is wide or tall (about 14 metres): a move read
// from outside is cut there, so no number overflows the nudge.
constexpr double kFarthestMovePoints = 40000.0;

}  // namespace

std::string NudgeLength(int nudge, double sizePoints) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", kEmDecimals, nudge / kNudgeUnitsPerPoint / sizePoints);
  std::string length = text;
  while (length.back() == '0') length.pop_back();
  if (length.back() == '.') length.pop_back();
  if (length == "-0") length = "0";
  return length + "em";
}

double NudgeSizePoints(const CMlAttribute& attribute) {
  const bool points = attribute.m_dSize > 0 && (attribute.m_strSizeUnit.empty() || attribute.m_strSizeUnit == "pt");
  return points ? attribute.m_dSize : kUnstatedSizePoints;
}

int NudgeOfPoints(double points) {
  if (!std::isfinite(points)) return 0;
  return static_cast<int>(
      std::lround(std::clamp(points, -kFarthestMovePoints, kFarthestMovePoints) * kNudgeUnitsPerPoint));
}

int NudgeMovedBy(int nudge, int move) {
  const auto farthest = static_cast<std::int64_t>(kFarthestMovePoints * kNudgeUnitsPerPoint);
  return static_cast<int>(std::clamp(std::int64_t{nudge} + move, -farthest, farthest));
}

int NudgeOfEm(double em, double sizePoints) { return NudgeOfPoints(em * sizePoints); }

CMlXMLElement OpenNudgeMove(const CMlBase& node, CMlXMLDocument& document, CMlXMLElement& parent) {
  const CMlAttribute& attribute = node.GetAttribute();
  const double size = NudgeSizePoints(attribute);
  CMlXMLElement padded = AppendElement(document, parent, "mpadded");
  // The window moves the drawing alone: lspace moves the content right
  // within its own width, and a relative top down (as a nudge down is
  // positive).
  if (attribute.m_iNudgeX != 0) padded.SetNamedAttribute("lspace", NudgeLength(attribute.m_iNudgeX, size));
  if (attribute.m_iNudgeY != 0) {
    // The move itself is said in CSS, which browsers draw as a voffset and
    // which the MathML 2 the output keeps to allows (it has no voffset).
    padded.SetNamedAttribute("style", "position:relative;top:" + NudgeLength(attribute.m_iNudgeY, size));
    // The room the moved ink takes above or below the line, as TeX gives
    // a raised or lowered box.
    const std::string room = NudgeLength(std::abs(attribute.m_iNudgeY), size);
    padded.SetNamedAttribute(attribute.m_iNudgeY < 0 ? "height" : "depth", "+" + room);
  }
  return padded;
}

}  // namespace vorne::mathml
