// Matrix: columns of cells aligned, rows on common baselines, rule lines
// between rows and columns.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>
#include <array>

using namespace vorne::layout;

namespace {
constexpr int kMaxCells = kMatrixLineCount;  // rows and columns share the 32-entry line tables
}  // namespace

void CEqn::eq_fix_matrix(CEq* T) {
  if (T == nullptr) return;
  EQ_MATRIX_INFO* info = T->GetMatrixInfo();
  const int R = info->m_Rows;
  const int C = info->m_Cols;
  // Beyond the line tables nothing can be laid out safely: refused.
  if (R <= 0 || C <= 0 || R > kMaxCells || C > kMaxCells) return;
  std::array<CEq*, kMaxCells> cols{};
  std::array<std::array<CEq*, kMaxCells>, kMaxCells> cell{};
  for (int c = 0; c < C; ++c) {
    cols[c] = Slot(T, c);
    if (cols[c] == nullptr) return;
    for (int r = 0; r < R; ++r) {
      cell[r][c] = Slot(cols[c], r);
      if (cell[r][c] == nullptr) return;
    }
  }
  const float p = NodePointSize(T);
  const auto e = [&](SpacingEntry k) { return RoundToIntF(eq_get_view_value(k, p)); };
  eq_get_char_info(T);
  const bool equalWidths = (info->m_Options[0] & kMatrixEqualColumnWidths) != 0;
  const std::int32_t lw = std::max(1, TruncToInt(eq_get_view_value(SpacingEntry::kMatrixRuleThickness, p)));

  std::array<std::int32_t, kMaxCells> RB{}, H{}, K{}, top{};
  for (int c = 0; c < C; ++c) {
    cols[c]->GetMultiboxInfo()->m_AlignH = info->m_AlignH;
    cols[c]->GetMultiboxInfo()->m_AlignV = info->m_AlignV;
    eq_fix_align(cols[c], info->m_AlignH);
  }
  for (int r = 0; r < R; ++r) {
    RB[r] = 0;
    for (int c = 0; c < C; ++c) RB[r] = std::max(RB[r], cell[r][c]->m_Baseline);
  }
  std::int32_t W = 0;
  for (int r = 0; r < R; ++r) {
    H[r] = std::numeric_limits<std::int32_t>::min();
    K[r] = std::numeric_limits<std::int32_t>::min();
    for (int c = 0; c < C; ++c) {
      const std::int32_t d = RB[r] - cell[r][c]->m_Baseline;
      H[r] = std::max(H[r], FHt(cell[r][c]) + d);
      K[r] = std::max(K[r], cell[r][c]->m_Bounds.bottom + d);
      W = std::max(W, cell[r][c]->m_Frame.right);
    }
  }
  const std::int32_t asd = T->m_CharInfo.m_Ascent + T->m_CharInfo.m_Descent;
  top[0] = 0;
  for (int r = 0; r + 1 < R; ++r) {
    const std::int32_t g = RB[r] - RB[r + 1] + e(SpacingEntry::kMatrixRowPitch);
    const std::int32_t t = std::max(g, (H[r] > asd ? K[r] : H[r]) + e(SpacingEntry::kMatrixRowGap));
    top[r + 1] = SatAdd(top[r], t);
  }
  for (int c = 0; c < C; ++c) {
    for (int r = 0; r < R; ++r) {
      CEq* x = cell[r][c];
      std::int32_t dy;
      // clang-format off
      switch (static_cast<int>(info->m_AlignV)) {
        case 2: dy = top[r] + K[r] - x->m_Frame.top - x->m_Bounds.bottom; break;
        case 1: dy = top[r] - x->m_Frame.top; break;
        default: dy = RB[r] + top[r] - x->m_Frame.top - x->m_Baseline; break;
      }
      // clang-format on
      MoveY(x, Low16(dy));
    }
    fix_frame(cols[c]);
    fix_rect(cols[c]);
  }
  std::int32_t x = 0;
  for (int c = 0; c < C; ++c) {
    MoveX(cols[c], x - cols[c]->m_Frame.left);
    x = SatAdd(x, e(SpacingEntry::kMatrixColumnGap) + (equalWidths ? W : FW(cols[c])));
  }
  std::array<std::int32_t, kMaxCells> rowTop{}, rowBottom{}, colLeft{}, colRight{};
  for (int r = 0; r < R; ++r) {
    rowTop[r] = std::numeric_limits<std::int32_t>::max();
    rowBottom[r] = std::numeric_limits<std::int32_t>::min();
    for (int c = 0; c < C; ++c) {
      rowTop[r] = std::min(rowTop[r], cell[r][c]->m_Frame.top + cols[c]->m_Frame.top);
      rowBottom[r] = std::max(rowBottom[r], cell[r][c]->m_Frame.bottom + cols[c]->m_Frame.top);
    }
  }
  for (int c = 0; c < C; ++c) {
    colLeft[c] = cols[c]->m_Frame.left;
    colRight[c] = equalWidths ? colLeft[c] + W : cols[c]->m_Frame.right;
  }
  std::int32_t minLeft = 0, minTop = 0;
  for (int k = 0; k + 1 < R; ++k) {
    CEq* line = info->m_HLines[k].m_Line;
    if (line == nullptr) continue;
    const int f = std::clamp<int>(info->m_HLines[k].m_From, 0, C - 1);
    const int t = std::clamp<int>(info->m_HLines[k].m_To, 0, C - 1);
    const std::int32_t left =
        f > 0 ? colLeft[f] - (colLeft[f] - colRight[f - 1]) / 2 : colLeft[0] - e(SpacingEntry::kMatrixHorizontalReach);
    const std::int32_t right = t < C - 1 ? colRight[t] + (colLeft[t + 1] - colRight[t]) / 2
                                         : colRight[t] + e(SpacingEntry::kMatrixHorizontalReach);
    const std::int32_t y = RoundToInt((rowBottom[k] + rowTop[k + 1]) * 0.5 - lw * 0.5);
    line->m_Frame = HRect{left - lw / 2, y, right - lw / 2, y + lw};
    minLeft = std::min(minLeft, line->m_Frame.left);
  }
  for (int k = 0; k + 1 < C; ++k) {
    CEq* line = info->m_VLines[k].m_Line;
    if (line == nullptr) continue;
    const int f = std::clamp<int>(info->m_VLines[k].m_From, 0, R - 1);
    const int t = std::clamp<int>(info->m_VLines[k].m_To, 0, R - 1);
    const std::int32_t topEnd =
        f > 0 ? rowTop[f] - (rowTop[f] - rowBottom[f - 1]) / 2 : rowTop[0] - e(SpacingEntry::kMatrixVerticalReach);
    const std::int32_t bottomEnd = t < R - 1 ? rowBottom[t] + (rowTop[t + 1] - rowBottom[t]) / 2
                                             : rowBottom[t] + e(SpacingEntry::kMatrixVerticalReach);
    const std::int32_t left = RoundToInt((colRight[k] + colLeft[k + 1]) * 0.5 - lw * 0.5);
    line->m_Frame = HRect{left, topEnd - lw / 2, left + lw, bottomEnd - lw / 2};
    minTop = std::min(minTop, line->m_Frame.top);
  }
  if (minLeft < 0 || minTop < 0) {
    for (int c = 0; c < C; ++c) {
      MoveX(cols[c], -minLeft);
      MoveY(cols[c], -minTop);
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
  const auto finishLine = [&](CEq* l) {
    l->m_Bounds = HRect{0, 0, FW(l), FHt(l)};
    l->m_Flags = (l->m_Flags & ~(EQF_ADDED | EQF_RECALC)) | EQF_CALCED;
    l->m_RuleThickness = lw;
  };
  ForEachMatrixLine(T, true, finishLine);
  ForEachMatrixLine(T, false, finishLine);
  fix_frame(T);
  if (R % 2 == 1) {
    CEq* mid = cell[R / 2][0];
    T->m_Baseline = mid->m_Baseline + mid->m_Frame.top + cols[0]->m_Frame.top;
  } else {
    const double s = eq_get_view_size(p);
    const double pc = eq_spacing(SpacingEntry::kDescentPercent).m_Value;
    const double P = (100.0 - pc) / 100.0 * s, Q = pc / 100.0 * s;
    T->m_Baseline = RoundToInt((T->m_Frame.top + T->m_Frame.bottom) * 0.5 + P - (P + Q) * 0.5);
  }
  fix_rect(T);
}
