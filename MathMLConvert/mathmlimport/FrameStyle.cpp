/*
 * Gathers the border sides a style names into a bit set and maps that set to a frame number of the
 * box template. One property outside the known ones refuses the whole style at once. A rounding
 * counts only when all four sides are drawn.
 */
#include "MathMLConvert/mathmlimport/FrameStyle.h"

#include "MathMLConvert/mathmlimport/CssDeclarations.h"

namespace vorne::mathml {

namespace {

// Frame styles of the box template by the sides they draw.
constexpr int kFrameBox = 0, kFrameLeftTop = 1, kFrameTopRight = 2, kFrameLeftBottom = 3, kFrameRightBottom = 4,
              kFrameTopBottom = 5, kFrameCircle = 7, kFrameRounded = 10;

// One bit per side, so four single borders, 1 + 2 + 4 + 8 = 15, equal what "border" sets.
enum Side : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = 15 };

// A lone side, left with right, three sides or none have no frame and give -1.
int FrameOfSides(unsigned sides) {
  switch (sides) {
    case kAll: return kFrameBox;
    case kLeft | kTop: return kFrameLeftTop;
    case kTop | kRight: return kFrameTopRight;
    case kLeft | kBottom: return kFrameLeftBottom;
    case kRight | kBottom: return kFrameRightBottom;
    case kTop | kBottom: return kFrameTopBottom;
    default: return -1;
  }
}

}  // namespace

int FrameStyleOfCss(const std::string& style) {
  unsigned sides = 0;
  std::string_view radius;
  for (const auto& [property, value] : CssDeclarations(style)) {
    if (property == "border")
      sides |= kAll;
    else if (property == "border-left")
      sides |= kLeft;
    else if (property == "border-top")
      sides |= kTop;
    else if (property == "border-right")
      sides |= kRight;
    else if (property == "border-bottom")
      sides |= kBottom;
    else if (property == "border-radius")
      radius = value;
    else if (property != "padding")
      return -1;
  }
  const int frame = FrameOfSides(sides);
  if (frame != kFrameBox || radius.empty()) return frame;
  return radius == "50%" ? kFrameCircle : kFrameRounded;
}

}  // namespace vorne::mathml
