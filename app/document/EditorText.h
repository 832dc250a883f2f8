#pragma once
// The equation text a conversion starts from, as the editor hands it over:
// whatever QXF text the tool has (read from a file or made by an import) is
// opened by the editor's reader and saved whole by the editor's writer.
// Shared by qxconvert, the batch run, the conversion tests and the benchmarks.
#include <charconv>
#include <iostream>
#include <string>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "app/render/EquationRender.h"
#include "model/qxf/QxfEditorText.h"

namespace qxconvert {

namespace detail {

// Most style and size rows a setting list holds.
inline constexpr int kMostSettingRows = 64;
// Face bits of the conversion's style rows, and the face codes of the text.
inline constexpr int kFaceBold = 2;
inline constexpr int kFaceItalic = 4;
inline constexpr int kQxfFaceBold = 0x1;
inline constexpr int kQxfFaceItalic = 0x2;

inline std::string NumberText(double value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

inline void PrepareOnce() {
  // The factory defaults stand in for the document's style set, as in a
  // freshly installed editor.
  static const bool prepared = [] {
    vorne::PrepareEquationTables();
    return true;
  }();
  (void)prepared;
}

inline bool Saved(const std::string& text, const std::string& source, std::string& saved, const std::string& styleSet) {
  PrepareOnce();
  if (const std::string reason = qxf::EditorSavedText(text, saved, styleSet); !reason.empty()) {
    std::cerr << "qxconvert: " << source << ": " << reason << "\n";
    return false;
  }
  return true;
}

}  // namespace detail

// The conversion engine's default style set for the target, written as the
// editor writes a style set (style rows with their two lengths, size rows).
// An import writes its sizes against these defaults and leaves the rows out.
inline std::string EngineStyleSetText(const st_import_param& param) {
  CMlPreference defaults;
  defaults.LoadPreference(param.platform, param.version);
  std::string text = "\\INFORMATION{\\VERSION(7, 2, 3)}\\SETTING{";
  for (int number = 0; number < detail::kMostSettingRows; ++number) {
    st_style style;
    if (!defaults.GetStyle(number, style)) continue;
    int code = 0;
    if (style.face & detail::kFaceBold) code |= detail::kQxfFaceBold;
    if (style.face & detail::kFaceItalic) code |= detail::kQxfFaceItalic;
    text += "\\STYLE(" + std::to_string(number) + "," + style.fontName + ", " + std::to_string(code) + ",2,0,2,0)";
  }
  for (int number = 0; number < detail::kMostSettingRows; ++number) {
    st_fontsize size;
    if (!defaults.GetFontSize(number, size)) continue;
    text += "\\SIZE(" + std::to_string(number) + "," + std::to_string(size.unit) + "," +
            detail::NumberText(size.value) + ")";
  }
  return text + "}";
}

// The editor's save of a QXF text into `saved`; on failure prints why,
// naming `source`, and returns false. `saved` may be `text` itself.
inline bool EditorText(const std::string& text, const std::string& source, std::string& saved) {
  return detail::Saved(text, source, saved, {});
}

// The editor's save of an import's text, opened into a document of the
// engine's default style set (the set the import wrote its sizes against).
inline bool ImportedEditorText(const std::string& qxf, const st_import_param& param, const std::string& source,
                               std::string& saved) {
  // The default style set depends on the target alone: each thread writes it
  // once for the last target it met.
  struct StyleSetOfTarget {
    bool made = false;
    decltype(param.platform) platform{};
    decltype(param.version) version{};
    std::string text;
  };
  thread_local StyleSetOfTarget kept;
  if (!kept.made || kept.platform != param.platform || kept.version != param.version) {
    kept.text = EngineStyleSetText(param);
    kept.platform = param.platform;
    kept.version = param.version;
    kept.made = true;
  }
  return detail::Saved(qxf, source, saved, kept.text);
}

}  // namespace qxconvert
