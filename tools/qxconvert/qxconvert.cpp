// qxconvert: converts equation files with the conversion engine, so that the
// engine can be used, tested and measured from outside the editor.
//
//   qxconvert --from qxf --to mathml [options] IN OUT
//   qxconvert --from latex --to qxf IN OUT
//   qxconvert --from latex --to mathml [options] IN OUT
//   qxconvert --from mathtype --to qxf|mathml [options] IN OUT
//   qxconvert --from qxf|latex --to latex [options] IN OUT
//   qxconvert --from mathml --to qxf|mathml|latex [options] IN OUT
//   qxconvert --from qxf --to asciimath|query|spoken [--delimiter N] IN OUT
//   qxconvert --from qxf --to tex IN OUT
//   qxconvert --from tex --to qxf|mathml|latex|... IN OUT
//   qxconvert --from word --to qxf|mathml|... [--images DIR] [options] DOC OUTDIR
//
// A Word document (.doc or .docx) gives one output per equation in OUTDIR,
// named from the document's name and the equation's number; --images also
// writes the equations' pictures into DIR.
//   qxconvert --from asciimath --to qxf [--omit-asterisk] IN OUT
//   qxconvert --from spoken --to qxf IN OUT
//   qxconvert --to qxf|mathml|... IN OUT
//
// Without --from the kind of IN is detected (type code, first bytes, name)
// and the equation is read back from the pictures and documents that carry
// it (EPS, PDF, SVG, PICT, PNG, JPEG, GIF, WMF) or imported from its text.
//
// Every import gives QXF text, and every export starts from QXF text, so any
// reader can be paired with any writer.
//
// IN and OUT are files ("-" for standard input and output), or two folders:
// then every source file below IN (".qxf", ".tex", ".mml" or, for AsciiMath, ".txt") is converted to the
// same place below OUT, with the target's extension (MathType sources:
// ".bin", ".mtef", ".eps", ".wmf", ".pict", ".txt"). Errors are reported as
// the editor reports them, and a failed conversion writes no output file.
#include "export/tex/ExportTex.h"
#include "export/tex/HandedBackFormula.h"
#include "export/tex/ImportTex.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConvertText.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/ErrorInWords.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/MathMLDocument.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "model/qxf/QxfEditorText.h"
#include "platform/core/EndingSignals.h"
#include "platform/core/FileReplace.h"
#include "platform/core/HeapTuning.h"
#include "platform/core/Limits.h"
#include "platform/core/OrderedMessages.h"
#include "platform/core/OrderedWork.h"
#include "platform/fs/TemporaryFolders.h"
#include "platform/ui/StderrAlerts.h"
#include "tools/qxconvert/BatchMode.h"
#include "tools/qxconvert/DetectedInput.h"
#include "tools/qxconvert/FolderWalk.h"
#include "app/document/EditorText.h"
#include "tools/qxconvert/WholeMessage.h"
#include "tools/qxconvert/WordInput.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitConversionFailed = 1;
constexpr int kExitUsage = 2;
constexpr const char* kStandardStream = "-";

// The formats a conversion reads and writes.
enum class Format { kUnknown, kDetect, kQxf, kLatex, kMathml, kMathType, kAsciiMath, kQuery, kSpoken, kTex, kWord };

Format FormatNamed(const std::string& name) {
  if (name == "qxf") return Format::kQxf;
  if (name == "latex") return Format::kLatex;
  if (name == "mathml") return Format::kMathml;
  if (name == "mathtype") return Format::kMathType;
  if (name == "asciimath") return Format::kAsciiMath;
  if (name == "query") return Format::kQuery;    // the query service's input text
  if (name == "tex") return Format::kTex;        // plain TeX
  if (name == "word") return Format::kWord;      // .doc and .docx documents
  if (name == "spoken") return Format::kSpoken;  // spoken-math text, factory options
  return Format::kUnknown;
}

const char* const kUsage =
    "usage: qxconvert --from qxf --to mathml [options] IN OUT\n"
    "       qxconvert --from latex --to qxf IN OUT\n"
    "       qxconvert --from latex --to mathml [options] IN OUT\n"
    "       qxconvert --from mathtype --to qxf|mathml [options] IN OUT\n"
    "       qxconvert --from qxf|latex --to latex [options] IN OUT\n"
    "       qxconvert --from mathml --to qxf|mathml|latex [options] IN OUT\n"
    "       qxconvert --from qxf --to asciimath|query [--delimiter N] IN OUT\n"
    "       qxconvert --from asciimath --to qxf [--omit-asterisk] IN OUT\n"
    "       qxconvert --from qxf --to spoken IN OUT\n"
    "       qxconvert --from spoken --to qxf IN OUT\n"
    "       qxconvert --from qxf --to tex IN OUT\n"
    "       qxconvert --from tex --to qxf|mathml|latex|... IN OUT\n"
    "       qxconvert --from word --to qxf|mathml|... [--images DIR] [options] DOC OUTDIR\n"
    "       qxconvert --to qxf|mathml|... IN OUT   (the kind of IN detected)\n"
    "  IN, OUT            files, \"-\" for standard input/output, or two folders\n"
    "  -j N               folders: convert N files at once (default: every core)\n"
    "MathML options:\n"
    "  --namespace N      0 none (default), 1 prefix m:, 2 default namespace\n"
    "  --entities N       0 numeric references (default), 1 by symbol, 2 entity names\n"
    "  --content-markup   roots and big operators as content markup\n"
    "  --warning-comments XML comments where something was not converted\n"
    "  --xhtml            a whole XHTML page\n"
    "  --mathjax DIR      folder of MathJax.js for the page (default /usr/share/javascript/mathjax)\n"
    "  --indent           indented output\n"
    "  --minimal          minimal attributes\n"
    "  --comment TEXT     a comment ahead of the MathML\n"
    "  --tex TEXT         a TeX annotation\n"
    "LaTeX options (and --warning-comments, --comment, --tex):\n"
    "  --latex-mode N     0 LaTeX (default), 1 AMS-LaTeX, 2 MediaWiki, 3 math only, 4 body only\n"
    "  --packages MASK    packages the output may use, a bit each (decimal or 0x...)\n"
    "  --display          display math: between \\[ and \\] instead of $, a MathML block\n"
    "  --document         a whole LaTeX document\n"
    "AsciiMath options:\n"
    "  --delimiter N      0 none (default), 1 backquotes, 2 amath ... endamath, 3 amath before\n"
    "  --omit-asterisk    drop every lone \"*\" when reading\n";

struct Options {
  Format from = Format::kDetect;  // no --from: the input's kind is detected
  Format to = Format::kUnknown;
  st_import_param latexImport;   // the defaults the editor opens a TeX file with
  st_import_param mathmlImport;  // and a MathML file with
  st_export_param mathml;
  st_export_param_ltx latex;
  st_export_param_asciimath asciiMath;
  st_import_param asciiMathImport;  // the editor's defaults for pasted AsciiMath
  // The editor's factory options of spoken math (words and whole numbers
  // joined, dashes between words, no end phrases), for full-keyword QXF files.
  st_export_param_mathspeech spoken{0, 1, 1, 0, 0, 1};
  // Spoken-math files are read as the editor opens them: every character taken.
  st_import_param spokenImport = [] {
    st_import_param param;
    param.speech = 1;
    return param;
  }();
  std::string comment;
  std::string texAnnotation;
  std::string input;
  std::string output;
  std::string imageFolder;                  // Word documents: where their pictures go, when given
  unsigned jobs = vorne::AvailableCores();  // folders: files converted at once
  // Runs of many files: output files are flushed to the disk together at
  // the run's end instead of one by one. Null for a single file.
  vorne::RunDurability* durability = nullptr;
};

bool ParseSmallNumber(const char* text, int low, int high, std::int16_t& value) {
  if (text == nullptr || std::strlen(text) != 1 || text[0] < '0' + low || text[0] > '0' + high) return false;
  value = static_cast<std::int16_t>(text[0] - '0');
  return true;
}

// A package mask in decimal or, after "0x", in hexadecimal.
bool ParsePackageMask(const char* text, std::uint32_t& mask) {
  const std::string_view digits(text);
  const bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  const char* first = text + (hex ? 2 : 0);
  const char* last = text + digits.size();
  const auto [end, error] = std::from_chars(first, last, mask, hex ? 16 : 10);
  return error == std::errc() && end == last;
}

// A number of threads, at least 1.
bool ParseJobs(const char* text, unsigned& jobs) {
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, jobs);
  return error == std::errc() && stop == end && jobs > 0;
}

bool ParseArguments(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    auto takeValue = [&](std::string& into) {
      if (next == nullptr) return false;
      into = next;
      ++i;
      return true;
    };
    auto takeNumber = [&](int low, int high, std::int16_t& into) {
      if (!ParseSmallNumber(next, low, high, into)) return false;
      ++i;
      return true;
    };
    auto takeFormat = [&](Format& into) {
      if (next == nullptr) return false;
      into = FormatNamed(next);
      ++i;
      return true;
    };
    bool ok = true;
    if (argument == "--from")
      ok = takeFormat(options.from);
    else if (argument == "--to")
      ok = takeFormat(options.to);
    else if (argument == "--namespace")
      ok = takeNumber(0, 2, options.mathml.namespaceMode);
    else if (argument == "--entities")
      ok = takeNumber(0, 2, options.mathml.entityStyle);
    else if (argument == "--content-markup")
      options.mathml.contentMarkup = 1;
    else if (argument == "--warning-comments")
      options.mathml.warningComments = options.latex.warningComments = 1;
    else if (argument == "--latex-mode")
      ok = takeNumber(0, 4, options.latex.outputMode);
    else if (argument == "--packages") {
      ok = next != nullptr && ParsePackageMask(next, options.latex.packageBits);
      if (ok) ++i;
    } else if (argument == "--display") {
      options.latex.delimiter = 1;
      options.mathml.display = 1;
      options.latexImport.display = 1;
    } else if (argument == "--document")
      options.latex.wholeDocument = 1;
    else if (argument == "--delimiter")
      ok = takeNumber(0, 3, options.asciiMath.delimiter);
    else if (argument == "--omit-asterisk")
      options.asciiMathImport.omitAsterisk = 1;
    else if (argument == "--xhtml")
      options.mathml.xhtmlPage = 1;
    else if (argument == "--indent")
      options.mathml.serializerOption = 1;
    else if (argument == "--minimal")
      options.mathml.minimizeAttributes = 1;
    else if (argument == "--comment")
      ok = takeValue(options.comment);
    else if (argument == "--tex")
      ok = takeValue(options.texAnnotation);
    else if (argument == "--images")
      ok = takeValue(options.imageFolder);
    else if (argument == "-j") {
      ok = next != nullptr && ParseJobs(next, options.jobs);
      if (ok) ++i;
    } else if (argument == "--mathjax") {
      std::string folder;
      ok = takeValue(folder);
      if (ok) vorne::mathml::SetMathJaxFolder(folder);
    } else if (argument.size() > 1 && argument[0] == '-' && (argument[1] == '-' || argument[1] == 'j')) {
      qxconvert::TellWhole("qxconvert: unknown option ", argument, "\n");
      return false;
    } else {
      positional.push_back(argument);
    }
    if (!ok) {
      qxconvert::TellWhole("qxconvert: option ", argument, " needs a valid value\n");
      return false;
    }
  }
  if (positional.size() != 2) return false;
  options.input = positional[0];
  options.output = positional[1];
  const bool readable = options.from != Format::kUnknown && options.from != Format::kQuery;
  // Every import goes through QXF text, so a format may also be written back
  // as itself (LaTeX to LaTeX), except QXF to QXF, which would change nothing.
  const bool writable = options.to != Format::kUnknown && options.to != Format::kMathType &&
                        options.to != Format::kWord && !(options.from == Format::kQxf && options.to == Format::kQxf);
  if (!readable || !writable) {
    std::cerr << "qxconvert: converts --from qxf|latex|tex|mathml|mathtype|asciimath|spoken|word "
                 "--to qxf|mathml|latex|asciimath|query|spoken|tex\n";
    return false;
  }
  return true;
}

// Reads at most one byte more than the engine accepts, so that an oversized
// input is refused without being held whole.
constexpr std::size_t kMaxInputBytes = vorne::limits::kMaxQxfTextBytes;

// Read with the system's own calls: setting up a file stream costs more than
// reading a whole equation file of a folder run. A read error is a failure,
// never a silently shortened text.
bool ReadInputFrom(int file, std::string& text) {
  const std::size_t cap = kMaxInputBytes + 1;
  text.clear();
  char buffer[65536];
  while (text.size() < cap) {
    const ssize_t got = ::read(file, buffer, std::min(sizeof buffer, cap - text.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

bool ReadInputPath(const std::string& path, std::string& text) {
  if (path == kStandardStream) return ReadInputFrom(STDIN_FILENO, text);
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  const bool complete = ReadInputFrom(file, text);
  ::close(file);
  return complete;
}

// Standard output, or a file replaced whole (a failure keeps the old one).
// Returns the reason of a failure, or an empty string.
std::string WriteOutputPath(const std::string& path, const std::string& text, vorne::RunDurability* durability) {
  if (path == kStandardStream) {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    return std::cout ? std::string() : std::string("standard output failed");
  }
  return vorne::ReplaceFileContents(path, text, durability);
}

// Prints the failed conversion's error as the editor's alert words it, then
// what was wrong with the input where the reader said it ("where: what"),
// and last, in brackets, where in the program it was refused.
// The engine's last error, in the user's words, after what was being done.
void PrintConversionError(const char* doing, qxconvert::ConversionMessages& messages) {
  messages.Tell("qxconvert: ", doing, ConversionErrorInWords(), "\n");
}

// Every conversion empties the warning list, so each step's warnings are
// taken before the next step runs.
std::string TakeWarnings() { return CMlSingleton<CMlWarning>::GetInstance()->OutputToString(); }

// Plain TeX to QXF text.
bool ImportPlainTex(const std::string& tex, std::string& qxf, qxconvert::ConversionMessages& messages) {
  std::string error;
  if (vorne::tex::ImportTexToQxf(tex, qxf, error)) return true;
  messages.Tell("qxconvert: ", error, "\n");
  return false;
}

// A "$$" formula the LaTeX reader handed back: the plain TeX reader's, or
// the LaTeX reader's where the TeX reader cannot read it whole.
bool ImportHandedBack(const Options& options, const std::string& formula, std::string& qxf,
                      qxconvert::ConversionMessages& messages) {
  if (vorne::tex::ReadHandedBackFormula(formula, options.latexImport, qxf) == vorne::tex::HandedBackReader::kPlainTex &&
      !ImportPlainTex(formula, qxf, messages))
    return false;
  messages.warnings += TakeWarnings();
  return true;
}

// LaTeX to QXF text.
bool ImportLatex(const Options& options, const std::string& latex, std::string& qxf,
                 qxconvert::ConversionMessages& messages) {
  bool handedBack = false;
  std::string handedBackText;
  if (!ImportFromLatex(latex, qxf, options.latexImport, handedBack, handedBackText)) {
    PrintConversionError("cannot read the input: ", messages);
    return false;
  }
  if (handedBack) return ImportHandedBack(options, handedBackText, qxf, messages);
  messages.warnings += TakeWarnings();
  return true;
}

bool ImportMathml(const Options& options, const std::string& mathml, std::string& qxf,
                  qxconvert::ConversionMessages& messages) {
  if (!ImportFromMathML(mathml, qxf, options.mathmlImport)) {
    PrintConversionError("cannot read the input: ", messages);
    return false;
  }
  messages.warnings += TakeWarnings();
  return true;
}

// MathType's equation format in any of its containers to QXF text.
bool ImportMathType(const Options& options, const std::string& bytes, std::string& qxf,
                    qxconvert::ConversionMessages& messages) {
  if (bytes.size() > kMaxInputBytes ||
      !ImportFromMathType(bytes.data(), static_cast<int>(bytes.size()), qxf, options.latexImport)) {
    PrintConversionError("cannot read the input: ", messages);
    return false;
  }
  messages.warnings += TakeWarnings();
  return true;
}

// Each export reads its equation from a QXF text or from the equation the
// editor holds open.
template <class Source>
bool ExportMathml(const Options& options, Source& qxf, std::string& mathml, qxconvert::ConversionMessages& messages) {
  std::string comment = options.comment, qxfAnnotation, texAnnotation = options.texAnnotation;
  if (!ExportToMathML(qxf, mathml, options.mathml, comment, qxfAnnotation, texAnnotation)) {
    PrintConversionError("cannot write the output: ", messages);
    return false;
  }
  messages.warnings += TakeWarnings();
  return true;
}

template <class Source>
bool ExportLatex(const Options& options, Source& qxf, std::string& latex, qxconvert::ConversionMessages& messages) {
  std::string comment = options.comment, qxfAnnotation, texAnnotation = options.texAnnotation;
  if (!ExportToLatex(qxf, latex, options.latex, comment, qxfAnnotation, texAnnotation)) {
    PrintConversionError("cannot write the output: ", messages);
    return false;
  }
  messages.warnings += TakeWarnings();
  return true;
}

bool ImportAsciiMath(const Options& options, const std::string& text, std::string& qxf,
                     qxconvert::ConversionMessages& messages) {
  // A text refused before it is read leaves no error of its own to tell.
  if (const std::string fault = AsciiMathTextFault(text); !fault.empty()) {
    messages.Tell("qxconvert: cannot read the input: ", fault, "\n");
    return false;
  }
  if (!ImportFromAsciiMath(text, qxf, options.asciiMathImport)) {
    PrintConversionError("cannot read the input: ", messages);
    return false;
  }
  messages.warnings += TakeWarnings();
  return true;
}

bool ImportSpoken(const Options& options, const std::string& text, std::string& qxf,
                  qxconvert::ConversionMessages& messages) {
  if (!ImportFromMathSpeech(text, qxf, options.spokenImport)) {
    PrintConversionError("cannot read the input: ", messages);
    return false;
  }
  messages.warnings += TakeWarnings();
  return true;
}

// AsciiMath, the query text or spoken math, as the editor's copy commands
// write them.
template <class Source>
bool ExportText(const Options& options, Source& qxf, std::string& text, qxconvert::ConversionMessages& messages) {
  bool exported = false;
  if (options.to == Format::kSpoken)
    exported = ExportToMathSpeech(qxf, text, options.spoken);
  else if (options.to == Format::kQuery)
    exported = ExportToWolframAlpha(qxf, text, options.asciiMath);
  else
    exported = ExportToAsciiMath(qxf, text, options.asciiMath);
  if (!exported) {
    PrintConversionError("cannot write the output: ", messages);
    return false;
  }
  messages.warnings += TakeWarnings();
  return true;
}

bool ExportTex(const std::string& qxf, std::string& result, qxconvert::ConversionMessages& messages) {
  std::string error;
  if (vorne::tex::ExportTexFromQxf(qxf, false, result, error)) {
    messages.warnings += TakeWarnings();
    return true;
  }
  messages.Tell("qxconvert: ", error, "\n");
  return false;
}

// How far the editor lays out the equation a conversion opens: a QXF
// target is the editor's save of it, laid out in full as the editor saves
// it; every other target is text written from what the writer writes, which
// needs only the values the layout settles in the nodes.
qxf::OpenLayout LayoutFor(const Options& options) {
  return options.to == Format::kQxf ? qxf::OpenLayout::kFull : qxf::OpenLayout::kTextExport;
}

// The same of the equation the editor opened; QXF and plain TeX are written
// from the editor's save of it.
bool ExportEquation(const Options& options, CEqn& eqn, std::string& result, qxconvert::ConversionMessages& messages) {
  if (options.to == Format::kQxf) return qxconvert::SavedText(eqn, result, &messages.told);
  if (options.to == Format::kLatex) return ExportLatex(options, eqn, result, messages);
  if (options.to == Format::kMathml) return ExportMathml(options, eqn, result, messages);
  if (options.to == Format::kTex) {
    std::string saved;
    return qxconvert::SavedText(eqn, saved, &messages.told) && ExportTex(saved, result, messages);
  }
  return ExportText(options, eqn, result, messages);
}

// The import the source names, to QXF text.
bool ImportSource(const Options& options, const std::string& source, std::string& qxf,
                  qxconvert::ConversionMessages& messages) {
  switch (options.from) {
    case Format::kMathType: return ImportMathType(options, source, qxf, messages);
    case Format::kLatex: return ImportLatex(options, source, qxf, messages);
    case Format::kMathml: return ImportMathml(options, source, qxf, messages);
    case Format::kAsciiMath: return ImportAsciiMath(options, source, qxf, messages);
    case Format::kTex: return ImportPlainTex(source, qxf, messages);
    case Format::kSpoken: return ImportSpoken(options, source, qxf, messages);
    default: return false;
  }
}

// The defaults the editor opens an imported equation with.
const st_import_param& ImportDefaults(const Options& options) {
  if (options.from == Format::kMathml) return options.mathmlImport;
  if (options.from == Format::kAsciiMath) return options.asciiMathImport;
  if (options.from == Format::kSpoken) return options.spokenImport;
  return options.latexImport;
}

// The editor's equation of an imported source. LaTeX, MathML and MathType
// build it straight from the import; the other imports write their text,
// which the editor opens. Null when the import or the editor refuses it.
std::unique_ptr<CEqn> ImportedEquation(const Options& options, const std::string& source, const std::string& input,
                                       qxconvert::ConversionMessages& messages) {
  const st_import_param& defaults = ImportDefaults(options);
  const qxf::OpenLayout layout = LayoutFor(options);
  ::ImportedEquation equation = qxconvert::ImportInto(defaults, layout);
  bool imported = false;
  if (options.from == Format::kLatex) {
    bool handedBack = false;
    std::string handedBackText;
    imported = ImportFromLatex(source, equation, defaults, handedBack, handedBackText);
    if (imported && handedBack) {
      std::string qxf;
      if (!ImportHandedBack(options, handedBackText, qxf, messages)) return nullptr;
      return qxconvert::ImportedEditorEquation(qxf, defaults, input, layout, &messages.told);
    }
  } else if (options.from == Format::kMathml) {
    imported = ImportFromMathML(source, equation, defaults);
  } else if (options.from == Format::kMathType) {
    imported = source.size() <= kMaxInputBytes &&
               ImportFromMathType(source.data(), static_cast<int>(source.size()), equation, defaults);
  } else {
    std::string qxf;
    if (!ImportSource(options, source, qxf, messages)) return nullptr;
    return qxconvert::ImportedEditorEquation(qxf, defaults, input, layout, &messages.told);
  }
  if (!imported) {
    PrintConversionError("cannot read the input: ", messages);
    return nullptr;
  }
  messages.warnings += TakeWarnings();
  return qxconvert::ImportedEquationOf(equation, input, &messages.told);
}

bool ConvertOne(const Options& options, const std::string& input, const std::string& output,
                qxconvert::ConversionMessages& messages);

// The converted text written to `output`, after the conversion's warnings.
bool WriteConverted(const Options& options, const std::string& output, const std::string& result,
                    qxconvert::ConversionMessages& messages) {
  messages.TellWarnings();
  if (const std::string reason = WriteOutputPath(output, result, options.durability); !reason.empty()) {
    messages.Tell("qxconvert: cannot write ", output, ": ", reason, "\n");
    return false;
  }
  return true;
}

// An input whose kind is detected: the equation read back from it, or the
// import its kind names.
bool ConvertDetected(const Options& options, const std::string& input, const std::string& output,
                     qxconvert::ConversionMessages& messages) {
  const qxconvert::DetectedInput detected = qxconvert::DetectInput(input);
  if (!detected.error.empty()) {
    messages.Tell("qxconvert: ", detected.error, "\n");
    return false;
  }
  Options known = options;
  known.from = FormatNamed(detected.format);
  if (known.from != Format::kQxf) return ConvertOne(known, input, output, messages);
  // The equation text found is the target itself, or it is opened as the
  // editor opens it, as a file named with --from qxf is: whichever keywords
  // or compact form it was written in, it converts as the editor's equation.
  std::string result = detected.qxf;
  if (known.to != Format::kQxf) {
    const std::unique_ptr<CEqn> eqn = qxconvert::EditorEquation(detected.qxf, input, LayoutFor(known), &messages.told);
    if (!eqn || !ExportEquation(known, *eqn, result, messages)) return false;
  }
  return WriteConverted(options, output, result, messages);
}

// One conversion; its messages, as the editor shows them, are gathered in
// `messages` (warnings only once the whole conversion succeeded) for the
// caller to write whole.
bool ConvertOne(const Options& options, const std::string& input, const std::string& output,
                qxconvert::ConversionMessages& messages) {
  if (options.from == Format::kDetect) return ConvertDetected(options, input, output, messages);
  std::string source;
  if (!ReadInputPath(input, source)) {
    messages.Tell("qxconvert: cannot read ", input, "\n");
    return false;
  }
  // The readers would be handed a silently cut text, or (QXF) refuse it
  // without saying that its size is why.
  if (source.size() > kMaxInputBytes) {
    messages.Tell("qxconvert: ", input, " is too large: larger than ", kMaxInputBytes, " bytes\n");
    return false;
  }
  std::string result;
  if (options.from == Format::kQxf) {
    const std::unique_ptr<CEqn> eqn = qxconvert::EditorEquation(source, input, LayoutFor(options), &messages.told);
    if (!eqn || !ExportEquation(options, *eqn, result, messages)) return false;
  } else {
    // Display math read from LaTeX stays display math.
    Options target = options;
    if (options.from == Format::kLatex && IsLatexDisplayMath(source, options.latexImport)) target.mathml.display = 1;
    const std::unique_ptr<CEqn> eqn = ImportedEquation(options, source, input, messages);
    if (!eqn || !ExportEquation(target, *eqn, result, messages)) return false;
  }
  return WriteConverted(options, output, result, messages);
}

// The extension of a file's name as paths tell it: from its last dot, none
// for a name whose only dot starts it.
std::string_view ExtensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot);
}

bool IsSource(std::string_view name, Format from) {
  if (from == Format::kDetect) return true;
  const std::string_view extension = ExtensionOf(name);
  if (from == Format::kMathType)
    return extension == ".bin" || extension == ".mtef" || extension == ".eps" || extension == ".wmf" ||
           extension == ".pict" || extension == ".txt";
  if (from == Format::kAsciiMath || from == Format::kSpoken) return extension == ".txt";
  return extension == (from == Format::kLatex || from == Format::kTex ? ".tex"
                       : from == Format::kMathml                      ? ".mml"
                                                                      : ".qxf");
}

const char* TargetExtension(const Options& options) {
  if (options.to == Format::kQxf) return ".qxf";
  if (options.to == Format::kLatex || options.to == Format::kTex) return ".tex";
  if (options.to == Format::kAsciiMath || options.to == Format::kQuery || options.to == Format::kSpoken) return ".txt";
  return options.mathml.xhtmlPage != 0 ? ".xhtml" : ".mml";
}

// The new files of the run reach the disk together; a failure to flush them counts as a failed run.
bool FinishRun(vorne::RunDurability& durability, const std::string& output) {
  if (const std::string reason = durability.Finish(); !reason.empty()) {
    qxconvert::TellWhole("qxconvert: cannot flush ", output, " to the disk: ", reason, "\n");
    return false;
  }
  return true;
}

int ConvertFolder(const Options& givenOptions) {
  vorne::RunDurability durability;
  Options options = givenOptions;
  options.durability = &durability;
  // Keeps the XML library set up across the files instead of once per file.
  const CMlXMLDocument keepLibrary;
  if (options.output == kStandardStream) {
    std::cerr << "qxconvert: a folder converts into a folder, not to standard output\n";
    return kExitUsage;
  }
  const qxconvert::FolderWalk walk =
      qxconvert::WalkFolder(options.input, [&](std::string_view name) { return IsSource(name, options.from); });
  if (!walk.failure.empty()) {
    qxconvert::TellWhole("qxconvert: cannot read the folder ", options.input, ": ", walk.failure, "\n");
    return kExitConversionFailed;
  }
  const std::vector<qxconvert::WalkedFile>& sources = walk.files;
  const std::size_t unreadable = walk.unreadable;
  const char* extension = TargetExtension(options);
  const fs::path outputFolder(options.output);
  std::atomic<std::size_t> failures = unreadable;
  // Every folder of the output is made (or found) before the conversions
  // start, once each, so that no thread waits for another to make one; a
  // folder that cannot be made is told with each of its files.
  std::vector<fs::path> targets;
  targets.reserve(sources.size());
  std::vector<char> folderMade(sources.size());
  {
    std::map<std::string, bool> madeFolders;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      // The same place below the output folder as below the input folder.
      targets.push_back((outputFolder / sources[i].place).replace_extension(extension));
      const fs::path folder = targets.back().parent_path();
      auto [known, isNew] = madeFolders.try_emplace(folder.native(), true);
      if (isNew) {
        std::error_code made;
        fs::create_directories(folder, made);
        known->second = !made;
        // What an earlier run into the folder left when it was killed goes now.
        if (!made) vorne::RemoveStaleTemporaries(folder.native());
      }
      folderMade[i] = known->second ? 1 : 0;
    }
  }
  // Each file's name and what its conversion tells are gathered and written
  // whole, in the files' order, as if on one thread: threads telling piece
  // by piece waited on each other for standard error.
  std::vector<qxconvert::ConversionMessages> fileMessages(sources.size());
  vorne::OrderedMessages told(std::cerr, sources.size());
  // The files are converted on every thread asked for; each conversion's
  // state is its thread's own, so the outputs are those of one thread.
  vorne::RunOrdered(
      sources.size(), options.jobs, [](std::size_t) { return true; },
      [&](std::size_t i) {
        qxconvert::ConversionMessages& messages = fileMessages[i];
        try {
          const fs::path& target = targets[i];
          if (!folderMade[i]) {
            messages.Tell("qxconvert: cannot create ", target.parent_path().string(), "\n");
            ++failures;
          } else {
            messages.Tell(sources[i].place, "\n");
            if (!ConvertOne(options, sources[i].path, target.string(), messages)) ++failures;
          }
        } catch (...) {
          // The file that ended the run is named with the others.
          told.Hand(i, std::move(messages.told));
          throw;
        }
        told.Hand(i, std::move(messages.told));
      },
      [](std::size_t) {});
  told.WriteRest();
  const bool flushed = FinishRun(durability, options.output);
  qxconvert::TellWhole(sources.size() + unreadable - failures, " of ", sources.size() + unreadable, " converted\n");
  return failures == 0 && flushed ? kExitOk : kExitConversionFailed;
}

// Every equation of a Word document, each written as the target format.
int ConvertWordDocument(const Options& givenOptions) {
  vorne::RemoveStaleTemporaries(givenOptions.output);
  vorne::RunDurability durability;
  Options options = givenOptions;
  options.durability = &durability;
  const int status = qxconvert::ConvertWordDocument(
      options.input, options.output, options.imageFolder, [&](const std::string& qxf, const std::string& base) {
        std::string result;
        qxconvert::ConversionMessages messages;
        const std::unique_ptr<CEqn> eqn =
            qxconvert::ImportedEditorEquation(qxf, options.latexImport, base, LayoutFor(options), &messages.told);
        const bool converted = eqn && ExportEquation(options, *eqn, result, messages) &&
                               WriteConverted(options, base + TargetExtension(options), result, messages);
        qxconvert::TellWhole(messages.told);
        return converted;
      });
  const bool flushed = FinishRun(durability, options.output);
  return status == kExitOk && !flushed ? kExitConversionFailed : status;
}

}  // namespace

int main(int argc, char** argv) {
  // A folder run converts one file after another on every thread: each
  // thread's heap given back to the system after a file and taken again for
  // the next cost page faults and made every thread stop for the others'
  // address space changes.
  vorne::KeepFreedMemoryForReuse();
  // Interrupted or ended by a signal, a run leaves no scratch folder behind,
  // nor the files that were to replace outputs (the old outputs stay).
  vorne::EndOnSignals({SIGINT, SIGTERM, SIGHUP}, [](int) {
    vorne::RunDurability::AbandonPendingReplacements();
    vorne::RemoveEveryTrackedTemporaryFolder();
  });
  // What the program would ask or tell in a window (a damaged option file,
  // say) goes to standard error.
  vorne::ScopedStderrAlerts alerts("qxconvert");
  // Every mode converts with the factory defaults, as a freshly installed editor.
  qxconvert::detail::PrepareOnce();
  if (qxconvert::IsBatchMode(argc, argv)) return qxconvert::RunBatchMode(argc, argv);
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  // A Word document named as one is read as one, as the other kinds are detected.
  if (options.from == Format::kDetect && qxconvert::IsWordDocument(options.input)) options.from = Format::kWord;
  if (options.from == Format::kWord) return ConvertWordDocument(options);
  if (options.input != kStandardStream && fs::is_directory(options.input)) return ConvertFolder(options);
  qxconvert::ConversionMessages messages;
  const bool converted = ConvertOne(options, options.input, options.output, messages);
  qxconvert::TellWhole(messages.told);
  return converted ? kExitOk : kExitConversionFailed;
}
