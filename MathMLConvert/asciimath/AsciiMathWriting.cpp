#include "MathMLConvert/asciimath/AsciiMathWriting.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "MathMLConvert/asciimath/AsciiMathVocabulary.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tables/SymbolIds.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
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

namespace {

// A bracket name of the text at a position, found as the reader finds it (a
// closing name before an opening one); bars, which open and close alike, are
// no bracket here.
struct AsciiMathBracketAt {
  std::size_t length = 0;
  bool opens = false;
};

AsciiMathBracketAt FindAsciiMathBracketAt(const std::string& text, std::size_t at) {
  for (const auto& row : kFenceNames)
    if (row.left != row.right && StartsAt(text, at, row.right)) return {row.right.size(), false};
  for (const auto& row : kFenceNames)
    if (row.left != row.right && StartsAt(text, at, row.left)) return {row.left.size(), true};
  return {};
}

// What an unpaired bracket is written as: a named one as its own character,
// which readers take as a sign, any other quoted.
std::string UnpairedAsciiMathBracket(const std::string& name) {
  static constexpr std::pair<std::string_view, std::string_view> kNamedCharacters[] = {
      {"langle", "\u27E8"}, {"rangle", "\u27E9"}, {"(:", "\u27E8"},       {":)", "\u27E9"},
      {"lfloor", "\u230A"}, {"rfloor", "\u230B"}, {"lceiling", "\u2308"}, {"rceiling", "\u2309"}};
  for (const auto& [named, character] : kNamedCharacters)
    if (name == named) return std::string(character);
  // The invisible brackets show nothing: unpaired, they are left out.
  if (name == kInvisibleLeft || name == kInvisibleRight) return "";
  return " \"" + name + "\" ";
}

}  // namespace

std::string WithUnpairedBracketsQuoted(const std::string& text, bool barsOnly) {
  struct Mark {
    std::size_t at;
    std::size_t length;
  };
  // Per bracket level open: where it opened, and the bars standing in it.
  struct Level {
    Mark opening;
    std::vector<std::size_t> bars;
  };
  std::vector<Level> levels{{{0, 0}, {}}};  // the text's own level first
  std::vector<Mark> unpaired;
  // Bars pair among themselves within their level: an odd one out is the
  // last. A bar inside a symbol's name ("|->", "_|_", "|~") is no bar.
  auto closeLevel = [&](const Level& level) {
    if (level.bars.size() % 2 == 1) unpaired.push_back({level.bars.back(), 1});
  };
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '"') {
      const std::size_t closing = text.find('"', at + 1);
      if (closing == std::string::npos) break;
      at = closing + 1;
      continue;
    }
    const AsciiMathBracketAt bracket = FindAsciiMathBracketAt(text, at);
    if (bracket.length == 0) {
      const bool bar =
          text[at] == '|' && (at == 0 || (text[at - 1] != '_' && text[at - 1] != '~')) &&
          (at + 1 == text.size() || std::string_view("-=>|_~").find(text[at + 1]) == std::string_view::npos);
      if (bar) levels.back().bars.push_back(at);
      ++at;
      continue;
    }
    if (bracket.opens) {
      levels.push_back({{at, bracket.length}, {}});
    } else if (levels.size() > 1) {
      closeLevel(levels.back());
      levels.pop_back();
    } else if (!barsOnly) {
      unpaired.push_back({at, bracket.length});
    }
    at += bracket.length;
  }
  for (std::size_t i = levels.size(); i-- > 0;) {
    closeLevel(levels[i]);
    if (i > 0 && !barsOnly) unpaired.push_back(levels[i].opening);
  }
  if (unpaired.empty()) return text;
  std::sort(unpaired.begin(), unpaired.end(), [](const Mark& a, const Mark& b) { return a.at < b.at; });
  std::string written;
  std::size_t from = 0;
  for (const Mark& mark : unpaired) {
    written += text.substr(from, mark.at - from);
    written += UnpairedAsciiMathBracket(text.substr(mark.at, mark.length));
    from = mark.at + mark.length;
  }
  return written + text.substr(from);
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
      case EQVAR_underbrace: return "horizontal under brace";
      case EQVAR_underbracket: return "horizontal under bracket";
      case EQVAR_underparen: return "horizontal under parentheses";
      default: break;
    }
  }
  return DecorationClassDetail(shape);
}

std::string CommasGrouped(const std::string& text) {
  std::string grouped;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t closing = text.find('"', i + 1);
      const std::size_t end = closing == std::string::npos ? text.size() : closing + 1;
      grouped.append(text, i, end - i);
      i = end - 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
      --depth;
    } else if (c == ',' && depth == 0) {
      grouped += "{:,:}";
      continue;
    }
    grouped += c;
  }
  return grouped;
}

std::string ColumnOfLines(const std::vector<std::string>& lines, int alignment) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) rows.push_back(CommasGrouped(line));
  const bool flushLeft = alignment != kMultiLineCentred && alignment != kMultiLineFlushRight;
  const std::string open = flushLeft ? "(" : std::string(1, kCentredLineOpen);
  const std::string close = flushLeft ? ")" : std::string(1, kCentredLineClose);
  const bool grouped = alignment == kMultiLineFlushRight;
  std::string text(kInvisibleLeft);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text += ',';
    text += open;
    text += grouped ? std::string(kFlushRightLineOpen) + rows[i] + std::string(kFlushRightLineClose) : rows[i];
    text += close;
  }
  return text + std::string(kInvisibleRight);
}

}  // namespace vorne::asciimath
