#include "export/eps/ShownGlyphs.h"

#include <vector>

namespace eps {

namespace {

bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }

// The bytes of a string literal whose opening parenthesis is at `at`; `at`
// ends past its closing one (or at the end of an unclosed string).
std::string StringAt(std::string_view text, std::size_t& at) {
  std::string bytes;
  int depth = 1;
  ++at;
  while (at < text.size()) {
    const char c = text[at++];
    if (c == '\\' && at < text.size()) {
      const char e = text[at++];
      if (e >= '0' && e <= '7') {
        int value = e - '0';
        for (int digits = 1; digits < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++digits)
          value = value * 8 + (text[at++] - '0');
        bytes.push_back(static_cast<char>(value & 0xFF));
      } else if (e == 'n') {
        bytes.push_back('\n');
      } else if (e == 'r') {
        bytes.push_back('\r');
      } else if (e == 't') {
        bytes.push_back('\t');
      } else if (e == 'b') {
        bytes.push_back('\b');
      } else if (e == 'f') {
        bytes.push_back('\f');
      } else if (e != '\r' && e != '\n') {
        bytes.push_back(e);  // \( \) \\ and any other character stand for themselves
      }
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) break;
    bytes.push_back(c);
  }
  return bytes;
}

}  // namespace

ShownGlyphs ScanShownGlyphs(std::string_view body) {
  ShownGlyphs shown;
  std::string font, lastName, lastString;
  std::vector<std::string> lastArray, building;
  std::vector<std::string> saved;  // the font at each gsave
  bool inArray = false;
  std::size_t at = 0;
  while (at < body.size()) {
    const char c = body[at];
    if (IsSpace(c)) {
      ++at;
    } else if (c == '%') {
      while (at < body.size() && body[at] != '\r' && body[at] != '\n') ++at;
    } else if (c == '(') {
      lastString = StringAt(body, at);
    } else if (c == '[') {
      inArray = true;
      building.clear();
      ++at;
    } else if (c == ']') {
      inArray = false;
      lastArray = building;
      ++at;
    } else if (c == '/') {
      const std::size_t start = ++at;
      while (at < body.size() && !IsSpace(body[at]) && !IsDelimiter(body[at])) ++at;
      std::string name(body.substr(start, at - start));
      if (inArray) {
        building.push_back(std::move(name));
      } else {
        lastName = std::move(name);
      }
    } else if (IsDelimiter(c)) {
      ++at;
    } else {
      const std::size_t start = at;
      while (at < body.size() && !IsSpace(body[at]) && !IsDelimiter(body[at])) ++at;
      const std::string_view word = body.substr(start, at - start);
      if (word == "BUZ0sf" || word == "BUZ0vsf") {
        font = lastName;
      } else if (word == "BUZ0sh" || word == "BUZ0bsh") {
        for (char b : lastString) shown[font].codes.insert(static_cast<std::uint8_t>(b));
      } else if (word == "BUZ0gsh") {
        for (const std::string& name : lastArray) shown[font].names.insert(name);
      } else if (word == "gsave") {
        saved.push_back(font);
      } else if (word == "grestore" && !saved.empty()) {
        font = saved.back();
        saved.pop_back();
      }
    }
  }
  shown.erase(std::string());
  return shown;
}

}  // namespace eps
