#include "export/tex/TexScanner.h"

#include <cstring>

#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "export/tex/TexCommandTable.h"
#include "model/CEqn.h"
#include "platform/core/Limits.h"
#include "platform/text/Utf8.h"

namespace vorne::tex {
namespace {

bool IsWideByte(unsigned char c) { return c >= 0x80; }
// The second byte of a two-byte character (Shift JIS): 0x40 to 0xFC but 0x7F.
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
constexpr const char* kNoCharacterCode = "\\char is not followed by the code of a character";
constexpr const char* kNotATwoByteCharacter =
    "a byte outside ASCII is not followed by the second byte of a two-byte (Shift JIS) character";

// Bytes that end a run of characters in math mode.
bool EndsMathRun(unsigned char c) {
  return IsWideByte(c) || c == '$' || c == '&' || c == '\'' || c == '\\' || c == '^' || c == '_' || c == '{' ||
         c == '}';
}

// Tokens of the one-character space commands after a backslash.
int32_t SpaceToken(unsigned char c) {
  switch (c) {
    case ' ': return TK_SPACE;
    case '!': return TK_NEG_THIN_SPACE;
    case ',': return TK_THINSPACE;
    case '0': return TK_SPACE_0;
    case '1': return TK_SPACE_1;
    case ';': return TK_THICKSPACE;
    case '>': return TK_MEDSPACE;
    default: return 0;
  }
}

// Delimiter characters read after "\left" and its kin.
int32_t DelimiterCharToken(unsigned char c) {
  switch (c) {
    case '(': return TK_LPAREN;
    case ')': return TK_RPAREN;
    case '[': return TK_LBRACKET;
    case ']': return TK_RBRACKET;
    case '<': return TK_LANGLE;
    case '>': return TK_RANGLE;
    case '|': return TK_VERT;
    case '.': return TK_DOT;
    default: return 0;
  }
}

bool IsDelimiterCommand(int32_t token) {
  return (token >= TK_LPAREN && token <= TK_RBRACE_DELIM) || (token >= TK_LANGLE && token <= TK_RCEIL) ||
         token == TK_LOPENBRACKET || token == TK_ROPENBRACKET;
}

// Tokens that are read but leave the previous token as it was.
bool KeepsPrevious(int32_t code) {
  return code == TK_FONT_NAME || (code >= TK_SIZE && code <= TK_FACE_352) || code == TK_APOSTROPHE;
}

}  // namespace

void RewriteBracketRoots(std::string& text) {
  static constexpr char kBracketRoot[] = "\\sqrt[";
  for (;;) {
    const size_t start = text.find(kBracketRoot);
    if (start == std::string::npos) return;
    const size_t close = text.find(']', start + std::strlen(kBracketRoot));
    if (close == std::string::npos) return;
    text.replace(close, 1, "}\\of");
    text.replace(start, std::strlen(kBracketRoot), "\\root{");
  }
}

TexScanner::TexScanner(std::string text) : m_Text(std::move(text)) {
  initial_command_table();
  CEqn::Initial_SymbolTbl_Hash();
}

TexTokenValue TexScanner::Return(int32_t code, int32_t value, std::string text) {
  if (!KeepsPrevious(code)) m_Previous = code;
  return TexTokenValue{code, value, std::move(text)};
}

TexTokenValue TexScanner::Stop(const char* why) {
  if (why && m_Error.empty()) m_Error = why;
  return TexTokenValue{TK_STOP, 0, {}};
}

long TexScanner::yy_skip_control_char(long pos) const {
  const long start = pos;
  while (pos < static_cast<long>(m_Text.size())) {
    const unsigned char c = m_Text[pos];
    if (c <= 0x20 && c != 0) {
      ++pos;
    } else if (c == '%') {
      while (pos < static_cast<long>(m_Text.size()) && m_Text[pos] != '\r' && m_Text[pos] != '\n') ++pos;
    } else {
      break;
    }
  }
  return pos - start;
}

long TexScanner::yy_get_command(long pos, std::string& command) const {
  if (At(pos) != '\\' || pos >= static_cast<long>(m_Text.size())) return -1;
  long end = pos + 1;
  while (end < static_cast<long>(m_Text.size()) && vorne::IsAsciiLetter(m_Text[end])) ++end;
  if (end >= static_cast<long>(m_Text.size()) && end > pos + 1) return -1;  // the letters run to the end of the text
  command.assign(m_Text, pos, end - pos);
  return end - pos;
}

long TexScanner::yy_get_body(long pos, char open, char close, std::string& body) const {
  body.clear();
  if (At(pos) != static_cast<unsigned char>(open) || pos >= static_cast<long>(m_Text.size())) return 0;
  int depth = 0;
  for (long i = pos + 1; i < static_cast<long>(m_Text.size()); ++i) {
    const char c = m_Text[i];
    if (c == '\\' && i + 1 < static_cast<long>(m_Text.size())) {
      body += c;
      body += m_Text[++i];
      continue;
    }
    if (c == close && depth == 0) return i - pos + 1;
    if (c == '{')
      ++depth;
    else if (c == '}' && depth > 0)
      --depth;
    body += c;
  }
  body.clear();
  return 0;
}

int TexScanner::yy_get_unit(long& pos) const {
  pos += yy_skip_control_char(pos);
  const unsigned char a = At(pos), b = At(pos + 1);
  constexpr int kPoints = 2, kQ = 3, kMillimetres = 4, kInches = 5;
  if ((a == 'p' && b == 't') || (a == 'm' && b == 'm') || (a == 'i' && b == 'n')) {
    pos += 2;
    return a == 'p' ? kPoints : a == 'm' ? kMillimetres : kInches;
  }
  if (a == 'q') {
    ++pos;
    return kQ;
  }
  return kPoints;
}

float TexScanner::yy_get_digits(long& pos) const {
  pos += yy_skip_control_char(pos);
  bool negative = false;
  if (At(pos) == '+' || At(pos) == '-') negative = m_Text[pos++] == '-';
  if (!vorne::IsAsciiDigit(At(pos)) && !(At(pos) == '.' && vorne::IsAsciiDigit(At(pos + 1)))) return 0.0f;
  double value = 0.0, scale = 0.0;
  while (vorne::IsAsciiDigit(At(pos)) || At(pos) == '.') {
    const unsigned char c = m_Text[pos++];
    if (c == '.') {
      if (scale == 0.0) scale = 1.0;
      continue;
    }
    if (scale == 0.0) {
      value = value * 10 + (c - '0');
    } else {
      scale /= 10;
      value += (c - '0') * scale;
    }
  }
  yy_get_unit(pos);
  return static_cast<float>(negative ? -value : value);
}

const std::string* TexScanner::yy_is_all_def(const std::string& name) const {
  for (auto env = m_Environments.rbegin(); env != m_Environments.rend(); ++env)
    for (auto def = env->rbegin(); def != env->rend(); ++def)
      if (def->first == name) return &def->second;
  for (auto def = m_Globals.rbegin(); def != m_Globals.rend(); ++def)
    if (def->first == name) return &def->second;
  return nullptr;
}

bool TexScanner::yy_def_replace(long pos, const std::string& args, const std::string& body) {
  constexpr int kMaxArguments = 10;
  std::vector<std::string> arguments(1);
  for (char c : args) {
    if (c == ',' && static_cast<int>(arguments.size()) < kMaxArguments)
      arguments.emplace_back();
    else
      arguments.back() += c;
  }
  // Every expansion reads its arguments, builds its text and moves the rest
  // of the text; a budget over all of that keeps many expansions in front of
  // a long text, or arguments that grow with each call, from taking minutes.
  constexpr size_t kMaxExpansionWork = size_t{1} << 24;
  m_ExpansionWork += args.size() + body.size();
  if (m_ExpansionWork > kMaxExpansionWork) return false;
  std::string expansion;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '#' && i + 1 < body.size() && vorne::IsAsciiDigit(body[i + 1])) {
      const size_t n = static_cast<size_t>(body[++i] - '0');
      if (n < arguments.size()) expansion += arguments[n];
    } else {
      expansion += body[i];
    }
    if (m_Text.size() + expansion.size() > limits::kMaxEquationTextBytes) return false;
  }
  m_ExpansionWork += expansion.size() + (m_Text.size() - static_cast<size_t>(pos));
  if (m_ExpansionWork > kMaxExpansionWork) return false;
  m_Text.insert(static_cast<size_t>(pos), expansion);
  return true;
}

TexTokenValue TexScanner::C1_yylex() {
  if (m_Pos < 0) {
    if (m_Text.size() > limits::kMaxEquationTextBytes) return Stop("the TeX text is too large");
    const size_t dollar = m_Text.find('$');
    if (dollar == std::string::npos) return Stop();
    m_Pos = static_cast<long>(dollar);
    if (At(m_Pos + 1) == '$') ++m_Pos;
    return Return(TK_START);
  }
  for (;;) {
    m_Pos += yy_skip_control_char(m_Pos);
    if (m_Previous == TK_END) return Stop();
    if (AtEnd(m_Pos)) {
      ++m_Pos;
      return Return(TK_END);
    }
    if (IsWideByte(At(m_Pos))) return TwoByte();
    if (!InMathMode()) return TextMode();
    bool again = false;
    TexTokenValue token = MathMode(again);
    if (!again) return token;
  }
}

// A run of bytes; false when the blanks after its last byte reach the end
// of the text (the run is then dropped and the text has ended).
bool TexScanner::ReadRun(std::string& run, bool math) {
  for (;;) {
    run += static_cast<char>(m_Text[m_Pos++]);
    m_Pos += yy_skip_control_char(m_Pos);
    if (AtEnd(m_Pos)) return false;
    const unsigned char c = At(m_Pos);
    if (math ? EndsMathRun(c) : (c == '$' || IsWideByte(c))) return true;
  }
}

TexTokenValue TexScanner::TextMode() {
  if (At(m_Pos) == '$') {
    m_Pos += At(m_Pos + 1) == '$' ? 2 : 1;
    m_Mode = TK_MATH_OPEN;
    return Return(TK_MATH_OPEN);
  }
  if (yy_is_only_one_char_command(m_Previous)) return Return(TK_CHAR, static_cast<unsigned char>(m_Text[m_Pos++]));
  std::string run;
  if (!ReadRun(run, false)) {
    ++m_Pos;
    return Return(TK_END);
  }
  if (run.size() == 1) return Return(TK_CHAR, static_cast<unsigned char>(run[0]));
  return Return(TK_CHAR_RUN, 0, std::move(run));
}

TexTokenValue TexScanner::MathMode(bool& again) {
  const unsigned char c = At(m_Pos);
  if (m_Previous == TK_ABOVE) {
    long end = m_Pos;
    bool negative = false;
    if (At(end) == '+' || At(end) == '-') negative = m_Text[end++] == '-';
    long number = 0;
    while (vorne::IsAsciiDigit(At(end)) && number < 100000000) number = number * 10 + (m_Text[end++] - '0');
    while (vorne::IsAsciiLetter(At(end)) || vorne::IsAsciiDigit(At(end))) ++end;
    m_Pos = end;
    return Return(TK_NUMBER, static_cast<int32_t>(negative ? -number : number));
  }
  if (IsFenceCommand(m_Previous) || IsSizedDelimiterCommand(m_Previous)) {
    if (const int32_t token = DelimiterCharToken(c)) {
      ++m_Pos;
      return Return(token);
    }
  }
  if (IsFenceCommand(m_Previous) && c == '\\') {
    const unsigned char next = At(m_Pos + 1);
    const int32_t token = next == '{' ? TK_LBRACE_DELIM : next == '|' ? TK_DVERT : next == '}' ? TK_RBRACE_DELIM : 0;
    if (token) {
      m_Pos += 2;
      return Return(token);
    }
  }
  switch (c) {
    case '$':
      m_Pos += At(m_Pos + 1) == '$' ? 2 : 1;
      m_Mode = TK_MATH_CLOSE;
      return Return(TK_MATH_CLOSE);
    case '&': ++m_Pos; return Return(TK_TAB);
    case '\'': {
      constexpr int kMaxPrimes = 3;
      int count = 0;
      while (count < kMaxPrimes && At(m_Pos) == '\'') {
        ++count;
        ++m_Pos;
        if (count < kMaxPrimes) {
          const long skipped = yy_skip_control_char(m_Pos);
          if (At(m_Pos + skipped) == '\'') m_Pos += skipped;
        }
      }
      constexpr int32_t kOnePrime = 5;  // the accent kind of a single mark
      return Return(TK_APOSTROPHE, kOnePrime + count - 1);
    }
    case '^':
    case '_': {
      ++m_Pos;
      const bool first = m_Previous == TK_LBRACE || m_Previous == TK_MATH_OPEN;
      if (c == '^') return Return(first ? TK_PRE_SUP : TK_SUP);
      return Return(first ? TK_PRE_SUB : TK_SUB);
    }
    case '{': ++m_Pos; return Return(TK_LBRACE);
    case '}': ++m_Pos; return Return(TK_RBRACE);
    case '\\': return Backslash(again);
    default: break;
  }
  if (yy_is_only_one_char_command(m_Previous)) return Return(TK_CHAR, static_cast<unsigned char>(m_Text[m_Pos++]));
  std::string run;
  if (!ReadRun(run, true)) {
    ++m_Pos;
    return Return(TK_END);
  }
  if (run.size() == 1) return Return(TK_CHAR, static_cast<unsigned char>(run[0]));
  return Return(TK_CHAR_RUN, 0, std::move(run));
}

TexTokenValue TexScanner::LineBreak() {
  m_Pos += yy_skip_control_char(m_Pos);
  if (At(m_Pos) == '$') {
    m_Pos += At(m_Pos + 1) == '$' ? 2 : 1;
    m_Mode = TK_MATH_CLOSE;
    return Return(TK_MATH_CLOSE);
  }
  if (At(m_Pos) == '}') {
    ++m_Pos;
    return Return(TK_RBRACE);
  }
  return Return(TK_CR);
}

TexTokenValue TexScanner::Backslash(bool& again) {
  if (m_Pos + 1 >= static_cast<long>(m_Text.size())) return Stop();
  const unsigned char next = At(m_Pos + 1);
  if (const int32_t space = SpaceToken(next)) {
    m_Pos += 2;
    if (yy_is_large_op(m_Previous)) {
      again = true;  // a space right after a large operator is dropped
      return {};
    }
    return Return(space);
  }
  if (std::strchr("$&'^_{}", next) && next) {
    m_Pos += 2;
    return Return(TK_CHAR, next);
  }
  if (next == '\\') {
    m_Pos += 2;
    return LineBreak();
  }
  if (next == '|') {
    m_Pos += 2;
    return Return(IsFenceCommand(m_Previous) ? TK_DVERT : TK_PARALLEL);
  }
  std::string command;
  const long length = yy_get_command(m_Pos, command);
  if (length < 0) return Stop();
  if (const std::string* body = yy_is_all_def(command)) {
    if (++m_Expansions > limits::kMaxTexMacroExpansions) return Stop("macro expansion does not end");
    const std::string definition = *body;  // the insertion may not touch the list, but stays safe if it did
    m_Pos += length;
    m_Pos += yy_skip_control_char(m_Pos);
    std::string args;
    const long consumed = yy_get_body(m_Pos, '(', ')', args);
    if (consumed == 0 && At(m_Pos) == '(') m_ExpansionWork += m_Text.size() - m_Pos;  // read to the end in vain
    m_Pos += consumed;
    if (!yy_def_replace(m_Pos, args, definition)) return Stop("the TeX text grows too large while its macros expand");
    again = true;
    return {};
  }
  if (command == "\\char") return CharacterByCode(m_Pos + length);
  const long row = yy_is_tex_command(command.c_str());
  if (row >= 0) {
    m_Pos += length;
    return TableCommand(CommandTbl()[row].token, command, again);
  }
  const std::string name = command.substr(1);
  long index = 0, matched = 0;
  if (!name.empty() && CEqn::eq_is_function_str(name.c_str(), index, matched) &&
      matched == static_cast<long>(name.size())) {
    m_Pos += length;
    return Return(TK_FUNCTION, static_cast<int32_t>(index));
  }
  const long symbol = yy_is_symbol(command.c_str());
  if (symbol >= 0) {
    m_Pos += length;
    if (IsFenceCommand(m_Previous) && command == "\\Vert") return Return(TK_DVERT);
    return Return(TK_SYMBOL, static_cast<int32_t>(symbol));
  }
  m_Pos += length;
  for (auto font = m_Fonts.rbegin(); font != m_Fonts.rend(); ++font)
    if (font->first == name) return Return(TK_FONT_NAME, 0, font->second);
  return Return(TK_UNKNOWN_COMMAND, 0, name);
}

TexTokenValue TexScanner::TableCommand(int32_t token, const std::string& command, bool& again) {
  if (token >= TK_STRUCT && token <= TK_LEQALIGNNO) {
    m_Previous = token;
    again = true;
    return {};
  }
  switch (token) {
    case TK_MATRIX: again = true; return {};
    case TK_EQALIGN:
      m_Previous = token;
      again = true;
      return {};
    case TK_CR: return LineBreak();
    case TK_MATHSTYLE: m_StyleFlag |= 1; return Return(token);
    case TK_DEF:
    case TK_GDEF:
      if (!ReadDefinition(token == TK_GDEF)) return Stop();
      m_Previous = token;
      again = true;
      return {};
    case TK_LIMITS:
    case TK_NOLIMITS: {
      const bool first = m_Previous == TK_LBRACE || m_Previous == TK_MATH_OPEN;
      if (first) return Return(token == TK_LIMITS ? TK_LIMITS_FIRST : TK_NOLIMITS_FIRST);
      return Return(token);
    }
    case TK_FONT:
      if (!ReadFontDefinition()) return Stop();
      again = true;
      return {};
    case TK_SIZE: {
      m_Pos += yy_skip_control_char(m_Pos);
      if (At(m_Pos) == '=') {
        ++m_Pos;
        m_Pos += yy_skip_control_char(m_Pos);
      }
      const unsigned char c = At(m_Pos);
      if (!vorne::IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return Stop();
      return Return(TK_SIZE, static_cast<int32_t>(yy_get_digits(m_Pos)));
    }
    case TK_RM: return Return(token, 1);
    case TK_BF: return Return(token, 2);
    case TK_IT: return Return(token, 4);
    case TK_INT: {
      int count = 1;
      for (;;) {
        m_Pos += yy_skip_control_char(m_Pos);
        if (At(m_Pos) != '\\') break;
        if (SpaceToken(At(m_Pos + 1))) {
          m_Pos += 2;
          continue;
        }
        std::string next;
        const long length = yy_get_command(m_Pos, next);
        const long row = length > 0 ? yy_is_tex_command(next.c_str()) : -1;
        const int32_t nextToken = row >= 0 ? CommandTbl()[row].token : 0;
        if (nextToken == TK_INT && count < limits::kMaxIntegralSigns)
          ++count;
        else if (!(nextToken >= TK_SPACE_0 && nextToken <= TK_NEG_THIN_SPACE))
          break;
        m_Pos += length;
      }
      return Return(TK_INT, count);
    }
    default: break;
  }
  if (token >= TK_SPACE_0 && token <= TK_NEG_THIN_SPACE && yy_is_large_op(m_Previous)) {
    again = true;
    return {};
  }
  if (IsDelimiterCommand(token) && !IsFenceCommand(m_Previous)) {
    const long symbol = yy_is_symbol(token == TK_DVERT ? "\\parallel" : command.c_str());
    if (symbol >= 0) return Return(TK_SYMBOL, static_cast<int32_t>(symbol));
  }
  return Return(token);
}

bool TexScanner::ReadDefinition(bool global) {
  m_Pos += yy_skip_control_char(m_Pos);
  std::string name;
  const long length = yy_get_command(m_Pos, name);
  if (length <= 1) return false;
  m_Pos += length;
  // Parameter text such as #1 is not read: the arguments are numbered in the body.
  while (m_Pos < static_cast<long>(m_Text.size()) && m_Text[m_Pos] != '{') ++m_Pos;
  std::string body;
  const long consumed = yy_get_body(m_Pos, '{', '}', body);
  if (consumed == 0) return false;
  if (global) {
    m_Globals.emplace_back(name, body);
  } else {
    if (m_Environments.empty()) return false;
    m_Environments.back().emplace_back(name, body);
  }
  m_Pos += consumed;
  return true;
}

bool TexScanner::ReadFontDefinition() {
  m_Pos += yy_skip_control_char(m_Pos);
  std::string command;
  const long length = yy_get_command(m_Pos, command);
  if (length <= 1) return false;
  m_Pos += length;
  m_Pos += yy_skip_control_char(m_Pos);
  if (At(m_Pos) != '=') return false;
  ++m_Pos;
  m_Pos += yy_skip_control_char(m_Pos);
  std::string font;
  const long consumed = yy_get_body(m_Pos, '"', '"', font);
  if (consumed == 0) return false;
  m_Pos += consumed;
  const std::string name = command.substr(1);
  for (auto& definition : m_Fonts) {
    if (definition.first == name) {
      definition.second = font;
      return true;
    }
  }
  m_Fonts.emplace_back(name, font);
  return true;
}

TexTokenValue TexScanner::CharacterByCode(long pos) {
  // The code as TeX reads it: hexadecimal after a double quote, else
  // decimal; one blank after it belongs to it.
  const bool hexadecimal = At(pos) == '"';
  if (hexadecimal) ++pos;
  const int base = hexadecimal ? 16 : 10;
  char32_t code = 0;
  int digits = 0;
  for (;; ++pos, ++digits) {
    const unsigned char c = AtEnd(pos) ? 0 : At(pos);
    int digit = -1;
    if (vorne::IsAsciiDigit(c))
      digit = c - '0';
    else if (hexadecimal && vorne::IsAsciiLetter(c) && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
      digit = (c | 0x20) - 'a' + 10;
    if (digit < 0) break;
    code = code * base + static_cast<char32_t>(digit);
    if (code > kLastCodePoint) return Stop(kNoCharacterCode);
  }
  if (digits == 0) return Stop(kNoCharacterCode);
  if (!AtEnd(pos) && At(pos) == ' ') ++pos;
  m_Pos = pos;
  // A printable ASCII character is the character typed; a control
  // character is no part of a formula.
  if (code >= 0x20 && code < 0x7F) return Return(TK_CHAR, static_cast<int32_t>(code));
  if (code < 0x80) return Stop(kNoCharacterCode);
  return WideCharacterOf(code);
}

TexTokenValue TexScanner::WideCharacterOf(char32_t code) {
  if (!IsCharacterCodePoint(code)) return Stop(kNoCharacterCode);
  // A character with a two-byte code is the two-byte character the UTF-8
  // text reads as; any other is kept by its code point.
  std::string character;
  AppendUtf8(character, code);
  const std::string twoByte = TwoByteCode(character);
  if (twoByte.size() == 2)
    return Return(TK_WIDE_CHAR, (static_cast<unsigned char>(twoByte[0]) << 8) | static_cast<unsigned char>(twoByte[1]));
  return Return(TK_WIDE_CHAR, kTexCodePointFlag | static_cast<int32_t>(code));
}

TexTokenValue TexScanner::TwoByte() {
  auto pairAt = [&](long pos) { return static_cast<int32_t>((At(pos) << 8) | At(pos + 1)); };
  // A byte outside ASCII starts a two-byte character; without a second byte
  // of one after it, the pair would be no character and its equation text
  // unreadable ("\xa2(" would swallow the bracket).
  auto pairsAt = [&](long pos) { return !AtEnd(pos + 1) && IsTrailByte(At(pos + 1)); };
  if (!pairsAt(m_Pos)) return Stop(kNotATwoByteCharacter);
  if (yy_is_only_one_char_command(m_Previous)) {
    const int32_t code = pairAt(m_Pos);
    m_Pos += 2;
    return Return(TK_WIDE_CHAR, code);
  }
  std::string run;
  for (;;) {
    run += static_cast<char>(At(m_Pos));
    run += static_cast<char>(At(m_Pos + 1));
    m_Pos += 2;
    m_Pos += yy_skip_control_char(m_Pos);
    if (AtEnd(m_Pos)) {
      ++m_Pos;
      return Return(TK_END);
    }
    if (!IsWideByte(At(m_Pos))) break;
    if (!pairsAt(m_Pos)) return Stop(kNotATwoByteCharacter);
  }
  if (run.size() == 2)
    return Return(TK_WIDE_CHAR, (static_cast<unsigned char>(run[0]) << 8) | static_cast<unsigned char>(run[1]));
  return Return(TK_WIDE_RUN, 0, std::move(run));
}

}  // namespace vorne::tex
