// Padded content, read as a row of its own children. A sideways "lspace"
// and a CSS relative "top" move the content's drawing, as a nudged node is
// written; the move becomes the nudge of each node read.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "MathMLConvert/mathml/NudgeShift.h"
#include "MathMLConvert/mathmlimport/CssDeclarations.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"

namespace {

struct MoveLength {
  double value = 0;
  bool points = false;  // else em
};

// A length in em or points ("0.26em", "+3pt", "-0.1em"); none for any
// other unit or for no number.
std::optional<MoveLength> ParsedMoveLength(std::string_view text) {
  text = vorne::mathml::TrimmedCss(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  MoveLength length;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length.value);
  if (error != std::errc() || !std::isfinite(length.value)) return std::nullopt;
  const std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
  if (unit == "pt")
    length.points = true;
  else if (unit != "em")
    return std::nullopt;
  return length;
}

// The "top" of a relatively positioned style ("position:relative;top:0.3em").
std::optional<MoveLength> RelativeTop(std::string_view style) {
  bool relative = false;
  std::optional<MoveLength> top;
  for (const auto& [property, value] : vorne::mathml::CssDeclarations(style)) {
    if (property == "position") relative = value == "relative";
    if (property == "top") top = ParsedMoveLength(value);
  }
  return relative ? top : std::nullopt;
}

int NudgeOf(const MoveLength& length, double sizePoints) {
  return length.points ? vorne::mathml::NudgeOfPoints(length.value)
                       : vorne::mathml::NudgeOfEm(length.value, sizePoints);
}

}  // namespace

bool CMlMathML::ReadMPadded(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const std::size_t before = target->GetNumOfChildren();
  if (!ReadNodeList(MathMLChildren(element), attribute, target, 0, false)) return false;
  const std::optional<MoveLength> right = ParsedMoveLength(element.GetAttrValue("lspace"));
  const std::optional<MoveLength> down = RelativeTop(element.GetAttrValue("style"));
  if (!right && !down) return true;
  const auto& children = target->Children();
  for (std::size_t i = before; i < children.size(); ++i) {
    CMlAttribute& moved = children[i]->GetAttribute();
    const double size = vorne::mathml::NudgeSizePoints(moved);
    if (right) moved.m_iNudgeX = vorne::mathml::NudgeMovedBy(moved.m_iNudgeX, NudgeOf(*right, size));
    if (down) moved.m_iNudgeY = vorne::mathml::NudgeMovedBy(moved.m_iNudgeY, NudgeOf(*down, size));
    if (moved.m_iNudgeX != 0 || moved.m_iNudgeY != 0) moved.m_bExist = true;
  }
  return true;
}
