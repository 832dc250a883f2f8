// Equations of several lines: an environment by output mode, cut into
// columns at the alignment marks that stand in the lines.
#include <algorithm>
#include <vector>

#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlAlign.h"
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

// Appends the line cut into braced cells at the "&" its marks wrote, which
// stand outside every group; returns the number of cells. An escaped "\&"
// is an ampersand, and a leading "&" leaves the first cell empty.
int AppendCells(const std::string& line, std::string& body) {
  int cells = 1;
  int depth = 0;
  std::size_t cut = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const bool escaped = i > 0 && line[i - 1] == '\\';
    if (escaped) continue;
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (c != '&' || depth != 0) continue;
    body += "{" + line.substr(cut, i - cut) + "} & ";
    cut = i + 1;
    ++cells;
  }
  if (cut < line.size()) body += "{" + line.substr(cut) + "}";
  return cells;
}

// The column letters of lines with marks as their stops. Set at their
// first relation, the first column ends at it, flush right. A column that
// ends at a mark setting its material flush right is "r", any other "l".
// Lines centred or set right set every column alike.
std::string ColumnLetters(const CMlMultiLine& lines, int columns) {
  const bool atRelation = lines.m_iHorizontalAlignment > kLineAlignRight;
  if (lines.m_iHorizontalAlignment != kLineAlignLeft && !atRelation) {
    std::string letters;
    for (int c = 0; c < columns; ++c) letters += AlignmentLetter(lines.m_iHorizontalAlignment);
    return letters;
  }
  std::string letters(static_cast<std::size_t>(columns), 'l');
  if (atRelation) letters.front() = 'r';
  for (std::size_t i = 0; i < lines.m_lineBoxes.size(); ++i) {
    const CMlTemplate* box = lines.LineItems(i);
    if (!box) continue;
    std::size_t column = 0;
    for (const CMlBase* child : box->Children()) {
      const auto* mark = dynamic_cast<const CMlAlign*>(child);
      if (!mark) continue;
      if (mark->m_bFlushRightBefore && column < letters.size()) letters[column] = 'r';
      ++column;
    }
  }
  return letters;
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

  // With amsmath at hand, lines lined up at marks are an aligned block in
  // every mode but MediaWiki's: read back, it lines them up again, where an
  // array reads back as a table.
  const bool amsAligned = m_bHasAlignMark && param.outputMode != kModeMediaWiki && Allows(param, kPackageAms);
  if (param.outputMode == kModeAmsLatex || amsAligned) {
    const char* environment = m_bHasAlignMark ? "aligned" : "gathered";
    return "\\begin{" + std::string(environment) + "}" + lineEnd + body + lineEnd + "\\end{" + environment + "}";
  }
  if (param.outputMode == kModeLatex) {
    const std::string letters =
        m_bHasAlignMark ? ColumnLetters(*this, columns) : std::string(AlignmentLetter(m_iHorizontalAlignment));
    return "\\begin{array}{" + letters + "}" + lineEnd + body + lineEnd + "\\end{array}";
  }
  return "\\begin{align}" + lineEnd + body + lineEnd + "\\end{align}";
}
