#include "MathMLConvert/tables/MathAlphanumerics.h"

#include <iterator>

namespace vorne::convert_tables {

namespace {

constexpr std::uint32_t kLettersPerCase = 26;
constexpr std::uint32_t kDigitCount = 10;

struct AlphabetStart {
  MathAlphabet alphabet;
  bool bold;
  bool italic;
  std::uint32_t first;  // the capital A; the small a follows 26 places on
};

// clang-format off
constexpr AlphabetStart kLatinAlphabets[] = {
    {MathAlphabet::kPlain, true, false, 0x1D400},        {MathAlphabet::kPlain, false, true, 0x1D434},
    {MathAlphabet::kPlain, true, true, 0x1D468},         {MathAlphabet::kScript, false, false, 0x1D49C},
    {MathAlphabet::kScript, true, false, 0x1D4D0},       {MathAlphabet::kFraktur, false, false, 0x1D504},
    {MathAlphabet::kDoubleStruck, false, false, 0x1D538}, {MathAlphabet::kFraktur, true, false, 0x1D56C},
    {MathAlphabet::kSansSerif, false, false, 0x1D5A0},   {MathAlphabet::kSansSerif, true, false, 0x1D5D4},
    {MathAlphabet::kSansSerif, false, true, 0x1D608},    {MathAlphabet::kSansSerif, true, true, 0x1D63C},
    {MathAlphabet::kMonospace, false, false, 0x1D670},
};

// The digits 0 to 9 of the alphabets that have them.
constexpr AlphabetStart kDigitAlphabets[] = {
    {MathAlphabet::kPlain, true, false, 0x1D7CE},     {MathAlphabet::kDoubleStruck, false, false, 0x1D7D8},
    {MathAlphabet::kSansSerif, false, false, 0x1D7E2}, {MathAlphabet::kSansSerif, true, false, 0x1D7EC},
    {MathAlphabet::kMonospace, false, false, 0x1D7F6},
};

// The Greek alphabets: 58 characters each in the order of kGreekOrder.
constexpr AlphabetStart kGreekAlphabets[] = {
    {MathAlphabet::kPlain, true, false, 0x1D6A8},     {MathAlphabet::kPlain, false, true, 0x1D6E2},
    {MathAlphabet::kPlain, true, true, 0x1D71C},      {MathAlphabet::kSansSerif, true, false, 0x1D756},
    {MathAlphabet::kSansSerif, true, true, 0x1D790},
};

// Capital Alpha to Omega (the theta symbol in the place no capital has),
// nabla, small alpha to omega, then partial and the variant letters.
constexpr std::uint32_t kGreekOrder[] = {
    0x391, 0x392, 0x393, 0x394, 0x395, 0x396, 0x397, 0x398, 0x399, 0x39A, 0x39B, 0x39C, 0x39D, 0x39E, 0x39F,
    0x3A0, 0x3A1, 0x3F4, 0x3A3, 0x3A4, 0x3A5, 0x3A6, 0x3A7, 0x3A8, 0x3A9, 0x2207,
    0x3B1, 0x3B2, 0x3B3, 0x3B4, 0x3B5, 0x3B6, 0x3B7, 0x3B8, 0x3B9, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BE, 0x3BF,
    0x3C0, 0x3C1, 0x3C2, 0x3C3, 0x3C4, 0x3C5, 0x3C6, 0x3C7, 0x3C8, 0x3C9,
    0x2202, 0x3F5, 0x3D1, 0x3F0, 0x3D5, 0x3F1, 0x3D6,
};

// Places of the block that Unicode leaves empty because the letter was
// encoded before as a letter-like symbol.
struct Hole {
  std::uint32_t place;
  std::uint32_t letterLike;
};
constexpr Hole kHoles[] = {
    {0x1D455, 0x210E},  // italic h: Planck constant
    {0x1D49D, 0x212C}, {0x1D4A0, 0x2130}, {0x1D4A1, 0x2131}, {0x1D4A3, 0x210B}, {0x1D4A4, 0x2110},
    {0x1D4A7, 0x2112}, {0x1D4A8, 0x2133}, {0x1D4AD, 0x211B}, {0x1D4BA, 0x212F}, {0x1D4BC, 0x210A},
    {0x1D4C4, 0x2134},  // script B E F H I L M R e g o
    {0x1D506, 0x212D}, {0x1D50B, 0x210C}, {0x1D50C, 0x2111}, {0x1D515, 0x211C}, {0x1D51D, 0x2128},  // fraktur C H I R Z
    {0x1D53A, 0x2102}, {0x1D53F, 0x210D}, {0x1D545, 0x2115}, {0x1D547, 0x2119}, {0x1D548, 0x211A},
    {0x1D549, 0x211D}, {0x1D551, 0x2124},  // double-struck C H N P Q R Z
};
// clang-format on

bool Matches(const AlphabetStart& start, const StyledCharacter& styled) {
  return start.alphabet == styled.alphabet && start.bold == styled.bold && start.italic == styled.italic;
}

std::uint32_t FilledHole(std::uint32_t place) {
  for (const Hole& hole : kHoles)
    if (hole.place == place) return hole.letterLike;
  return place;
}

void SetStyle(StyledCharacter& styled, const AlphabetStart& start, std::uint32_t plain) {
  styled = {plain, start.alphabet, start.bold, start.italic};
}

}  // namespace

std::uint32_t MathAlphanumeric(const StyledCharacter& styled) {
  const std::uint32_t c = styled.plain;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    const std::uint32_t index = c <= 'Z' ? c - 'A' : kLettersPerCase + (c - 'a');
    for (const AlphabetStart& start : kLatinAlphabets)
      if (Matches(start, styled)) return FilledHole(start.first + index);
    return 0;
  }
  if (c >= '0' && c <= '9') {
    for (const AlphabetStart& start : kDigitAlphabets)
      if (Matches(start, styled)) return start.first + (c - '0');
    return 0;
  }
  for (std::size_t index = 0; index < std::size(kGreekOrder); ++index) {
    if (kGreekOrder[index] != c) continue;
    for (const AlphabetStart& start : kGreekAlphabets)
      if (Matches(start, styled)) return start.first + static_cast<std::uint32_t>(index);
    return 0;
  }
  return 0;
}

bool PlainOfMathAlphanumeric(std::uint32_t codePoint, StyledCharacter& styled) {
  for (const Hole& hole : kHoles)
    if (hole.letterLike == codePoint) codePoint = hole.place;
  for (const AlphabetStart& start : kLatinAlphabets) {
    if (codePoint < start.first || codePoint >= start.first + 2 * kLettersPerCase) continue;
    const std::uint32_t index = codePoint - start.first;
    SetStyle(styled, start, index < kLettersPerCase ? 'A' + index : 'a' + (index - kLettersPerCase));
    return true;
  }
  for (const AlphabetStart& start : kDigitAlphabets) {
    if (codePoint < start.first || codePoint >= start.first + kDigitCount) continue;
    SetStyle(styled, start, '0' + (codePoint - start.first));
    return true;
  }
  for (const AlphabetStart& start : kGreekAlphabets) {
    if (codePoint < start.first || codePoint >= start.first + std::size(kGreekOrder)) continue;
    SetStyle(styled, start, kGreekOrder[codePoint - start.first]);
    return true;
  }
  return false;
}

}  // namespace vorne::convert_tables
