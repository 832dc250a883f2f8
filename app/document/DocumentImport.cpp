#include "app/document/DocumentImport.h"

#include "foundation/TextIds.h"
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "app/application/UserDataFolder.h"
#include "app/document/DocumentClock.h"
#include "app/document/EditorText.h"
#include "app/files/CFileInspector.h"
#include "app/files/EquationFromFile.h"
#include "app/files/QXFile.h"
#include "export/codec/SixBitText.h"
#include "export/tex/HandedBackFormula.h"
#include "export/tex/ImportTex.h"
#include "foundation/HMemory.h"
#include "foundation/UtilAlerts.h"
#include "model/EqTree.h"
#include "model/qxf/QxfEditorText.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"
#include "platform/fs/RegularFile.h"

#include <cstring>
#include <new>
#include <optional>
#include <system_error>

namespace doc {

namespace {

using files::CFileInspector;
using files::FileReference;
using files::FileSpecification;

// The most further equations one file opens in windows of their own.
constexpr int kMaxFurtherBlocks = 256;
constexpr unsigned short kImportStrings = 203;
constexpr unsigned short kSlowImportNote = 2;
// An import that failed after this many ticks (11 s) is worth telling the
// user it was the import that took so long.
constexpr std::uint32_t kSlowImportTicks = 659;
// An annotation of TeX in MathML is used only up to this many characters.
constexpr std::size_t kMaxTexAnnotationChars = 51199;

constexpr const char* kTexDataMarker = "%Quorvitex QXF.";
constexpr const char* kWebDataMarker = "QXF.";
constexpr const char* kTexMtefMarker = "MathType!MTEF!";
constexpr const char* kMathMLMtefMarker = "MathType@MTEF@";

st_import_param ImportParam(const CPref& o) {
  st_import_param param;
  param.option = o.m_UseCompactQXF;
  param.platform = kPlatformMac;
  param.blockNumber = 1;
  return param;
}

st_import_param MathMLParam(const CPref& o) {
  st_import_param param = ImportParam(o);
  param.localDTD = o.m_MathMLIgnoreRemoteDTD;
  std::snprintf(param.dtdFolder, sizeof param.dtdFolder, "%s", vorne::g_qxUserDataPath.c_str());
  return param;
}

// An import writes the sizes of its parts (a template's among them) against
// the conversion engine's default style set, and its text carries no style
// or size rows of its own: the equation opens in that style set, as qxconvert
// and the batch run open an import, so that one file looks the same on every
// road and no part keeps a size the document's own style set would not give
// it. The text as it came when the editor refuses to open it whole (its
// reader then says why, as for any file).
std::string InImportStyleSet(const std::string& qxf, const st_import_param& param) {
  std::string saved;
  if (!qxf::EditorSavedText(qxf, saved, qxconvert::EngineStyleSet(param)).empty()) return qxf;
  return saved;
}

void ShowImportError() {
  const CMlError* error = CMlSingleton<CMlError>::GetInstance();
  say_alert("Error while Importing!!\n %s %s", error->GetErrorMessage().c_str(), error->GetFunctionName().c_str());
}

std::string TakeWarnings() { return CMlSingleton<CMlWarning>::GetInstance()->OutputToString(); }

// The whole file; nothing when it cannot be opened or read, or is larger
// than any equation source may be.
std::optional<std::string> ReadWhole(const std::string& path) {
  try {
    std::string bytes = files::QXFile(path).ReadDataFork();
    if (bytes.size() > vorne::limits::kMaxEquationTextBytes) return std::nullopt;
    return bytes;
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

// The equation text carried in the web form that starts at `from` and ends
// at `end` (exclusive).
std::optional<std::string> DecodeWebData(const std::string& text, std::size_t from, std::size_t end) {
  HStHandle expanded(Convert6bitWeb2QXFData(text.data() + from, static_cast<long>(end - from)));
  if (!expanded.Get()) return std::nullopt;
  const char* bytes = *expanded.Get();
  const std::size_t size = static_cast<std::size_t>(get_handle_size(expanded.Get()));
  return std::string(bytes, strnlen(bytes, size));
}

DocumentRead Success(std::string qxf, FourCharCode kind) {
  DocumentRead read;
  read.ok = true;
  read.qxf = std::move(qxf);
  read.fileType = kind;
  read.specified = true;
  return read;
}

DocumentRead ReadNative(const std::string& path) {
  std::optional<std::string> text;
  try {
    text = files::QXFile(path).ReadDataFork();
  } catch (const std::system_error&) {
    CautionAlertToUser(texts::kMessageList, texts::kMalformedTextMessage, texts::kMessageAlertId);
    return {};
  }
  if (text->size() > vorne::limits::kMaxEquationTextBytes || !LoadsToEquation(*text)) return {};
  DocumentRead read = Success(std::move(*text), kKindQxf);
  read.boundToFile = true;
  return read;
}

// A reader's equation text: bound to the file when the file's kind is one
// the document writes back.
DocumentRead DataResult(const std::string& path, const std::string& qxf) {
  if (qxf.size() < kMinEquationDataBytes || !LoadsToEquation(qxf)) return {};
  DocumentRead read = Success(qxf, kKindQxf);
  read.boundToFile = true;
  read.specified = false;
  FourCharCode kind = 0;
  if (!CFileInspector::getMathFileType(FileReference{path}, &kind)) return read;
  if (IsFileKind(kind)) {
    read.fileType = kind;
    read.specified = true;
  } else {
    read.boundToFile = false;
  }
  return read;
}

DocumentRead PictureResult(const std::string& path) {
  files::EquationRead equation = files::ReadEquationFromFile(path);
  if (!equation.text) return ReadNative(path);
  return DataResult(path, *equation.text);
}

DocumentRead TextImportResult(const std::string& path, bool converted, const std::string& qxf,
                              const st_import_param& param) {
  if (!converted || qxf.empty()) {
    ShowImportError();
    return {};
  }
  DocumentRead read = DataResult(path, InImportStyleSet(qxf, param));
  if (read.ok) read.warnings = TakeWarnings();
  return read;
}

DocumentRead ReadSpokenMath(const std::string& path, const CPref& o) {
  const std::optional<std::string> text = ReadWhole(path);
  if (!text) return {};
  st_import_param param = ImportParam(o);
  param.speech = 1;
  std::string qxf;
  const bool converted = ImportFromMathSpeech(*text, qxf, param);
  return TextImportResult(path, converted, qxf, param);
}

DocumentRead ReadTex(const std::string& path, const CPref& o);

DocumentRead ReadAsciiMath(const std::string& path, const CPref& o) {
  const std::optional<std::string> text = ReadWhole(path);
  if (!text) return {};
  if (IsLatexString(*text)) return ReadTex(path, o);
  st_import_param param = ImportParam(o);
  param.omitAsterisk = o.m_AsciiMathOmitAsterisk;
  std::string qxf;
  const bool converted = ImportFromAsciiMath(*text, qxf, param);
  return TextImportResult(path, converted, qxf, param);
}

// The data a TeX comment or a MathML annotation carries, from its "QXF." on.
std::optional<std::string> CarriedData(const std::string& text, std::size_t marker, bool tex) {
  const std::size_t from = text.find(kWebDataMarker, marker);
  std::size_t end = std::string::npos;
  if (tex) {
    end = text.find('\r', from);
    if (end == std::string::npos) end = text.find('\n', from);
  } else {
    end = text.find("</annotation>", from);
  }
  if (end == std::string::npos) end = text.size();
  std::optional<std::string> qxf = DecodeWebData(text, from, end);
  if (qxf && LoadsToEquation(*qxf)) return qxf;
  return std::nullopt;
}

std::optional<std::string> FromMathType(const std::string& text, const CPref& o) {
  std::string qxf;
  if (text.size() > vorne::limits::kMaxMtefBytes ||
      !ImportFromMathType(text.data(), static_cast<int>(text.size()), qxf, ImportParam(o)) || !LoadsToEquation(qxf))
    return std::nullopt;
  return qxf;
}

std::optional<std::string> FromPlainTex(const std::string& text) {
  std::string qxf, error;
  if (!vorne::tex::ImportTexToQxf(text, qxf, error) || !LoadsToEquation(qxf)) return std::nullopt;
  return qxf;
}

// The further equations of a TeX or MathML file, from block 2 on.
void AddFurtherBlocks(DocumentRead& read, const std::string& text, const CPref& o, bool tex) {
  st_import_param param = tex ? ImportParam(o) : MathMLParam(o);
  for (int number = 2; number < 2 + kMaxFurtherBlocks; ++number) {
    param.blockNumber = static_cast<std::int16_t>(number);
    std::string qxf, plain;
    bool handedBack = false;
    const bool converted =
        tex ? ImportFromLatex(text, qxf, param, handedBack, plain) : ImportFromMathML(text, qxf, param);
    if (!converted) break;
    // A plain TeX block is skipped and its number not reused.
    if (tex && (handedBack || qxf.empty())) continue;
    read.furtherBlocks.push_back({number, tex ? InImportStyleSet(qxf, param) : std::move(qxf)});
  }
}

DocumentRead ReadTex(const std::string& path, const CPref& o) {
  std::optional<std::string> text = ReadWhole(path);
  if (!text) return {};
  auto latexSuccess = [&](std::string qxf) {
    DocumentRead read = Success(std::move(qxf), kKindLatex);
    read.warnings = TakeWarnings();
    if (o.m_TeXOpenAllBlocks) AddFurtherBlocks(read, *text, o, true);
    return read;
  };
  if (o.m_TeXUseQXData) {
    if (const std::size_t marker = text->find(kTexDataMarker); marker != std::string::npos)
      if (std::optional<std::string> qxf = CarriedData(*text, marker, true)) return latexSuccess(std::move(*qxf));
  }
  if (o.m_UseMTEFData && text->find(kTexMtefMarker) != std::string::npos)
    if (std::optional<std::string> qxf = FromMathType(*text, o))
      return latexSuccess(InImportStyleSet(*qxf, ImportParam(o)));
  std::string qxf, plain;
  bool handedBack = false;
  if (ImportFromLatex(*text, qxf, ImportParam(o), handedBack, plain)) {
    if (handedBack && vorne::tex::ReadHandedBackFormula(plain, ImportParam(o), qxf) == vorne::tex::HandedBackReader::kLatex)
      handedBack = false;
    if (!handedBack && LoadsToEquation(qxf)) return latexSuccess(InImportStyleSet(qxf, ImportParam(o)));
    if (handedBack) *text = plain;
  }
  std::optional<std::string> tex = FromPlainTex(*text);
  if (!tex) return {};
  DocumentRead read = Success(std::move(*tex), kKindPlainTex);
  // The commands the TeX reader read as letters are said.
  if (handedBack) read.warnings = TakeWarnings();
  return read;
}

// A TeX annotation of MathML: the text between the ">" after "<annotation"
// and "TeX", and the next "</annotation".
std::optional<std::string> TexAnnotation(const std::string& text) {
  const std::size_t open = text.find("<annotation");
  if (open == std::string::npos) return std::nullopt;
  const std::size_t tex = text.find("TeX", open);
  if (tex == std::string::npos) return std::nullopt;
  const std::size_t start = text.find('>', tex);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t end = text.find("</annotation", start);
  if (end == std::string::npos) return std::nullopt;
  const std::size_t length = end - start - 1;
  if (length < 1 || length > kMaxTexAnnotationChars) return std::nullopt;
  return text.substr(start + 1, length);
}

DocumentRead ReadMathML(const std::string& path, const CPref& o) {
  const std::optional<std::string> text = ReadWhole(path);
  if (!text) return {};
  const std::uint32_t start = TickCount();
  // The equation's own text carried in the file keeps its sizes and styles;
  // what was converted takes the default sizes of its places.
  auto mathMLSuccess = [&](std::string qxf, bool converted = true) {
    DocumentRead read = Success(std::move(qxf), kKindMathML);
    read.setDefaultSizes = converted;
    read.warnings = TakeWarnings();
    if (o.m_MathMLOpenAllTags) AddFurtherBlocks(read, *text, o, false);
    return read;
  };
  if (o.m_MathMLUseQXData) {
    if (const std::size_t marker = text->find(kWebDataMarker); marker != std::string::npos)
      if (std::optional<std::string> qxf = CarriedData(*text, marker, false))
        return mathMLSuccess(std::move(*qxf), false);
  }
  if (o.m_MathMLUseTeX) {
    if (std::optional<std::string> annotation = TexAnnotation(*text)) {
      std::string qxf, plain;
      bool handedBack = false;
      if (ImportFromLatex(*annotation, qxf, ImportParam(o), handedBack, plain)) {
        if (handedBack &&
            vorne::tex::ReadHandedBackFormula(plain, ImportParam(o), qxf) == vorne::tex::HandedBackReader::kPlainTex) {
          if (std::optional<std::string> tex = FromPlainTex(plain)) return Success(std::move(*tex), kKindMathML);
        }
        if (LoadsToEquation(qxf)) return mathMLSuccess(std::move(qxf));
      }
    }
  }
  if (o.m_UseMTEFData && text->find(kMathMLMtefMarker) != std::string::npos)
    if (std::optional<std::string> qxf = FromMathType(*text, o)) return mathMLSuccess(std::move(*qxf));
  std::string qxf;
  if (!ImportFromMathML(*text, qxf, MathMLParam(o))) {
    NoteSlowImport(start);
    ShowImportError();
    return {};
  }
  if (!LoadsToEquation(qxf)) return {};
  return mathMLSuccess(std::move(qxf));
}

DocumentRead ReadSvg(const std::string& path) {
  const std::optional<std::string> text = ReadWhole(path);
  if (!text) return {};
  files::EquationRead equation = files::ReadEquationFromBytes(kKindSvg, *text);
  if (!equation.text) return {};
  return DataResult(path, *equation.text);
}

}  // namespace

void NoteSlowImport(std::uint32_t startTicks) {
  if (static_cast<std::uint32_t>(TickCount() - startTicks) > kSlowImportTicks)
    NoteAlertToUser(kImportStrings, kSlowImportNote);
}

bool LoadsToEquation(const std::string& qxf) {
  if (qxf.empty() || qxf.size() > vorne::limits::kMaxEquationTextBytes) return false;
  try {
    CEqn scratch;
    qxf::QxfReport quiet;
    const qxf::QxfLoaded loaded = qxf::eq_load(scratch, qxf.c_str(), EQSIZE_FULL, &quiet);
    if (!loaded.root) return false;
    eq_dispose_all(loaded.root);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

DocumentRead ReadDocumentFile(const std::string& path, const CPref& o) {
  // A pipe or a device (/dev/zero, say) is no document, damaged or not: it
  // is never read, and the opener says what it is.
  if (!vorne::SpecialFileKind(path).empty()) return {};
  const FileSpecification spec{path};
  if (CFileInspector::isQXFDocument(spec)) return ReadNative(path);
  if (CFileInspector::isQXPict(spec) || CFileInspector::isQXClip(spec) || CFileInspector::isWMF(spec) ||
      CFileInspector::isQXEPS(spec) || CFileInspector::isPDF(spec))
    return PictureResult(path);
  if (CFileInspector::isSpeechText(spec)) return ReadSpokenMath(path, o);
  if (CFileInspector::isAsciiMath(spec)) return ReadAsciiMath(path, o);
  if (CFileInspector::isTeX(spec)) return ReadTex(path, o);
  if (CFileInspector::isMathML(spec)) return ReadMathML(path, o);
  if (CFileInspector::isSVG(spec)) return ReadSvg(path);
  return ReadNative(path);
}

}  // namespace doc
