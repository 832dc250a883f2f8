#include "MathMLConvert/convert/ConvertText.h"

#include <cstdlib>

std::string StripMathMLLead(const std::string& text) {
  std::size_t start = text.find_first_not_of("\t\n\r ");
  if (start == std::string::npos) return "";
  if (text.compare(start, 3, "\xEF\xBB\xBF") == 0) start += 3;
  const std::size_t end = text.find('\0', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsAcceptableAsciiMathText(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    if (c >= 128) return false;
    if (c < 32 && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

std::string CollapseBlanks(std::string text) {
  std::size_t at = text.find("  ");
  while (at != std::string::npos) {
    text.erase(at, 1);
    at = text.find("  ", at);
  }
  return text;
}

std::string EnvironmentLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}
