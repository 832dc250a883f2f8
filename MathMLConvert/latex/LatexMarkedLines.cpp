// The aligned environments as the editor lines lines up: one multi-line
// equation whose lines carry an alignment mark at every "&", set at their
// first relation. Each line moves as a whole so that its first relation
// (the "=" after the first "&" in most lines) stands where every other
// line's does: the cell before it ends there, flush right, and keeps its
// space before the relation. The marks then line up the later columns, each
// starting at its mark, and lines without a relation ("& + d") start at the
// first mark's column. A last cell in a later flush-right column ends at a
// mark of its own that sets it flush right. A line of one cell has no mark
// and starts at the left edge: set flush right against the first column's
// stop, it would move that stop and the first cells of the other lines,
// whose marks move nothing before them, would stand apart from their
// relations.
// A centred column (eqnarray's relation) has no mark after it: it starts
// the material of the column after it, as in "a &= b", and relations of one
// width line up either way.
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlMultiLine.h"

bool CMlLatex::ReadMarkedLines(const std::vector<std::vector<std::string>>& rows, std::string_view letters,
                               const CMlAttribute& attribute, CMlTemplate* container, int level) {
  auto* lines = new CMlMultiLine(kMultiLineAtRelation, kVerticalDefault, static_cast<int>(rows.size()));
  AppendNode(lines, container);
  lines->m_bHasAlignMark = true;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto* line = static_cast<CMlTemplate*>(lines->m_lineBoxes[r]);
    const std::vector<std::string>& cells = rows[r];
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const bool blank = RemoveBlank(cells[c]).empty();
      if (!blank && !ReadArgument(cells[c], attribute, line, level)) return false;
      const char letter = letters[c % letters.size()];
      if (c + 1 < cells.size() && letter != 'c')
        line->AddChild(new CMlAlign);
      else if (c + 1 == cells.size() && c > 0 && !blank && letter == 'r')
        line->AddChild(new CMlAlign(true));
    }
  }
  return true;
}
