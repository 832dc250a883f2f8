// Cutting LaTeX text into tokens. Positions are byte indexes into the text,
// advanced in place; no scan reads past the end of the text.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/LatexCommandMeanings.h"
#include "MathMLConvert/tables/LatexNameIndex.h"
#include "platform/core/Limits.h"

using vorne::latex::LatexCommandKey;
using vorne::latex::LatexCommandMeanings;
using vorne::latex::LatexNameBoundary;
using vorne::latex::LatexNameIndex;

namespace {

constexpr bool IsLatexBlank(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u == ' ' || u < 32 || u == 127;
}

// The bytes of text from `from` up to `to` without the blanks at either
// end, copied once.
// The part of text from `from` to `to` without the blanks at either end, as
// where it begins and ends.
std::pair<std::size_t, std::size_t> TrimmedSpan(const std::string& text, std::size_t from, std::size_t to) {
  while (from < to && IsLatexBlank(text[from])) ++from;
  while (to > from && IsLatexBlank(text[to - 1])) --to;
  return {from, to};
}

std::string TrimmedPart(const std::string& text, std::size_t from, std::size_t to) {
  const auto [start, end] = TrimmedSpan(text, from, to);
  return text.substr(start, end - start);
}

// A bracket counts unless a backslash escapes it; two backslashes before it
// are an escaped backslash, after which it counts again.
bool IsEscaped(const std::string& text, std::size_t i, std::size_t from) {
  if (i <= from || text[i - 1] != '\\') return false;
  return !(i - 1 > from && text[i - 2] == '\\');
}

// Reads one element for an argument and appends its source text.
bool ReadArgumentText(const std::string& text, std::size_t& position, st_latexconvertcommand& token) {
  const std::size_t start = position;
  if (!CMlLatex::SkipNextElement(text, position)) return false;
  // Made in its place in the list, with no string between.
  const auto [from, to] = TrimmedSpan(text, start, position);
  token.arguments.emplace_back(text, from, to - from);
  return true;
}

bool ReadOptions(const std::string& text, std::size_t& position, int count, st_latexconvertcommand& token) {
  for (int i = 0; i < count; ++i) {
    std::string option;
    CMlLatex::GetOption(text, position, option);
    if (!option.empty()) token.options.push_back(std::move(option));
  }
  return true;
}

bool ReadArguments(const std::string& text, std::size_t& position, int count, st_latexconvertcommand& token) {
  for (int i = 0; i < count; ++i)
    if (!ReadArgumentText(text, position, token)) return false;
  return true;
}

// Tokens room is made for before a text is cut: most contents hold fewer,
// and a longer list grows as it needs.
constexpr std::size_t kTokensReservedAtOnce = 16;

// Characters that end the name of an unknown backslash command.
bool EndsCommandName(char c) {
  // clang-format off
  switch (c) {
    case ' ': case '\\': case '^': case '+': case '-': case '=': case '#': case '$': case '%': case '&':
    case '_': case '{': case '}':
      return true;
    default:
      return false;
  }
  // clang-format on
}

// The sizing commands of a single delimiter (the paired "\\bigl" ...
// "\\bigr" forms are fences of their own).
bool IsSizedDelimiterName(std::string_view name) {
  static constexpr const char* kNames[] = {
      "\\big",  "\\Big",  "\\bigg",  "\\Bigg",  "\\bigm", "\\Bigm", "\\biggm", "\\Biggm",
      "\\bigl", "\\Bigl", "\\biggl", "\\Biggl", "\\bigr", "\\Bigr", "\\biggr", "\\Biggr",
  };
  // Every one starts "\big" or "\Big": other names are passed over without
  // a comparison with each.
  if (name.size() < 4 || (name[1] != 'b' && name[1] != 'B') || name[2] != 'i' || name[3] != 'g') return false;
  for (const char* candidate : kNames)
    if (name == candidate) return true;
  return false;
}

bool IsEscapableSpecial(char c) {
  // clang-format off
  switch (c) {
    case '#': case '$': case '%': case '&': case '_': case '{': case '}':
      return true;
    default:
      return false;
  }
  // clang-format on
}

// One character of UTF-8 text: a well-formed sequence, or else one byte.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  if (i + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return length;
}

// The names of a command table, in the table's order.
template <class Table, class Name>
LatexNameIndex IndexOf(const Table& table, Name name) {
  std::vector<const char*> names;
  names.reserve(table.size());
  for (const auto& row : table) names.push_back(name(row));
  return LatexNameIndex(names, LatexNameBoundary::kAfterLetterName);
}

// Whether each byte may stand for a character alone, looked up for every
// byte of a formula that starts no command.
constexpr std::array<bool, 256> kStandsForCharacter = [] {
  std::array<bool, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b) {
    const auto c = static_cast<char>(b);
    table[b] = !(IsLatexBlank(c) || c == '#' || c == '&' || c == '_' || c == '{' || c == '}' || c == '^' || c == '%');
  }
  return table;
}();

bool StandsForCharacter(char c) { return kStandsForCharacter[static_cast<unsigned char>(c)]; }

constexpr unsigned char kFirstNonAscii = 0x80;  // bytes from here on belong to longer UTF-8 characters

// The three command tables the tokenizer looks names up in, indexed once,
// and the bytes a command of any kind may start with.
struct LatexTokenizerTables {
  LatexNameIndex sizes = IndexOf(_stLatexSizeCommand, [](const st_latexsizecommand& row) { return row.name; });
  LatexNameIndex liners = IndexOf(_stLatexLinerCommand, [](const st_latexlinercommand& row) { return row.name; });
  LatexNameIndex encloses =
      IndexOf(_stLatexEncloseCommand, [](const st_latexenclosecommand& row) { return row.opening; });
  // Held here, as the tables above, so that a look-up passes no first-use guard.
  const LatexNameIndex& symbols = CMlEntities::SymbolLatexNames();
  // A plain command's entries in the symbol index and the three tables
  // above, in the order of the kMeaningOf constants below.
  LatexCommandMeanings meanings{{&symbols, &sizes, &liners, &encloses}};
  static constexpr std::size_t kMeaningOfSymbol = 0;
  static constexpr std::size_t kMeaningOfSize = 1;
  static constexpr std::size_t kMeaningOfLiner = 2;
  static constexpr std::size_t kMeaningOfEnclose = 3;
  // A byte no name starts with stands for no command of these tables, so
  // the three lookups are passed over for it (most bytes of a formula).
  std::array<bool, 256> startsName = [] {
    std::array<bool, 256> starts{};
    auto mark = [&starts](const char* name) {
      if (name[0] == '\0') {
        starts.fill(true);  // an empty name stands anywhere
      } else {
        starts[static_cast<unsigned char>(name[0])] = true;
      }
    };
    for (const st_latexsizecommand& row : _stLatexSizeCommand) mark(row.name);
    for (const st_latexlinercommand& row : _stLatexLinerCommand) mark(row.name);
    for (const st_latexenclosecommand& row : _stLatexEncloseCommand) mark(row.opening);
    // Unknown environments and other commands, nested math and comments.
    for (const char special : {'\\', '$', '%'}) starts[static_cast<unsigned char>(special)] = true;
    return starts;
  }();
  // The ASCII bytes that start no command and stand for a character alone,
  // told by one look for every byte of a formula.
  std::array<bool, 256> plainCharacter = [this] {
    std::array<bool, 256> plain{};
    for (std::size_t b = 0; b < kFirstNonAscii; ++b)
      plain[b] = !startsName[b] && StandsForCharacter(static_cast<char>(b));
    return plain;
  }();
};

// Made as the program starts, from tables that are constant from the start:
// the lookup, taken for every element, then tests no first-use guard, and
// the making of the tables stays out of its way.
const LatexTokenizerTables kTokenizerTables;

const LatexTokenizerTables& TokenizerTables() { return kTokenizerTables; }

// The names of the symbol index and the command tables that stand at a
// position: the plain command there is read and looked up once, for every
// table at once.
class NamesAt {
 public:
  NamesAt(const std::string& text, std::size_t position)
      : m_text(text),
        m_position(position),
        m_key(LatexNameIndex::CommandKeyAt(text, position)),
        m_entries(m_key.name.empty() ? nullptr : TokenizerTables().meanings.Entries(m_key)) {}

  // The first row of `index`, the table at `meaning` in the meanings' order,
  // whose name stands at the position, or kNotFound.
  std::size_t First(const LatexNameIndex& index, std::size_t meaning) const {
    return m_entries ? index.FirstAtCommand(m_text, m_position, m_entries[meaning])
                     : index.FirstAt(m_text, m_position, m_key);
  }

  // The name of the symbol row First found: where it is the plain command's
  // own row, the command itself, with no measuring of the table's text.
  std::string_view SymbolName(std::size_t row) const {
    if (m_entries && row == m_entries[LatexTokenizerTables::kMeaningOfSymbol].row) return m_key.name;
    return CMlEntities::SymbolLatexOfRow(row);
  }

  // Whether `name`, standing at the position, names a liner command: of the
  // plain command's length, it is that whole command, whose row is known.
  bool IsLinerName(std::string_view name) const {
    const std::size_t row = m_entries && name.size() == m_key.name.size()
                                ? m_entries[LatexTokenizerTables::kMeaningOfLiner].row
                                : TokenizerTables().liners.FirstNamed(name);
    return row != LatexNameIndex::kNotFound;
  }

 private:
  const std::string& m_text;
  std::size_t m_position;
  LatexCommandKey m_key;
  const LatexNameIndex::CommandEntry* m_entries;  // null where no plain command stands
};

// How deep the element reader of this thread is: a command's argument is an
// element read by a call within the command's own read ("^^^^x", "\sqrt\sqrt x"),
// so a long chain would otherwise take the whole stack.
thread_local int tElementDepth = 0;
// Set when a read went too deep. Callers of the element reader may take a
// failed element as the end of a list, so the refusal is kept aside for the
// read of the whole text to see.
thread_local bool tElementDepthRefused = false;

class ElementDepthScope {
 public:
  ElementDepthScope() { ++tElementDepth; }
  ~ElementDepthScope() { --tElementDepth; }
  ElementDepthScope(const ElementDepthScope&) = delete;
  ElementDepthScope& operator=(const ElementDepthScope&) = delete;
  bool TooDeep() const {
    if (tElementDepth <= vorne::limits::kMaxFormulaNesting) return false;
    tElementDepthRefused = true;
    return true;
  }
};

}  // namespace

void CMlLatex::StartElementDepthCount() { tElementDepthRefused = false; }
bool CMlLatex::ElementDepthRefused() { return tElementDepthRefused; }

void CMlLatex::SkipBlank(const std::string& text, std::size_t& position) {
  while (position < text.size() && IsLatexBlank(text[position])) ++position;
}

std::string CMlLatex::RemoveBlank(const std::string& text) { return TrimmedPart(text, 0, text.size()); }

namespace {

// The bracket that closes a pair whose inside starts at `from`, or npos when
// the text ends first.
std::size_t ClosingBracket(const std::string& text, std::size_t from, char open, char close) {
  int depth = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if ((c != open && c != close) || IsEscaped(text, i, 0)) continue;
    if (c == open) {
      ++depth;
    } else if (depth > 0) {
      --depth;
    } else {
      return i;
    }
  }
  return std::string::npos;
}

}  // namespace

namespace {

// Where the inside of the bracket pair at `position` (blanks before it
// passed over) lies, without the blanks at either end; `position` moves past
// the closing bracket, or to the end of a text that ends first. An empty
// span, `position` kept, where no such bracket opens.
std::pair<std::size_t, std::size_t> InsideSpan(int bracketType, const std::string& text, std::size_t& position) {
  const char open = bracketType == 1 ? '(' : bracketType == 2 ? '{' : '[';
  const char close = bracketType == 1 ? ')' : bracketType == 2 ? '}' : ']';
  if (position >= text.size()) return {0, 0};
  std::size_t at = position;
  while (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || text[at] != open) return {0, 0};
  const std::size_t from = at + 1;
  const std::size_t closing = ClosingBracket(text, from, open, close);
  position = closing != std::string::npos ? closing + 1 : text.size();
  return TrimmedSpan(text, from, closing != std::string::npos ? closing : text.size());
}

}  // namespace

std::string CMlLatex::GetInside(int bracketType, const std::string& text, std::size_t& position) {
  const auto [from, to] = InsideSpan(bracketType, text, position);
  return text.substr(from, to - from);
}

bool CMlLatex::GetOption(const std::string& text, std::size_t& position, std::string& option) {
  option.clear();
  SkipBlank(text, position);
  if (position < text.size() && text[position] == '[') option = GetInside(3, text, position);
  return true;
}

namespace {

// "\begin{name} ... \end{name}" of a name the tables do not know, as one
// token holding the body; false, with nothing read, for anything else (an
// environment without its end among it).
bool ReadUnknownEnvironment(const std::string& text, std::size_t& position, st_latexconvertcommand& token) {
  constexpr std::string_view kBegin = "\\begin{";
  if (text.compare(position, kBegin.size(), kBegin) != 0) return false;
  const std::size_t nameStart = position + kBegin.size();
  const std::size_t nameEnd = text.find('}', nameStart);
  if (nameEnd == std::string::npos || nameEnd == nameStart) return false;
  // The opening as written, and the closing made from its name: each made
  // once, and handed to the token.
  std::string opening = text.substr(position, nameEnd + 1 - position);
  std::string closing = "\\end{";
  closing.append(text, nameStart, nameEnd - nameStart);
  closing += '}';
  if (text.find(closing, nameEnd) == std::string::npos) return false;
  std::size_t after = nameEnd + 1;
  std::string inside;
  if (!CMlLatex::GetInsideEnclose(text, opening, closing, inside, after)) return false;
  token.kind = kLatexEnvironment;
  token.name = std::move(opening);
  token.closing = std::move(closing);
  token.arguments.push_back(std::move(inside));
  position = after;
  return true;
}

// An ASCII byte that starts no command and stands for a character alone:
// the element reader reads it as a character token of that one byte.
bool IsPlainAsciiCharacter(char c) { return TokenizerTables().plainCharacter[static_cast<unsigned char>(c)]; }

// A byte that starts no command: a character of the formula (one UTF-8
// character), or nothing for the bytes that stand for no character alone.
bool ReadPlainLatexCharacter(const std::string& text, std::size_t& position, st_latexconvertcommand& token) {
  if (!StandsForCharacter(text[position])) return false;
  token.kind = kLatexCharacter;
  // An ASCII byte, as most are, is one character alone, pushed onto the name
  // the caller cleared without a general append.
  if (static_cast<unsigned char>(text[position]) < kFirstNonAscii) {
    token.name.push_back(text[position]);
    ++position;
    return true;
  }
  const std::size_t length = Utf8Length(text, position);
  // Appended to the name the caller cleared: within its kept room this is a
  // plain copy, where an assignment would take the general replacing path.
  token.name.append(text, position, length);
  position += length;
  return true;
}

}  // namespace

bool CMlLatex::IsLoneCharacter(const std::string& text, char& character) {
  std::size_t at = 0;
  SkipBlank(text, at);
  if (at >= text.size()) return false;
  const char c = text[at];
  // One byte of one character, which starts no command and no prime (the
  // primes after a base are folded into a superscript).
  if (!IsPlainAsciiCharacter(c) || c == '\'') return false;
  std::size_t after = at + 1;
  SkipBlank(text, after);
  if (after != text.size()) return false;
  character = c;
  return true;
}

bool CMlLatex::GetInsideEnclose(const std::string& text, const std::string& opening, const std::string& closing,
                                std::string& inside, std::size_t& position) {
  int depth = 0;
  for (std::size_t i = position;; ++i) {
    if (i > text.size() || text.size() - i < closing.size()) {
      SetError(kMlErrorIllegalLatex, "CMlLatex::GetInsideEnclose");
      return false;
    }
    // Whole command names only: "\right" inside "\rightarrow" neither closes
    // nor does "\left" inside "\leftarrow" open.
    // The first byte is compared before the whole name is looked for.
    if ((closing.empty() || text[i] == closing[0]) && LatexNameAt(text, i, closing.c_str())) {
      if (depth == 0) {
        inside = text.substr(position, i - position);
        position = i + closing.size();
        return true;
      }
      --depth;
      i += closing.size() - 1;
    } else if (!opening.empty() && text[i] == opening[0] && LatexNameAt(text, i, opening.c_str())) {
      ++depth;
      i += opening.size() - 1;
    }
  }
}

bool CMlLatex::GetSizeParameter(const std::string& text, std::size_t& position, std::string& number,
                                std::string& unit) {
  number.clear();
  unit.clear();
  // Blanks before a dimension are allowed in TeX ("\kern 3pt").
  SkipBlank(text, position);
  if (position >= text.size()) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::GetSizeParameter");
    return false;
  }
  const bool braced = text[position] == '{';
  std::size_t at = braced ? position + 1 : position;
  const std::size_t start = at;
  if (at < text.size() && text[at] == '-') ++at;
  while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) ++at;
  number = text.substr(start, at - start);
  if (number == "-") number.clear(), at = start;
  if (braced) {
    const std::size_t close = text.find('}', at);
    unit = text.substr(at, close == std::string::npos ? std::string::npos : close - at);
    position = close == std::string::npos ? text.size() : close + 1;
  } else {
    position = at;
    for (const char* candidate : kLatexDimensionUnits) {
      if (text.compare(at, 2, candidate) == 0) {
        unit = candidate;
        position = at + 2;
        break;
      }
    }
  }
  if (number.empty()) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::GetSizeParameter");
    return false;
  }
  return true;
}

bool CMlLatex::GetFenceCharacter(const std::string& text, std::size_t& position, std::string& delimiter) {
  if (position >= text.size()) return false;
  SkipBlank(text, position);
  if (position >= text.size()) return false;
  if (text[position] != '\\') {
    delimiter = text.substr(position, 1);
    ++position;
    return true;
  }
  std::size_t end = position + 1;
  if (end < text.size() && (text[end] == '.' || text[end] == '{' || text[end] == '|' || text[end] == '}')) {
    ++end;
  } else {
    while (end < text.size() && vorne::IsAsciiLetter(text[end])) ++end;
  }
  delimiter = text.substr(position, end - position);
  position = end;
  return true;
}

bool CMlLatex::GetNextElement(const std::string& text, std::size_t& position, st_latexconvertcommand& token) {
  const ElementDepthScope depth;
  if (depth.TooDeep()) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::GetNextElement");
    return false;
  }
  SkipBlank(text, position);
  if (position >= text.size()) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::GetNextElement");
    return false;
  }
  if (text[position] == '{') {
    token.Clear();
    token.kind = kLatexGroup;
    // Written into the token's own name, whose room a kept token list holds.
    const auto [from, to] = InsideSpan(2, text, position);
    token.name.append(text, from, to - from);
    return true;
  }
  return GetCommand(text, position, token);
}

bool CMlLatex::SkipNextElement(const std::string& text, std::size_t& position) {
  std::size_t at = position;
  SkipBlank(text, at);
  // A byte of a character alone, as most one-character arguments are, is
  // the element the element reader would read, passed over without it.
  if (at < text.size() && IsPlainAsciiCharacter(text[at]) && tElementDepth < vorne::limits::kMaxFormulaNesting) {
    position = at + 1;
    return true;
  }
  if (at >= text.size() || text[at] != '{') {
    st_latexconvertcommand element;
    return GetNextElement(text, position, element);
  }
  // A group, passed over as the element reader reads it, its depth counted
  // alike, but with no copy made of its inside.
  const ElementDepthScope depth;
  if (depth.TooDeep()) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::GetNextElement");
    return false;
  }
  const std::size_t closing = ClosingBracket(text, at + 1, '{', '}');
  position = closing == std::string::npos ? text.size() : closing + 1;
  return true;
}

bool CMlLatex::GetCommand(const std::string& text, std::size_t& position, st_latexconvertcommand& token) {
  token.Clear();
  if (position >= text.size()) return false;
  const char c = text[position];

  const LatexTokenizerTables& commands = TokenizerTables();
  if (!commands.startsName[static_cast<unsigned char>(c)]) {
    // No symbol, no command of the tables, no environment, nested math or
    // comment starts here: the byte is a character of the formula, as most
    // are, read without looking for a command name.
    return ReadPlainLatexCharacter(text, position, token);
  }
  // The command name at the position, read once for the symbols and the
  // three tables below.
  const NamesAt names(text, position);
  std::string_view symbol;
  std::size_t symbolEnd = position;
  if (c == '\\') {
    const std::size_t symbolRow = names.First(commands.symbols, LatexTokenizerTables::kMeaningOfSymbol);
    if (symbolRow != LatexNameIndex::kNotFound) symbol = names.SymbolName(symbolRow);
    symbolEnd = position + symbol.size();
    // Accent and brace commands share their names with symbols of their
    // own shape; followed by an argument they are the commands.
    if (!symbol.empty() && !names.IsLinerName(symbol)) {
      token.kind = kLatexSymbol;
      token.name.append(symbol);  // into the cleared name, as a character's
      // The row found is the first of its name, whose id a look-up by name gives.
      token.symbolId = CMlEntities::SymbolIdOfRow(symbolRow);
      position = symbolEnd;
      return true;
    }
  }

  if (const std::size_t found = names.First(commands.sizes, LatexTokenizerTables::kMeaningOfSize);
      found != LatexNameIndex::kNotFound) {
    const st_latexsizecommand& row = _stLatexSizeCommand[found];
    token.kind = row.kind;
    // Appended to the name GetCommand cleared, as every name below: within
    // its kept room a plain copy, where an assignment takes the general
    // replacing path.
    token.name.append(row.name);
    position += token.name.size();
    std::string number, unit;
    if (!GetSizeParameter(text, position, number, unit)) return false;
    token.options.push_back(std::move(number));
    token.options.push_back(std::move(unit));
    ReadOptions(text, position, row.options, token);
    return ReadArguments(text, position, row.arguments, token);
  }

  // A command name must stand whole ("\bar" is not the start of "\barx");
  // an argument may then follow without a blank, as in "\frac12".
  if (const std::size_t found = names.First(commands.liners, LatexTokenizerTables::kMeaningOfLiner);
      found != LatexNameIndex::kNotFound) {
    const st_latexlinercommand& row = _stLatexLinerCommand[found];
    token.kind = row.kind;
    token.name.append(row.name);
    position += token.name.size();
    ReadOptions(text, position, row.options, token);
    if (ReadArguments(text, position, row.arguments, token)) {
      // "\rlap" takes one argument; only a stroke laid over the next one
      // ("\rlap{/}{=}") makes the struck-through template, which reads both.
      if (row.kind == kLatexRlap && IsLapStroke(token.arguments[0]) && position < text.size())
        return ReadArguments(text, position, 1, token);
      return true;
    }
    if (symbol.empty()) return false;
    // Without its argument the command is the symbol of the same name.
    token.Clear();
    token.kind = kLatexSymbol;
    token.name = symbol;
    position = symbolEnd;
    return true;
  }

  if (const std::size_t found = names.First(commands.encloses, LatexTokenizerTables::kMeaningOfEnclose);
      found != LatexNameIndex::kNotFound) {
    const st_latexenclosecommand& row = _stLatexEncloseCommand[found];
    token.kind = row.kind;
    token.name.append(row.opening);
    token.closing.append(row.closing);
    position += token.name.size();
    std::string delimiter;
    if (row.kind == kLatexFencePair) {
      if (!GetFenceCharacter(text, position, delimiter)) return false;
      token.options.push_back(delimiter);
      // A sized delimiter such as "\bigl(" stands alone in TeX: without its
      // partner it is the delimiter itself, the size said in a warning.
      if (token.name != "\\left" && !HasClosingName(text, position, row.closing)) {
        WarnLatexCommandIgnored(row.opening);
        token.Clear();
        // An escaped brace is the brace character; another name a symbol.
        const bool brace = delimiter == "\\{" || delimiter == "\\}";
        token.name = delimiter == "." ? "" : brace ? delimiter.substr(1) : delimiter;
        token.kind = delimiter == "." ? kLatexComment : delimiter[0] == '\\' && !brace ? kLatexSymbol : kLatexCharacter;
        return true;
      }
    }
    std::string inside;
    if (!GetInsideEnclose(text, row.opening, row.closing, inside, position)) return false;
    if (row.kind == kLatexBuildrel) {
      const std::size_t start = position;
      if (!SkipNextElement(text, position)) return false;
      token.options.push_back(TrimmedPart(text, start, position));
      token.arguments.push_back(std::move(inside));
    } else if (row.kind == kLatexFencePair) {
      if (!GetFenceCharacter(text, position, delimiter)) return false;
      token.options.push_back(std::move(delimiter));
      token.arguments.push_back(std::move(inside));
    } else if (row.kind == kLatexArray) {
      std::size_t at = 0;
      std::string option;
      GetOption(inside, at, option);
      if (!option.empty()) token.options.push_back(std::move(option));
      st_latexconvertcommand columns;
      if (!GetNextElement(inside, at, columns)) return false;
      token.arguments.push_back(std::move(columns.name));
      token.arguments.push_back(inside.substr(at));
    } else {
      token.arguments.push_back(std::move(inside));
    }
    return true;
  }

  if (ReadUnknownEnvironment(text, position, token)) return true;

  if (c == '$') {
    int depth = 1;
    for (std::size_t i = position + 1; i < text.size(); ++i) {
      const char d = text[i];
      if (d == '\\') {
        ++i;  // an escaped character, "\$" among them, is not a delimiter
        continue;
      }
      if (d == '{')
        ++depth;
      else if (d == '}')
        --depth;
      else if (d == '$' && depth == 1) {
        token.kind = kLatexNestedMath;
        token.name.append(text, position + 1, i - position - 1);
        position = i + 1;
        return true;
      }
    }
    return false;
  }

  if (c == '%' && (position == 0 || text[position - 1] != '\\')) {
    std::size_t end = text.find('\n', position);
    if (end == std::string::npos) end = text.find('\r', position);
    if (end == std::string::npos) {
      SetError(kMlErrorIllegalLatex, "CMlLatex::GetCommand");
      return false;
    }
    token.kind = kLatexComment;
    token.name.append(text, position, end - position);
    position = end;
    return true;
  }

  if (c == '\\') {
    const std::size_t next = position + 1;
    if (next < text.size() && IsEscapableSpecial(text[next])) {
      token.kind = kLatexCharacter;
      token.name.push_back(text[next]);
      position = next + 1;
      return true;
    }
    // A command's name is its letters, or the one character after the
    // backslash that is no letter: "\\Big|x" is "\\Big" before "|x".
    std::size_t end = next;
    while (end < text.size() && vorne::IsAsciiLetter(text[end])) ++end;
    if (end == next && end < text.size() && !EndsCommandName(text[end])) end += Utf8Length(text, end);
    const std::string_view name = std::string_view(text).substr(position, end - position);
    if (IsSizedDelimiterName(name)) {
      // A delimiter of a fixed size ("\\big(", "\\Bigm|"): the delimiter
      // itself, the size said in a warning.
      std::size_t at = end;
      std::string delimiter;
      if (GetFenceCharacter(text, at, delimiter)) {
        WarnLatexCommandIgnored(std::string(name));
        const bool brace = delimiter == "\\{" || delimiter == "\\}";
        token.name = delimiter == "." ? "" : brace ? delimiter.substr(1) : delimiter;
        token.kind = delimiter == "." ? kLatexComment : delimiter[0] == '\\' && !brace ? kLatexSymbol : kLatexCharacter;
        position = at;
        return true;
      }
    }
    token.kind = kLatexSymbol;
    token.name.append(name);
    // No symbol's name stands here, as the look-up above found, so none is
    // named this whole command either: the token names no symbol.
    token.symbolId = -1;
    position = end;
    return true;
  }

  return ReadPlainLatexCharacter(text, position, token);
}

bool CMlLatex::HasClosingName(const std::string& text, std::size_t position, const std::string& closing) {
  for (std::size_t i = position; i < text.size(); ++i)
    if ((closing.empty() || text[i] == closing[0]) && LatexNameAt(text, i, closing.c_str())) return true;
  return false;
}

std::vector<st_latexconvertcommand> CMlLatex::GetArrayOfCommands(const std::string& text) {
  std::vector<st_latexconvertcommand> tokens;
  GetArrayOfCommands(text, tokens);
  return tokens;
}

void CMlLatex::GetArrayOfCommands(const std::string& text, std::vector<st_latexconvertcommand>& tokens) {
  // Every token takes one byte at least; the bound keeps a long text from
  // reserving for tokens it may never have.
  tokens.reserve(std::min(text.size(), kTokensReservedAtOnce));
  // The tokens of an earlier cut are read over in place, their strings' and
  // lists' room kept (every read clears its token first); those left over
  // past the last token read are dropped at the end.
  std::size_t count = 0;
  std::size_t position = 0;
  // The element reader's depth is the same before every element of the
  // text, each read leaving it as it found it: told once for the whole cut.
  const bool charactersAtOnce = tElementDepth < vorne::limits::kMaxFormulaNesting;
  while (position < text.size()) {
    SkipBlank(text, position);
    if (position >= text.size()) break;
    const std::size_t start = position;
    // Read in its place in the list; nothing the read calls holds the list.
    if (count == tokens.size()) tokens.emplace_back();
    st_latexconvertcommand& token = tokens[count];
    if (charactersAtOnce && IsPlainAsciiCharacter(text[position])) {
      // A byte of a character alone, as most are, is the token the element
      // reader would make of it, made here without passing through it.
      token.Clear();
      token.kind = kLatexCharacter;
      token.name.push_back(text[position]);
      ++position;
    } else if (!GetNextElement(text, position, token)) {
      // What cannot be read is named in a warning, never dropped unsaid.
      if (!ElementDepthRefused()) WarnLatexCommandIgnored(text.substr(start));
      break;
    }
    ++count;
    if (token.kind == kLatexOver) {
      st_latexconvertcommand over = std::move(token);
      over.arguments = {text.substr(0, start), text.substr(position)};
      tokens.clear();
      tokens.push_back(std::move(over));
      return;
    }
    // Made from the bounds the read found within the text, with no check of them again.
    token.source = std::string_view(text.data() + start, position - start);
  }
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(count), tokens.end());
  bool crList = tokens.size() % 2 == 0;
  for (std::size_t i = 1; crList && i < tokens.size(); i += 2)
    crList = tokens[i].kind == kLatexSymbol && tokens[i].name == "\\cr";
  if (!crList) return;
  st_latexconvertcommand list;
  list.kind = kLatexCrList;
  for (std::size_t i = 0; i < tokens.size(); i += 2) list.arguments.push_back(tokens[i].name);
  tokens.clear();
  tokens.push_back(std::move(list));
}
