// Equations of several lines: an environment by output mode, cut into
// columns at the cell separators of lines that carry alignment marks.
#include <algorithm>

#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlMultiLine.h"

using namespace vorne::latex;

namespace {

constexpr int kLineAlignLeft = 0;
constexpr int kLineAlignRight = 2;

const char* AlignmentLetter(int alignment) {
  if (alignment == kLineAlignLeft) return "l";
  if (alignment == kLineAlignRight) return "r";
  return "c";
}

// Appends the line cut into braced cells at its bare "&"; returns the number
// of cells. An escaped "\&" is an ampersand, and a leading "&" cuts nothing.
int AppendCells(const std::string& line, std::string& body) {
  int cells = 1;
  std::size_t cut = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] != '&' || line[i - 1] == '\\') continue;
    body += "{" + line.substr(cut, i - cut) + "} & ";
    cut = i + 1;
    ++cells;
  }
  if (cut < line.size()) body += "{" + line.substr(cut) + "}";
  return cells;
}

}  // namespace

std::string CMlMultiLine::GenerateLatex(const st_export_param_ltx& param) {
  const std::string lineEnd = LineEnd(param);
  std::string body;
  int columns = 1;
  for (std::size_t i = 0; i < m_lineBoxes.size(); ++i) {
    const std::string line = m_lineBoxes[i]->GenerateLatex(param);
    if (m_bHasAlignMark) {
      columns = std::max(columns, AppendCells(line, body));
    } else {
      if (param.outputMode == kModeAmsLatex && m_iHorizontalAlignment == kLineAlignRight) body += " \\hfill";
      if (param.outputMode == kModeMediaWiki && m_iHorizontalAlignment == kLineAlignLeft) body += "& ";
      body += PutLatexParenthesis(line, kBraces);
      if (param.outputMode == kModeAmsLatex && m_iHorizontalAlignment == kLineAlignLeft) body += " \\hfill";
    }
    if (i + 1 < m_lineBoxes.size()) body += "\\\\" + lineEnd;
  }

  if (param.outputMode == kModeAmsLatex) {
    const char* environment = m_bHasAlignMark ? "aligned" : "gathered";
    return "\\begin{" + std::string(environment) + "}" + lineEnd + body + lineEnd + "\\end{" + environment + "}";
  }
  if (param.outputMode == kModeLatex) {
    std::string letters;
    for (int c = 0; c < columns; ++c) letters += AlignmentLetter(m_iHorizontalAlignment);
    return "\\begin{array}{" + letters + "}" + lineEnd + body + lineEnd + "\\end{array}";
  }
  return "\\begin{align}" + lineEnd + body + lineEnd + "\\end{align}";
}
