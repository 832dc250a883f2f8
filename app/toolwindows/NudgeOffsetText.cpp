/*
 * Turns typed text into a whole offset and an offset back into text. The reader trims blanks,
 * takes a sign, then digits and a fraction by hand, and accepts the text only if that uses all of
 * it.
 */
#include "app/toolwindows/NudgeOffsetText.h"

#include <cctype>
#include <cmath>

namespace vorne::toolwindows {

namespace {

// Far beyond any offset the nudge operations keep; stops long digit runs.
constexpr double kLargestOffset = 1000000;

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<long> OffsetOfText(const std::string& text) {
  std::size_t i = 0, end = text.size();
  while (i < end && Blank(text[i])) ++i;
  while (end > i && Blank(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0;
  bool digits = false;
  for (; i < end && Digit(text[i]); ++i, digits = true) {
    value = value * 10 + (text[i] - '0');
    // The test after each digit ends a long run early: 1000000 passes, 1000001 gives none.
    if (value > kLargestOffset) return std::nullopt;
  }
  if (i < end && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < end && Digit(text[i]); ++i, digits = true, scale /= 10) value += (text[i] - '0') * scale;
  }
  // Digits on either side of the point will do, so "5." and ".5" are read, while an empty text,
  // "-" and "1.2.3" are refused.
  if (!digits || i != end) return std::nullopt;
  // Halves round away from zero: "-12.5" gives -13.
  return std::lround(negative ? -value : value);
}

std::string TextOfOffset(long offset) { return std::to_string(offset); }

}  // namespace vorne::toolwindows
