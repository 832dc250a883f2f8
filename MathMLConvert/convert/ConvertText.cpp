#include "MathMLConvert/convert/ConvertText.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "platform/text/Utf8.h"

#include <cstdio>
#include <cstdlib>

std::string StripMathMLLead(const std::string& text) {
  std::size_t start = text.find_first_not_of("\t\n\r ");
  if (start == std::string::npos) return "";
  if (text.compare(start, 3, "\xEF\xBB\xBF") == 0) start += 3;
  const std::size_t end = text.find('\0', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string AsciiMathTextFault(const std::string& text) {
  if (text.empty()) return "the text is empty";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A character beyond ASCII is taken when it is well-formed UTF-8 and
    // names a character; a stray byte refuses the text.
    if (c >= 128) {
      if (!IsWellFormedMultibyte(text, i)) return "the text holds bytes that are not UTF-8";
      const std::size_t length = Utf8CharacterLength(text, i);
      if (!vorne::IsCharacterCodePoint(Utf8CodePoint(text.substr(i, length))))
        return "the text holds a code that names no character";
      i += length;
      continue;
    }
    if (c < 32 && c != '\t' && c != '\n' && c != '\r') {
      char code[8];
      std::snprintf(code, sizeof code, "U+%04X", c);
      return std::string("the text holds a control character (") + code + ")";
    }
    ++i;
  }
  return {};
}

bool IsAcceptableAsciiMathText(const std::string& text) { return AsciiMathTextFault(text).empty(); }

std::string CollapseBlanks(std::string text) {
  std::size_t at = text.find("  ");
  while (at != std::string::npos) {
    text.erase(at, 1);
    at = text.find("  ", at);
  }
  return text;
}

std::string EnvironmentLocaleName() {
  // Read once per process: every import asks, and scanning the environment
  // for each formula costs more than some imports do.
  static const std::string name = [] {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(variable);
      if (value && *value) return std::string(value);
    }
    return std::string("C");
  }();
  return name;
}
