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

// The division drawn as a sign of its own (a closing parenthesis or a slash)
// before its content with a line under both: the menclose "bottom" whose row
// begins with that sign as an identifier, as the writer makes it. The
// template, and the list and index its content starts at; -1 for none.
struct SignedDivision {
  int templateNumber = -1;
  MathMLChildren content;
  int start = 0;
};

SignedDivision SignedDivisionOf(const CMlXMLNode& element) {
  SignedDivision division;
  MathMLChildren children(element);
  CMlXMLNode only;
  // The row may be the enclosure's one element or its inferred row.
  if (children.ElementCountFrom(0) == 1 && children.ElementFrom(1, 0, only) && only.GetNodeName() == "mrow")
    children = MathMLChildren(only);
  CMlXMLNode sign;
  int at = 0;
  if (!children.ElementFrom(1, 0, sign, &at) || sign.GetNodeName() != "mi") return division;
  std::string text;
  std::uint16_t code = 0;
  int count = 0;
  CMlMathML::GetCharacterValue(sign, text, code, count);
  if (count != 1 || (text != ")" && text != "/")) return division;
  division.templateNumber = text == ")" ? EQTEMP_rdivision : EQTEMP_angle_division;
  division.content = std::move(children);
  division.start = at + 1;
  return division;
}

}  // namespace

bool CMlMathML::ReadMEnclose(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target) {
  const CMlAttribute own = OwnAttribute(element, inherited);
  const std::string notation = element.GetAttrValue("notation");
  // A division's sign is drawn at the size of its content: where the markup
  // states no size, that is the size of the place it stands in, as for a
  // letter, not the reader's page size as a size of the sign's own (the
  // editor, opening an import, gives every other part the size of its place
  // but leaves a division's sign as it finds it).
  CMlAttribute division = own;
  if (division.m_dSize == m_styleAttributes[kMathMLStyleOther].m_dSize) division.m_dSize = -1;
  if (notation == "bottom") {
    SignedDivision signedDivision = SignedDivisionOf(element);
    if (signedDivision.templateNumber != -1) {
      CMlTemplate* content = Append(new CMlFraction(signedDivision.templateNumber, -1), target, division)->GetNumeBox();
      return ReadNodeList(signedDivision.content, own, content, signedDivision.start, false);
    }
  }
  CMlTemplate* box = target;
  for (const Notation& row : kNotations) {
    if (notation != row.text) continue;
    switch (row.enclosure) {
      case Enclosure::kDivision:
        box = Append(new CMlFraction(EQTEMP_division, -1), target, division)->GetNumeBox();
        break;
      case Enclosure::kFrame: box = Append(new CMlTempBox(row.style), target, own)->m_pContentBox; break;
      case Enclosure::kStrike: box = Append(new CMlThrough(row.style, -1), target, own)->m_pContentBox; break;
    }
    break;
  }
  return ReadNodeList(MathMLChildren(element), own, box, 0, false);
}
