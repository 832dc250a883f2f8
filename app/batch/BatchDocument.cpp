#include "app/batch/BatchDocument.h"

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "app/files/EquationFromFile.h"
#include "app/picture/PictureExport.h"
#include "export/codec/SixBitText.h"
#include "export/eps/EpsFile.h"
#include "export/eps/EpsWriter.h"
#include "export/files/EquationTextFile.h"
#include "export/pdf/EpsToPdf.h"
#include "export/svg/SvgFile.h"
#include "export/tex/ExportTex.h"
#include "export/tex/ImportTex.h"
#include "foundation/HMemory.h"
#include "model/CPref.h"
#include "model/qxf/QxfWriter.h"
#include "app/document/EditorText.h"

#include <new>

namespace batch {

namespace {

using vorne::FourCharCode;
using vorne::FourCharCodeFromText;

// LaTeX dialects of the three LaTeX output kinds.
constexpr std::int16_t kLatexDialect = 0, kAmsLatexDialect = 1, kWikiDialect = 2;
// "New Line mark in TeX": 1 a carriage return, 2 a carriage return and a line feed.
constexpr std::int16_t kNewLineReturn = 1, kNewLineReturnFeed = 2;

std::string EngineError() {
  const CMlError* error = CMlSingleton<CMlError>::GetInstance();
  return "Error while exporting!! " + error->GetErrorMessage() + " " + error->GetFunctionName();
}

// The import the text kinds are read with; false for the kinds whose
// equation is read back from the file itself.
bool ImportText(FourCharCode kind, const std::string& source, std::string& qxf, st_import_param& param,
                std::string& error) {
  bool imported = false;
  if (kind == FourCharCodeFromText("LTeX") || kind == FourCharCodeFromText("TEXT") ||
      kind == FourCharCodeFromText("AMTX")) {
    bool handedBack = false;
    std::string displayFormula;
    imported = ImportFromLatex(source, qxf, param, handedBack, displayFormula);
    // A "$$" formula is the plain TeX reader's.
    if (imported && handedBack) return vorne::tex::ImportTexToQxf(displayFormula, qxf, error);
  } else if (kind == FourCharCodeFromText("MML ")) {
    imported = ImportFromMathML(source, qxf, param);
  } else if (kind == FourCharCodeFromText("AMAT")) {
    param.omitAsterisk = CPref::GetDefault().m_AsciiMathOmitAsterisk;
    imported = ImportFromAsciiMath(source, qxf, param);
  } else if (kind == FourCharCodeFromText("SPCH")) {
    param.speech = 1;  // spoken-math files are read with every character taken
    imported = ImportFromMathSpeech(source, qxf, param);
  }
  if (!imported) {
    const CMlError* engine = CMlSingleton<CMlError>::GetInstance();
    error = "Error while Importing!! " + engine->GetErrorMessage() + " " + engine->GetFunctionName();
  }
  return imported;
}

bool IsTextKind(FourCharCode kind) {
  for (const char* text : {"LTeX", "TEXT", "AMTX", "MML ", "AMAT", "SPCH"})
    if (kind == FourCharCodeFromText(text)) return true;
  return false;
}

std::string WebDataOf(CEqn& eqn) {
  HString text;
  qxf::eq_save_all(eqn, text);
  HStHandle web(MakeQXFWebData(text));
  if (!web.Get()) return {};
  return std::string(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
}

std::optional<picture::PictureKind> PictureKindOf(FourCharCode type) {
  if (type == FourCharCodeFromText("PNGf")) return picture::PictureKind::kPng;
  if (type == FourCharCodeFromText("JPEG")) return picture::PictureKind::kJpeg;
  if (type == FourCharCodeFromText("TIFF")) return picture::PictureKind::kTiff;
  if (type == FourCharCodeFromText("GIFf")) return picture::PictureKind::kGif;
  if (type == FourCharCodeFromText("PICT")) return picture::PictureKind::kPict;
  return std::nullopt;
}

std::optional<std::string> SavePicture(const std::string& text, picture::PictureKind kind, std::string& error) {
  std::unique_ptr<CEqn> eqn = eps::LoadEquationText(text, error);
  if (!eqn) return std::nullopt;
  const CPref& pref = CPref::GetDefault();
  picture::PictureOptions options;
  options.resolutionDpi = static_cast<std::uint16_t>(pref.m_ImageResolution);
  options.whiteBackground = pref.m_WhiteBackground != 0;
  options.useMinimumBoundingBox = pref.m_UseMinimumBoundingBox != 0;
  std::optional<picture::EquationPicture> picture =
      picture::eq_make_pictureForCAndP(*eqn, nullptr, options, error, picture::PartsOf(kind));
  if (!picture) return std::nullopt;
  const std::string webData = kind == picture::PictureKind::kTiff ? std::string() : WebDataOf(*eqn);
  std::optional<std::string> bytes = picture::ExportPicture(kind, *picture, webData, options);
  if (!bytes) error = "the picture cannot be encoded";
  return bytes;
}

std::optional<std::string> SaveEps(const std::string& text, bool colour, bool forPdf, std::string& error) {
  std::unique_ptr<CEqn> eqn = eps::LoadEquationText(text, error);
  if (!eqn) return std::nullopt;
  eps::EpsSettings settings;
  settings.mode = colour ? eps::kEpsColourMode : eps::kEpsBlackAndWhiteMode;
  settings.forPdf = forPdf;
  std::optional<std::string> eps = eps::epsf_save_file(eqn.get(), settings);
  if (eps && forPdf) eps = EPSToPDF(eqn.get(), *eps, settings);
  if (!eps) error = forPdf ? "no PDF can be made of the equation" : "no EPS can be made of the equation";
  return eps;
}

std::optional<std::string> SaveText(const std::string& text, FourCharCode type, std::string& error) {
  const CPref& pref = CPref::GetDefault();
  std::string result;
  bool saved = false;
  std::string noComment, noData, noAnnotation;
  if (type == FourCharCodeFromText("LTeX") || type == FourCharCodeFromText("AMTX") ||
      type == FourCharCodeFromText("WIKI")) {
    st_export_param_ltx param;
    param.outputMode = type == FourCharCodeFromText("LTeX")   ? kLatexDialect
                       : type == FourCharCodeFromText("AMTX") ? kAmsLatexDialect
                                                              : kWikiDialect;
    param.packageBits = param.outputMode == kWikiDialect ? 0 : static_cast<std::uint32_t>(pref.m_LaTeXAMSPackages);
    param.delimiter = pref.m_TeXMathMode;
    param.warningComments = pref.m_TeXWarningComments;
    param.wholeDocument = pref.m_TeXDocumentClass;
    if (pref.m_TeXNewLineMark == kNewLineReturn) {
      param.lineEnd[0] = '\r';
    } else if (pref.m_TeXNewLineMark == kNewLineReturnFeed) {
      param.lineEnd[0] = '\r';
      param.lineEnd[1] = '\n';
    }
    saved = ExportToLatex(text, result, param, noComment, noData, noAnnotation);
  } else if (type == FourCharCodeFromText("MML ")) {
    st_export_param param;
    param.namespaceMode = pref.m_MathMLExportFormat;
    param.contentMarkup = pref.m_MathMLContentMarkup;
    param.entityStyle = pref.m_MathMLOutputEntity;
    param.warningComments = pref.m_MathMLForWord ? 0 : pref.m_MathMLWarningComments;
    param.xhtmlPage = pref.m_MathMLForWord ? 0 : pref.m_MathMLHTMLHeader;
    param.serializerOption = pref.m_MathMLIndent;
    param.minimizeAttributes = pref.m_MathMLMinimizeAttributes;
    saved = ExportToMathML(text, result, param, noComment, noData, noAnnotation);
  } else if (type == FourCharCodeFromText("AMAT")) {
    st_export_param_asciimath param;
    param.delimiter = pref.m_AsciiMathDelimiter;
    saved = ExportToAsciiMath(text, result, param);
  } else if (type == FourCharCodeFromText("SPCH")) {
    const st_export_param_mathspeech param{0,
                                           pref.m_SpeechReadByWord,
                                           pref.m_SpeechWholeNumber,
                                           pref.m_SpeechAllEndClause,
                                           pref.m_SpeechLastEndClause,
                                           pref.m_SpeechDashBetweenWords};
    saved = ExportToMathSpeech(text, result, param);
  } else if (type == FourCharCodeFromText("TEXT")) {
    if (!vorne::tex::ExportTexFromQxf(text, false, result, error)) return std::nullopt;
    return result;
  } else {
    error = "no output of the kind '" + vorne::FourCharCodeToText(type) + "'";
    return std::nullopt;
  }
  if (!saved) {
    error = EngineError();
    return std::nullopt;
  }
  return result;
}

}  // namespace

bool BatchDocument::OpenFile(const std::string& path, FourCharCode kind, std::string& error) {
  qxconvert::detail::PrepareOnce();
  if (kind == 0) kind = files::DetectFileKind(path);
  std::string qxf, styleSet;
  if (!IsTextKind(kind)) {
    std::string bytes;
    if (std::string failure = vorne::ReadEquationTextFile(path, bytes); !failure.empty()) {
      error = failure;
      return false;
    }
    files::EquationRead read = files::ReadEquationFromBytes(kind, bytes);
    if (!read.text) {
      error = read.error;
      return false;
    }
    qxf = std::move(*read.text);
  } else {
    std::string source;
    if (std::string failure = vorne::ReadEquationTextFile(path, source); !failure.empty()) {
      error = failure;
      return false;
    }
    st_import_param param;
    if (!ImportText(kind, source, qxf, param, error)) return false;
    // An import writes its sizes against the engine's default style set.
    styleSet = qxconvert::EngineStyleSetText(param);
  }
  error = qxf::EditorSavedText(qxf, m_text, styleSet);
  return error.empty();
}

std::optional<std::string> BatchDocument::Save(FourCharCode type, bool colour, std::string& error) const {
  try {
    if (type == FourCharCodeFromText("QXFF")) return m_text;
    if (type == FourCharCodeFromText("EPSF")) return SaveEps(m_text, colour, false, error);
    // PDF and SVG are always written in colour.
    if (type == FourCharCodeFromText("PDF ")) return SaveEps(m_text, true, true, error);
    if (type == FourCharCodeFromText("svg ")) {
      std::string svg = svg::SvgOfEquationText(m_text, svg::SvgOptions{}, error);
      if (svg.empty()) return std::nullopt;
      return svg;
    }
    if (const std::optional<picture::PictureKind> kind = PictureKindOf(type)) return SavePicture(m_text, *kind, error);
    return SaveText(m_text, type, error);
  } catch (const std::bad_alloc&) {
    error = "not enough memory";
    return std::nullopt;
  }
}

}  // namespace batch
