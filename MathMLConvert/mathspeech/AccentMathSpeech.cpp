// Accents above a base ("x over hat"), primes and degrees after it.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::asciimath::WarnNotConverted;

namespace {

// The mark's word read after "over"; empty when the mark has none.
std::string OverWord(int accent) {
  switch (accent) {
    case ACCENT_bar: return "bar";
    case ACCENT_tilde: return "tilde";
    case ACCENT_dot: return "dot";
    case ACCENT_ddot: return "double dot";
    case ACCENT_dddot: return "triple dot";
    case ACCENT_hat: return "hat";
    case ACCENT_circdot: return "degree";
    default: return "";
  }
}

std::string AccentRefusalDetail(int accent) {
  switch (accent) {
    case ACCENT_check: return "check";
    case ACCENT_breve: return "brave";
    case ACCENT_acute: return "acute";
    case ACCENT_bprime: return "grave";
    case ACCENT_doubleacute: return "upper hacute accent";
    case ACCENT_afrown: return "frawn";
    default: return "special upper accent";
  }
}

std::string SideWord(int accent) {
  switch (accent) {
    case ACCENT_prime: return "prime";
    case ACCENT_doubleprime: return "double prime";
    case ACCENT_tripleprime: return "triple prime";
    case ACCENT_degree: return "degree";
    default: return "";
  }
}

}  // namespace

std::string CMlAccent::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  switch (m_iPlacement) {
    case EQACCENT_UPPER: {
      const std::string base = m_pContentBox->GenerateMathSpeech(param);
      if (m_iAccentCode == ACCENT_vec) return base + AddDash("vector", param, 1);
      const std::string word = OverWord(m_iAccentCode);
      if (word.empty()) {
        WarnNotConverted(AccentRefusalDetail(m_iAccentCode));
        return "";
      }
      return base + AddDash("over", param, 3) + AddDash(word, param, 0);
    }
    case EQACCENT_LEFT:
    case EQACCENT_RIGHT: {
      const std::string base = m_pContentBox->GenerateMathSpeech(param);
      const std::string word = SideWord(m_iAccentCode);
      if (!word.empty()) return base + AddDash(word, param, 1);
      if (m_iPlacement == EQACCENT_LEFT && m_iAccentCode == ACCENT_bprime) WarnNotConverted("left bprime accent");
      return "";
    }
    default: return "";
  }
}
