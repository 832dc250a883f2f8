// Text runs: two-byte word runs verbatim, character runs escaped.
#include "MathMLConvert/tree/CMlCharacter.h"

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

std::string CMlCharacter::GenerateQxf(const st_import_param& param) {
  const std::string attribute = GenerateQxfAttribute(param, kMlAttrModeLeaf, true);
  if (m_bTwoByte) return "\\W" + attribute + "(" + m_strText + ")";
  // Backslashes first, so that the escapes added later are not doubled.
  std::string escaped = m_strText;
  for (const char* special : {"\\", ",", "(", ")", "{", "}", "[", "]"}) escaped = AddEscape(escaped, special);
  return "\\C" + attribute + "(" + escaped + ")";
}
