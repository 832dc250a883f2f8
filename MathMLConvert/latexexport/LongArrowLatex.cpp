// Long arrows with text above and/or below.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

constexpr int kShapeShortRightLongLeft = 45;
constexpr int kShapeLongRightShortLeft = 46;
constexpr int kShapeLongRightLongLeft = 47;

// Text written above an arrow without the AMS commands is set this much
// smaller than its surroundings.
constexpr double kStackedTextScale = 0.5;

bool IsSingleArrow(int shape) {
  return shape == kShapeLeftArrow || shape == kShapeRightArrow || shape == kShapeLeftRightArrow;
}
bool IsDoubleArrow(int shape) {
  return shape == kShapeShortRightLongLeft || shape == kShapeLongRightShortLeft || shape == kShapeLongRightLongLeft;
}
bool IsLongArrowTemplate(int number) {
  return number == EQTEMP_longarrow_under_over || number == EQTEMP_longarrow_under || number == EQTEMP_longarrow_over;
}

// The arrow; the double arrows are two arrows of a text-mode alignment.
std::string ArrowText(int shape) {
  switch (shape) {
    case kShapeLeftArrow: return "\\longleftarrow";
    case kShapeRightArrow: return "\\longrightarrow";
    case kShapeLeftRightArrow: return "\\longleftrightarrow";
    case kShapeShortRightLongLeft:
      return "{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex \\ialign{#\\crcr{\\,\\,$\\rightarrow$}\\crcr{$"
             "\\longleftarrow$}\\crcr}}}";
    case kShapeLongRightShortLeft:
      return "{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex \\ialign{#\\crcr{$\\longrightarrow$}\\crcr{\\,"
             "\\,$\\leftarrow$}\\crcr}}}";
    case kShapeLongRightLongLeft:
      return "{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex \\ialign{#\\crcr{$\\longrightarrow$}\\crcr{$"
             "\\longleftarrow$}\\crcr}}}";
    default: return "";
  }
}

}  // namespace

std::string CMlLongArrow::GenerateLatex(const st_export_param_ltx& param) {
  const bool fullMode = IsFullMode(param);
  const bool ams = Allows(param, kPackageAms);
  if (fullMode && !ams) {
    if (m_iTemplateNumber == EQTEMP_longarrow_over && IsSingleArrow(m_iShape)) {
      if (auto scaled = ScaledAncestorAttribute(*this, kStackedTextScale)) m_pUpperBox->SetAttribute(*scaled);
      const std::string upper = BracedPart(m_pUpperBox, param);
      return GenarateLatexAttribute("{\\stackrel" + upper + ArrowText(m_iShape) + "}", param);
    }
    const bool advised = IsSingleArrow(m_iShape) || IsDoubleArrow(m_iShape);
    return NotConverted(kMlWarnEquationNotConverted,
                        "long arrow" + (advised ? GetAvailablePackageComment(kPackageAms) : std::string()), param);
  }
  const bool shapeWritten = IsSingleArrow(m_iShape) || (fullMode && IsDoubleArrow(m_iShape));
  if (!shapeWritten || !IsLongArrowTemplate(m_iTemplateNumber))
    return NotConverted(kMlWarnEquationNotConverted, "long arrow", param);
  const std::string arrow = ArrowText(m_iShape);
  std::string text;
  if (m_iTemplateNumber == EQTEMP_longarrow_under_over) {
    const std::string lower = BracedPart(m_pLowerBox, param);
    text = "{\\underset" + lower + "{\\overset" + BracedPart(m_pUpperBox, param) + arrow + "}}";
  } else if (m_iTemplateNumber == EQTEMP_longarrow_under) {
    text = "{\\underset" + BracedPart(m_pLowerBox, param) + arrow + "}";
  } else {
    text = "{\\overset" + BracedPart(m_pUpperBox, param) + arrow + "}";
  }
  return GenarateLatexAttribute(text, param);
}
