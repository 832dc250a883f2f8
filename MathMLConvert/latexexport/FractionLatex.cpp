// Fractions, long divisions and the relation stacked over another. The
// math-only modes get forms without text-mode boxes.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

// A script-sized fraction is written at this share of its surroundings.
constexpr double kScriptFractionScale = 0.7;

// The script fraction written at script size by its own size command.
void TakeScriptSize(CMlFraction& fraction, bool keepOwnFormatting) {
  const CMlAttribute* ancestor = fraction.GetExistAttribute();
  if (ancestor == nullptr) return;
  CMlAttribute& own = fraction.GetAttribute();
  if (keepOwnFormatting && own.m_bExist) {
    // A size of its own that differs from the surroundings is kept as chosen.
    if (own.m_dSize == ancestor->m_dSize) own.m_dSize = ancestor->m_dSize * kScriptFractionScale;
    return;
  }
  CMlAttribute scaled = *ancestor;
  scaled.m_bExist = true;
  scaled.m_dSize = ancestor->m_dSize * kScriptFractionScale;
  fraction.SetAttribute(scaled);
}

std::string DiagonalFraction(const std::string& n, const std::string& d, bool fullMode) {
  if (fullMode) return "\\raise0.7ex\\hbox{$" + n + "$}\\!\\!\\left/{}\\right.\\!\\!\\lower0.7ex\\hbox{$" + d + "$}";
  return "{}^" + n + "\\!\\!\\diagup\\!\\!{}_" + d + "\\;";
}

}  // namespace

std::string CMlFraction::GenerateLatex(const st_export_param_ltx& param) {
  const bool fullMode = IsFullMode(param);
  const std::string n = BracedPart(m_pNumeBox, param);
  // The divisions have no second box and write nothing for it.
  const std::string d = m_pDenoBox ? BracedPart(m_pDenoBox, param) : std::string();
  std::string text;
  switch (m_iTemplateNumber) {
    case EQTEMP_vertical_fraction: text = "\\frac" + n + d; break;
    case EQTEMP_script_vertical_fraction:
      if (Allows(param, kPackageAms)) {
        text = "\\tfrac" + n + d;
      } else {
        TakeScriptSize(*this, true);
        text = "\\frac" + n + d;
      }
      break;
    case EQTEMP_diagonal_fraction: text = DiagonalFraction(n, d, fullMode); break;
    case EQTEMP_script_diagonal_fraction:
      TakeScriptSize(*this, false);
      text = DiagonalFraction(n, d, fullMode);
      break;
    case EQTEMP_slash_fraction: text = n + (fullMode ? "\\slash" : "\\diagup") + d; break;
    case EQTEMP_division:
      text = fullMode ? "{{\\hfill\\,\\,\\,}\\atop{\\left){}\\right.\\!\\!\\!\\overline{\\,\\,\\," + n + "}}}"
                      : "\\overline{\\left)" + n + "\\right.}";
      break;
    case EQTEMP_division_quotient:
      text = fullMode ? "{{\\hfill\\,\\,\\, " + n + "}\\atop{\\left){}\\right.\\!\\!\\!\\overline{\\,\\,\\," + d + "}}}"
                      : "\\begin{array}{c}" + n + "\\\\{\\overline{\\left)" + d + "\\right.}}\\end{array}";
      break;
    case EQTEMP_buildrel:
      text = fullMode ? "{" + n + "\\atop" + d + "}" : "\\begin{array}{c}" + n + "\\\\" + d + "\\end{array}";
      break;
    case EQTEMP_rdivision:
      text = fullMode ? "{{\\left){}\\right.\\!\\!\\!\\underline{\\,\\,\\," + n + "}}\\atop{\\hfill\\,\\,\\,}}"
                      : "\\underline{\\left)" + n + "\\right.}";
      break;
    case EQTEMP_rdivision_quotient:
      text = fullMode
                 ? "{{\\left){}\\right.\\!\\!\\!\\underline{\\,\\,\\," + n + "}}\\atop{\\hfill\\,\\,\\, " + d + "}}"
                 : "\\begin{array}{c}{\\underline{\\left)" + n + "\\right.}}\\\\" + d + "\\end{array}";
      break;
    default:
      // The angle division has no LaTeX form; nothing else is ever read.
      SetError(kMlErrorLogic, "CMlFraction::GenerateLatex");
      return "";
  }
  return GenarateLatexAttribute(text, param);
}
