// Accents: an upper accent as OverScript[base,mark], primes and the degree
// sign after the base. The service has no left scripts, so a left accent is
// written on the right with a warning.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::asciimath::WarnNotConverted;

namespace {

std::string UpperMark(int accent) {
  switch (accent) {
    case ACCENT_vec: return "\\[RightArrow]";
    case ACCENT_tilde: return "\\[Tilde]";
    case ACCENT_dot: return "\\[Bullet]";
    case ACCENT_hat: return "\\[Wedge]";
    case ACCENT_acute: return "'";
    case ACCENT_doubleacute: return "\"";
    case ACCENT_circdot: return "degree";
    case ACCENT_lrvec: return "\\[LeftRightArrow]";
    case ACCENT_rvec: return "\\[LeftArrow]";
    case ACCENT_rharpoonup: return "\\[RightVector]";
    case ACCENT_lharpoonup: return "\\[LeftVector]";
    default: return "";
  }
}

std::string SideMark(int accent) {
  switch (accent) {
    case ACCENT_prime: return "'";
    case ACCENT_doubleprime: return "''";
    case ACCENT_tripleprime: return "'''";
    case ACCENT_degree: return "Degree";
    default: return "";
  }
}

}  // namespace

std::string CMlAccent::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  if (m_iPlacement != EQACCENT_UPPER && m_iPlacement != EQACCENT_RIGHT && m_iPlacement != EQACCENT_LEFT) return "";
  const std::string content = m_pContentBox->GenerateWolframAlpha(param);
  if (m_iPlacement == EQACCENT_UPPER) {
    const std::string mark = UpperMark(m_iAccentCode);
    if (mark.empty()) {
      WarnNotConverted("special upper accent");
      return "";
    }
    return "OverScript[" + RemoveParenthesisAndTrim(content) + "," + mark + "]";
  }
  const std::string mark = SideMark(m_iAccentCode);
  if (mark.empty() || m_iPlacement == EQACCENT_LEFT) WarnNotConverted("script");
  return mark.empty() ? "" : content + mark;
}
