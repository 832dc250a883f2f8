#include "MathMLConvert/core/ControlCharacters.h"

#include <cstdio>

#include "MathMLConvert/core/CMlWarning.h"

namespace {
constexpr std::uint32_t kFirstPrintable = 0x20;
constexpr std::uint32_t kDelete = 0x7F;
constexpr char kStandIn = '?';
}  // namespace

bool IsControlCodePoint(std::uint32_t codePoint) {
  if (codePoint < kFirstPrintable) return codePoint != '\t' && codePoint != '\n' && codePoint != '\r';
  return codePoint == kDelete;
}

void WarnControlCharacter(std::uint32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  SetWarning(kMlWarnUnicodeToQuestion, name);
}

std::string WithoutControlCharacters(std::string text) {
  bool warned = false;
  // Every byte of a longer UTF-8 character is 0x80 or above: a control
  // character is a byte of its own wherever it stands.
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (!IsControlCodePoint(code)) continue;
    if (!warned) WarnControlCharacter(code);
    warned = true;
    c = kStandIn;
  }
  return text;
}
