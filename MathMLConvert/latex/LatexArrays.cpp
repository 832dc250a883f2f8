// Tabular environments: array, the matrix family and cases, gathered,
// aligned and align, "\cr" lists and "\oalign". Bodies are cut into rows at
// "\\" and rows into cells at "&", passing over nested environments.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "platform/core/Limits.h"

namespace {

const std::string kHline = "\\hline";
const std::string kHfill = "\\hfill";

bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }
bool EndsWithTail(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The body of "aligned" or "gathered" after its optional vertical position
// ("[t]", "[c]" or "[b]"), which says how the block sits on the line around
// it, not what it holds: the editor's table sits centred.
std::string WithoutVerticalPosition(const std::string& body) {
  std::size_t at = 0;
  while (at < body.size() && (body[at] == ' ' || body[at] == '\n' || body[at] == '\t')) ++at;
  constexpr std::size_t kOptionLength = 3;  // "[t]"
  if (body.size() - at >= kOptionLength && body[at] == '[' && body[at + 2] == ']' &&
      (body[at + 1] == 't' || body[at + 1] == 'c' || body[at + 1] == 'b'))
    return body.substr(at + kOptionLength);
  return body;
}

int ColumnCode(char c) { return c == 'l' ? kAlignLeft : c == 'r' ? kAlignRight : kAlignCentre; }

std::string WithoutHline(std::string row) {
  row = CMlLatex::RemoveBlank(row);
  if (StartsWith(row, kHline)) row.erase(0, kHline.size());
  return row;
}

bool IsEscapedSeparator(const std::string& text, std::size_t at) {
  return at > 0 && text[at - 1] == '\\' && !(at > 1 && text[at - 2] == '\\');
}

// The extra space a row break may ask for ("\\[1em]") belongs to the
// break, not to the next row: passed over, the loss said in a warning.
std::size_t AfterRowSpacing(const std::string& text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size() || text[i] != '[') return at;
  const std::size_t close = text.find(']', i);
  if (close == std::string::npos) return at;
  WarnLatexCommandIgnored("\\\\" + text.substr(i, close + 1 - i));
  return close + 1;
}

// Cuts text at a separator that stands outside nested environments.
// Rows: untrimmed, an empty row becomes one blank, the last row is trimmed
// and kept only when not empty. Cells: untrimmed, the last always kept.
std::vector<std::string> Split(const std::string& text, std::size_t start, const std::string& separator, bool rows) {
  // Room for the few rows or cells most tables have, made at once; a longer
  // list grows as it needs. Every cut of cells keeps one piece at least.
  constexpr std::size_t kPiecesReservedAtOnce = 4;
  std::vector<std::string> pieces;
  pieces.reserve(kPiecesReservedAtOnce);
  if (start > text.size()) start = text.size();
  std::size_t pieceStart = start, search = start;
  for (;;) {
    std::size_t at = text.find(separator, search);
    // "\&" is a character, not a cell separator.
    while (!rows && at != std::string::npos && IsEscapedSeparator(text, at)) at = text.find(separator, at + 1);
    if (at == std::string::npos) break;
    bool inside = false;
    for (;;) {
      std::string opening, closing;
      const long nested = CMlLatex::GetNestedArrayBeginPos(text, at, search, opening, closing);
      if (nested < 0) break;
      std::size_t after = static_cast<std::size_t>(nested) + opening.size();
      std::string skipped;
      if (!CMlLatex::GetInsideEnclose(text, opening, closing, skipped, after)) {
        search = static_cast<std::size_t>(nested) + opening.size();
        break;  // unclosed: the separator ends the piece
      }
      search = after;
      if (at < search) {
        inside = true;
        break;
      }
    }
    if (inside) continue;
    std::string piece = text.substr(pieceStart, at - pieceStart);
    if (rows && piece.empty()) piece = " ";
    pieces.push_back(std::move(piece));
    pieceStart = search = at + separator.size();
    if (rows) pieceStart = search = AfterRowSpacing(text, pieceStart);
  }
  std::string last = text.substr(pieceStart);
  if (rows) {
    last = CMlLatex::RemoveBlank(last);
    if (!last.empty()) pieces.push_back(std::move(last));
  } else {
    pieces.push_back(std::move(last));
  }
  return pieces;
}

bool TableTooLarge(std::size_t rows, std::size_t columns, const char* function) {
  if (rows * columns <= vorne::limits::kMaxFormulaTableCells && rows <= vorne::limits::kMaxFormulaTableCells)
    return false;
  SetLimitError(kMlErrorIllegalLatex, std::string(function) + ": a table of more than " +
                                          std::to_string(vorne::limits::kMaxFormulaTableCells) + " cells or rows");
  return true;
}

// The cells of every row, cut once: their number sets the table's columns,
// and the same cells are read into it.
using RowCells = std::vector<std::vector<std::string>>;
RowCells CellsOfRows(const std::vector<std::string>& rows) {
  RowCells cells;
  cells.reserve(rows.size());
  for (const std::string& row : rows) cells.push_back(CMlLatex::GetArrayCol(row, 0));
  return cells;
}

// The widest row decides the column count, so no cell is lost.
std::size_t ColumnCount(const RowCells& rows) {
  std::size_t columns = 1;
  for (const std::vector<std::string>& cells : rows) columns = std::max(columns, cells.size());
  return columns;
}

// The rows without a leading "\hline"; `ruled` when any row had one.
std::vector<std::string> RowsWithoutHline(const std::vector<std::string>& rows, bool& ruled) {
  ruled = false;
  std::vector<std::string> cleaned;
  for (const std::string& row : rows) {
    ruled = ruled || StartsWith(CMlLatex::RemoveBlank(row), kHline);
    cleaned.push_back(WithoutHline(row));
  }
  return cleaned;
}

// Whether a rule follows row r: the next row starts with "\hline".
bool RuleBelow(const std::vector<std::string>& rows, std::size_t r) {
  return r + 1 < rows.size() && StartsWith(CMlLatex::RemoveBlank(rows[r + 1]), kHline);
}

// A matrix holds rules below its rows and right of its columns, so a rule
// over the first row has no place in it and is lost, said so in a warning.
// A closing rule (a last "row" of "\hline" alone, after the last "\\",
// which is no row of its own) is the rule below the last row. Whether the
// table had that rule under it.
bool TakeFrameRules(std::vector<std::string>& rows) {
  if (!rows.empty() && StartsWith(CMlLatex::RemoveBlank(rows.front()), kHline)) WarnLatexCommandIgnored(kHline);
  if (rows.size() < 2 || CMlLatex::RemoveBlank(rows.back()) != kHline) return false;
  rows.pop_back();
  return true;
}

// Whether a rule lies below row r: the next row starts with "\hline", or
// the table closes with one under its last row.
bool RuleBelowRow(const std::vector<std::string>& rows, std::size_t r, bool ruleUnder) {
  return RuleBelow(rows, r) || (ruleUnder && r + 1 == rows.size());
}

// Reads each row's cells into the matrix through `readInto`, aligned as
// `columnCode` says for their column, with the default vertical alignment and
// a rule below the rows `ruleBelow` names.
template <typename ReadInto, typename RuleBelowRow, typename ColumnCodeOf>
bool ReadAlignedCells(CMlMatrix& matrix, const RowCells& rows, std::size_t columns, ReadInto readInto,
                      RuleBelowRow ruleBelow, ColumnCodeOf columnCode) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool rowLine = ruleBelow(r);
    const std::vector<std::string>& cells = rows[r];
    for (std::size_t c = 0; c < columns && c < cells.size(); ++c) {
      if (!readInto(cells[c], matrix.GetElementBox(int(r), int(c)))) return false;
      matrix.SetProperty(int(r), int(c), columnCode(c), kVerticalDefault, rowLine, false);
    }
  }
  return true;
}

template <typename ReadInto, typename RuleBelowRow>
bool ReadCentredCells(CMlMatrix& matrix, const RowCells& rows, std::size_t columns, ReadInto readInto,
                      RuleBelowRow ruleBelow) {
  return ReadAlignedCells(matrix, rows, columns, readInto, ruleBelow, [](std::size_t) { return int(kAlignCentre); });
}

}  // namespace

namespace {

// The paired commands that hold a table (array, gathered, aligned, align and
// the matrix family), in table order, and the bytes their openings start
// with: the bytes between them are passed over at once.
struct NestedTableOpenings {
  struct Opening {
    // Measured once: every backslash of a table body is compared with each.
    std::string_view name;
    const st_latexenclosecommand* row;
  };
  std::vector<Opening> rows;
  std::array<bool, 256> starts{};
};

const NestedTableOpenings& TableOpenings() {
  static const NestedTableOpenings openings = [] {
    NestedTableOpenings made;
    for (const st_latexenclosecommand& row : _stLatexEncloseCommand) {
      if (row.kind != kLatexArray && row.kind != kLatexGathered && row.kind != kLatexAlignEnv &&
          row.kind != kLatexMatrixEnv)
        continue;
      made.rows.push_back({row.opening, &row});
      made.starts[static_cast<unsigned char>(row.opening[0])] = true;
    }
    return made;
  }();
  return openings;
}

}  // namespace

long CMlLatex::GetNestedArrayBeginPos(const std::string& text, std::size_t limit, std::size_t from,
                                      std::string& opening, std::string& closing) {
  // Only the stretch before the separator is searched, so that cutting a
  // long body stays linear. The earliest environment is the one that
  // encloses what follows it; of two starting at one place, the first in
  // table order. One pass over the stretch, whatever the number of names.
  const NestedTableOpenings& tables = TableOpenings();
  const std::size_t end = std::min(limit, text.size());
  for (std::size_t at = from; at < end; ++at) {
    if (!tables.starts[static_cast<unsigned char>(text[at])]) continue;
    for (const NestedTableOpenings::Opening& candidate : tables.rows) {
      const std::string_view name = candidate.name;
      // The second byte tells most commands ("\\", "\frac") from every
      // opening before the whole name is compared.
      if (end - at < name.size() || text[at + 1] != name[1] || text.compare(at, name.size(), name) != 0) continue;
      opening = candidate.row->opening;
      closing = candidate.row->closing;
      return static_cast<long>(at);
    }
  }
  return -1;
}

std::vector<std::string> CMlLatex::GetArrayRow(const std::string& text, std::size_t start,
                                               const st_latexconvertcommand&) {
  return Split(text, start, "\\\\", true);
}

std::vector<std::string> CMlLatex::GetArrayCol(const std::string& row, std::size_t start) {
  return Split(row, start, "&", false);
}

bool CMlLatex::ReadArray(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                         int level, bool wholeEquation) {
  const std::string position = token.options.empty() ? "c" : token.options[0];
  const std::string columnSpec = token.Argument(0);
  std::vector<std::string> rows = GetArrayRow(token.Argument(1), 0, token);
  if (rows.empty()) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::ReadArray");
    return false;
  }
  const bool ruleUnder = TakeFrameRules(rows);
  bool ruled = false;
  const std::vector<std::string> cleaned = RowsWithoutHline(rows, ruled);
  ruled = ruled || ruleUnder;  // a ruled table stays a matrix, as one ruled between rows
  const RowCells cells = CellsOfRows(cleaned);
  const std::size_t columns = ColumnCount(cells);
  if (TableTooLarge(rows.size(), columns, "CMlLatex::ReadArray")) return false;
  // A matrix's rules lie right of its columns: one left of the first has no
  // place in it, lost and said so.
  if (const std::size_t first = columnSpec.find_first_not_of(' ');
      first != std::string::npos && columnSpec[first] == '|')
    WarnLatexCommandIgnored("|");
  const int vertical = position == "t" ? kVerticalTop : position == "b" ? kVerticalBottom : kVerticalDefault;
  int horizontal = kAlignCentre;
  for (char c : columnSpec)
    if (c != '|') {
      horizontal = ColumnCode(c);
      break;
    }

  if (columns == 1 && rows.size() >= 2 && !ruled && wholeEquation) {
    auto* lines = new CMlMultiLine(horizontal, vertical, static_cast<int>(rows.size()));
    AppendNode(lines, container);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!ReadArgument(rows[i], attribute, static_cast<CMlTemplate*>(lines->m_lineBoxes[i]), level)) return false;
    return true;
  }

  auto* matrix = Append(new CMlMatrix(static_cast<int>(rows.size()), static_cast<int>(columns), vertical, horizontal),
                        container, attribute);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool rowLine = RuleBelowRow(rows, r, ruleUnder);
    for (std::size_t c = 0; c < columns && c < cells[r].size(); ++c) {
      if (!ReadArgument(cells[r][c], attribute, matrix->GetElementBox(int(r), int(c)), level)) return false;
      std::size_t seen = 0;
      bool columnLine = false;
      int cellCode = kAlignCentre;
      for (char ch : columnSpec) {
        if (ch == '|') {
          if (seen == c + 1) columnLine = true;
        } else {
          if (seen == c) cellCode = ColumnCode(ch);
          ++seen;
        }
      }
      matrix->SetProperty(int(r), int(c), cellCode, vertical, rowLine, columnLine);
    }
  }
  return true;
}

bool CMlLatex::ReadArrayCR(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                           int level, bool wholeEquation) {
  std::vector<std::string> rows = token.arguments;
  if (rows.empty()) return true;
  const bool ruleUnder = TakeFrameRules(rows);
  bool ruled = false;
  const std::vector<std::string> cleaned = RowsWithoutHline(rows, ruled);
  ruled = ruled || ruleUnder;  // a ruled table stays a matrix, as one ruled between rows
  const RowCells cells = CellsOfRows(cleaned);
  const std::size_t columns = ColumnCount(cells);
  if (TableTooLarge(rows.size(), columns, "CMlLatex::ReadArrayCR")) return false;
  if (columns == 1 && rows.size() >= 2 && !ruled && wholeEquation) {
    auto* lines = new CMlMultiLine(kAlignLeft, kVerticalDefault, static_cast<int>(rows.size()));
    AppendNode(lines, container);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!ReadArgument(rows[i], attribute, static_cast<CMlTemplate*>(lines->m_lineBoxes[i]), level)) return false;
    return true;
  }
  auto* matrix =
      Append(new CMlMatrix(static_cast<int>(rows.size()), static_cast<int>(columns), kVerticalDefault, kAlignLeft),
             container, attribute);
  const auto readInto = [&](const std::string& text, CMlTemplate* box) {
    return ReadArgument(text, attribute, box, level);
  };
  return ReadCentredCells(*matrix, cells, columns, readInto,
                          [&](std::size_t r) { return RuleBelowRow(rows, r, ruleUnder); });
}

bool CMlLatex::ReadMatrix(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                          int level) {
  struct FenceRow {
    const char* opening;
    int templ, left, right;
  };
  // clang-format off
  static constexpr FenceRow kFences[] = {
      {"\\begin{pmatrix}", EQTEMP_left_right, 3, 4},   {"\\begin{bmatrix}", EQTEMP_left_right, 5, 6},
      {"\\begin{Bmatrix}", EQTEMP_left_right, 7, 8},   {"\\begin{vmatrix}", EQTEMP_left_right, 22, 22},
      {"\\begin{Vmatrix}", EQTEMP_left_right, 24, 24}, {"\\begin{cases}", EQTEMP_left, 7, -1},
      {"\\begin{rcases}", EQTEMP_right, -1, 8},
  };
  // clang-format on
  CMlTemplate* target = container;
  if (token.name != "\\begin{matrix}") {
    const FenceRow* row = nullptr;
    for (const FenceRow& candidate : kFences)
      if (token.name == candidate.opening) row = &candidate;
    if (!row) {
      SetError(kMlErrorIllegalLatex, "CMlLatex::ReadMatrix");
      return false;
    }
    target = Append(new CMlFence(row->templ, row->left, row->right), container, attribute)->m_pContentBox;
  }
  const std::vector<std::string> rows = GetArrayRow(token.Argument(0), 0, token);
  if (rows.empty()) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::ReadArray");
    return false;
  }
  std::vector<std::string> cleaned;
  for (const std::string& row : rows) cleaned.push_back(RemoveBlank(row));
  const RowCells cells = CellsOfRows(cleaned);
  const std::size_t columns = ColumnCount(cells);
  if (TableTooLarge(rows.size(), columns, "CMlLatex::ReadArray")) return false;
  // The values and conditions of cases stand left-aligned.
  const bool cases = token.name == "\\begin{cases}" || token.name == "\\begin{rcases}";
  const int cellCode = cases ? kAlignLeft : kAlignCentre;
  auto* matrix =
      Append(new CMlMatrix(static_cast<int>(rows.size()), static_cast<int>(columns), kVerticalDefault, cellCode),
             target, attribute);
  const auto readInto = [&](const std::string& text, CMlTemplate* box) {
    return ReadArgument(text, attribute, box, level);
  };
  return ReadAlignedCells(
      *matrix, cells, columns, readInto, [](std::size_t) { return false; },
      [cellCode](std::size_t) { return cellCode; });
}

bool CMlLatex::ReadGather(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                          int level, bool wholeEquation) {
  const bool positioned = token.name == "\\begin{aligned}" || token.name == "\\begin{gathered}";
  const std::vector<std::string> rows =
      GetArrayRow(positioned ? WithoutVerticalPosition(token.Argument(0)) : token.Argument(0), 0, token);
  if (rows.empty()) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::ReadArray");
    return false;
  }
  // An environment the table does not know keeps its cells and lines as
  // gathered ones.
  const std::string_view known = LatexLinesColumns(token.name);
  std::string_view letters = known.empty() ? std::string_view("c") : known;
  const bool columned = letters.size() >= 2;
  std::vector<std::string> cleaned;
  for (const std::string& row : rows) cleaned.push_back(RemoveBlank(row));
  // "\hfill" before or after the first line pushes the lines aside.
  const std::string& first = cleaned.front();
  const int pushed = StartsWith(first, kHfill)                                        ? kAlignRight
                     : (first.size() >= kHfill.size() && EndsWithTail(first, kHfill)) ? kAlignLeft
                                                                                      : -1;
  for (std::string& line : cleaned) {
    if (line.size() < kHfill.size()) continue;
    if (StartsWith(line, kHfill))
      line.erase(0, kHfill.size());
    else if (EndsWithTail(line, kHfill))
      line.erase(line.size() - kHfill.size());
  }
  RowCells cells = CellsOfRows(cleaned);
  // A first column empty in every row goes: the lines start at their first
  // "&", set as the next column is.
  const bool firstColumnEmpty = columned && std::all_of(cells.begin(), cells.end(), [](const auto& row) {
                                  return row.size() >= 2 && RemoveBlank(row.front()).empty();
                                });
  if (firstColumnEmpty) {
    for (std::vector<std::string>& row : cells) row.erase(row.begin());
    letters = letters.substr(1).empty() ? letters : letters.substr(1);
  }
  const std::size_t columns = ColumnCount(cells);
  if (TableTooLarge(rows.size(), columns, "CMlLatex::ReadArray")) return false;
  // Columns of their own: every "&" keeps its place, a row starting "&= c"
  // among them. Lines lined up by marks are the whole equation's lines; an
  // environment among other material is a table, whose columns are set as
  // the environment sets them.
  if (columned && columns >= 2 && wholeEquation) return ReadMarkedLines(cells, letters, attribute, container, level);
  const int horizontal = pushed >= 0 ? pushed : ColumnCode(letters.front());
  if (columns == 1 && rows.size() >= 2 && wholeEquation) {
    auto* lines = new CMlMultiLine(horizontal, kVerticalDefault, static_cast<int>(rows.size()));
    AppendNode(lines, container);
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (!ReadArgument(cells[i].front(), attribute, static_cast<CMlTemplate*>(lines->m_lineBoxes[i]), level))
        return false;
    return true;
  }
  auto* matrix =
      Append(new CMlMatrix(static_cast<int>(rows.size()), static_cast<int>(columns), kVerticalDefault, horizontal),
             container, attribute);
  const auto readInto = [&](const std::string& text, CMlTemplate* box) {
    return ReadArgument(text, attribute, box, level);
  };
  // Gathered cells are centred; the columns of an alignment stand as their
  // environment sets them, its letters over again for every further pair.
  const auto cellCode = [&](std::size_t column) {
    if (!columned) return int(kAlignCentre);
    return pushed >= 0 ? pushed : ColumnCode(letters[column % letters.size()]);
  };
  return ReadAlignedCells(
      *matrix, cells, columns, readInto, [](std::size_t) { return false; }, cellCode);
}

bool CMlLatex::ReadAlign(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                         int level) {
  std::string text = RemoveBlank(token.Argument(0));
  if (!text.empty() && text[0] == '{') {
    std::size_t position = 0;
    text = GetInside(2, text, position);
  }
  if (text.empty()) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::ReadAlign");
    return false;
  }
  std::vector<st_latexconvertcommand> elements = GetArrayOfCommands(text);
  std::size_t rows = 1;
  for (const st_latexconvertcommand& element : elements) rows += element.name == "\\crcr";
  if (TableTooLarge(rows, 1, "CMlLatex::ReadAlign")) return false;
  auto* matrix = Append(new CMlMatrix(static_cast<int>(rows), 1, kVerticalDefault, kAlignCentre), container, attribute);
  int row = 0;
  for (st_latexconvertcommand& element : elements) {
    if (element.name == "\\crcr") {
      ++row;
      continue;
    }
    bool top = false, op = false;
    int offset = 0;
    if (!ReadCommand(element, attribute, matrix->GetElementBox(row, 0), level, top, op, 1, offset, nullptr, nullptr))
      return false;
  }
  return true;
}
