// Tables: "table 2 by 3 row 1 column 1 a column 2 b ... end table".
#include <string>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "platform/core/Limits.h"

using namespace vorne::spoken;

namespace {

constexpr std::string_view kBy = "by";
constexpr std::string_view kRow = "row";
constexpr std::string_view kEndTable = "end table";
constexpr const char* kFunction = "CMlMathSpeech::ReadTable";
// Tables read from spoken text have centred cells without rules.
constexpr int kMatrixFirstParameter = 0;
constexpr int kSpokenCellCentred = 1;
// Larger counts are refused by the cell limit anyway; stopping here keeps
// the product of two counts far inside 64 bits.
constexpr long long kCountCeiling = 1 << 20;

// The decimal number a count's text begins with, as atoi reads it; 0 when
// there is none. Counts too large for any table stop at the ceiling.
long long LeadingCount(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (value < kCountCeiling) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

}  // namespace

bool CMlMathSpeech::ReadTable(const std::string& text, std::size_t* pos, const Element&, const CMlAttribute& attribute,
                              CMlTemplate* parent) {
  auto refuse = [] {
    SetError(kMlErrorNotMathSpeech, kFunction);
    return false;
  };
  // Scans forward for words; the scanned bytes count against the budget.
  auto find = [&](std::string_view words, std::size_t from) {
    const std::size_t at = text.find(words, from);
    Spend((at == std::string::npos ? text.size() : at) - from);
    return at;
  };
  SkipBlank(text, pos);
  const std::size_t by = find(kBy, *pos);
  if (by == std::string::npos) return refuse();
  // A count below 1 makes no table; a table larger than the limit is refused.
  const long long rows = LeadingCount(TrimString(text.substr(*pos, by - *pos)));
  if (rows < 1) return refuse();
  *pos = by + kBy.size();
  const std::size_t rowWord = find(kRow, *pos);
  if (rowWord == std::string::npos) return refuse();
  const long long columns = LeadingCount(TrimString(text.substr(*pos, rowWord - *pos)));
  if (columns < 1) return refuse();
  *pos = rowWord;
  if (m_bAbandoned) return false;
  if (rows * columns > static_cast<long long>(vorne::limits::kMaxFormulaTableCells)) return refuse();
  auto* matrix =
      Adopt(new CMlMatrix(static_cast<int>(rows), static_cast<int>(columns), kMatrixFirstParameter, kSpokenCellCentred),
            attribute, parent);

  const std::size_t firstRow = find("row 1", *pos);
  if (firstRow == std::string::npos) return refuse();
  *pos = firstRow + std::string_view("row 1").size();
  for (int row = 1; row <= rows; ++row) {
    const std::size_t firstColumn = find("column 1", *pos);
    if (m_bAbandoned) return false;
    if (firstColumn == std::string::npos) return refuse();
    *pos = firstColumn + std::string_view("column 1").size();
    SkipBlank(text, pos);
    for (int column = 1; column <= columns; ++column) {
      const std::string endWord = column < columns ? "column " + std::to_string(column + 1)
                                  : row < rows     ? "row " + std::to_string(row + 1)
                                                   : std::string(kEndTable);
      const PartEnd cell =
          ReadPart(text, pos, {endWord, kShortEndClause}, attribute, matrix->GetElementBox(row - 1, column - 1));
      if (cell.failed) return false;
      if (cell.endWord == 0) *pos += endWord.size();
      if (cell.endWord == 1) *pos += kShortEndClause.size();
      SkipBlank(text, pos);
      if (cell.endWord < 0) break;  // the text ended: the rest of the row stays empty
    }
  }
  return true;
}
