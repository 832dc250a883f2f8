#include "app/document/DocumentExport.h"

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "app/picture/EquationPicture.h"
#include "app/picture/PictureExport.h"
#include "export/codec/SixBitText.h"
#include "export/eps/EpsWriter.h"
#include "export/pdf/EpsToPdf.h"
#include "export/svg/SvgExport.h"
#include "export/tex/ExportTex.h"
#include "foundation/HMemory.h"
#include "foundation/HString.h"
#include "model/qxf/QxfWriter.h"

#include <cstdio>
#include <new>

namespace doc {

namespace {

// LaTeX dialects of the LaTeX writer.
constexpr std::int16_t kDialectLatex = 0;
constexpr std::int16_t kDialectAmsLatex = 1;
constexpr std::int16_t kDialectWiki = 2;
// The MathML writer's second field, passed as 1 and never read.
constexpr std::int16_t kMathMLUnusedField = 1;

const CPref& OptionsOf(const ExportSettings& settings) {
  return settings.options ? *settings.options : CPref::GetDefault();
}

ExportResult Output(std::optional<std::string> bytes) {
  ExportResult result;
  if (!bytes || bytes->empty()) {
    result.failure = ExportFailure::kNoOutput;
    return result;
  }
  result.bytes = std::move(bytes);
  return result;
}

ExportResult ConversionFailed() {
  ExportResult result;
  const CMlError* error = CMlSingleton<CMlError>::GetInstance();
  result.failure = ExportFailure::kConversionFailed;
  result.message = error->GetErrorMessage();
  result.function = error->GetFunctionName();
  return result;
}

ExportResult Converted(std::string text, bool warningsAreNotes) {
  ExportResult result = Output(std::move(text));
  if (result.bytes) {
    result.warnings = CMlSingleton<CMlWarning>::GetInstance()->OutputToString();
    result.warningsAreNotes = warningsAreNotes;
  }
  return result;
}

// The equation's whole text; `compact` writes it as the data blocks of TeX
// and MathML carry it in their short form.
std::string EquationText(CEqn& eqn, bool compact) {
  const int previous = gUseQXFannoCompact;
  gUseQXFannoCompact = compact ? 1 : 0;
  HString text;
  qxf::eq_save_all(eqn, text);
  gUseQXFannoCompact = previous;
  return text.text() ? std::string(text.text(), static_cast<std::size_t>(text.length())) : std::string();
}

// A conversion of the equation's nodes. It reads the equation's setting
// block written in full, in the keywords of "Use Compact QXF format" (the
// conversion reads both forms alike).
template <class Convert>
bool ConvertEquation(const CPref& o, Convert&& convert) {
  qxf::QxfEnvironment env = qxf::CurrentEnvironment();
  env.shortKeywords = o.m_UseCompactQXF != 0;
  const qxf::ScopedEnvironment keywords(env);
  const int previous = gUseQXFannoCompact;
  gUseQXFannoCompact = 0;
  const bool converted = convert();
  gUseQXFannoCompact = previous;
  return converted;
}

std::string WebDataOf(const std::string& text, BlockCompression compression = BlockCompression::kStandard) {
  const HString held(text.c_str());
  HStHandle web(MakeQXFWebData(held, compression));
  if (!web.Get()) return {};
  return std::string(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
}

std::string DataBlock(CEqn& eqn, bool compact) { return WebDataOf(EquationText(eqn, compact)); }

const char* ConverterName(FourCharCode kind) {
  if (kind == kKindLatex) return ", LaTeX converter, ";
  if (kind == kKindAmsLatex) return ", AMS LaTeX converter, ";
  if (kind == kKindWikiTex) return ", MediaWIKI(TeXvc) converter, ";
  return ", MathML 2.0 converter, ";
}

ExportResult ExportLatex(CEqn& eqn, FourCharCode kind, const ExportSettings& settings) {
  const CPref& o = OptionsOf(settings);
  st_export_param_ltx param;
  param.compact = o.m_UseCompactQXF;
  param.outputMode = kind == kKindLatex ? kDialectLatex : kind == kKindAmsLatex ? kDialectAmsLatex : kDialectWiki;
  param.packageBits = kind == kKindWikiTex ? 0 : static_cast<std::uint32_t>(o.m_LaTeXAMSPackages);
  param.delimiter = o.m_TeXMathMode;
  param.warningComments = o.m_TeXWarningComments;
  param.wholeDocument = o.m_TeXDocumentClass;
  std::snprintf(param.lineEnd, sizeof param.lineEnd, "%s", TeXLineEnd(o.m_TeXNewLineMark));
  std::string header, data, none, out;
  if (o.m_TeXIncludeQXData) {
    data = DataBlock(eqn, o.m_TeXIncludeCompactQXData);
    if (!o.m_TeXIncludeCompactQXData) header = ExportHeaderText(kind, settings.now);
  }
  if (!ConvertEquation(o, [&] { return ExportToLatex(eqn, out, param, header, data, none); }))
    return ConversionFailed();
  return Converted(std::move(out), true);
}

ExportResult ExportMathML(CEqn& eqn, const ExportSettings& settings) {
  const CPref& o = OptionsOf(settings);
  const bool forWord = o.m_MathMLForWord != 0;
  st_export_param param;
  param.compact = o.m_UseCompactQXF;
  param.namespaceMode = o.m_MathMLExportFormat;
  param.unused = kMathMLUnusedField;
  param.contentMarkup = o.m_MathMLContentMarkup;
  param.entityStyle = o.m_MathMLOutputEntity;
  param.warningComments = forWord ? 0 : o.m_MathMLWarningComments;
  param.xhtmlPage = forWord ? 0 : o.m_MathMLHTMLHeader;
  param.serializerOption = o.m_MathMLIndent;
  param.minimizeAttributes = o.m_MathMLMinimizeAttributes;
  // The math mode that makes the LaTeX a display makes the MathML a block.
  param.display = o.m_TeXMathMode != 0 ? 1 : 0;
  std::string header, data, annotation, out;
  if (o.m_MathMLIncludeQXData) {
    data = DataBlock(eqn, o.m_MathMLIncludeCompactQXData);
    if (!o.m_MathMLIncludeCompactQXData && !forWord) header = " " + ExportHeaderText(kKindMathML, settings.now);
  }
  if (o.m_MathMLIncludeTeX && !forWord) {
    if (std::optional<std::string> tex = vorne::tex::ExportTex(&eqn, eqn.m_Root, true)) annotation = *tex;
  }
  if (!ConvertEquation(o, [&] { return ExportToMathML(eqn, out, param, header, data, annotation); }))
    return ConversionFailed();
  return Converted(std::move(out), true);
}

ExportResult ExportPlainText(CEqn& eqn, FourCharCode kind, const ExportSettings& settings) {
  const CPref& o = OptionsOf(settings);
  std::string out;
  const bool converted = ConvertEquation(o, [&] {
    if (kind == kKindSpokenMath) {
      const st_export_param_mathspeech param{o.m_UseCompactQXF,       o.m_SpeechReadByWord,
                                             o.m_SpeechWholeNumber,   o.m_SpeechAllEndClause,
                                             o.m_SpeechLastEndClause, o.m_SpeechDashBetweenWords};
      return ExportToMathSpeech(eqn, out, param);
    }
    const st_export_param_asciimath param{o.m_UseCompactQXF, o.m_AsciiMathDelimiter};
    return kind == kKindQueryText ? ExportToWolframAlpha(eqn, out, param) : ExportToAsciiMath(eqn, out, param);
  });
  if (!converted) return ConversionFailed();
  return Converted(std::move(out), false);
}

picture::PictureOptions PictureOptionsOf(const ExportSettings& settings) {
  return picture::SaveAsPictureOptions(OptionsOf(settings), static_cast<std::uint16_t>(settings.exportRatePercent));
}

std::optional<picture::PictureKind> PictureKindOf(FourCharCode kind) {
  if (kind == kKindPict) return picture::PictureKind::kPict;
  if (kind == kKindTiff) return picture::PictureKind::kTiff;
  if (kind == kKindPng) return picture::PictureKind::kPng;
  if (kind == kKindJpeg) return picture::PictureKind::kJpeg;
  if (kind == kKindGif) return picture::PictureKind::kGif;
  return std::nullopt;
}

ExportResult ExportPictureKind(CEqn& eqn, picture::PictureKind kind, const ExportSettings& settings) {
  const picture::PictureOptions options = PictureOptionsOf(settings);
  std::string error;
  std::optional<picture::EquationPicture> made =
      picture::eq_make_pictureForCAndP(eqn, nullptr, options, error, picture::PartsOf(kind));
  if (!made) {
    ExportResult result;
    result.failure = ExportFailure::kNoPicture;
    result.message = error;
    return result;
  }
  std::string webData;
  if (kind != picture::PictureKind::kTiff && kind != picture::PictureKind::kPict) {
    webData = WebDataOf(EquationText(eqn, false), picture::WebDataCompressionOf(kind));
    if (webData.empty()) return Output(std::nullopt);
  }
  return Output(picture::ExportPicture(kind, *made, webData, options));
}

eps::EpsSettings EpsSettingsOf(const ExportSettings& settings) { return eps::SaveAsEpsSettings(OptionsOf(settings)); }

svg::SvgOptions SvgOptionsOf(const ExportSettings& settings) {
  const CPref& o = OptionsOf(settings);
  svg::SvgOptions options;
  options.formatAndIndent = o.m_MathMLIndent;
  options.addXmlHeader = o.m_SvgXmlHeader;
  options.minimumBoundingBox = o.m_UseMinimumBoundingBox;
  options.embedFonts = o.m_SvgEmbedFonts;
  options.exportRatePercent = static_cast<std::uint16_t>(settings.exportRatePercent);
  return options;
}

ExportResult ExportOf(CEqn& eqn, FourCharCode kind, const ExportSettings& settings) {
  if (kind == kKindQxf) return Output(EquationText(eqn, false));
  if (kind == kKindQxfWeb) {
    const std::string text = EquationText(eqn, false);
    return Output(text.empty() ? std::string() : WebDataOf(text));
  }
  if (kind == kKindEps) return Output(eps::epsf_save_file(&eqn, EpsSettingsOf(settings)));
  if (kind == kKindPdf) {
    eps::EpsSettings pdf = EpsSettingsOf(settings);
    pdf.forPdf = true;
    // Ghostscript embeds the program's fonts itself, but cannot read the
    // system's Japanese font collections: those go in embedded as the EPS
    // export embeds them.
    pdf.embedTwoByteFonts = true;
    pdf.copyRatePercent = settings.exportRatePercent;
    std::optional<std::string> eps = eps::epsf_save_file(&eqn, pdf);
    return Output(eps ? eps::EPSToPDF(&eqn, *eps, pdf) : std::nullopt);
  }
  if (kind == kKindSvg) return Output(svg::epsf_save_svg(&eqn, SvgOptionsOf(settings)));
  if (std::optional<picture::PictureKind> picture = PictureKindOf(kind))
    return ExportPictureKind(eqn, *picture, settings);
  if (kind == kKindPlainTex) return Output(vorne::tex::ExportTex(&eqn, eqn.m_Root, false));
  if (kind == kKindLatex || kind == kKindAmsLatex || kind == kKindWikiTex) return ExportLatex(eqn, kind, settings);
  if (kind == kKindMathML) return ExportMathML(eqn, settings);
  if (kind == kKindAsciiMath || kind == kKindQueryText || kind == kKindSpokenMath)
    return ExportPlainText(eqn, kind, settings);
  return Output(std::nullopt);
}

}  // namespace

std::string ExportHeaderText(FourCharCode kind, const qxf::QxfDateTime& now) {
  char date[64];
  std::snprintf(date, sizeof date, "%d.%d.%d %02d:%02d ", now.year, now.month, now.day, now.hour, now.minute);
  return std::string("Quorvitex Vorne for InDesign") + " Mac " + "v9.6J" + ConverterName(kind) + date;
}

ExportResult ExportDocument(CEqn& eqn, FourCharCode kind, const ExportSettings& settings) {
  if (!eqn.m_Root) return Output(std::nullopt);
  try {
    return ExportOf(eqn, kind, settings);
  } catch (const std::bad_alloc&) {
    return Output(std::nullopt);
  }
}

}  // namespace doc
