/*
 * Converts strings in place between the length-prefixed and zero-terminated forms, edits them, and
 * formats floats as short decimal text. The conversions shift the text by one byte within the
 * caller's buffer, so the moves overlap and use memmove. The formatter splits a value into integer
 * part and fraction, rounds, writes the digits and then drops trailing zeros.
 */
#include "foundation/UtilStrings.h"

#include <cstdint>
#include <cstring>

extern "C" {

void c2pas(char* text) {
  if (!text) return;
  std::size_t length = std::strlen(text);
  if (length < 255) {
    // The terminator moves along, so the buffer needs two bytes more than the text: "abc" becomes
    // 3, a, b, c, 0.
    std::memmove(text + 1, text, length + 1);
    text[0] = static_cast<char>(length);
  } else {
    // A 255-byte prefix is moved up; the length byte then counts 254 of them.
    std::memmove(text + 1, text, 255);
    text[0] = static_cast<char>(254);
  }
}

void convertToPascalString(char* text) { c2pas(text); }

char* pas2c(char* text) {
  if (!text) return nullptr;
  // The length must be read before the move, which overwrites its byte.
  unsigned length = static_cast<unsigned char>(text[0]);
  std::memmove(text, text + 1, length);
  text[length] = 0;
  return text;
}

char* convertToCString(char* text) { return pas2c(text); }

unsigned char* PStrCopy(unsigned char* dst, const unsigned char* src) {
  if (dst && src) std::memmove(dst, src, src[0] + 1u);
  return dst;
}

void PStrCat(unsigned char* dst, const unsigned char* src) {
  if (!dst || !src) return;
  std::memmove(dst + 1 + dst[0], src + 1, src[0]);
  dst[0] = static_cast<unsigned char>(dst[0] + src[0]);
}

static bool IsBlank(unsigned char c) { return c == 9 || c == 10 || c == 13 || c == 32; }

void removeLeadingAndTrailingSpaces(unsigned char* text) {
  if (!text) return;
  // The end is trimmed first. An all-blank string brings `end` to 0, so `start` stays at 1 and the
  // length becomes 0.
  unsigned end = text[0];
  while (end > 0 && IsBlank(text[end])) --end;
  unsigned start = 1;
  while (start <= end && IsBlank(text[start])) ++start;
  unsigned length = end >= start ? end - start + 1 : 0;
  std::memmove(text + 1, text + start, length);
  text[0] = static_cast<unsigned char>(length);
}

void __str_rev(char* text) {
  if (!text) return;
  // A leading sign keeps its place: "-123" becomes "-321".
  if (*text == '+' || *text == '-') ++text;
  std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i < n / 2; ++i) {
    char c = text[i];
    text[i] = text[n - 1 - i];
    text[n - 1 - i] = c;
  }
}

}  // extern "C"

int float2str(float value, unsigned places, char* out, bool plus) {
  if (!out) return 0;
  char* p = out;
  // Zero is written as "0" without a sign, even when `plus` is set.
  if (value == 0.0f) {
    *p++ = '0';
    *p = 0;
    return 1;
  }
  if (value < 0) {
    *p++ = '-';
    value = -value;
  } else if (plus) {
    *p++ = '+';
  }

  float scale = 1.0f;
  for (unsigned i = 0; i < places; ++i) scale *= 10.0f;
  // Values beyond the 32-bit range (and NaN) keep the largest integer part
  // and no fraction: the difference to it would overflow the digits below.
  const bool beyondRange = !(value < 2147483648.0f);
  std::int32_t whole = beyondRange ? INT32_MAX : static_cast<std::int32_t>(value);
  // The last place is rounded by adding 0.55 of it (not 0.5).
  float fraction = beyondRange ? 0.0f : static_cast<float>((double(value) - whole) + 0.55 / double(scale));
  // Rounding may carry into the integer part: 0.96 with one place gives 1.015, so `whole` becomes
  // 1 and the text "1". With no places, 2.5 becomes 3.
  if (fraction >= 1.0f) {
    fraction -= 1.0f;
    if (whole < INT32_MAX) ++whole;
  }

  if (whole != 0) {
    char digits[16];
    int n = 0;
    // Digits come out lowest first and are then written backwards; a 32-bit integer has at most
    // ten.
    for (std::int32_t w = whole; w > 0; w /= 10) digits[n++] = char('0' + w % 10);
    while (n > 0) *p++ = digits[--n];
  } else if (p == out) {
    *p++ = '0';
  }

  // The point is written before the zeros are stripped, so stripping stops there and the zeros of
  // "10" survive.
  if (fraction != 0.0f && places != 0) {
    *p++ = '.';
    for (unsigned i = 0; i < places; ++i) {
      fraction *= 10.0f;
      int digit = static_cast<int>(fraction);
      if (digit > 9) digit = 9;
      *p++ = char('0' + digit);
      fraction -= static_cast<float>(digit);
    }
    while (p > out && p[-1] == '0') --p;
    if (p > out && p[-1] == '.') --p;
  }
  *p = 0;
  return static_cast<int>(p - out);
}
