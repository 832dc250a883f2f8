// Lines: at the root each line stands in its own pair of delimiters; inside
// a construct the lines become a bracketless column "{:(a),(b):}", which
// readers set flush left; centred lines and lines set flush right are
// written so that the reader here gets their alignment back. Lines lined up
// at alignment marks are a table of the cells between the marks.
#include <algorithm>

#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlMultiLine.h"

namespace {

// What goes between two lines at the root so that, with the delimiters the
// output step puts around the whole, every line is delimited on its own.
std::string RootLineBreak(int delimiter) {
  switch (delimiter) {
    case kAsciiMathDelimiterBackquotes: return "`\n\n`";
    case kAsciiMathDelimiterAmathPair: return "endamath\n\namath";
    default: return "";
  }
}

// The cells of a line cut at the marks standing in it; a mark that ends
// the line cuts off no cell.
std::vector<std::string> CutLine(CMlTemplate& line, const st_export_param_asciimath& param) {
  std::vector<std::string> cells;
  const CMlChildList& children = line.Children();
  std::size_t begin = 0;
  for (std::size_t at = 0; at <= children.size(); ++at) {
    const bool lineEnd = at == children.size();
    if (!lineEnd && !dynamic_cast<const CMlAlign*>(children[at])) continue;
    if (lineEnd && begin == at && at > 0) break;
    cells.push_back(vorne::asciimath::CommasGrouped(
        vorne::asciimath::WithUnpairedBracketsQuoted(line.GenerateChildrenAsciiMath(param, {begin, at}))));
    begin = at + 1;
  }
  return cells;
}

// Lines lined up at marks that stand in the lines: a table of the cells
// between the marks, rows as long as the longest, as AsciiMath has no marks.
bool MarksStandInLines(const CMlMultiLine& lines) {
  for (std::size_t i = 0; i < lines.m_lineBoxes.size(); ++i) {
    const CMlTemplate* items = lines.LineItems(i);
    if (!items) return false;
    for (const CMlBase* child : items->Children())
      if (const auto* mark = dynamic_cast<const CMlAlign*>(child); mark && !mark->CutsLine()) return false;
  }
  return true;
}

}  // namespace

std::string CMlMultiLine::GenerateAsciiMath(const st_export_param_asciimath& param) {
  if (m_bHasAlignMark && m_lineBoxes.size() >= 2 && MarksStandInLines(*this)) {
    std::vector<std::vector<std::string>> rows;
    std::size_t columns = 1;
    for (std::size_t i = 0; i < m_lineBoxes.size(); ++i) {
      rows.push_back(CutLine(*LineItems(i), param));
      columns = std::max(columns, rows.back().size());
    }
    std::string text = "{:";
    for (std::size_t r = 0; r < rows.size(); ++r) {
      text += r > 0 ? ",(" : "(";
      for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) text += ",";
        if (c < rows[r].size()) text += rows[r][c];
      }
      text += ")";
    }
    return text + ":}";
  }
  // Lines run together would read as one line ("1" and "2" as the number
  // 12): without delimiters of their own they are written as a column.
  // Lines in delimiters of their own come back set flush left: centred lines
  // and lines set flush right stay one column, which keeps their alignment.
  const bool atRoot = m_pParent && m_pParent->GetType() == kMlTypeTopEquation &&
                      !RootLineBreak(param.delimiter).empty() && m_iHorizontalAlignment == kMultiLineFlushLeft;
  // One line is that line: a column of one reads as the line in parentheses.
  if (m_lineBoxes.size() == 1) return m_lineBoxes.front()->GenerateAsciiMath(param);
  std::vector<std::string> lines;
  for (CMlBase* box : m_lineBoxes) lines.push_back(box->GenerateAsciiMath(param));
  if (!atRoot) return vorne::asciimath::ColumnOfLines(lines, m_iHorizontalAlignment);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += RootLineBreak(param.delimiter);
    text += lines[i];
  }
  return text;
}
