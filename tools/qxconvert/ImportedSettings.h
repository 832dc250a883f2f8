#pragma once
// The style and size rows an imported equation lacks, for converting it on
// outside the editor. Shared by qxconvert and the conversion benchmarks.
#include <charconv>
#include <string>
#include <string_view>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/core/CMlPreference.h"

namespace qxconvert {

// An imported equation carries no style or size rows: the editor loads it
// into a document, whose style set supplies them. Outside the editor the
// engine's own default style set (the editor's "Default Setting") stands in,
// so that the MathML export has the base sizes it needs.
inline constexpr int kMostSettingRows = 64;
inline constexpr int kQxfStyleBold = 0x1;
inline constexpr int kQxfStyleItalic = 0x2;
inline constexpr int kFaceBold = 2;
inline constexpr int kFaceItalic = 4;

inline std::string NumberText(double value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

inline std::string DefaultStyleRows(const st_import_param& param) {
  CMlPreference defaults;
  defaults.LoadPreference(param.platform, param.version);
  std::string rows;
  for (int number = 0; number < kMostSettingRows; ++number) {
    st_style style;
    if (!defaults.GetStyle(number, style)) continue;
    int code = 0;
    if (style.face & kFaceBold) code |= kQxfStyleBold;
    if (style.face & kFaceItalic) code |= kQxfStyleItalic;
    rows += "\\STYLE(" + std::to_string(number) + "," + style.fontName + "," + std::to_string(code) + ")\n";
  }
  for (int number = 0; number < kMostSettingRows; ++number) {
    st_fontsize size;
    if (!defaults.GetFontSize(number, size)) continue;
    rows += "\\SIZE(" + std::to_string(number) + "," + std::to_string(size.unit) + "," + NumberText(size.value) + ")\n";
  }
  return rows;
}

// Puts the default rows at the head of the setting section; false when the
// text has none.
inline bool AddDefaultStyleRows(std::string& qxf, const st_import_param& param) {
  constexpr std::string_view kSettingHead = "\\SETTING\n{\n";
  const std::size_t at = qxf.find(kSettingHead);
  if (at == std::string::npos) return false;
  qxf.insert(at + kSettingHead.size(), DefaultStyleRows(param));
  return true;
}

}  // namespace qxconvert
