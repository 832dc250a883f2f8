// The lexical level of the AsciiMath reader: one element at a time, the
// element list of a content text, and matrices.
#include <algorithm>
#include <cstdio>
#include <string>
#include <limits>
#include <vector>

#include "MathMLConvert/asciimath/AsciiMathVocabulary.h"
#include "MathMLConvert/asciimath/CMlAsciiMath.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/core/DepthScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "foundation/AsciiClasses.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "platform/core/Limits.h"

using vorne::asciimath::StartsAt;

namespace {

// Longer than every AsciiMath text of the symbol table, so that a symbol
// lookup sees all it can match without copying the rest of the text.
constexpr std::size_t kSymbolLookupWindow = 32;
// AsciiMath's spelling of the slash character.
constexpr std::string_view kLiteralSlash = "//";
// The bar, a fence name on both sides.
constexpr std::string_view kBar = "|";
// Bracket kinds of GetInside.
constexpr int kInsideParentheses = 1;
constexpr int kInsideBraces = 2;

// Blanks are spaces and control characters.
bool IsBlank(char c) { return c == ' ' || (c >= 0 && c < ' ') || c == 127; }
// A character that stands for itself: above the space, not DEL.
bool IsPrintable(char c) { return static_cast<signed char>(c) > ' ' && c != 127; }

// The bracket characters every fence name of a row's cells begins or ends
// with ("{:" and ":}" too).
bool IsOpeningBracketCharacter(char c) { return c == '(' || c == '[' || c == '{'; }
bool IsClosingBracketCharacter(char c) { return c == ')' || c == ']' || c == '}'; }

}  // namespace

const char* CMlAsciiMath::NestedTooDeeply() {
  static const std::string kWords = "CMlAsciiMath: the text is nested too deeply (more than " +
                                    std::to_string(vorne::limits::kMaxFormulaNesting) + " levels)";
  return kWords.c_str();
}

bool CMlAsciiMath::Abandon(const char* functionName) {
  if (!m_bAbandoned) SetError(kMlErrorNotAsciiMath, functionName);
  m_bAbandoned = true;
  return false;
}

bool CMlAsciiMath::Spend(std::int64_t steps) {
  if (m_bAbandoned) return false;
  m_iScanStepsLeft -= steps;
  // Reading grows with the text's length (and its nesting, which is capped):
  // a text that spends the budget is too large, and the message says so.
  static const std::string kTooLarge = "CMlAsciiMath::Spend: the text is too large to read (more than " +
                                       std::to_string(vorne::limits::kMaxFormulaScanSteps) + " reading steps)";
  return m_iScanStepsLeft >= 0 || Abandon(kTooLarge.c_str());
}

void CMlAsciiMath::SkipBlank(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

std::string CMlAsciiMath::RemoveBlank(const std::string& text) {
  std::size_t first = 0;
  SkipBlank(text, first);
  if (first == text.size()) return "";
  std::size_t last = text.size();
  while (IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string CMlAsciiMath::GetInside(int kind, const std::string& text, std::size_t& pos) {
  const char open = kind == kInsideParentheses ? '(' : kind == kInsideBraces ? '{' : '[';
  const char close = kind == kInsideParentheses ? ')' : kind == kInsideBraces ? '}' : ']';
  std::size_t at = pos;
  while (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || text[at] != open) return "";
  const std::size_t begin = at + 1;
  std::size_t end = begin;
  for (int depth = 0; end < text.size(); ++end) {
    // A quoted bracket is a character, not one that nests.
    if (text[end] == '"') {
      const std::size_t closing = text.find('"', end + 1);
      if (closing != std::string::npos) {
        end = closing;
        continue;
      }
    }
    if (text[end] == open)
      ++depth;
    else if (text[end] == close && depth-- == 0)
      break;
  }
  pos = end < text.size() ? end + 1 : text.size();
  return RemoveBlank(text.substr(begin, end - begin));
}

bool CMlAsciiMath::FindClosingFence(const std::string& text, std::size_t from, std::string_view left,
                                    std::size_t& closeBegin, std::string& right) {
  FailedFenceScan& failed = m_aFailedFenceScans[left == kBar ? 1 : 0];
  const bool known = failed.valid && failed.text == text.data() && failed.size == text.size() && from > failed.from;
  // Token starts with the depth before them, and whether the token closes.
  struct Step {
    std::size_t at;
    int depth;
    bool closes;
  };
  std::vector<Step> steps;
  int depth = 0;
  std::size_t at = from;
  while (at < text.size()) {
    if (!Spend(1)) return false;
    // Where an earlier scan that found no end passed, this one reads the same
    // tokens from here: it ends at a closing name the earlier one met at its
    // depth here less ours, and fails at once when there is none.
    if (known && failed.depthAt[at] >= 0) {
      const int target = failed.depthAt[at] - depth;
      if (target >= 0 && failed.lowestCloserFrom[at] > target) return false;
    }
    // Quoted text is one character run: a bracket inside it is no fence.
    if (text[at] == '"') {
      const std::size_t closing = text.find('"', at + 1);
      if (closing != std::string::npos) {
        at = closing + 1;
        continue;
      }
    }
    // A bar closes only a bar: inside other brackets bars pair among
    // themselves ("(a|b)", "{:(|x|):}").
    if (left != kBar && StartsAt(text, at, kBar) && !StartsAt(text, at, "|__") && !StartsAt(text, at, "|~")) {
      ++at;
      continue;
    }
    // A bar that begins a symbol ("|--", "|->") is that symbol, no fence.
    if (StartsAt(text, at, kBar)) {
      std::string symbol;
      if (CMlEntities::GetSymbolIdByAsciiMath(text.substr(at, kSymbolLookupWindow), symbol) != -1 &&
          symbol.size() > kBar.size()) {
        at += symbol.size();
        continue;
      }
    }
    bool moved = false;
    for (const auto& row : vorne::asciimath::kFenceNames) {
      if (!StartsAt(text, at, row.right)) continue;
      if (depth == 0) {
        closeBegin = at;
        right = row.right;
        return true;
      }
      steps.push_back({at, depth, true});
      --depth;
      at += row.right.size();
      moved = true;
      break;
    }
    if (moved) continue;
    for (const auto& row : vorne::asciimath::kFenceNames) {
      if (!StartsAt(text, at, row.left)) continue;
      steps.push_back({at, depth, false});
      ++depth;
      at += row.left.size();
      moved = true;
      break;
    }
    if (!moved) {
      steps.push_back({at, depth, false});
      ++at;
    }
  }
  // Kept for the scans after this one, so that text with many brackets left
  // open is read in time that grows with its length, not its square.
  if (!Spend(static_cast<std::int64_t>(text.size()))) return false;
  failed.valid = true;
  failed.text = text.data();
  failed.size = text.size();
  failed.from = from;
  failed.depthAt.assign(text.size() + 1, -1);
  failed.lowestCloserFrom.assign(text.size() + 2, std::numeric_limits<int>::max());
  std::vector<int> closerDepth(text.size() + 1, std::numeric_limits<int>::max());
  for (const Step& step : steps) {
    failed.depthAt[step.at] = step.depth;
    if (step.closes) closerDepth[step.at] = step.depth;
  }
  for (std::size_t i = text.size() + 1; i-- > 0;)
    failed.lowestCloserFrom[i] = std::min(failed.lowestCloserFrom[i + 1], closerDepth[i]);
  return false;
}

bool CMlAsciiMath::GetEnclosedAttribute(const std::string& text, std::size_t& pos, CMlAttribute& attribute,
                                        std::string& out) {
  std::size_t at = pos;
  SkipBlank(text, at);
  if (at >= text.size() || text[at] != '"') return false;
  const std::size_t closing = text.find('"', at + 1);
  if (closing == std::string::npos) return false;
  out = text.substr(at + 1, closing - at - 1);
  // Quoted text is text, upright and as written; but a lone sign in quotes
  // is how a sign AsciiMath would read as an operator or a script ("*",
  // "^", "_") is written as itself: it stays that sign.
  attribute.m_bExist = true;
  attribute.m_iFace = 0;
  const bool loneSign =
      out.size() == 1 && IsPrintable(out[0]) && !vorne::IsAsciiLetter(out[0]) && !vorne::IsAsciiDigit(out[0]);
  if (!loneSign) attribute.m_iStyle = EQSTYLE_TEXT;
  pos = closing + 1;
  return true;
}

bool CMlAsciiMath::GetAttribute(const std::string& text, std::size_t& pos, CMlAttribute& attribute) {
  SkipBlank(text, pos);
  for (const auto& row : vorne::asciimath::kStylePrefixes) {
    if (!StartsAt(text, pos, row.prefix)) continue;
    if (row.style == -1)
      attribute.m_iFace = kMlFaceBold;
    else
      attribute.m_iStyle = row.style;
    attribute.m_bExist = true;
    pos += row.prefix.size();
    return true;
  }
  return false;
}

bool CMlAsciiMath::GetAttributeModifee(const std::string& text, std::size_t& pos, CMlAttribute& attribute,
                                       std::string& out) {
  out.clear();
  std::size_t at = pos;
  SkipBlank(text, at);
  if (at >= text.size()) {
    SetError(kMlErrorNotAsciiMath, "CMlAsciiMath::GetAttributeModifee");
    return false;
  }
  for (const auto& row : vorne::asciimath::kFenceNames) {
    if (!StartsAt(text, at, row.left)) continue;
    std::size_t closeBegin = 0;
    std::string right;
    if (FindClosingFence(text, at + row.left.size(), row.left, closeBegin, right)) {
      out = text.substr(at + row.left.size(), closeBegin - at - row.left.size());
      pos = closeBegin + right.size();
      return true;
    }
    if (m_bAbandoned) return false;
    // An unclosed fence name is an ordinary character: the prefix applies to
    // it alone and the rest of the text is read on, not swallowed.
    break;
  }
  if (at < text.size() && text[at] == '"') {
    const std::size_t closing = text.find('"', at + 1);
    if (closing != std::string::npos) {
      out = text.substr(at + 1, closing - at - 1);
      // Quoted text is not italic; a bold prefix stays bold, and makes bold
      // letters, as "\\textbf{...}" does, not text.
      attribute.m_iFace = attribute.m_iFace == kMlFaceUnset ? 0 : attribute.m_iFace & ~kMlFaceItalic;
      pos = closing + 1;
      return true;
    }
  }
  if (at < text.size() && IsPrintable(text[at])) {
    out = text.substr(at, 1);
    pos = at + 1;
  } else {
    pos = at;
  }
  return true;
}

bool CMlAsciiMath::GetNextElement(std::string& text, std::size_t& pos, st_asciimathconvertcommand& element,
                                  bool groups) {
  vorne::DepthScope depth(m_iElementDepth);
  if (m_iElementDepth > vorne::limits::kMaxFormulaNesting) return Abandon(NestedTooDeeply());
  if (!Spend(1)) return false;
  const std::size_t start = pos;
  std::size_t at = pos;
  SkipBlank(text, at);
  if (at >= text.size()) {
    SetError(kMlErrorNotAsciiMath, "CMlAsciiMath::GetNextElement");
    return false;
  }

  // A synonym stands for a name the symbol table may not hold; a text the
  // table knows as it stands (or a longer one beginning there, "->>" before
  // "->") is read as the table spells it.
  std::string known;
  const std::size_t knownLength =
      CMlEntities::GetSymbolIdByAsciiMath(text.substr(at, kSymbolLookupWindow), known) != -1 ? known.size() : 0;
  for (const auto& row : vorne::asciimath::kSynonyms) {
    if (!StartsAt(text, at, row.text) || knownLength >= row.text.size()) continue;
    if (!Spend(static_cast<std::int64_t>(text.size() - at))) return false;  // the tail moves
    text.replace(at, row.text.size(), row.replacement);
    ForgetFailedFenceScans();
    break;
  }

  // A symbol spelled longer than the fence name there ("|->", "|==") is
  // the symbol.
  std::string symbolHere;
  const std::size_t symbolLength =
      CMlEntities::GetSymbolIdByAsciiMath(text.substr(at, kSymbolLookupWindow), symbolHere) != -1 ? symbolHere.size()
                                                                                                  : 0;
  for (const auto& row : vorne::asciimath::kFenceNames) {
    if (!StartsAt(text, at, row.left)) continue;
    if (symbolLength > row.left.size()) break;
    const std::size_t inside = at + row.left.size();
    std::size_t closeBegin = 0;
    std::string right;
    if (!FindClosingFence(text, inside, row.left, closeBegin, right)) {
      if (m_bAbandoned) return false;
      break;  // no fence: read on as symbols, commands or characters
    }
    const std::string inner = text.substr(inside, closeBegin - inside);
    pos = closeBegin + right.size();
    if (groups && row.left == "(" && right == ")") {
      element.m_uiType = kAsciiMathGroup;
      element.m_strCommand = inner;
      element.m_strSource = inner;
    } else {
      element.m_uiType = kAsciiMathFence;
      element.m_strCommand = inner;
      element.m_strSource = text.substr(start, pos - start);
      element.m_vArgument.push_back(inner);
      element.m_vParameter.push_back(std::string(row.left));
      element.m_vParameter.push_back(right);
    }
    return true;
  }

  std::string symbol;
  if (CMlEntities::GetSymbolIdByAsciiMath(text.substr(at, kSymbolLookupWindow), symbol) != -1) {
    element.m_uiType = kAsciiMathSymbol;
    element.m_strCommand = symbol;
    pos = at + symbol.size();
    element.m_strSource = text.substr(start, pos - start);
    return true;
  }

  // "//" is AsciiMath's slash itself, a character, not a fraction.
  if (StartsAt(text, at, kLiteralSlash)) {
    element.m_uiType = kAsciiMathText;
    element.m_strCommand = "/";
    pos = at + kLiteralSlash.size();
    element.m_strSource = text.substr(start, pos - start);
    return true;
  }

  for (const auto& row : vorne::asciimath::kCommands) {
    if (!StartsAt(text, at, row.name)) continue;
    element.m_uiType = row.kind;
    element.m_strCommand = std::string(row.name);
    std::size_t reading = at + row.name.size();
    for (int i = 0; i < row.arguments; ++i) {
      st_asciimathconvertcommand argument;
      if (!GetNextElement(text, reading, argument, true)) return false;
      element.m_vArgument.push_back(argument.m_strSource);
    }
    element.m_strSource = text.substr(start, reading - start);
    pos = reading;
    return true;
  }

  std::string quoted;
  if (GetEnclosedAttribute(text, at, element.m_attribute, quoted)) {
    element.m_uiType = kAsciiMathText;
    element.m_strCommand = quoted;
    element.m_strSource = text.substr(start, at - start);
    pos = at;
    return true;
  }

  CMlAttribute working = element.m_attribute;
  if (GetAttribute(text, at, working)) {
    std::string modified;
    std::size_t after = at;
    GetAttributeModifee(text, after, working, modified);
    if (m_bAbandoned) return false;
    // A symbol's name alone under the prefix is the symbol in that style;
    // a sign stays the character it is.
    std::string named;
    const std::string name = RemoveBlank(modified);
    std::size_t argumentAt = at;
    SkipBlank(text, argumentAt);
    const bool quoted = argumentAt < text.size() && text[argumentAt] == '"';
    const bool word =
        !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return vorne::IsAsciiLetter(c); });
    // The styled argument read as one element of its own kind.
    const auto take = [&](std::uint32_t type, const std::string& command) {
      element.m_uiType = type;
      element.m_strCommand = command;
      element.m_attribute = working;
      pos = after;
      element.m_strSource = text.substr(start, pos - start);
      return true;
    };
    if (!quoted && word && CMlEntities::GetSymbolIdByAsciiMath(name, named) != -1 && named == name)
      return take(kAsciiMathSymbol, named);
    if (!modified.empty()) return take(kAsciiMathText, modified);
    at = after;
  }

  element.m_uiType = kAsciiMathText;
  element.m_attribute = working;
  if (at < text.size() && IsWellFormedMultibyte(text, at)) {
    // A character beyond ASCII is one element, all its bytes.
    const std::size_t length = Utf8CharacterLength(text, at);
    element.m_strCommand = text.substr(at, length);
    pos = at + length;
  } else if (at < text.size() && IsPrintable(text[at])) {
    element.m_strCommand = text.substr(at, 1);
    pos = at + 1;
  } else {
    // Only blanks are left (after a style prefix at the end): they are no
    // character the equation could show.
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    element.m_uiType = kAsciiMathNothing;
    pos = end;
  }
  element.m_strSource = text.substr(start, pos - start);
  return true;
}

AsciiMathElements CMlAsciiMath::GetArrayOfCommands(std::string text, const CMlAttribute& attribute, bool groups,
                                                   bool matrix) {
  AsciiMathElements elements;
  ForgetFailedFenceScans();
  if (matrix) {
    st_asciimathconvertcommand element;
    element.m_attribute = attribute;
    if (GetMatrixCommand(text, element, '(', ')') || GetMatrixCommand(text, element, '[', ']') ||
        GetMatrixCommand(text, element, '<', '>')) {
      elements.push_back(std::move(element));
      return elements;
    }
  }
  for (std::size_t pos = 0; pos < text.size();) {
    st_asciimathconvertcommand element;
    element.m_attribute = attribute;
    if (!GetNextElement(text, pos, element, groups)) break;
    if (m_param.omitAsterisk == 1 && element.m_strCommand == "*") continue;
    elements.push_back(std::move(element));
  }
  if (elements.empty()) elements.emplace_back();

  // A fraction takes the element before it as its numerator, or a script
  // with its base when a script stands before it. Its source then starts
  // with the numerator's, so that in a chain "a/b/c" the next fraction takes
  // the whole "a/b" and reads as (a/b)/c.
  int chained = 0;
  for (std::size_t i = 1; i < elements.size(); ++i) {
    st_asciimathconvertcommand& fraction = elements[i];
    if (fraction.m_uiType != kAsciiMathFraction && fraction.m_uiType != kAsciiMathSlashFraction) continue;
    st_asciimathconvertcommand& before = elements[i - 1];
    const bool afterScript = before.m_uiType == kAsciiMathSubscript || before.m_uiType == kAsciiMathSuperscript;
    const std::uint32_t numeratorKind = i == 1 || !afterScript ? before.m_uiType : elements[i - 2].m_uiType;
    // Each link of a chain is read inside the one after it: a chain longer
    // than the nesting a reading may have is refused here, before its
    // numerators (each holding the text of all before it) are copied.
    const bool afterFraction = numeratorKind == kAsciiMathFraction || numeratorKind == kAsciiMathSlashFraction;
    chained = afterFraction ? chained + 1 : 0;
    if (chained >= vorne::limits::kMaxFormulaNesting) {
      Abandon("CMlAsciiMath::GetArrayOfCommands: the fractions are nested too deeply");
      elements.clear();
      elements.emplace_back();
      return elements;
    }
    std::string numeratorSource;
    if (i == 1 || !afterScript) {
      before.m_uiType = kAsciiMathNothing;
      numeratorSource = std::move(before.m_strSource);
      std::size_t end = 0;
      const std::string inside = GetInside(kInsideParentheses, numeratorSource, end);
      const bool enclosesAll = !inside.empty() && end == numeratorSource.size();
      fraction.m_vArgument.push_back(enclosesAll ? inside : numeratorSource);
    } else {
      st_asciimathconvertcommand& base = elements[i - 2];
      numeratorSource = std::move(base.m_strSource) + before.m_strSource;
      fraction.m_vArgument.push_back(numeratorSource);
      base.m_uiType = kAsciiMathNothing;
      before.m_uiType = kAsciiMathNothing;
    }
    fraction.m_strSource = numeratorSource + fraction.m_strSource;
  }
  return elements;
}

bool CMlAsciiMath::GetMatrixCommand(const std::string& text, st_asciimathconvertcommand& element, char open,
                                    char close) {
  const std::size_t argumentsBefore = element.m_vArgument.size();
  auto fail = [&] {
    element.m_vArgument.resize(argumentsBefore);
    return false;
  };
  std::size_t pos = 0;
  int rows = 0;
  int columns = 0;
  while (true) {
    SkipBlank(text, pos);
    if (pos >= text.size()) break;
    if (rows > 0) {
      if (text[pos] != ',') return fail();
      ++pos;
      SkipBlank(text, pos);
    }
    if (pos >= text.size() || text[pos] != open) return fail();
    ++pos;
    int cells = 0;
    std::size_t cellStart = pos;
    bool rowEnded = false;
    // Every bracket nests, not only the row's kind: a comma inside a fence
    // or a table of a cell ("{(a,b),(c,d):}") separates nothing here, and
    // quoted text is no bracket at all.
    for (int depth = 0; pos < text.size() && !rowEnded; ++pos) {
      const char c = text[pos];
      if (c == '"') {
        const std::size_t closing = text.find('"', pos + 1);
        if (closing != std::string::npos) pos = closing;
        continue;
      }
      if (c == open || IsOpeningBracketCharacter(c)) {
        ++depth;
      } else if ((c == close || IsClosingBracketCharacter(c)) && depth > 0) {
        --depth;
      } else if ((c == close || c == ',') && depth == 0) {
        element.m_vArgument.push_back(text.substr(cellStart, pos - cellStart));
        ++cells;
        cellStart = pos + 1;
        rowEnded = c == close;
      }
      if (element.m_vArgument.size() - argumentsBefore > vorne::limits::kMaxFormulaTableCells) return fail();
    }
    if (!rowEnded) return fail();
    if (rows > 0 && cells != columns) return fail();
    columns = cells;
    ++rows;
  }
  // One cell alone is a parenthesised group, as AsciiMath readers take it:
  // "((x+1))" is x+1 in two pairs of parentheses, not a table.
  if (rows == 0 || columns == 0 || (rows == 1 && columns == 1)) return fail();
  element.m_uiType = kAsciiMathMatrix;
  element.m_strSource = text;
  char number[16];
  std::snprintf(number, sizeof number, "%d", rows);
  element.m_vParameter.push_back(number);
  std::snprintf(number, sizeof number, "%d", columns);
  element.m_vParameter.push_back(number);
  return true;
}
