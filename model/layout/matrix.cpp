// Matrix: columns of cells aligned, rows on common baselines, rule lines
// between rows and columns.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/RowExtent.h"

#include <algorithm>
#include <array>

using namespace vorne::layout;

namespace {

constexpr int kMaxCells = kMatrixLineCount;  // rows and columns share the 32-entry line tables
using PerCell = std::array<std::int32_t, kMaxCells>;

// One matrix being laid out: its columns and cells, the per-row and
// per-column extents found on the way, and the spacing entries in view pixels.
struct MatrixLayout {
  CEqn& e;
  CEq* T;
  EQ_MATRIX_INFO* info;
  int rows;
  int cols;
  float pointSize = 0;
  bool equalWidths = false;
  std::int32_t ruleThickness = 0;
  std::array<CEq*, kMaxCells> column{};
  std::array<std::array<CEq*, kMaxCells>, kMaxCells> cell{};  // [row][column]
  PerCell rowBaseline{};  // the lowest cell baseline of each row, from the row's top
  PerCell rowHeight{};    // frame bottom of each row, from its top
  PerCell rowInkBottom{};
  PerCell rowTopY{};  // top of each row in the matrix, as stacked
  std::int32_t widestCell = 0;
  // Edges of the placed rows and columns, in matrix coordinates, for the rule lines.
  PerCell rowTop{}, rowBottom{}, colLeft{}, colRight{};

  MatrixLayout(CEqn& eqn, CEq* t) : e(eqn), T(t), info(t->GetMatrixInfo()), rows(info->m_Rows), cols(info->m_Cols) {}

  std::int32_t Spacing(SpacingEntry k) const { return RoundToIntF(e.eq_get_view_value(k, pointSize)); }

  // A missing column or cell (an inconsistent tree) leaves the matrix as it is.
  bool CollectCells() {
    for (int c = 0; c < cols; ++c) {
      column[c] = Slot(T, c);
      if (column[c] == nullptr) return false;
      for (int r = 0; r < rows; ++r) {
        cell[r][c] = Slot(column[c], r);
        if (cell[r][c] == nullptr) return false;
      }
    }
    return true;
  }

  void ReadSettings() {
    pointSize = e.NodePointSize(T);
    e.eq_get_char_info(T);
    equalWidths = (info->m_Options[0] & kMatrixEqualColumnWidths) != 0;
    // A rule line is at least one pixel thick.
    ruleThickness = std::max(1, TruncToInt(e.eq_get_view_value(SpacingEntry::kMatrixRuleThickness, pointSize)));
  }

  // Each column aligns its cells horizontally; each row takes the lowest of
  // its cells' baselines.
  void AlignColumns() {
    for (int c = 0; c < cols; ++c) {
      column[c]->GetMultiboxInfo()->m_AlignH = info->m_AlignH;
      column[c]->GetMultiboxInfo()->m_AlignV = info->m_AlignV;
      e.eq_fix_align(column[c], info->m_AlignH);
    }
    for (int r = 0; r < rows; ++r) {
      rowBaseline[r] = 0;
      for (int c = 0; c < cols; ++c) rowBaseline[r] = std::max(rowBaseline[r], cell[r][c]->m_Baseline);
    }
  }

  // Each row's frame and ink bottom with its cells lowered onto the row's
  // baseline, and the widest cell of the whole matrix.
  void MeasureRows() {
    widestCell = 0;
    for (int r = 0; r < rows; ++r) {
      rowHeight[r] = std::numeric_limits<std::int32_t>::min();
      rowInkBottom[r] = std::numeric_limits<std::int32_t>::min();
      for (int c = 0; c < cols; ++c) {
        const std::int32_t lowering = rowBaseline[r] - cell[r][c]->m_Baseline;
        rowHeight[r] = std::max(rowHeight[r], FHt(cell[r][c]) + lowering);
        rowInkBottom[r] = std::max(rowInkBottom[r], cell[r][c]->m_Bounds.bottom + lowering);
        widestCell = std::max(widestCell, cell[r][c]->m_Frame.right);
      }
    }
  }

  // Rows follow one another at least the row pitch apart, baseline to
  // baseline; a row taller than the font keeps the row gap below its ink,
  // a shorter one below its frame.
  void StackRows() {
    const std::int32_t fontHeight = T->m_CharInfo.m_Ascent + T->m_CharInfo.m_Descent;
    rowTopY[0] = 0;
    for (int r = 0; r + 1 < rows; ++r) {
      const std::int32_t byPitch = rowBaseline[r] - rowBaseline[r + 1] + Spacing(SpacingEntry::kMatrixRowPitch);
      const std::int32_t rowBottom = rowHeight[r] > fontHeight ? rowInkBottom[r] : rowHeight[r];
      const std::int32_t step = std::max(byPitch, rowBottom + Spacing(SpacingEntry::kMatrixRowGap));
      rowTopY[r + 1] = SatAdd(rowTopY[r], step);
    }
  }

  // Every cell moves down into its row by the vertical alignment: ink
  // bottoms level (2), tops level (1) or on the row's baseline.
  void PlaceCellsInRows() {
    for (int c = 0; c < cols; ++c) {
      for (int r = 0; r < rows; ++r) {
        CEq* x = cell[r][c];
        std::int32_t dy;
        // clang-format off
        switch (static_cast<int>(info->m_AlignV)) {
          case 2: dy = rowTopY[r] + rowInkBottom[r] - x->m_Frame.top - x->m_Bounds.bottom; break;
          case 1: dy = rowTopY[r] - x->m_Frame.top; break;
          default: dy = rowBaseline[r] + rowTopY[r] - x->m_Frame.top - x->m_Baseline; break;
        }
        // clang-format on
        MoveY(x, Low16(dy));
      }
      e.fix_frame(column[c]);
      e.fix_rect(column[c]);
    }
  }

  // Columns side by side with the column gap between them.
  void PlaceColumns() {
    std::int32_t x = 0;
    for (int c = 0; c < cols; ++c) {
      MoveX(column[c], x - column[c]->m_Frame.left);
      x = SatAdd(x, Spacing(SpacingEntry::kMatrixColumnGap) + (equalWidths ? widestCell : FW(column[c])));
    }
  }

  void FindRowAndColumnEdges() {
    for (int r = 0; r < rows; ++r) {
      rowTop[r] = std::numeric_limits<std::int32_t>::max();
      rowBottom[r] = std::numeric_limits<std::int32_t>::min();
      for (int c = 0; c < cols; ++c) {
        rowTop[r] = std::min(rowTop[r], cell[r][c]->m_Frame.top + column[c]->m_Frame.top);
        rowBottom[r] = std::max(rowBottom[r], cell[r][c]->m_Frame.bottom + column[c]->m_Frame.top);
      }
    }
    for (int c = 0; c < cols; ++c) {
      colLeft[c] = column[c]->m_Frame.left;
      colRight[c] = equalWidths ? colLeft[c] + widestCell : column[c]->m_Frame.right;
    }
  }

  // A line between rows runs through the middle of the gap between them and
  // ends in the middle of the column gaps, or past an outer column by the
  // reach entry. Returns the leftmost line end (0 when none is further left).
  std::int32_t PlaceHorizontalLines() {
    const std::int32_t lw = ruleThickness;
    std::int32_t minLeft = 0;
    // The line after the last row (the dialog's strip below the grid) runs
    // half a row gap under the last row's ink, where the user chose it.
    for (int k = 0; k < rows; ++k) {
      CEq* line = info->m_HLines[k].m_Line;
      if (line == nullptr) continue;
      const int from = std::clamp<int>(info->m_HLines[k].m_From, 0, cols - 1);
      const int to = std::clamp<int>(info->m_HLines[k].m_To, 0, cols - 1);
      const std::int32_t left = from > 0 ? colLeft[from] - (colLeft[from] - colRight[from - 1]) / 2
                                         : colLeft[0] - Spacing(SpacingEntry::kMatrixHorizontalReach);
      const std::int32_t right = to < cols - 1 ? colRight[to] + (colLeft[to + 1] - colRight[to]) / 2
                                               : colRight[to] + Spacing(SpacingEntry::kMatrixHorizontalReach);
      // Centred on the middle of the gap between the two rows.
      const std::int32_t gapBelow = k + 1 < rows ? rowTop[k + 1] : rowBottom[k] + Spacing(SpacingEntry::kMatrixRowGap);
      const std::int32_t y = RoundToInt((rowBottom[k] + gapBelow) * 0.5 - lw * 0.5);
      line->m_Frame = HRect{left - lw / 2, y, right - lw / 2, y + lw};
      minLeft = std::min(minLeft, line->m_Frame.left);
    }
    return minLeft;
  }

  // The same for the lines between columns, with rows for columns. Returns
  // the highest line end (0 when none is higher).
  std::int32_t PlaceVerticalLines() {
    const std::int32_t lw = ruleThickness;
    std::int32_t minTop = 0;
    // The line after the last column runs half a column gap right of it.
    for (int k = 0; k < cols; ++k) {
      CEq* line = info->m_VLines[k].m_Line;
      if (line == nullptr) continue;
      const int from = std::clamp<int>(info->m_VLines[k].m_From, 0, rows - 1);
      const int to = std::clamp<int>(info->m_VLines[k].m_To, 0, rows - 1);
      const std::int32_t topEnd = from > 0 ? rowTop[from] - (rowTop[from] - rowBottom[from - 1]) / 2
                                           : rowTop[0] - Spacing(SpacingEntry::kMatrixVerticalReach);
      const std::int32_t bottomEnd = to < rows - 1 ? rowBottom[to] + (rowTop[to + 1] - rowBottom[to]) / 2
                                                   : rowBottom[to] + Spacing(SpacingEntry::kMatrixVerticalReach);
      // Centred on the middle of the gap between the two columns.
      const std::int32_t gapRight =
          k + 1 < cols ? colLeft[k + 1] : colRight[k] + Spacing(SpacingEntry::kMatrixColumnGap);
      const std::int32_t left = RoundToInt((colRight[k] + gapRight) * 0.5 - lw * 0.5);
      line->m_Frame = HRect{left, topEnd - lw / 2, left + lw, bottomEnd - lw / 2};
      minTop = std::min(minTop, line->m_Frame.top);
    }
    return minTop;
  }

  // Lines that reach left of or above the matrix's origin move everything
  // right and down so that nothing lies outside it.
  void ShiftLinesIntoFrame(std::int32_t minLeft, std::int32_t minTop) {
    if (minLeft >= 0 && minTop >= 0) return;
    for (int c = 0; c < cols; ++c) {
      MoveX(column[c], -minLeft);
      MoveY(column[c], -minTop);
    }
    ForEachMatrixLine(T, true, [&](CEq* l) {
      MoveX(l, -minLeft);
      MoveY(l, -minTop);
    });
    ForEachMatrixLine(T, false, [&](CEq* l) {
      MoveX(l, -minLeft);
      MoveY(l, -minTop);
    });
  }

  void FinishLines() {
    const auto finishLine = [&](CEq* l) {
      l->m_Bounds = HRect{0, 0, FW(l), FHt(l)};
      l->m_Flags = (l->m_Flags & ~(EQF_ADDED | EQF_RECALC)) | EQF_CALCED;
      l->m_RuleThickness = ruleThickness;
    };
    ForEachMatrixLine(T, true, finishLine);
    ForEachMatrixLine(T, false, finishLine);
  }

  // An odd number of rows: the middle row's baseline. An even number: the
  // baseline lies where the matrix's vertical middle is the middle of the
  // font's em, split into its share above and below the baseline.
  std::int32_t Baseline() const {
    if (rows % 2 == 1) {
      CEq* mid = cell[rows / 2][0];
      return mid->m_Baseline + mid->m_Frame.top + column[0]->m_Frame.top;
    }
    const double em = e.eq_get_view_size(pointSize);
    const double descentPercent = e.eq_spacing(SpacingEntry::kDescentPercent).m_Value;
    const double above = (100.0 - descentPercent) / 100.0 * em, below = descentPercent / 100.0 * em;
    return RoundToInt((T->m_Frame.top + T->m_Frame.bottom) * 0.5 + above - (above + below) * 0.5);
  }
};

}  // namespace

void CEqn::eq_fix_matrix(CEq* T) {
  if (T == nullptr) return;
  MatrixLayout m(*this, T);
  // Beyond the line tables nothing can be laid out safely: refused.
  if (m.rows <= 0 || m.cols <= 0 || m.rows > kMaxCells || m.cols > kMaxCells) return;
  if (!m.CollectCells()) return;
  m.ReadSettings();
  m.AlignColumns();
  m.MeasureRows();
  m.StackRows();
  m.PlaceCellsInRows();
  m.PlaceColumns();
  m.FindRowAndColumnEdges();
  const std::int32_t minLeft = m.PlaceHorizontalLines();
  const std::int32_t minTop = m.PlaceVerticalLines();
  m.ShiftLinesIntoFrame(minLeft, minTop);
  m.FinishLines();
  fix_frame(T);
  T->m_Baseline = m.Baseline();
  fix_rect(T);
  // The lines are ink too: a picture cut to the ink would otherwise cut the
  // rules' reach past the outer cells and a rule under the last row.
  const auto takeLineInk = [&](CEq* line) { Unite(T->m_Bounds, InkInParent(line)); };
  ForEachMatrixLine(T, true, takeLineInk);
  ForEachMatrixLine(T, false, takeLineInk);
}
