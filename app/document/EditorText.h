#pragma once
// The equation text a conversion starts from, as the editor hands it over:
// whatever QXF text the tool has (read from a file or made by an import) is
// opened by the editor's reader and saved whole by the editor's writer.
// Shared by qxconvert, the batch run, the conversion tests and the benchmarks.
#include <charconv>
#include <iostream>
#include <memory>
#include <string>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/convert/ImportedEquation.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "app/render/EquationRender.h"
#include "model/CEqn.h"
#include "model/qxf/QxfEditorText.h"
#include "model/qxf/QxfWriter.h"
#include "foundation/HString.h"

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

// Tells a failure: added to `told` when the caller gathers its messages,
// else written to standard error at once.
inline void TellFailure(const std::string& message, std::string* told) {
  if (told) {
    *told += message;
    return;
  }
  // One write: standard error is unbuffered, and threads may report at once.
  std::cerr << message;
}

inline bool Refused(const std::string& source, const std::string& reason, std::string* told = nullptr) {
  if (reason.empty()) return false;
  TellFailure("qxconvert: " + source + ": " + reason + "\n", told);
  return true;
}

inline bool Saved(const std::string& text, const std::string& source, std::string& saved, const std::string& styleSet) {
  PrepareOnce();
  return !Refused(source, qxf::EditorSavedText(text, saved, styleSet));
}

inline std::unique_ptr<CEqn> Opened(const std::string& text, const std::string& source, const std::string& styleSet,
                                    qxf::OpenLayout layout, std::string* told) {
  PrepareOnce();
  std::unique_ptr<CEqn> opened;
  if (Refused(source, qxf::EditorOpenedEquation(text, opened, styleSet, layout), told)) return nullptr;
  return opened;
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

// The editor's save of an equation it holds open; false (and why, added to
// `told` when given, else on standard error) when the writer fails.
inline bool SavedText(CEqn& eqn, std::string& saved, std::string* told = nullptr) {
  HString out;
  if (!qxf::QxfWriter(eqn).eq_save_all(out) || !out.text()) {
    detail::TellFailure("qxconvert: the equation cannot be written\n", told);
    return false;
  }
  saved.assign(out.text(), static_cast<std::size_t>(out.length()));
  return true;
}

// The default style set of an import's target, as EngineStyleSetText
// writes it. It depends on the target alone: each thread writes it once for
// the last target it met.
inline const std::string& EngineStyleSet(const st_import_param& param) {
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
  return kept.text;
}

// The editor's save of an import's text, opened into a document of the
// engine's default style set (the set the import wrote its sizes against).
inline bool ImportedEditorText(const std::string& qxf, const st_import_param& param, const std::string& source,
                               std::string& saved) {
  return detail::Saved(qxf, source, saved, EngineStyleSet(param));
}

// The equations the two saves above write, held open as the editor holds
// them, for the exports that read the editor's nodes; null (and why, added
// to `told` when given, else on standard error) when the text is refused.
// An equation only written out as text is laid out as far as its text needs
// (`layout` kTextExport).
inline std::unique_ptr<CEqn> EditorEquation(const std::string& text, const std::string& source,
                                            qxf::OpenLayout layout = qxf::OpenLayout::kFull,
                                            std::string* told = nullptr) {
  return detail::Opened(text, source, {}, layout, told);
}
inline std::unique_ptr<CEqn> ImportedEditorEquation(const std::string& qxf, const st_import_param& param,
                                                    const std::string& source,
                                                    qxf::OpenLayout layout = qxf::OpenLayout::kFull,
                                                    std::string* told = nullptr) {
  return detail::Opened(qxf, source, EngineStyleSet(param), layout, told);
}

// The equation ImportedEditorEquation opens of an import's text, made by
// the import itself without the text: hand this to an ImportFrom... call
// that fills an ImportedEquation, then take the equation with
// ImportedEquationOf. `layout` as for ImportedEditorEquation.
inline ImportedEquation ImportInto(const st_import_param& param, qxf::OpenLayout layout = qxf::OpenLayout::kFull) {
  detail::PrepareOnce();
  ImportedEquation equation;
  equation.styleSet = EngineStyleSet(param);
  equation.layout = layout;
  return equation;
}
// The equation a successful import made; null (and why, naming `source`,
// added to `told` when given, else on standard error) when the editor
// refused it.
inline std::unique_ptr<CEqn> ImportedEquationOf(ImportedEquation& equation, const std::string& source,
                                                std::string* told = nullptr) {
  if (detail::Refused(source, equation.refusal, told)) return nullptr;
  return std::move(equation.eqn);
}

}  // namespace qxconvert
