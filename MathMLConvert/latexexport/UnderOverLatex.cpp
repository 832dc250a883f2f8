// Arrows, lines, braces and wide accents under or over a base.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

constexpr int kShapeOverTilde = 41;
constexpr int kShapeOverHat = 42;
constexpr int kShapeLeftHarpoonUp = 51;
constexpr int kShapeLeftHarpoonDown = 52;
constexpr int kShapeRightHarpoonUp = 53;
constexpr int kShapeRightHarpoonDown = 54;

// What the writer does with a shape: a command before the base, a form of
// its own, or a report under a label (with the packages that would help).
struct UnderOverForm {
  const char* command = nullptr;
  std::string own;
  std::string missing;
  std::uint32_t advice = 0;
};

UnderOverForm Command(const char* command) { return {command, "", "", 0}; }
UnderOverForm Missing(const std::string& label, std::uint32_t advice = 0) { return {nullptr, "", label, advice}; }

// A command of a package: written when the package is allowed in a full
// mode, reported otherwise (with the package advice in the full modes).
UnderOverForm PackageCommand(const char* command, std::uint32_t package, const char* label,
                             const st_export_param_ltx& param) {
  if (!IsFullMode(param)) return Missing(label);
  if (Allows(param, package)) return Command(command);
  return Missing(label, package);
}

UnderOverForm UnderArrow(int shape, const st_export_param_ltx& param) {
  switch (shape) {
    case kShapeLeftArrow: return PackageCommand("\\underleftarrow", kPackageAms, "under left arrow", param);
    case kShapeRightArrow: return PackageCommand("\\underrightarrow", kPackageAms, "under right arrow", param);
    case kShapeLeftRightArrow:
      return PackageCommand("\\underleftrightarrow", kPackageAms, "under left right arrow", param);
    case kShapeLeftHarpoonDown: return Missing("under left down harpoon");
    case kShapeRightHarpoonDown: return Missing("under right down harpoon");
    default: return Missing(VariableLabel(shape));
  }
}

UnderOverForm OverArrow(int shape, const st_export_param_ltx& param) {
  switch (shape) {
    case kShapeLeftArrow: return Command("\\overleftarrow");
    case kShapeRightArrow: return Command("\\overrightarrow");
    case kShapeLeftRightArrow:
      return PackageCommand("\\overleftrightarrow", kPackageAms, "over left right arrow", param);
    case kShapeLeftHarpoonUp:
      return PackageCommand("\\overleftharpoon", kPackageMnSymbol, "over left harpoon up", param);
    case kShapeRightHarpoonUp:
      return PackageCommand("\\overrightharpoon", kPackageMnSymbol, "over right harpoon up", param);
    default: return Missing(VariableLabel(shape));
  }
}

UnderOverForm Under(int shape, const std::string& base) {
  switch (shape) {
    case kShapeUnderBrace: return Command("\\underbrace");
    case kShapeUnderBracket: return Missing("under bracket");
    case kShapeUnderParen: return Missing("under parenthesis");
    case EQVAR_hline: return Command("\\underline");
    case kShapeHorizontalDoubleLine: return {nullptr, "\\underline{\\underline" + base + "}", "", 0};
    default: return Missing(VariableLabel(shape));
  }
}

UnderOverForm Over(int shape, const std::string& base, const st_export_param_ltx& param) {
  switch (shape) {
    case kShapeOverBrace: return Command("\\overbrace");
    case kShapeOverBracket: return Missing("over bracket");
    case kShapeOverParen: return Missing("over parentheses");
    case EQVAR_hline: return Command("\\overline");
    case kShapeHorizontalDoubleLine: return {nullptr, "\\overline{\\overline" + base + "}", "", 0};
    case kShapeOverTilde: return IsFullMode(param) ? Command("\\widetilde") : Missing("over tilde");
    case kShapeOverHat: return Command("\\widehat");
    default: return Missing(VariableLabel(shape));
  }
}

}  // namespace

std::string CMlUnderOver::GenerateLatex(const st_export_param_ltx& param) {
  const std::string base = BracedPart(m_pContentBox, param);
  UnderOverForm form;
  // clang-format off
  switch (m_iTemplateNumber) {
    case EQTEMP_underarrow: form = UnderArrow(m_iShape, param); break;
    case EQTEMP_overarrow: form = OverArrow(m_iShape, param); break;
    case EQTEMP_under: form = Under(m_iShape, base); break;
    case EQTEMP_over: form = Over(m_iShape, base, param); break;
    default: return GenarateLatexAttribute("", param);
  }
  // clang-format on
  if (!form.missing.empty()) {
    const std::string advice = IsFullMode(param) ? GetAvailablePackageComment(form.advice) : "";
    return NotConverted(kMlWarnEquationNotConverted, form.missing + advice, param);
  }
  return GenarateLatexAttribute(form.command ? form.command + base : form.own, param);
}
