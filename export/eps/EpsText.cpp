/*
 * Numbers and outside texts are turned into characters fit for the EPS, each function building a
 * new string; StringText relies on Octal for the bytes it cannot write plainly.
 */
#include "export/eps/EpsText.h"

#include "platform/text/Numbers.h"

namespace eps {

std::string Fixed(double value, int places) { return vorne::FormatFixed(value, places); }

std::string Pt(double units) { return Fixed(units / kUnitsPerPoint, 3); }

std::string Octal(unsigned value) {
  std::string digits;
  // The test comes last so that zero still yields one digit; 10 gives 2, then 1 in front of it:
  // "12".
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + (value & 7u)));
    value >>= 3;
  } while (value != 0);
  return digits;
}

std::string CommentText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return out;
}

std::string NameText(std::string_view name) {
  std::string out;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) continue;
    // clang-format off
    switch (c) {
      case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
        continue;
      default:
        out.push_back(c);
    }
    // clang-format on
  }
  return out;
}

std::string StringText(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20 || byte >= 0x7F) {
      std::string code = Octal(byte);
      // Three digits keep a digit that follows in the text from being read as part of the code:
      // byte 10 becomes \012. The largest byte, 255, is 377, so the subtraction cannot wrap.
      out += '\\' + std::string(3 - code.size(), '0') + code;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace eps
