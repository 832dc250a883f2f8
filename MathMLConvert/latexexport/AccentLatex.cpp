// Accents over, and primes and degrees beside, their content.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlAccent.h"

using namespace vorne::latex;

namespace {

// Where the accent stands.
constexpr int kPlacementLeftSuperscript = 0;
constexpr int kPlacementRightSuperscript = 1;
constexpr int kPlacementAbove = 2;
constexpr int kPlacementBelow = 3;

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
constexpr int kAccentEditorGrave = 15;  // the editor's own grave accent
constexpr int kAccentGrave = 16;        // a reversed prime on the left
constexpr int kAccentDegree = 21;
constexpr int kAccentFrown = 25;
constexpr int kAccentLeftRightArrow = 26;
constexpr int kAccentRightArrow = 27;
constexpr int kAccentRightHarpoon = 28;
constexpr int kAccentLeftHarpoon = 29;

// The command put before the content of an accent above it, and the packages
// it needs (0 for plain LaTeX); null for none.
const char* AboveCommand(int code, std::uint32_t& packages) {
  packages = 0;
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
    case kAccentEditorGrave:
    case kAccentGrave: return "\\grave";
    case kAccentRightArrow: return "\\overrightarrow";
    case kAccentLeftRightArrow: packages = kPackageAms; return "\\overleftrightarrow";
    default: return nullptr;
  }
}

// The symbol stacked over the content of an accent that LaTeX has no accent
// command for but draws as a symbol; null for none.
const char* StackedSymbol(int code) {
  switch (code) {
    case kAccentFrown: return "\\frown";
    case kAccentRightHarpoon: return "\\rightharpoonup";
    case kAccentLeftHarpoon: return "\\leftharpoonup";
    default: return nullptr;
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

// The accent as the packages allow it, or nothing.
std::string AccentText(int placement, int code, const std::string& content, const st_export_param_ltx& param) {
  switch (placement) {
    case kPlacementAbove: {
      std::uint32_t packages = 0;
      if (const char* command = AboveCommand(code, packages); command && (packages == 0 || Allows(param, packages)))
        return command + content;
      // amsmath stacks with \overset; plain LaTeX has \stackrel.
      if (const char* symbol = StackedSymbol(code))
        return (Allows(param, kPackageAms) ? "\\overset{" : "\\stackrel{") + std::string(symbol) + "}" + content;
      return "";
    }
    case kPlacementBelow: return code == kAccentBar ? "\\underline" + content : "";
    case kPlacementRightSuperscript: return RightOf(code, content);
    case kPlacementLeftSuperscript:
      return code == kAccentGrave && Allows(param, kPackageAms) ? "{}^{\\backprime}" + content : "";
    default: return "";
  }
}

}  // namespace

std::string CMlAccent::GenerateLatex(const st_export_param_ltx& param) {
  // The content comes first: what it reports stays even when the accent goes.
  const std::string content = BracedPart(m_pContentBox, param);
  std::string text = AccentText(m_iPlacement, m_iAccentCode, content, param);
  // A mark LaTeX cannot draw is named in words; its content stays.
  if (text.empty())
    text =
        NotConverted(kMlWarnEquationNotConverted, CMlEntities::GetAccentNameForMessage(m_iAccentCode), param) + content;
  return GenarateLatexAttribute(text, param);
}
