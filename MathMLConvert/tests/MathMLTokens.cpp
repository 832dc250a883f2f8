#include "MathMLConvert/tests/MathMLTokens.h"
#include "platform/text/Utf8.h"

#include <cstdlib>
#include <map>

namespace mathml_test {

using vorne::AppendUtf8;

namespace {

const std::map<std::string, char32_t>& NamedCharacters() {
  // The few names the writers here spell out; others are kept as written.
  static const std::map<std::string, char32_t> names = {
      {"amp", U'&'},
      {"lt", U'<'},
      {"gt", U'>'},
      {"quot", U'"'},
      {"apos", U'\''},
      {"nbsp", 0xA0},
      {"InvisibleTimes", 0x2062},
      {"ApplyFunction", 0x2061},
      {"it", 0x2062},
      {"af", 0x2061},
      {"minus", 0x2212},
      {"infin", 0x221E},
      {"part", 0x2202},
      {"alpha", 0x3B1},
      {"pi", 0x3C0},
  };
  return names;
}

std::string Decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string::npos;
    if (semicolon == std::string::npos || semicolon - i > 40) {
      out += text[i];
      continue;
    }
    const std::string name = text.substr(i + 1, semicolon - i - 1);
    char32_t code = 0;
    if (name.size() > 1 && name[0] == '#')
      code = static_cast<char32_t>(name[1] == 'x' || name[1] == 'X' ? std::strtoul(name.c_str() + 2, nullptr, 16)
                                                                    : std::strtoul(name.c_str() + 1, nullptr, 10));
    else if (auto it = NamedCharacters().find(name); it != NamedCharacters().end())
      code = it->second;
    if (code == 0) {
      out += text.substr(i, semicolon - i + 1);
    } else {
      AppendUtf8(out, code);
    }
    i = semicolon;
  }
  return out;
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsInvisibleOperator(const std::string& text) {
  // U+2061 to U+2064: function application, invisible times, separator, plus.
  return text == "\xE2\x81\xA1" || text == "\xE2\x81\xA2" || text == "\xE2\x81\xA3" || text == "\xE2\x81\xA4";
}

// The local name of a tag name ("m:mi" is "mi").
std::string LocalName(const std::string& name) {
  const std::size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace

std::vector<MathMLToken> MathMLTokens(const std::string& mathml) {
  std::vector<MathMLToken> tokens;
  std::size_t at = 0;
  while ((at = mathml.find('<', at)) != std::string::npos) {
    if (mathml.compare(at, 4, "<!--") == 0) {
      const std::size_t end = mathml.find("-->", at);
      if (end == std::string::npos) break;
      at = end + 3;
      continue;
    }
    const std::size_t close = mathml.find('>', at);
    if (close == std::string::npos) break;
    std::size_t nameEnd = at + 1;
    while (nameEnd < close && mathml[nameEnd] != ' ' && mathml[nameEnd] != '/' && mathml[nameEnd] != '>') ++nameEnd;
    const std::string name = LocalName(mathml.substr(at + 1, nameEnd - at - 1));
    if (name == "annotation" || name == "annotation-xml") {
      const std::size_t end = mathml.find("</", close);
      const std::size_t endTag = end == std::string::npos ? end : mathml.find(name + ">", end);
      if (endTag == std::string::npos) break;
      at = endTag;
      continue;
    }
    const bool token = name == "mi" || name == "mn" || name == "mo" || name == "mtext" || name == "ms";
    if (!token || mathml[close - 1] == '/') {
      at = close + 1;
      continue;
    }
    const std::size_t end = mathml.find("</", close);
    if (end == std::string::npos) break;
    const std::string text = Trim(Decode(mathml.substr(close + 1, end - close - 1)));
    at = end;
    if (name == "mo" && (text.empty() || IsInvisibleOperator(text))) continue;
    // The minus sign and the hyphen are one operator to a reader.
    tokens.push_back({name, text == "\xE2\x88\x92" ? "-" : text, mathml.substr(nameEnd, close - nameEnd)});
  }
  return tokens;
}

std::string TokenLine(const std::vector<MathMLToken>& tokens) {
  std::string line;
  for (const MathMLToken& token : tokens) line += (line.empty() ? "" : " ") + token.element + ":" + token.text;
  return line;
}

std::string AttributeValue(const std::string& attributes, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t at = attributes.find(key);
  if (at == std::string::npos) return "";
  const std::size_t end = attributes.find('"', at + key.size());
  return attributes.substr(at + key.size(), end - at - key.size());
}

std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

}  // namespace mathml_test
