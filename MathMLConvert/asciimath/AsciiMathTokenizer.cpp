// The lexical level of the AsciiMath reader: one element at a time, the
// element list of a content text, and matrices.
#include <cstdio>

#include "MathMLConvert/asciimath/AsciiMathVocabulary.h"
#include "MathMLConvert/asciimath/CMlAsciiMath.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/core/DepthScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "platform/core/Limits.h"

using vorne::asciimath::StartsAt;

namespace {

// Longer than every AsciiMath text of the symbol table, so that a symbol
// lookup sees all it can match without copying the rest of the text.
constexpr std::size_t kSymbolLookupWindow = 32;
// Bracket kinds of GetInside.
constexpr int kInsideParentheses = 1;
constexpr int kInsideBraces = 2;

// Blanks are spaces and control characters.
bool IsBlank(char c) { return c == ' ' || (c >= 0 && c < ' ') || c == 127; }
// A character that stands for itself: above the space, not DEL.
bool IsPrintable(char c) { return static_cast<signed char>(c) > ' ' && c != 127; }

}  // namespace

bool CMlAsciiMath::Abandon(const char* functionName) {
  if (!m_bAbandoned) SetError(kMlErrorNotAsciiMath, functionName);
  m_bAbandoned = true;
  return false;
}

bool CMlAsciiMath::Spend(std::int64_t steps) {
  if (m_bAbandoned) return false;
  m_iScanStepsLeft -= steps;
  return m_iScanStepsLeft >= 0 || Abandon("CMlAsciiMath::GetNextElement");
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
    if (text[end] == open)
      ++depth;
    else if (text[end] == close && depth-- == 0)
      break;
  }
  pos = end < text.size() ? end + 1 : text.size();
  return RemoveBlank(text.substr(begin, end - begin));
}

bool CMlAsciiMath::FindClosingFence(const std::string& text, std::size_t from, std::size_t& closeBegin,
                                    std::string& right) {
  int depth = 0;
  std::size_t at = from;
  while (at < text.size()) {
    if (!Spend(1)) return false;
    bool moved = false;
    for (const auto& row : vorne::asciimath::kFenceNames) {
      if (!StartsAt(text, at, row.right)) continue;
      if (depth == 0) {
        closeBegin = at;
        right = row.right;
        return true;
      }
      --depth;
      at += row.right.size();
      moved = true;
      break;
    }
    if (moved) continue;
    for (const auto& row : vorne::asciimath::kFenceNames) {
      if (!StartsAt(text, at, row.left)) continue;
      ++depth;
      at += row.left.size();
      moved = true;
      break;
    }
    if (!moved) ++at;
  }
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
  attribute.m_bExist = true;
  attribute.m_iFace = 0;  // quoted text is upright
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
    if (FindClosingFence(text, at + row.left.size(), closeBegin, right)) {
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
      // Quoted text is not italic; a bold prefix stays bold.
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
  if (m_iElementDepth > vorne::limits::kMaxFormulaNesting) return Abandon("CMlAsciiMath::GetNextElement");
  if (!Spend(1)) return false;
  const std::size_t start = pos;
  std::size_t at = pos;
  SkipBlank(text, at);
  if (at >= text.size()) {
    SetError(kMlErrorNotAsciiMath, "CMlAsciiMath::GetNextElement");
    return false;
  }

  for (const auto& row : vorne::asciimath::kSynonyms) {
    if (!StartsAt(text, at, row.text)) continue;
    if (!Spend(static_cast<std::int64_t>(text.size() - at))) return false;  // the tail moves
    text.replace(at, row.text.size(), row.replacement);
    break;
  }

  for (const auto& row : vorne::asciimath::kFenceNames) {
    if (!StartsAt(text, at, row.left)) continue;
    const std::size_t inside = at + row.left.size();
    std::size_t closeBegin = 0;
    std::string right;
    if (!FindClosingFence(text, inside, closeBegin, right)) {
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
    if (!modified.empty()) {
      element.m_uiType = kAsciiMathText;
      element.m_strCommand = modified;
      element.m_attribute = working;
      pos = after;
      element.m_strSource = text.substr(start, pos - start);
      return true;
    }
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
  // with its base when a script stands before it.
  for (std::size_t i = 1; i < elements.size(); ++i) {
    st_asciimathconvertcommand& fraction = elements[i];
    if (fraction.m_uiType != kAsciiMathFraction && fraction.m_uiType != kAsciiMathSlashFraction) continue;
    st_asciimathconvertcommand& before = elements[i - 1];
    const bool afterScript = before.m_uiType == kAsciiMathSubscript || before.m_uiType == kAsciiMathSuperscript;
    if (i == 1 || !afterScript) {
      before.m_uiType = kAsciiMathNothing;
      std::size_t end = 0;
      const std::string inside = GetInside(kInsideParentheses, before.m_strSource, end);
      const bool enclosesAll = !inside.empty() && end == before.m_strSource.size();
      fraction.m_vArgument.push_back(enclosesAll ? inside : before.m_strSource);
    } else {
      st_asciimathconvertcommand& base = elements[i - 2];
      fraction.m_vArgument.push_back(base.m_strSource + before.m_strSource);
      base.m_uiType = kAsciiMathNothing;
      before.m_uiType = kAsciiMathNothing;
    }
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
    for (int depth = 0; pos < text.size() && !rowEnded; ++pos) {
      const char c = text[pos];
      if (c == open) {
        ++depth;
      } else if (c == close && depth > 0) {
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
  if (rows == 0 || columns == 0) return fail();
  element.m_uiType = kAsciiMathMatrix;
  element.m_strSource = text;
  char number[16];
  std::snprintf(number, sizeof number, "%d", rows);
  element.m_vParameter.push_back(number);
  std::snprintf(number, sizeof number, "%d", columns);
  element.m_vParameter.push_back(number);
  return true;
}
