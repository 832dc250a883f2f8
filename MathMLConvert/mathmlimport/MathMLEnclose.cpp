// Enclosures: frames, circles, strikes and the long-division sign around
// the content; a notation not known leaves the content as it stands.
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

enum class Enclosure { kDivision, kFrame, kStrike };

struct Notation {
  const char* text;
  Enclosure enclosure;
  int style;  // frame style, or stretchy kind of the strike
};

// Frame styles of the box template: which sides are drawn.
constexpr int kFrameBox = 0, kFrameLeftTop = 1, kFrameTopRight = 2, kFrameLeftBottom = 3, kFrameRightBottom = 4,
              kFrameTopBottom = 5, kFrameCircle = 7, kFrameRounded = 10;

// clang-format off
constexpr Notation kNotations[] = {
    {"longdiv", Enclosure::kDivision, -1},
    {"box", Enclosure::kFrame, kFrameBox},
    {"left top", Enclosure::kFrame, kFrameLeftTop},
    {"top left", Enclosure::kFrame, kFrameLeftTop},
    {"actuarial", Enclosure::kFrame, kFrameTopRight},
    {"top right", Enclosure::kFrame, kFrameTopRight},
    {"right top", Enclosure::kFrame, kFrameTopRight},
    {"left bottom", Enclosure::kFrame, kFrameLeftBottom},
    {"bottom left", Enclosure::kFrame, kFrameLeftBottom},
    {"right bottom", Enclosure::kFrame, kFrameRightBottom},
    {"bottom right", Enclosure::kFrame, kFrameRightBottom},
    {"top bottom", Enclosure::kFrame, kFrameTopBottom},
    {"bottom top", Enclosure::kFrame, kFrameTopBottom},
    {"circle", Enclosure::kFrame, kFrameCircle},
    {"roundedbox", Enclosure::kFrame, kFrameRounded},
    {"updiagonalstrike downdiagonalstrike", Enclosure::kStrike, EQVAR_cross},
    {"downdiagonalstrike updiagonalstrike", Enclosure::kStrike, EQVAR_cross},
    {"updiagonalstrike", Enclosure::kStrike, EQVAR_slash},
    {"downdiagonalstrike", Enclosure::kStrike, EQVAR_backslash},
    {"horizontalstrike", Enclosure::kStrike, EQVAR_hline},
    {"verticalstrike", Enclosure::kStrike, EQVAR_vline},
};
// clang-format on

}  // namespace

bool CMlMathML::ReadMEnclose(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target) {
  const CMlAttribute own = OwnAttribute(element, inherited);
  const std::string notation = element.GetAttrValue("notation");
  CMlTemplate* box = target;
  for (const Notation& row : kNotations) {
    if (notation != row.text) continue;
    switch (row.enclosure) {
      case Enclosure::kDivision: box = Append(new CMlFraction(EQTEMP_division, -1), target, own)->GetNumeBox(); break;
      case Enclosure::kFrame: box = Append(new CMlTempBox(row.style), target, own)->m_pContentBox; break;
      case Enclosure::kStrike: box = Append(new CMlThrough(row.style, -1), target, own)->m_pContentBox; break;
    }
    break;
  }
  return ReadNodeList(MathMLChildren(element), own, box, 0, false);
}
