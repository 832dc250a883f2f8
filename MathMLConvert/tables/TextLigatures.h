#pragma once
// The ligatures LaTeX makes of quotes and hyphens in text: `` and '' the
// double quotes, ` and ' the single ones, --- an em dash and -- an en dash.
// The reader prints them as the characters, and the writer types them back.
#include <cstdint>
#include <string_view>

namespace vorne::latex {

struct TextLigature {
  std::string_view typed;
  std::string_view printed;  // UTF-8
  std::uint32_t codePoint;   // of the printed character
};

// Longest first: a run of three hyphens is one em dash, not an en dash and a hyphen.
inline constexpr TextLigature kTextLigatures[] = {
    {"---", "\xE2\x80\x94", 0x2014}, {"--", "\xE2\x80\x93", 0x2013}, {"``", "\xE2\x80\x9C", 0x201C},
    {"''", "\xE2\x80\x9D", 0x201D},  {"`", "\xE2\x80\x98", 0x2018},  {"'", "\xE2\x80\x99", 0x2019},
};

// What is typed in text for the character, or empty when no ligature prints it.
constexpr std::string_view TypedLigatureOf(std::uint32_t codePoint) {
  for (const TextLigature& ligature : kTextLigatures)
    if (ligature.codePoint == codePoint) return ligature.typed;
  return {};
}

}  // namespace vorne::latex
