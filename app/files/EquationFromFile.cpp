#include "app/files/EquationFromFile.h"

#include "app/files/CFileInspector.h"
#include "app/files/QXFile.h"
#include "export/readback/EpsDataBlock.h"
#include "export/readback/MathTypeMathML.h"
#include "export/readback/PictureData.h"
#include "export/svg/SvgExport.h"
#include "platform/core/Limits.h"
#include "platform/core/OutputLimits.h"
#include "platform/fs/FinderInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <sys/stat.h>
#include <system_error>

namespace files {

namespace {

using vorne::FourCharCodeFromText;

// The binary header of a DOS EPS: its signature, then where the PostScript
// section starts and how long it is (32-bit little-endian each).
constexpr std::string_view kDosEpsSignature = "\xC5\xD0\xD3\xC6";
constexpr std::size_t kDosEpsOffsetAt = 4, kDosEpsLengthAt = 8, kDosEpsHeaderBytes = 12;
// An EPS shorter than this holds no equation.
constexpr std::size_t kSmallestEps = 100;

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

// The PostScript an EPS file's equation is looked for in: a DOS EPS's
// section, else the start of the file, at most the search limit.
std::string_view EpsSection(std::string_view bytes) {
  std::size_t from = 0, length = bytes.size();
  if (bytes.size() >= kDosEpsHeaderBytes && bytes.substr(0, 4) == kDosEpsSignature) {
    from = LittleEndian32(bytes, kDosEpsOffsetAt);
    length = LittleEndian32(bytes, kDosEpsLengthAt);
    if (from > bytes.size()) return {};
  }
  return bytes.substr(from, std::min<std::size_t>({length, bytes.size() - from, eps::kMaxEpsDataSearchBytes}));
}

EquationRead FromEps(std::string_view bytes, readback::MathTypeChoice choice) {
  const std::string_view section = EpsSection(bytes);
  if (section.size() < kSmallestEps) return EquationRead{std::nullopt, "the EPS is too short to hold an equation"};
  if (eps::getQXDataFromQXEPS(section)) {
    if (std::optional<std::string> text = eps::EquationTextFromEpsOrPdf(section)) return EquationRead{text, {}};
    return EquationRead{std::nullopt, "the EPS's equation data is damaged"};
  }
  // MathType's own EPS: its MathML block or its equation data, the MTEF first.
  auto mathML = [&] {
    const std::optional<std::string> block = readback::getMathTypeDataFromQXEPS(section);
    return block ? readback::ReadMathTypeMathMLToHandle(readback::AddSpacetoMathTypeMathML(*block))
                 : readback::ReadBack{std::nullopt, "no MathType MathML found"};
  };
  readback::ReadBack mathType = choice.mathMLOverMtef ? mathML() : readback::loadMathTypePICT(bytes);
  if (!mathType.text) mathType = choice.mathMLOverMtef ? readback::loadMathTypePICT(bytes) : mathML();
  if (mathType.text) return EquationRead{mathType.text, {}};
  return EquationRead{std::nullopt, "the EPS carries no equation data"};
}

EquationRead FromReadBack(readback::ReadBack read) { return EquationRead{std::move(read.text), std::move(read.error)}; }

}  // namespace

vorne::FourCharCode DetectFileKind(const std::string& path) {
  if (const vorne::FourCharCode type = FileTypeOf(path); type != 0) return type;
  if (CFileInspector::isWMF(FileSpecification{path})) return kWmfKind;
  vorne::FourCharCode kind = 0;
  if (CFileInspector::getMathFileType(FileReference{path}, &kind)) return kind;
  if (CFileInspector::isTeX(FileReference{path}, kind)) return kind;
  if (CFileInspector::isSpeechText(FileReference{path}, kind)) return kind;
  return 0;
}

EquationRead ReadEquationFromBytes(vorne::FourCharCode kind, std::string_view bytes, readback::MathTypeChoice choice) {
  if (kind == FourCharCodeFromText("QXFF")) {
    if (bytes.size() > vorne::limits::kMaxEquationTextBytes)
      return EquationRead{std::nullopt, "the equation text is too large"};
    return EquationRead{std::string(bytes), {}};
  }
  if (kind == FourCharCodeFromText("EPSF")) return FromEps(bytes, choice);
  if (kind == FourCharCodeFromText("PDF ")) {
    if (std::optional<std::string> text = eps::EquationTextFromEpsOrPdf(bytes)) return EquationRead{text, {}};
    return EquationRead{std::nullopt, "the PDF carries no equation data"};
  }
  if (kind == FourCharCodeFromText("svg ")) {
    if (bytes.size() > vorne::limits::kMaxXmlInputBytes) return EquationRead{std::nullopt, "the SVG is too large"};
    if (std::optional<std::string> text = svg::QxfTextFromSvg(std::string(bytes))) return EquationRead{text, {}};
    // The XML reader takes no document type (it could name outside files or
    // expand entities without end): say so rather than that no data is there.
    if (bytes.find("<!DOCTYPE") != std::string_view::npos)
      return EquationRead{std::nullopt, "the SVG has a document type (<!DOCTYPE>), which is not read"};
    return EquationRead{std::nullopt, "the SVG carries no equation data"};
  }
  if (kind == kWmfKind) return FromReadBack(readback::loadWMF(bytes));
  if (kind == FourCharCodeFromText("PICT") || kind == FourCharCodeFromText("PNGf") ||
      kind == FourCharCodeFromText("JPEG") || kind == FourCharCodeFromText("GIFf") || kind == kTiffKind ||
      kind == FourCharCodeFromText("QXCL"))
    return FromReadBack(readback::ConvertPICTClipToQXFM(bytes, choice));
  return EquationRead{std::nullopt, kind == 0 ? "the kind of the file is not known"
                                              : "files of kind '" + vorne::FourCharCodeToText(kind) +
                                                    "' are read by the conversion imports, not here"};
}

EquationRead ReadEquationFromGraphic(std::string_view bytes) {
  EquationRead read;
  for (const vorne::FourCharCode kind :
       {FourCharCodeFromText("PICT"), FourCharCodeFromText("EPSF"), kWmfKind, FourCharCodeFromText("svg ")}) {
    read = ReadEquationFromBytes(kind, bytes);
    if (read.text) return read;
  }
  return EquationRead{std::nullopt, "the graphic carries no equation data"};
}

std::string EquationFileFault(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::error_code(errno, std::generic_category()).message();
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file (a pipe or device is not read)";
  if (static_cast<std::uintmax_t>(info.st_size) > vorne::limits::kMaxEquationFileBytes)
    return "the file is larger than " + std::to_string(vorne::limits::kMaxEquationFileBytes >> 20) +
           " MB, more than any equation's file";
  return {};
}

EquationRead ReadEquationFromFile(const std::string& path, vorne::FourCharCode* kindOut) {
  if (kindOut) *kindOut = 0;
  if (const std::string fault = EquationFileFault(path); !fault.empty())
    return EquationRead{std::nullopt, path + ": " + fault};
  const vorne::FourCharCode kind = DetectFileKind(path);
  if (kindOut) *kindOut = kind;
  std::string bytes;
  try {
    QXFile file(path);
    bytes = file.ReadDataFork();
  } catch (const std::system_error& failure) {
    return EquationRead{std::nullopt, path + ": " + failure.code().message()};
  }
  EquationRead read = ReadEquationFromBytes(kind, bytes);
  if (!read.text) read.error = path + ": " + read.error;
  return read;
}

}  // namespace files
