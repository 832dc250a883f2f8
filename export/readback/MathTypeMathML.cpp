#include "export/readback/MathTypeMathML.h"

#include <array>
#include <utility>

namespace readback {

namespace {

constexpr std::string_view kMathMLBegin = "%MathType!MathML!";
// The first PostScript line after the comment block.
constexpr char kPostScriptStart = '/';

// The run-together forms MathType writes and their repaired forms, in the order they are mended.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kRepairs = {{
    {"<?xmlversion", "<?xml version"},
    {"mathdisplay='block'", "math display='block' "},
    {"annotationencoding", "annotation encoding"},
    {"mtablecolumnalign", "mtable columnalign"},
    {"mstyledisplaystyle", "mstyle displaystyle"},
    {"mfracbevelled", "mfrac bevelled"},
    {"mostretchy", "mo stretchy"},
    {"mtdcolumnalign", "mtd columnalign"},
    {"mtrcolumnalign", "mtr columnalign"},
    {"mtablegroupalign", "mtable groupalign"},
    {"mtablecolumnlines", "mtable columnlines"},
    {"mtablerowlines", "mtable rowlines"},
    {"mstylescriptlevel", "mstyle scriptlevel"},
    {"moveraccent", "mover accent"},
    {"munderaccent", "munder accent"},
    {"mspacedepth", "mspace depth"},
    {"mstylefontsize", "mstyle fontsize"},
    {"mpaddedwidth", "mpadded width"},
    {"mimathvariant", "mi mathvariant"},
}};

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::string> getMathTypeDataFromQXEPS(std::string_view text) {
  bool inside = false;
  std::string payload;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = at;
    while (end < text.size() && !IsBreak(text[end])) ++end;
    const std::string_view line = text.substr(at, end - at);
    if (!inside) {
      inside = line.substr(0, kMathMLBegin.size()) == kMathMLBegin;
    } else {
      if (!line.empty() && line[0] == kPostScriptStart) break;
      if (!line.empty()) payload += line.substr(1);
    }
    if (end >= text.size()) break;
    at = end + 1;
  }
  if (!inside) return std::nullopt;
  return payload;
}

std::string AddSpacetoMathTypeMathML(std::string_view mathml) {
  std::string repaired(mathml);
  for (const auto& [runTogether, spaced] : kRepairs) {
    const std::size_t at = repaired.find(runTogether);
    if (at != std::string::npos) repaired.replace(at, runTogether.size(), spaced);
  }
  return repaired;
}

}  // namespace readback
