// LaTeX export and import, and the guess whether a text is LaTeX.
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ImportedEquation.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/convert/EquationSource.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "platform/core/Limits.h"
#include "foundation/QxfFormatNumbers.h"
#include "foundation/ByteLanes.h"

#include <cstdint>
#include <cstdio>

namespace {

template <class Source>
bool LatexExport(Source& source, std::string& out, const st_export_param_ltx& param, std::string& comment,
                 std::string& qxfAnnotation, std::string& texAnnotation) {
  return RunConversion("ExportToLatex", [&] {
    st_export_param_ltx readerParam = param;
    if (readerParam.outputMode == 4) readerParam.outputMode = 0;  // the reader knows modes 0 to 3
    CMlQxfLtx reader(readerParam, comment, qxfAnnotation, texAnnotation);
    if (!ReadSource(reader, source)) return false;
    return reader.OutputLatex(out, param.outputMode);
  });
}

}  // namespace

bool ExportToLatex(const std::string& qxf, std::string& out, const st_export_param_ltx& param, std::string& comment,
                   std::string& qxfAnnotation, std::string& texAnnotation) {
  return LatexExport(qxf, out, param, comment, qxfAnnotation, texAnnotation);
}

bool ExportToLatex(CEqn& eqn, std::string& out, const st_export_param_ltx& param, std::string& comment,
                   std::string& qxfAnnotation, std::string& texAnnotation) {
  return LatexExport(eqn, out, param, comment, qxfAnnotation, texAnnotation);
}

namespace {

void Clear(std::string& qxf) { qxf.clear(); }
void Clear(ImportedEquation& equation) { equation.eqn.reset(); }

// Whether a word of eight bytes may hold a control byte: one below 0x20 or
// equal to 0x7F, told for all eight bytes at once. A word without one, as
// nearly every word of a formula is, is passed over whole.
bool MayHoldControlByte(std::uint64_t word) {
  constexpr unsigned kFirstPrintable = 0x20;
  constexpr unsigned char kDelete = 0x7F;
  return vorne::lanes::HasLaneBelow(word, kFirstPrintable) || vorne::lanes::HasLaneEqualTo(word, kDelete);
}

// The first control byte of a text that is no line layout (tab, line and
// page breaks), or npos. Such a byte has no place in a formula, and a command
// name made of it would be written into the equation text where the
// equation reader refuses it.
std::size_t FirstControlByte(const std::string& text) {
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t))
    if (MayHoldControlByte(vorne::lanes::WordAt(text.data() + i))) break;
  // From the first word that may hold one (a tab or a line break may stand
  // there too), byte by byte.
  for (; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\v' && byte != '\f' && byte != '\r') || byte == 0x7F)
      return i;
  }
  return std::string::npos;
}

template <class Result>
bool LatexImport(const std::string& text, Result& qxf, const st_import_param& param, bool& rewrapped,
                 std::string& rewrappedText) {
  return RunConversion("ImportFromLatex", [&] {
    if (text.size() > vorne::limits::kMaxLatexTextBytes) {
      SetLimitError(kMlErrorIllegalLatex, "ImportFromLatex: the text is too long");
      return false;
    }
    if (const std::size_t control = FirstControlByte(text); control != std::string::npos) {
      char where[96];
      std::snprintf(where, sizeof where, "ImportFromLatex: a control character (byte %u) at byte %zu",
                    static_cast<unsigned>(static_cast<unsigned char>(text[control])), control + 1);
      SetError(kMlErrorIllegalLatex, where);
      return false;
    }
    CMlLatex reader(param);
    if (!reader.ReadLatex(text, rewrapped, rewrappedText)) return false;
    // A "$$" display formula belongs to the plain TeX reader: the segment is
    // handed back for the caller to read there, and no equation text is made.
    if (rewrapped) {
      Clear(qxf);
      return true;
    }
    return reader.OutputQxf(qxf);
  });
}

}  // namespace

bool ImportFromLatex(const std::string& text, std::string& qxf, const st_import_param& param, bool& rewrapped,
                     std::string& rewrappedText) {
  return LatexImport(text, qxf, param, rewrapped, rewrappedText);
}

bool ImportFromLatex(const std::string& text, ImportedEquation& equation, const st_import_param& param, bool& rewrapped,
                     std::string& rewrappedText) {
  return LatexImport(text, equation, param, rewrapped, rewrappedText);
}

bool GetNumOfMathInLatex(const std::string& text, const st_import_param& param, unsigned short& count, bool flag) {
  return RunConversion("GetNumOfMathInLatex", [&] {
    count = 0;
    CMlLatex reader(param);
    return reader.GetNumOfMath(text, count, flag);
  });
}

bool IsLatexString(std::string text) {
  if (text.find("amath") != std::string::npos) return false;
  if (text.find('$') == std::string::npos) {
    // Backquotes near the start delimit AsciiMath.
    constexpr std::size_t kBackquoteWindow = 100;
    const std::size_t first = text.find('`');
    if (first != std::string::npos && first < kBackquoteWindow && text.find('`', first + 1) != std::string::npos)
      return false;
  }
  st_import_param param;
  param.option = 1;
  param.platform = 0;
  param.version = qxf::kCurrentApplicationVersion;
  unsigned short count = 0;
  GetNumOfMathInLatex(text, param, count, false);
  if (count != 0) return true;

  const std::size_t backslash = text.find('\\');
  if (backslash == std::string::npos) return false;
  if (backslash + 1 >= text.size()) return true;  // a lone backslash at the end counts
  const unsigned char next = static_cast<unsigned char>(text[backslash + 1]);
  if (next == ' ') return false;
  if (next >= 128) return true;
  if (next >= '0' && next <= '9') return false;
  return true;
}

bool IsLatexDisplayMath(const std::string& text, const st_import_param& param) {
  std::string segment;
  int kind = kLatexMathInline;
  const int number = param.blockNumber < 1 ? 1 : param.blockNumber;
  if (!CMlLatex::FindMath(text, segment, kind, number, true, false)) {
    // A text without delimiters is read as the formula it is.
    if (number != 1) return false;
    segment = text;
    kind = param.display != 0 ? kLatexMathDisplay : kLatexMathInline;
  }
  if (kind == kLatexMathPlainDisplay || kind == kLatexMathDisplay) return true;
  // The environments that set their lines as displayed equations.
  static constexpr const char* kDisplayEnvironments[] = {
      "\\begin{align",    "\\begin{gather",      "\\begin{multline", "\\begin{equation",
      "\\begin{eqnarray", "\\begin{displaymath", "\\begin{flalign",
  };
  const std::size_t first = segment.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  for (const char* opening : kDisplayEnvironments)
    if (segment.compare(first, std::char_traits<char>::length(opening), opening) == 0) return true;
  return false;
}
