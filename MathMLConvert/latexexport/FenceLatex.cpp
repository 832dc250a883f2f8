// Fences: stretched delimiters on both sides, "." for a side left open.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

constexpr int kShapeLeftParen = 3;
constexpr int kShapeRightParen = 4;
constexpr int kShapeLeftBracket = 5;
constexpr int kShapeRightBracket = 6;
constexpr int kShapeLeftBrace = 7;
constexpr int kShapeRightBrace = 8;
constexpr int kShapeLeftAngle = 9;
constexpr int kShapeRightAngle = 10;
constexpr int kShapeLeftFloor = 11;
constexpr int kShapeRightFloor = 12;
constexpr int kShapeLeftCeiling = 13;
constexpr int kShapeRightCeiling = 14;
constexpr int kShapeLeftDoubleBracket = 33;
constexpr int kShapeRightDoubleBracket = 34;
constexpr int kShapeLeftOpenBracket = 39;
constexpr int kShapeRightOpenBracket = 40;
constexpr int kShapeVerticalTripleLine = 57;
constexpr int kShapeUpperLeftCorner = 63;
constexpr int kShapeUpperRightCorner = 64;
constexpr int kShapeLowerLeftCorner = 65;
constexpr int kShapeLowerRightCorner = 66;
constexpr int kShapeUpperLowerLeftCorner = 67;
constexpr int kShapeUpperLowerRightCorner = 68;

constexpr const char* kOpenSide = ".";

}  // namespace

std::string CMlFence::GetLatexFenceString(int shape, const st_export_param_ltx& param) {
  // A double bracket is two stretched brackets drawn into each other; the
  // wiki renderer knows no \kern.
  const bool wiki = param.outputMode == kModeMediaWiki;
  switch (shape) {
    case kShapeLeftParen: return "(";
    case kShapeRightParen: return ")";
    case kShapeLeftBracket: return "[";
    case kShapeRightBracket: return "]";
    case kShapeLeftBrace: return "\\{";
    case kShapeRightBrace: return "\\}";
    case kShapeLeftAngle: return "\\langle";
    case kShapeRightAngle: return "\\rangle";
    case kShapeLeftFloor: return "\\lfloor";
    case kShapeRightFloor: return "\\rfloor";
    case kShapeLeftCeiling: return "\\lceil";
    case kShapeRightCeiling: return "\\rceil";
    case EQVAR_vline: return "|";
    case kShapeVerticalDoubleLine:
    case kShapeVerticalTripleLine: return "\\|";
    case kShapeLeftDoubleBracket: return wiki ? "[\\!\\left[" : "[\\kern-0.15em\\left[";
    case kShapeRightDoubleBracket: return wiki ? "]\\!\\right]" : "]\\kern-0.15em\\right]";
    case kShapeLeftOpenBracket:
    case kShapeUpperLeftCorner:
    case kShapeLowerLeftCorner:
    case kShapeUpperLowerLeftCorner: return "[";
    case kShapeRightOpenBracket:
    case kShapeUpperRightCorner:
    case kShapeLowerRightCorner:
    case kShapeUpperLowerRightCorner: return "]";
    default: return "";
  }
}

std::string CMlFence::GenerateLatex(const st_export_param_ltx& param) {
  const std::string left = m_iTemplateNumber > EQTEMP_left ? kOpenSide : GetLatexFenceString(m_iLeftShape, param);
  const std::string right = (m_iTemplateNumber == EQTEMP_left || m_iTemplateNumber > EQTEMP_right)
                                ? kOpenSide
                                : GetLatexFenceString(m_iRightShape, param);
  if (left.empty() || right.empty()) return NotConverted(kMlWarnEquationNotConverted, "fence", param);
  return GenarateLatexAttribute("\\left" + left + BracedPart(m_pContentBox, param) + "\\right" + right, param);
}
