// Accents over, and primes and degrees beside, their content.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlAccent.h"

using namespace vorne::latex;

namespace {

// Where the accent stands.
constexpr int kPlacementLeftSuperscript = 0;
constexpr int kPlacementRightSuperscript = 1;
constexpr int kPlacementAbove = 2;

// Accent codes.
constexpr int kAccentBar = 2;
constexpr int kAccentVector = 3;
constexpr int kAccentTilde = 4;
constexpr int kAccentPrime = 5;
constexpr int kAccentDoublePrime = 6;
constexpr int kAccentTriplePrime = 7;
constexpr int kAccentDot = 8;
constexpr int kAccentTwoDots = 9;
constexpr int kAccentThreeDots = 10;
constexpr int kAccentCheck = 11;
constexpr int kAccentHat = 12;
constexpr int kAccentBreve = 13;
constexpr int kAccentAcute = 14;
constexpr int kAccentGrave = 16;  // a reversed prime on the left
constexpr int kAccentDoubleAcute = 19;
constexpr int kAccentRing = 20;
constexpr int kAccentDegree = 21;
constexpr int kAccentFrown = 25;

// The command put before the content of an accent above it; null for none.
const char* AboveCommand(int code) {
  switch (code) {
    case kAccentBar: return "\\bar";
    case kAccentVector: return "\\vec";
    case kAccentTilde: return "\\tilde";
    case kAccentDot: return "\\dot";
    case kAccentTwoDots: return "\\ddot";
    case kAccentThreeDots: return "\\dddot";
    case kAccentCheck: return "\\check";
    case kAccentHat: return "\\hat";
    case kAccentBreve: return "\\breve";
    case kAccentAcute: return "\\acute";
    case kAccentGrave: return "\\grave";
    default: return nullptr;
  }
}

// The name an accent above without a command is reported by.
const char* AboveMissingName(int code) {
  switch (code) {
    case kAccentDoubleAcute: return "upper hacute accent";
    case kAccentRing: return "upper circle accent";
    case kAccentFrown: return "frawn";
    default: return "special upper accent";
  }
}

std::string RightOf(int code, const std::string& content) {
  switch (code) {
    case kAccentPrime: return content + "\\prime";
    // LaTeX has no command for the doubled and tripled prime.
    case kAccentDoublePrime: return content + "\\prime\\prime";
    case kAccentTriplePrime: return content + "\\prime\\prime\\prime";
    case kAccentDegree: return "\\mathop " + content + "\\nolimits^{\\circ}";
    default: return "";
  }
}

}  // namespace

std::string CMlAccent::GenerateLatex(const st_export_param_ltx& param) {
  // The content comes first: what it reports stays even when the accent goes.
  const std::string content = BracedPart(m_pContentBox, param);
  std::string text;
  switch (m_iPlacement) {
    case kPlacementAbove:
      if (const char* command = AboveCommand(m_iAccentCode))
        text = command + content;
      else
        text = NotConverted(kMlWarnEquationNotConverted, AboveMissingName(m_iAccentCode), param);
      break;
    case kPlacementRightSuperscript: text = RightOf(m_iAccentCode, content); break;
    case kPlacementLeftSuperscript:
      if (m_iAccentCode == kAccentGrave) text = NotConverted(kMlWarnEquationNotConverted, "left bprime accent", param);
      break;
    default: break;
  }
  return GenarateLatexAttribute(text, param);
}
