// Text runs: two-byte word runs verbatim, character runs escaped.
#include "MathMLConvert/tree/CMlCharacter.h"

namespace {

bool IsQxfSpecialCharacter(char c) {
  // clang-format off
  switch (c) {
    case '\\': case ',': case '(': case ')': case '{': case '}': case '[': case ']':
      return true;
    default:
      return false;
  }
  // clang-format on
}

}  // namespace

std::string CMlCharacter::AddEscape(const std::string& text, const std::string& needle) {
  if (needle.empty()) return text;
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
    out.append(text, from, at - from);
    out += '\\';
    from = at;
  }
  out.append(text, from, std::string::npos);
  return out;
}

void CMlCharacter::AppendQxf(std::string& out, const st_import_param& param) {
  const std::string attribute = GenerateQxfAttribute(param, kMlAttrModeLeaf, true);
  out += m_bTwoByte ? "\\W" : "\\C";
  out += attribute;
  out += '(';
  if (m_bTwoByte) {
    out += m_strText;
  } else {
    // Each special character gets one backslash before it, a backslash among
    // them, in one pass over the run.
    for (const char c : m_strText) {
      if (IsQxfSpecialCharacter(c)) out += '\\';
      out += c;
    }
  }
  out += ')';
}
