// Integrals: the sign by kind and count, with plainer overlapped signs where
// the allowed packages lack the command, and the limits by template.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

// Kinds of an integral sign of fixed shape.
constexpr int kKindIntegral = 0;
constexpr int kKindContour = 1;
constexpr int kKindClockwise = 2;
constexpr int kKindAnticlockwise = 3;
// Stretchy kinds of the arrow contour integrals.
constexpr int kShapeClockwiseArrow = 43;
constexpr int kShapeAnticlockwiseArrow = 44;

// Packages with commands for the double and triple integral.
constexpr std::uint32_t kMultipleIntegralPackages =
    kPackageAms | kPackageMathAbx | kPackageTxFonts | kPackagePxFonts | kPackageWasySym | kPackageMnSymbol;
// Packages with the double contour integral.
constexpr std::uint32_t kDoubleContourPackages =
    kPackageMathAbx | kPackageTxFonts | kPackagePxFonts | kPackageWasySym | kPackageMnSymbol | kPackageMathDesign;
// Packages with the triple and the clockwise contour integrals.
constexpr std::uint32_t kTripleContourPackages = kPackageTxFonts | kPackagePxFonts | kPackageMathDesign;
// Packages that would give the arrow contour integrals.
constexpr std::uint32_t kArrowContourAdvice = kTripleContourPackages | kPackageMnSymbol;

// The circle of an overlapped contour integral is drawn this much larger
// than its surroundings, so that it rings the signs.
constexpr double kContourCircleScale = 1.6;

struct IntegralSign {
  std::string sign;
  std::string betterOutput;  // advice when a plainer sign stands in
  std::string missing;       // set when the sign cannot be written at all
  bool unknown = false;
};

std::string ContourCircleSize(const CMlIntegral& node) {
  const CMlAttribute* ancestor = node.GetExistAttribute();
  const double size = ancestor ? ancestor->m_dSize * kContourCircleScale : 0;
  return LatexSizes().GetLatexFontSize(size);
}

IntegralSign PlainSign(int count, const st_export_param_ltx& param) {
  const bool better = Allows(param, kMultipleIntegralPackages);
  const std::string advice = "integral" + CMlBase::GetAvailablePackageComment(kMultipleIntegralPackages);
  switch (count) {
    case 1: return {"\\int", "", ""};
    case 2: return better ? IntegralSign{"\\iint", "", ""} : IntegralSign{"\\int\\!\\!\\!\\int", advice, ""};
    case 3:
      return better ? IntegralSign{"\\iiint", "", ""} : IntegralSign{"\\int\\!\\!\\!\\int\\!\\!\\!\\int", advice, ""};
    default: return {};
  }
}

IntegralSign ContourSign(const CMlIntegral& node, int count, const st_export_param_ltx& param) {
  const bool fullMode = IsFullMode(param);
  switch (count) {
    case 1: return {"\\oint", "", ""};
    case 2: {
      if (!fullMode) return {"\\int\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\;\\;\\bigcirc", "", ""};
      if (Allows(param, kDoubleContourPackages)) return {"\\oiint", "", ""};
      const std::string advice = "contour integral" + CMlBase::GetAvailablePackageComment(kDoubleContourPackages);
      if (Allows(param, kPackageAms))
        return {"\\int\\!\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\!\\!\\!\\mbox{" + ContourCircleSize(node) +
                    "\\lower0.3ex\\hbox{$\\circ$}}\\,",
                advice, ""};
      return {"\\int\\!\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\circ\\,", advice, ""};
    }
    case 3: {
      if (!fullMode)
        return {"\\int\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\;\\;\\bigcirc", "",
                ""};
      if (Allows(param, kTripleContourPackages)) return {"\\oiiint", "", ""};
      const std::string advice = "contour integral" + CMlBase::GetAvailablePackageComment(kTripleContourPackages);
      if (Allows(param, kPackageAms))
        return {"\\int\\!\\!\\!\\!\\!\\!\\!\\;\\int\\!\\!\\!\\!\\!\\!\\!\\;\\int\\!\\!\\!\\!\\!\\!\\!\\!\\mbox{" +
                    ContourCircleSize(node) + "\\lower0.3ex\\hbox{$\\circ$}}\\,",
                advice, ""};
      return {"\\int\\!\\!\\!\\!\\!\\!\\!\\;\\int\\!\\!\\!\\!\\!\\!\\!\\;\\int\\!\\!\\!\\!\\circ\\,", advice, ""};
    }
    default: return {};
  }
}

IntegralSign ArrowContourSign(bool clockwise, const st_export_param_ltx& param) {
  if (!IsFullMode(param))
    return {clockwise ? "\\int\\!\\!\\!\\!\\!\\!\\!\\circlearrowright" : "\\int\\!\\!\\!\\!\\!\\!\\!\\circlearrowleft",
            "", ""};
  if (Allows(param, kTripleContourPackages)) return {clockwise ? "\\ointclockwise" : "\\ointctrclockwise", "", ""};
  if (Allows(param, kPackageMnSymbol)) return {clockwise ? "\\lcircleleftint" : "\\rcirclerightint", "", ""};
  const std::string name = clockwise ? "right arrow integral" : "left arrow integral";
  return {"", "", name + CMlBase::GetAvailablePackageComment(kArrowContourAdvice)};
}

IntegralSign SignOf(const CMlIntegral& node, const st_export_param_ltx& param) {
  const int kind = node.m_iFirstSymbolParameter;
  const int count = node.m_iSecondSymbolParameter;
  if (node.m_bIntegralSymbol) {
    if (kind == kKindIntegral) return PlainSign(count, param);
    if (kind == kKindContour) return ContourSign(node, count, param);
    if (kind == kKindClockwise) return ArrowContourSign(true, param);
    if (kind == kKindAnticlockwise) return ArrowContourSign(false, param);
  } else {
    if (kind == kShapeClockwiseArrow) return ArrowContourSign(true, param);
    if (kind == kShapeAnticlockwiseArrow) return ArrowContourSign(false, param);
  }
  IntegralSign unknown;
  unknown.unknown = true;
  return unknown;
}

}  // namespace

std::string CMlIntegral::GenerateLatex(const st_export_param_ltx& param) {
  const IntegralSign sign = SignOf(*this, param);
  if (!sign.missing.empty()) return NotConverted(kMlWarnEquationNotConverted, sign.missing, param);
  if (sign.unknown) {
    SetError(kMlErrorLogic, "CMlIntegral::GenerateLatex");
    return "";
  }
  const std::string& s = sign.sign;
  const bool fullMode = IsFullMode(param);
  const std::string body = BracedPart(m_pBodyBox, param);
  std::string text;
  switch (m_iTemplateNumber) {
    case EQTEMP_int_box: text = s + body; break;
    case EQTEMP_int_sub_box: text = "\\mathop{" + s + "}\\nolimits_" + BracedPart(m_pLowerBox, param) + body; break;
    case EQTEMP_int_sub_super_box: {
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = "\\mathop{" + s + "}\\nolimits_" + lower + "\\nolimits^" + BracedPart(m_pUpperBox, param) + body;
      break;
    }
    case EQTEMP_int_under_box: {
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = fullMode ? "\\mathop{" + s + "}\\limits_" + lower + body : "\\underset" + lower + "{" + s + "}" + body;
      break;
    }
    case EQTEMP_int_under_over_box: {
      const std::string lower = BracedPart(m_pLowerBox, param);
      const std::string upper = BracedPart(m_pUpperBox, param);
      text = fullMode ? "\\mathop{" + s + "}\\limits_" + lower + "\\limits^" + upper + body
                      : "\\underset" + lower + "{\\overset" + upper + "{" + s + "}}" + body;
      break;
    }
    default: break;
  }
  if (!sign.betterOutput.empty()) {
    if (WantsWarningComments(param))
      text += AppendLatexWarningComment(kMlWarnForBetterOutput, sign.betterOutput, LineEnd(param));
    SetWarning(kMlWarnForBetterOutput, sign.betterOutput);
  }
  return GenarateLatexAttribute(text, param);
}
