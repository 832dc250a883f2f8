// qxconvert: converts equation files with the conversion engine, so that the
// engine can be used, tested and measured from outside the editor.
//
//   qxconvert --from qxf --to mathml [options] IN OUT
//   qxconvert --from latex --to qxf IN OUT
//   qxconvert --from latex --to mathml [options] IN OUT
//   qxconvert --from mathtype --to qxf|mathml [options] IN OUT
//   qxconvert --from word --to qxf|mathml [--images DIR] [options] DOC OUTDIR
//
// A Word document (.doc or .docx) gives one output per equation in OUTDIR,
// named from the document's name and the equation's number; --images also
// writes the equations' pictures into DIR.
// IN and OUT are files ("-" for standard input and output), or two folders:
// then every source file below IN (".qxf" or ".tex") is converted to the
// same place below OUT, with the target's extension (MathType sources:
// ".bin", ".mtef", ".eps", ".wmf", ".pict", ".txt"). Errors are reported as
// the editor reports them, and a failed conversion writes no output file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/MathMLDocument.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "platform/core/Limits.h"
#include "tools/qxconvert/ImportedSettings.h"
#include "tools/qxconvert/WordInput.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitConversionFailed = 1;
constexpr int kExitUsage = 2;
constexpr const char* kStandardStream = "-";

// The formats a conversion reads and writes.
enum class Format { kUnknown, kQxf, kLatex, kMathml, kMathType, kWord };

Format FormatNamed(const std::string& name) {
  if (name == "qxf") return Format::kQxf;
  if (name == "latex") return Format::kLatex;
  if (name == "mathml") return Format::kMathml;
  if (name == "mathtype") return Format::kMathType;
  if (name == "word") return Format::kWord;
  return Format::kUnknown;
}

const char* const kUsage =
    "usage: qxconvert --from qxf --to mathml [options] IN OUT\n"
    "       qxconvert --from latex --to qxf IN OUT\n"
    "       qxconvert --from latex --to mathml [options] IN OUT\n"
    "       qxconvert --from mathtype --to qxf|mathml [options] IN OUT\n"
    "       qxconvert --from word --to qxf|mathml [--images DIR] [options] DOC OUTDIR\n"
    "  IN, OUT            files, \"-\" for standard input/output, or two folders\n"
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
    "  --tex TEXT         a TeX annotation\n";

struct Options {
  Format from = Format::kUnknown;
  Format to = Format::kUnknown;
  st_import_param latexImport;  // the defaults the editor opens a TeX file with
  st_export_param mathml;
  std::string comment;
  std::string texAnnotation;
  std::string input;
  std::string output;
  std::string imageFolder;  // Word documents: where their pictures go, when given
};

bool ParseSmallNumber(const char* text, int low, int high, std::int16_t& value) {
  if (text == nullptr || std::strlen(text) != 1 || text[0] < '0' + low || text[0] > '0' + high) return false;
  value = static_cast<std::int16_t>(text[0] - '0');
  return true;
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
    if (argument == "--from") ok = takeFormat(options.from);
    else if (argument == "--to") ok = takeFormat(options.to);
    else if (argument == "--namespace") ok = takeNumber(0, 2, options.mathml.namespaceMode);
    else if (argument == "--entities") ok = takeNumber(0, 2, options.mathml.entityStyle);
    else if (argument == "--content-markup") options.mathml.contentMarkup = 1;
    else if (argument == "--warning-comments") options.mathml.warningComments = 1;
    else if (argument == "--xhtml") options.mathml.xhtmlPage = 1;
    else if (argument == "--indent") options.mathml.serializerOption = 1;
    else if (argument == "--minimal") options.mathml.minimizeAttributes = 1;
    else if (argument == "--comment") ok = takeValue(options.comment);
    else if (argument == "--tex") ok = takeValue(options.texAnnotation);
    else if (argument == "--images") ok = takeValue(options.imageFolder);
    else if (argument == "--mathjax") {
      std::string folder;
      ok = takeValue(folder);
      if (ok) vorne::mathml::SetMathJaxFolder(folder);
    } else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
      std::cerr << "qxconvert: unknown option " << argument << "\n";
      return false;
    } else {
      positional.push_back(argument);
    }
    if (!ok) {
      std::cerr << "qxconvert: option " << argument << " needs a valid value\n";
      return false;
    }
  }
  if (positional.size() != 2) return false;
  options.input = positional[0];
  options.output = positional[1];
  const bool known = (options.from == Format::kQxf && options.to == Format::kMathml) ||
                     ((options.from == Format::kLatex || options.from == Format::kMathType ||
                       options.from == Format::kWord) &&
                      (options.to == Format::kQxf || options.to == Format::kMathml));
  if (!known) {
    std::cerr << "qxconvert: converts --from qxf --to mathml and --from latex|mathtype|word --to qxf|mathml\n";
    return false;
  }
  return true;
}

// Reads at most one byte more than the engine accepts, so that an oversized
// input is refused without being held whole.
constexpr std::size_t kMaxInputBytes = vorne::limits::kMaxQxfTextBytes;

bool ReadInput(std::istream& in, std::string& text) {
  const std::size_t cap = kMaxInputBytes + 1;
  text.clear();
  char buffer[65536];
  while (text.size() < cap) {
    in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, cap - text.size())));
    const std::streamsize got = in.gcount();
    if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
    if (!in) break;
  }
  return !in.bad();
}

bool ReadInputPath(const std::string& path, std::string& text) {
  if (path == kStandardStream) return ReadInput(std::cin, text);
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  return ReadInput(file, text);
}

// Writes beside the target and renames, so that no half-written file stays.
bool WriteOutputPath(const std::string& path, const std::string& text) {
  if (path == kStandardStream) {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    return static_cast<bool>(std::cout);
  }
  const fs::path target(path);
  fs::path temporary = target;
  temporary += ".partial";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file.good()) {
      file.close();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

// Prints the failed conversion's error as the editor's alert words it.
void PrintConversionError(const char* alertText) {
  const CMlError* error = CMlSingleton<CMlError>::GetInstance();
  std::cerr << alertText << error->GetErrorMessage() << " " << error->GetFunctionName() << "\n";
}

// Every conversion empties the warning list, so each step's warnings are
// taken before the next step runs.
std::string TakeWarnings() { return CMlSingleton<CMlWarning>::GetInstance()->OutputToString(); }

// LaTeX to QXF text; a "$$" formula handed back for the plain TeX reader
// comes back as a failure from the engine.
bool ImportLatex(const Options& options, const std::string& latex, std::string& qxf, std::string& warnings) {
  bool handedBack = false;
  std::string handedBackText;
  if (!ImportFromLatex(latex, qxf, options.latexImport, handedBack, handedBackText)) {
    PrintConversionError("Error while Importing!!\n ");
    return false;
  }
  warnings += TakeWarnings();
  return true;
}

// MathType's equation format in any of its containers to QXF text.
bool ImportMathType(const Options& options, const std::string& bytes, std::string& qxf, std::string& warnings) {
  if (bytes.size() > kMaxInputBytes ||
      !ImportFromMathType(bytes.data(), static_cast<int>(bytes.size()), qxf, options.latexImport)) {
    PrintConversionError("Error while Importing!!\n ");
    return false;
  }
  warnings += TakeWarnings();
  return true;
}

bool ExportMathml(const Options& options, const std::string& qxf, std::string& mathml, std::string& warnings) {
  std::string comment = options.comment, qxfAnnotation, texAnnotation = options.texAnnotation;
  if (!ExportToMathML(qxf, mathml, options.mathml, comment, qxfAnnotation, texAnnotation)) {
    PrintConversionError("Error while exporting!! ");
    return false;
  }
  warnings += TakeWarnings();
  return true;
}

// One conversion; messages go to standard error as the editor shows them,
// warnings only after the whole conversion succeeded.
bool ConvertOne(const Options& options, const std::string& input, const std::string& output) {
  std::string source;
  if (!ReadInputPath(input, source)) {
    std::cerr << "qxconvert: cannot read " << input << "\n";
    return false;
  }
  std::string result, warnings;
  if (options.from == Format::kMathType) {
    std::string qxf;
    if (!ImportMathType(options, source, qxf, warnings)) return false;
    if (options.to == Format::kQxf) {
      result = std::move(qxf);
    } else {
      if (!qxconvert::AddDefaultStyleRows(qxf, options.latexImport)) {
        std::cerr << "qxconvert: the imported equation has no setting section\n";
        return false;
      }
      if (!ExportMathml(options, qxf, result, warnings)) return false;
    }
  } else if (options.from == Format::kLatex) {
    // The QXF reader refuses an oversized text itself; the LaTeX reader
    // would otherwise be handed a silently cut one.
    if (source.size() > kMaxInputBytes) {
      std::cerr << "qxconvert: " << input << " is larger than " << kMaxInputBytes << " bytes\n";
      return false;
    }
    std::string qxf;
    if (!ImportLatex(options, source, qxf, warnings)) return false;
    if (options.to == Format::kQxf) {
      result = std::move(qxf);
    } else {
      if (!qxconvert::AddDefaultStyleRows(qxf, options.latexImport)) {
        std::cerr << "qxconvert: the imported equation has no setting section\n";
        return false;
      }
      if (!ExportMathml(options, qxf, result, warnings)) return false;
    }
  } else if (!ExportMathml(options, source, result, warnings)) {
    return false;
  }
  if (!warnings.empty()) std::cerr << warnings;
  if (!WriteOutputPath(output, result)) {
    std::cerr << "qxconvert: cannot write " << output << "\n";
    return false;
  }
  return true;
}

bool IsSource(const fs::path& path, Format from) {
  const std::string extension = path.extension().string();
  if (from == Format::kMathType)
    return extension == ".bin" || extension == ".mtef" || extension == ".eps" || extension == ".wmf" ||
           extension == ".pict" || extension == ".txt";
  return extension == (from == Format::kLatex ? ".tex" : ".qxf");
}

const char* TargetExtension(const Options& options) {
  if (options.to == Format::kQxf) return ".qxf";
  return options.mathml.xhtmlPage != 0 ? ".xhtml" : ".mml";
}

int ConvertFolder(const Options& options) {
  // Keeps the XML library set up across the files instead of once per file.
  const CMlXMLDocument keepLibrary;
  if (options.output == kStandardStream) {
    std::cerr << "qxconvert: a folder converts into a folder, not to standard output\n";
    return kExitUsage;
  }
  std::error_code error;
  std::vector<fs::path> sources;
  for (fs::recursive_directory_iterator it(options.input, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file() && IsSource(it->path(), options.from)) sources.push_back(it->path());
  if (error) {
    std::cerr << "qxconvert: cannot read the folder " << options.input << "\n";
    return kExitConversionFailed;
  }
  std::sort(sources.begin(), sources.end());
  const char* extension = TargetExtension(options);
  std::size_t failures = 0;
  for (const fs::path& source : sources) {
    // The same place below the output folder as below the input folder.
    const fs::path relative = fs::relative(source, options.input);
    const fs::path target = (fs::path(options.output) / relative).replace_extension(extension);
    std::cerr << relative.string() << "\n";
    fs::create_directories(target.parent_path(), error);
    if (error) {
      std::cerr << "qxconvert: cannot create " << target.parent_path().string() << "\n";
      ++failures;
      continue;
    }
    if (!ConvertOne(options, source.string(), target.string())) ++failures;
  }
  std::cerr << sources.size() - failures << " of " << sources.size() << " converted\n";
  return failures == 0 ? kExitOk : kExitConversionFailed;
}

// Every equation of a Word document, each written as the target format.
int ConvertWordDocument(const Options& options) {
  return qxconvert::ConvertWordDocument(
      options.input, options.output, options.imageFolder, [&](const std::string& qxf, const std::string& base) {
        std::string result = qxf, warnings;
        if (options.to == Format::kMathml) {
          std::string styled = qxf;
          if (!qxconvert::AddDefaultStyleRows(styled, options.latexImport) ||
              !ExportMathml(options, styled, result, warnings))
            return false;
        }
        if (!warnings.empty()) std::cerr << warnings;
        const std::string output = base + TargetExtension(options);
        if (!WriteOutputPath(output, result)) {
          std::cerr << "qxconvert: cannot write " << output << "\n";
          return false;
        }
        return true;
      });
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  if (options.from == Format::kWord) return ConvertWordDocument(options);
  if (options.input != kStandardStream && fs::is_directory(options.input)) return ConvertFolder(options);
  return ConvertOne(options, options.input, options.output) ? kExitOk : kExitConversionFailed;
}
