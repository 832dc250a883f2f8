// Fonts for Japanese and Korean text, chosen by the process's locale name.
#include <array>
#include <string_view>

#include "MathMLConvert/core/CMlPreference.h"

namespace {
struct LocaleFont {
  std::string_view locale;
  std::string_view font;
};

constexpr std::array<LocaleFont, 2> kWinLocaleFonts = {{
    {"Japanese_Japan.932", "MS UI Gothic"},
    {"Korean_Korea.949", "GulimChe"},
}};

// The Japanese family name of Hiragino Kaku Gothic Pro W3, in Shift_JIS.
constexpr char kHiraginoKakuGothicW3[] = "\x83\x71\x83\x89\x83\x4D\x83\x6D\x8A\x70\x83\x53\x20\x50\x72\x6F\x20\x57\x33";

constexpr std::array<LocaleFont, 2> kMacLocaleFonts = {{
    {"Japanese_Japan.932", std::string_view(kHiraginoKakuGothicW3, sizeof kHiraginoKakuGothicW3 - 1)},
    {"Korean_Korea.949", "AppleMyungjo"},
}};

std::string FindLocaleFont(const std::array<LocaleFont, 2>& table, const std::string& locale) {
  for (const LocaleFont& row : table)
    if (row.locale == locale) return std::string(row.font);
  return "";
}
}  // namespace

std::string GetWinLocaleFont(const std::string& locale) { return FindLocaleFont(kWinLocaleFonts, locale); }
std::string GetMacLocaleFont(const std::string& locale) { return FindLocaleFont(kMacLocaleFonts, locale); }
