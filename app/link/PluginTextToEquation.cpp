#include "app/link/PluginTextToEquation.h"

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "editor/CEqEdit.h"
#include "editor/EditorHooks.h"
#include "editor/PastePayload.h"
#include "platform/core/Limits.h"

#include <algorithm>

namespace vorne::pluginlink {

namespace {

// Percent escapes are read only in texts shorter than this (a URL's length);
// longer texts are taken as they are.
constexpr std::size_t kLongestEscapedText = 1023;
// A TeX annotation of MathML is taken when its length lies in this range.
constexpr std::size_t kLongestTexAnnotation = 51199;
constexpr char kWebDataMarker[] = "QXF.";

bool Contains(const std::string& text, std::string_view what, std::size_t from = 0) {
  return text.find(what, from) != std::string::npos;
}

st_import_param LinkImportParam(const CPref& options) {
  st_import_param param;
  param.option = options.m_UseCompactQXF;
  param.platform = kPlatformMac;
  param.blockNumber = 1;
  param.omitAsterisk = options.m_AsciiMathOmitAsterisk;
  param.speech = 1;
  return param;
}

// LaTeX through the LaTeX import; what it hands back as plain TeX goes to the TeX reader.
std::optional<std::string> FromLatex(CEqEdit& editor, const std::string& latex, const CPref& options,
                                     bool texReaderOnFailure) {
  std::string qxf, plain;
  bool handedBack = false;
  const st_import_param param = LinkImportParam(options);
  if (ImportFromLatex(latex, qxf, param, handedBack, plain)) {
    if (!handedBack) return qxf;
    return HandedBackEquationText(editor, plain, param);
  }
  if (!texReaderOnFailure) return std::nullopt;
  return TexToEquationText(editor, latex.find('$') == std::string::npos ? "$" + latex + "$" : latex);
}

std::optional<std::string> TexAnnotation(const std::string& text) {
  const std::size_t open = text.find("<annotation");
  const std::size_t tex = text.find("TeX\"", open == std::string::npos ? text.size() : open);
  const std::size_t start = text.find('>', tex == std::string::npos ? text.size() : tex);
  const std::size_t end = text.find("</annotation", start == std::string::npos ? text.size() : start);
  if (end == std::string::npos) return std::nullopt;
  const std::size_t length = end - start - 1;
  if (length < 1 || length > kLongestTexAnnotation) return std::nullopt;
  return text.substr(start + 1, length);
}

std::optional<std::string> FromMathML(CEqEdit& editor, const std::string& text, const CPref& options) {
  const std::size_t annotation = text.find("<annotation");
  if (options.m_MathMLUseQXData && annotation != std::string::npos) {
    const std::size_t data = text.find(kWebDataMarker, annotation);
    if (data != std::string::npos)
      if (std::optional<std::string> qxf = OwnDataFromSixBitText(text, data)) return qxf;
  }
  if (options.m_MathMLUseTeX)
    if (std::optional<std::string> latex = TexAnnotation(text))
      if (std::optional<std::string> qxf = FromLatex(editor, *latex, options, false)) return qxf;
  // No note on a slow failure here, as a paste has: a request's answer must
  // not wait for somebody to close it.
  std::string qxf;
  if (ImportFromMathML(text, qxf, PasteMathMLParameters(options))) return qxf;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PluginTextToEquation(std::string text, const CPref& options) {
  if (text.empty() || text.size() > limits::kMaxFormulaTextBytes) return std::nullopt;
  std::replace(text.begin(), text.end(), '\0', ' ');
  if (text.size() < kLongestEscapedText)
    if (std::optional<std::string> decoded = PercentDecoded(text); decoded && decoded->size() <= text.size())
      text = std::move(*decoded);

  CEqEdit editor;
  if (options.m_UseMTEFData && (Contains(text, "MathType!MTEF!") || Contains(text, "MathType@MTEF@"))) {
    std::string qxf;
    if (text.size() <= limits::kMaxMtefBytes &&
        ImportFromMathType(text.data(), static_cast<int>(text.size()), qxf, LinkImportParam(options)))
      return qxf;
  }
  if (const std::size_t wiki = text.find("<math>"); wiki != std::string::npos && !Contains(text, "<m", wiki + 1)) {
    std::string qxf, plain;
    bool handedBack = false;
    if (ImportFromLatex(text, qxf, LinkImportParam(options), handedBack, plain)) return qxf;
    return std::nullopt;
  }
  if (Contains(text, "<math") || Contains(text, "<m:math")) return FromMathML(editor, text, options);
  if (options.m_TeXUseQXData)
    if (const std::size_t data = text.find(kWebDataMarker); data != std::string::npos)
      if (std::optional<std::string> qxf = OwnDataFromSixBitText(text, data)) return qxf;

  if (!IsLatexString(text)) {
    std::string qxf;
    if (ImportFromMathSpeech(text, qxf, LinkImportParam(options))) return qxf;
    if (ImportFromAsciiMath(text, qxf, LinkImportParam(options))) return qxf;
  }
  if (std::optional<std::string> qxf = FromLatex(editor, text, options, true)) return qxf;
  // A formula nested deeper or larger than the editor opens is refused as
  // such: as characters it would come back as an equation of its source text.
  if (CMlSingleton<CMlError>::GetInstance()->m_bOverLimit) return std::nullopt;
  // No reader takes it: the text itself, as characters.
  return TextInBoxes(editor, text);
}

}  // namespace vorne::pluginlink
