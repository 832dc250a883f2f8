/*
 * Moves a cursor over a window of equation text and cuts it into command names, bracketed groups
 * and fields. Group reading rests on ScanGroup, which finds the closing byte, gives the body as an
 * offset and length inside the window, and leaves the cursor after the group and its blanks. A
 * caller then copies the body, splits it into fields, or narrows the window to it with Window;
 * Source swaps in a wholly different text. Both restore pointer, offset and length on scope exit,
 * so they must end in the reverse order of their making.
 */
#include "model/qxf/QxfLexer.h"

#include <algorithm>
#include <cstring>

namespace qxf {
namespace {

// Bytes a group scan only steps over: no brace, no escape, no two-byte lead
// and not the closing byte. Groups are scanned over and over as nested items
// are read, so the common run of such bytes is passed in a tight loop.
bool IsGroupFiller(unsigned char c, unsigned char close) {
  return c < 0x80 && c != '{' && c != '}' && c != '\\' && c != close;
}

}  // namespace

void QxfLexer::Start(const char* text, std::uint32_t length) {
  __in = text;
  __pos = 0;
  // A null text gets length 0, so AtEnd holds at once and Peek is not reached by callers that ask
  // first.
  __len = text ? length : 0;
}

long QxfLexer::skip_control_char() {
  if (!__in) return __pos;
  while (__pos < __len && IsQxfBlank(Peek())) ++__pos;
  if (__pos >= __len) {
    __pos = __len;
    return -1;
  }
  return __pos;
}

bool QxfLexer::get_command(std::string& name) {
  if (skip_control_char() < 0) return false;
  // The blank skip does not report a null text as ended, so the pointer is tested again before
  // Peek.
  if (!__in || __pos >= __len || Peek() != '\\') return false;
  std::uint32_t end = __pos + 1;
  // A backslash that ends the window begins no command.
  if (end >= __len) return false;
  while (end < __len && IsNameByte(static_cast<unsigned char>(__in[end]))) ++end;
  // The name keeps its backslash: at "\SP(5)" it becomes "\SP" and the cursor stops on the
  // parenthesis.
  name.assign(__in + __pos, end - __pos);
  __pos = end;
  skip_control_char();
  return true;
}

bool QxfLexer::get_command(HString& name) {
  std::string text;
  if (!get_command(text)) return false;
  name.ncopy(text.data(), static_cast<long>(text.size()));
  return true;
}

// At "(a\),b) x" the escaped parenthesis is stepped over, the body is the five bytes "a\),b" and
// the cursor lands on the x. The body stays raw: escapes are still in it and are removed only by
// SplitFields.
bool QxfLexer::ScanGroup(char open, char close, std::uint32_t& bodyStart, std::uint32_t& bodyLength) {
  if (AtEnd() || __in[__pos] != open) return false;
  // Only braces nest; escape pairs and two-byte pairs are taken whole.
  long depth = 0;
  // The offset counts from the opening byte and is 64 bits wide, so adding it to the cursor cannot
  // wrap.
  std::uint64_t i = 1;
  for (;;) {
    std::uint64_t at = std::uint64_t{__pos} + i;
    while (at < __len && IsGroupFiller(static_cast<unsigned char>(__in[at]), static_cast<unsigned char>(close))) ++at;
    i = at - __pos;
    if (at >= __len) return false;
    unsigned char c = static_cast<unsigned char>(__in[at]);
    bool hasNext = at + 1 < __len;
    unsigned char next = hasNext ? static_cast<unsigned char>(__in[at + 1]) : 0;
    // This test comes before the brace counting. A brace group therefore ends at its own closing
    // brace instead of taking the depth to -1, and a closing parenthesis inside braces does not
    // end a parameter list.
    if (depth == 0 && c == static_cast<unsigned char>(close)) {
      bodyStart = __pos + 1;
      bodyLength = static_cast<std::uint32_t>(i - 1);
      __pos = static_cast<std::uint32_t>(at + 1);
      skip_control_char();
      return true;
    }
    // The trail range 0x40 to 0x7F contains the backslash, brackets and braces. A trail byte read
    // on its own could open, close or escape something, so the pair is passed in one step.
    if (IsTwoByteLead(c) && hasNext && IsTwoByteTrail(next)) {
      i += 2;
    } else if (c == '\\' && hasNext && eq_save_is_reserved_symbol(next)) {
      i += 2;
    } else {
      if (c == '{') ++depth;
      if (c == '}') --depth;
      i += 1;
    }
  }
}

std::uint32_t QxfLexer::get_body_size(char open, char close) {
  std::uint32_t start = 0, length = 0;
  if (!ScanGroup(open, close, start, length)) return 0;
  return length;
}

bool QxfLexer::get_body(char open, char close, std::string& out) {
  std::uint32_t start = 0, length = 0;
  if (!ScanGroup(open, close, start, length)) {
    if (m_Report) m_Report->MalformedText();
    return false;
  }
  // The scan has moved the cursor, but the body offset counts from the window's start and is still
  // valid.
  out.assign(__in + start, length);
  return true;
}

bool QxfLexer::get_body(char open, char close, HString& out) {
  std::string body;
  if (!get_body(open, close, body)) return false;
  out.ncopy(body.data(), static_cast<long>(body.size()));
  return true;
}

// The body "a,b\,c" gives the two fields "a" and "b,c"; a lone comma gives two empty fields, while
// an empty body gives no field at all. A backslash that ends the body is dropped.
QxfFields QxfLexer::SplitFields(std::string_view body) {
  QxfFields fields;
  if (body.empty()) return fields;
  // Room for every comma's field up front, so the list is allocated once.
  fields.reserve(1 + static_cast<std::size_t>(std::count(body.begin(), body.end(), ',')));
  fields.emplace_back();
  for (std::size_t i = 0; i < body.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(body[i]);
    bool hasNext = i + 1 < body.size();
    if (IsTwoByteLead(c) && hasNext && IsTwoByteTrail(static_cast<unsigned char>(body[i + 1]))) {
      fields.back().push_back(body[i]);
      fields.back().push_back(body[++i]);
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\\') {
      // The backslash is dropped and the next byte taken literally.
      if (hasNext) fields.back().push_back(body[++i]);
    } else {
      fields.back().push_back(body[i]);
    }
  }
  return fields;
}

unsigned QxfLexer::get_parameter(const HString& body, HString& out) {
  const char* text = body.text();
  QxfFields fields = SplitFields(text ? std::string_view(text, body.length()) : std::string_view());
  out.empty();
  for (const auto& field : fields) {
    out.ncat(field.data(), static_cast<long>(field.size()));
    out.cat('\0');
  }
  return static_cast<unsigned>(fields.size());
}

bool QxfLexer::is_null_string(std::string_view s) {
  for (char c : s) {
    if (!IsQxfBlank(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool QxfLexer::is_null_string(const char* s) { return !s || is_null_string(std::string_view(s)); }

bool QxfLexer::eq_save_is_reserved_symbol(short c) {
  // clang-format off
  switch (c) {
    case '(': case ')': case ',': case '[': case '\\': case ']': case '{': case '}':
      return true;
    default:
      return false;
  }
  // clang-format on
}

// The three parts are optional but their order is fixed. Each scan also skips the blanks behind
// its group, so the next test sees the next part; a group that does not close stops the skipping
// with the cursor on its opening byte.
void QxfLexer::skip_unsupport_command() {
  if (skip_control_char() < 0) return;
  std::uint32_t start = 0, length = 0;
  if (!AtEnd() && Peek() == '[' && !ScanGroup('[', ']', start, length)) return;
  if (!AtEnd() && Peek() == '(' && !ScanGroup('(', ')', start, length)) return;
  if (!AtEnd() && Peek() == '{') ScanGroup('{', '}', start, length);
}

bool QxfLexer::ReadParameters(QxfFields& fields) {
  // Split straight from the text: the list is not copied out first.
  std::uint32_t start = 0, length = 0;
  if (!ScanGroup('(', ')', start, length)) {
    if (m_Report) m_Report->MalformedText();
    return false;
  }
  fields = SplitFields(std::string_view(__in + start, length));
  return true;
}

bool QxfLexer::Contains(std::string_view word) const {
  if (!__in || __pos >= __len) return false;
  std::string_view rest(__in + __pos, __len - __pos);
  return rest.find(word) != std::string_view::npos;
}

// This is a plain byte search that takes no notice of groups or escapes. The cursor stops on the
// word itself, so a command found this way can be read next with get_command.
bool QxfLexer::SeekTo(std::string_view word) {
  if (!__in || __pos >= __len) return false;
  std::string_view rest(__in + __pos, __len - __pos);
  std::size_t at = rest.find(word);
  if (at == std::string_view::npos) return false;
  __pos += static_cast<std::uint32_t>(at);
  return true;
}

// The body offset is relative to the current window, so the new base is the old one plus that
// offset. ScanGroup has already moved past the group; the position saved here is the one behind
// it, and reading goes on there after scope exit.
QxfLexer::Window::Window(QxfLexer& lexer, std::uint32_t bodyStart, std::uint32_t bodyLength)
    : m_Lexer(lexer), m_In(lexer.__in), m_Pos(lexer.__pos), m_Len(lexer.__len) {
  lexer.__in = m_In + bodyStart;
  lexer.__pos = 0;
  lexer.__len = bodyLength;
}

QxfLexer::Window::~Window() {
  m_Lexer.__in = m_In;
  m_Lexer.__pos = m_Pos;
  m_Lexer.__len = m_Len;
}

// The lexer keeps a pointer into the string, which must stay alive and unchanged as long as this
// object exists.
QxfLexer::Source::Source(QxfLexer& lexer, const std::string& text)
    : m_Lexer(lexer), m_In(lexer.__in), m_Pos(lexer.__pos), m_Len(lexer.__len) {
  lexer.Start(text.c_str(), static_cast<std::uint32_t>(text.size()));
}

QxfLexer::Source::~Source() {
  m_Lexer.__in = m_In;
  m_Lexer.__pos = m_Pos;
  m_Lexer.__len = m_Len;
}

}  // namespace qxf
