#include "MathMLConvert/asciimath/AsciiMathWriting.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tables/SymbolIds.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlTemplate.h"
#include "foundation/QxfFormatNumbers.h"

namespace vorne::asciimath {

void WarnNotConverted(const std::string& detail) { SetWarning(kMlWarnEquationNotConverted, detail); }

bool LeftOutAsPhantom(const CMlBase& node) {
  if (!node.IsPhantomContent()) return false;
  WarnNotConverted("phantom");
  return true;
}

bool HasLetter(const std::string& text) { return std::any_of(text.begin(), text.end(), IsLetter); }

std::string SetOffLetters(const std::string& text) { return HasLetter(text) ? " " + text + " " : text; }

namespace {

// A sign: printable ASCII that is neither a letter, a digit nor a blank.
bool IsSign(char c) { return c > ' ' && c < 127 && !IsLetter(c) && !(c >= '0' && c <= '9'); }

}  // namespace

bool NeedsBlankBetween(char before, char after) {
  return (IsLetter(before) && IsLetter(after)) || (IsSign(before) && IsSign(after)) ||
         ((before == 'o' || before == 'O') && IsSign(after));
}

void AppendApart(std::string& text, const std::string& next) {
  if (!text.empty() && !next.empty() && NeedsBlankBetween(text.back(), next.front())) text += ' ';
  text += next;
}

bool IsBareWord(const std::string& text) {
  static constexpr std::string_view kWords[] = {"sin", "cos", "tan", "sinh", "cosh", "tanh", "cot", "sec", "csc",
                                                "log", "ln",  "det", "dim",  "lim",  "mod",  "gcd", "min", "max"};
  return std::find(std::begin(kWords), std::end(kWords), text) != std::end(kWords);
}

std::string ScriptBase(const CMlTemplate& box, const std::string& text, bool runInRow) {
  bool single = box.GetNumOfChildren() == 1;
  if (single) {
    if (const auto* run = dynamic_cast<const CMlCharacter*>(box.GetChild(0))) {
      // Two-byte text, alphabet letters and text-style runs are one base to
      // the MathML export.
      const CMlAttribute& attribute = run->GetAttribute();
      const bool protectedStyle =
          attribute.m_bExist && attribute.m_iStyle != -1 && (attribute.m_iStyle & kStyleProtected) != 0;
      const bool standsInRow = runInRow && !run->m_bTwoByte && !protectedStyle && !run->IsTextStyle();
      single = standsInRow || run->m_strText.size() <= 1 || IsBareWord(run->m_strText);
    }
  }
  if (!single && !text.empty()) return "{:" + text + ":}";
  return LoneBracketQuoted(text);
}

std::string LoneBracketQuoted(const std::string& text) {
  if (text == "(" || text == ")" || text == "[" || text == "]" || text == "{" || text == "}" || text == "|")
    return "\"" + text + "\"";
  return text;
}

std::string DecorationClassDetail(int shape) {
  switch (shape) {
    case EQVAR_underbbracket:
    case EQVAR_underopenbracket:
    case EQVAR_underangle:
    case EQVAR_undertriangle:
    case EQVAR_underarc:
    case EQVAR_rup_arrow:
    case EQVAR_lup_arrow:
    case EQVAR_lrup_arrow:
    case EQVAR_under_bracketline: return "under variable";
    case EQVAR_overbbracket:
    case EQVAR_overopenbracket:
    case EQVAR_overangle:
    case EQVAR_overtriangle:
    case EQVAR_overarc:
    case EQVAR_rdown_arrow:
    case EQVAR_ldown_arrow:
    case EQVAR_lrdown_arrow:
    case EQVAR_over_bracketline: return "over variable";
    default: return "under-over variable";
  }
}

std::string StrikeDetail(int shape) {
  switch (shape) {
    case EQVAR_slash: return "slash through equation";
    case EQVAR_vline: return "vertical through equation";
    case EQVAR_hline: return "horizontal through equation";
    case EQVAR_vertical_double_line: return "vertical double through equation";
    case EQVAR_horizontal_double_line: return "horizontal double through equation";
    case EQVAR_backslash: return "backslash through equation";
    case EQVAR_cross: return "cross through equation";
    default: return "";
  }
}

std::string WideDetail(int symbol) {
  switch (symbol) {
    case kSymbolWideHat: return "wide hat";
    case kSymbolWideTriangle: return "wide triangle";
    default: return "";
  }
}

std::string HorizontalBraceDetail(int templateNumber, int shape) {
  if (templateNumber == EQTEMP_upper_horizontal) {
    switch (shape) {
      case EQVAR_overbrace: return "horizontal over brace";
      case EQVAR_overbracket: return "horizontal over bracket";
      case EQVAR_overparen: return "horizontal over parentheses";
      default: break;
    }
  } else {
    switch (shape) {
      case EQVAR_underbrace: return "horizontal upder brace";
      case EQVAR_underbracket: return "horizontal under bracket";
      case EQVAR_underparen: return "horizontal under parentheses";
      default: break;
    }
  }
  return DecorationClassDetail(shape);
}

}  // namespace vorne::asciimath
