// Line alignment (left with tab stops, centre, right, at a character) and
// multi-line boxes stacked with their line spacing.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>
#include <vector>

using namespace vorne::layout;

namespace {

// Lays out the lines of a multi-line box, first sideways and then downwards, by moving node frames
// in place. eq_fix_multibox has eq_fix_align place the lines horizontally, stacks them by
// baseline, then derives the box's own frame, baseline and ink. Left and at-character alignment
// both end in ApplyTabStops, right alignment lines up its marks itself, and centring ignores them.
// A line's frame is in box coordinates and its children's frames are in line coordinates, so the
// code adds the line's left edge whenever it compares positions across lines.
constexpr std::uint32_t kUnderlines = EQF_UNDERLINE4 | EQF_UNDERLINE8;
constexpr std::int32_t kRightJustifyMark = 1;

std::vector<CEq*> Lines(CEq* node) {
  std::vector<CEq*> out;
  for (CEq* c = node->m_Child; c != nullptr; c = c->m_Next) out.push_back(c);
  return out;
}

// Finds only the line's direct children, in sibling order, so index i names the same tab stop in
// every line that has one.
std::vector<CEq*> Marks(CEq* line) {
  std::vector<CEq*> out;
  for (CEq* c = line->m_Child; c != nullptr; c = c->m_Next)
    if (c->m_Type == EQ_ALIGN) out.push_back(c);
  return out;
}

CEq* LastChild(CEq* line) {
  CEq* c = line->m_Child;
  while (c != nullptr && c->m_Next != nullptr) c = c->m_Next;
  return c;
}

// Needed after children have moved inside a line, since its right edges follow its last child. The
// ink edge is relative to the line itself, so it leaves out the line's left offset. An empty line
// keeps its old edges.
void RefreshLineRight(CEq* line) {
  CEq* last = LastChild(line);
  if (last == nullptr) return;
  line->m_Frame.right = SatAdd(line->m_Frame.left, last->m_Frame.right);
  line->m_Bounds.right = SatAdd(last->m_Bounds.right, last->m_Frame.left);
}

// Chooses between the script and the ordinary entries for line spacing and clearance in
// eq_fix_multibox.
bool IsScriptPitch(std::int32_t size) { return size == 1 || size == 2 || size == 4 || size == 9 || size == 10; }

}  // namespace

// Where the mark would stand if no tab stop had moved it: after the preceding node, or its present
// place when it opens the line.
std::int32_t CEqn::MarkNatural(CEq* mark) {
  CEq* p = mark->m_Prev;
  return p != nullptr ? SatAdd(p->m_Frame.left, eq_fix_auto_space(p)) : mark->m_Frame.left;
}

// Gives the i-th mark of every line the same x, wide enough for the longest segment before it.
// Marks at 30 and 50 in one line and at 10 and 50 in another give segments P = 30, 40 and stops T
// = 30, 70. The node must not be null; the callers check that.
void CEqn::ApplyTabStops(CEq* node, bool resetUnmarked) {
  const std::vector<CEq*> lines = Lines(node);
  std::size_t K = 0;
  for (CEq* l : lines) K = std::max(K, Marks(l).size());
  if (K == 0) {
    if (resetUnmarked)
      for (CEq* l : lines) MoveX(l, -l->m_Frame.left);
    return;
  }
  std::vector<std::int32_t> P(K, 0), T(K, 0);
  // All lines are measured before any mark moves, because P must come from the unshifted
  // positions.
  for (CEq* l : lines) {
    const std::vector<CEq*> m = Marks(l);
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (i == 0) {
        P[0] = std::max(P[0], MarkNatural(m[0]));
      } else {
        P[i] = std::max(P[i], MarkNatural(m[i]) - m[i - 1]->m_Frame.left);
      }
    }
  }
  T[0] = P[0];
  for (std::size_t i = 1; i < K; ++i) T[i] = SatAdd(T[i - 1], P[i]);
  for (CEq* l : lines) {
    const std::vector<CEq*> m = Marks(l);
    for (std::size_t i = 0; i < m.size(); ++i) {
      CEq* mark = m[i];
      const std::int32_t d = T[i] - mark->m_Frame.left;
      if (d == 0) continue;
      MoveX(mark, d);
      // Stops at the next mark, which gets its own shift towards its own stop.
      for (CEq* n = mark->m_Next; n != nullptr && n->m_Type != EQ_ALIGN; n = n->m_Next) MoveX(n, d);
      CEq* prev = mark->m_Prev;
      if (prev != nullptr) {
        const std::int32_t gap = mark->m_Frame.left - prev->m_Frame.right;
        // A right-justifying mark pulls the segment before it up against itself, back as far as
        // the preceding mark, closing the gap that its move opened.
        if (mark->m_SubType == kRightJustifyMark && gap > 0)
          for (CEq* n = prev; n != nullptr && n->m_Type != EQ_ALIGN; n = n->m_Prev) MoveX(n, gap);
        prev->m_Flags &= ~EQF_DRAWN;
      }
    }
    if (!m.empty()) RefreshLineRight(l);
  }
}

void CEqn::eq_fix_align_left(CEq* node) {
  if (node != nullptr) ApplyTabStops(node, true);
}

void CEqn::eq_fix_align_center(CEq* node) {
  if (node == nullptr) return;
  std::int32_t W = 0;
  for (CEq* l : Lines(node)) W = std::max(W, FW(l));
  // Subtracting the current left edge makes the target absolute, so repeating the call does not
  // add up. With FW values of 100 and 60, the second line starts at 20.
  for (CEq* l : Lines(node)) MoveX(l, (W - FW(l)) / 2 - l->m_Frame.left);
}

// Marks are counted from the right end here, so j = 1 pairs the last mark of each line even when
// the lines have different numbers of marks.
void CEqn::eq_fix_align_right(CEq* node) {
  if (node == nullptr) return;
  const std::vector<CEq*> lines = Lines(node);
  std::int32_t W = 0;
  for (CEq* l : lines) W = std::max(W, FW(l));
  for (CEq* l : lines) MoveX(l, W - FW(l) - l->m_Frame.left);
  std::size_t K = 0;
  for (CEq* l : lines) K = std::max(K, Marks(l).size());
  for (std::size_t j = 1; j <= K; ++j) {
    // S becomes the leftmost natural position of this mark in box coordinates; the other lines are
    // drawn back to it.
    std::int32_t S = 100000;
    for (CEq* l : lines) {
      const std::vector<CEq*> m = Marks(l);
      if (m.size() < j) continue;
      CEq* mark = m[m.size() - j];
      const std::int32_t natural = mark->m_Prev != nullptr ? mark->m_Prev->m_Frame.right : mark->m_Frame.left;
      S = std::min(S, natural + l->m_Frame.left);
    }
    for (CEq* l : lines) {
      const std::vector<CEq*> m = Marks(l);
      if (m.size() < j) continue;
      CEq* mark = m[m.size() - j];
      std::int32_t c;
      if (mark->m_Prev != nullptr) {
        MoveX(mark, mark->m_Prev->m_Frame.right - mark->m_Frame.left);
        mark->m_Flags &= ~EQF_DRAWN;
        c = l->m_Frame.left + mark->m_Prev->m_Frame.right - S;
      } else {
        c = l->m_Frame.left + mark->m_Frame.left - S;
      }
      if (c != 0) {
        // What follows the mark moves right by c inside the line and the line then moves left by
        // c, so the tail stays put in the box while the mark lands on S. With marks at 70 and 50,
        // S is 50 and the first line has c = 20.
        for (CEq* n = mark->m_Next; n != nullptr; n = n->m_Next) {
          MoveX(n, c);
          n->m_Flags &= ~EQF_DRAWN;
        }
        CEq* last = LastChild(l);
        l->m_Frame.right = last->m_Frame.right + l->m_Frame.left;
        l->m_Bounds.right = last->m_Bounds.right + last->m_Frame.left;
        MoveX(l, -c);
      }
    }
    // One common shift brings a line pushed below zero back inside the box and keeps the marks
    // aligned.
    std::int32_t minLeft = 0;
    for (CEq* l : lines) minLeft = std::min(minLeft, l->m_Frame.left);
    if (minLeft < 0)
      for (CEq* l : lines) {
        MoveX(l, -minLeft);
        l->m_Flags &= ~EQF_DRAWN;
      }
  }
  node->m_Flags &= ~EQF_DRAWN;
}

void CEqn::eq_fix_align_At(CEq* node, short ch, bool moveAll) {
  if (node == nullptr) return;
  const std::vector<CEq*> lines = Lines(node);
  std::vector<std::int32_t> X(lines.size(), 0);
  std::int32_t M = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (CEq* c = lines[i]->m_Child; c != nullptr; c = c->m_Next) {
      if (c->m_Type != EQ_CHAR) continue;
      bool match = c->m_CharInfo.m_CharCode == static_cast<std::uint16_t>(ch);
      // For '=', characters of relation class 4 count as well, not just the equals sign.
      if (!match && ch == '=') {
        if (c->m_SubType == EQCHAR_SINGLE) match = eqn_get_part_relation_tbl(c->m_Code & 0xFFFF) == 4;
        if (c->m_SubType == EQCHAR_SYMBOL) match = SymbolRowClass(c->m_Code) == 4;
      }
      CEq* p = c->m_Prev;
      // A match right after one of these nodes is passed over, and the search goes on to a later
      // one in the line.
      const bool blocked = p != nullptr && (p->m_Type == EQ_MATHSTRUCT || p->m_Type == EQ_MATHSTRUCT_ASCENT ||
                                            p->m_Type == EQ_MATHSTRUCT_DESCENT || p->m_Type == EQ_MATHSTRUCT_H ||
                                            (p->m_Type == EQ_SPACE && (p->m_SubType & 0xFF) == 0));
      if (match && !blocked) {
        X[i] = Low16(c->m_Frame.left);
        break;
      }
    }
    M = std::max(M, X[i]);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // With X = 40, 25 and 0, M is 40: the second line's children move by 15, and the third line's
    // move by 40 only when moveAll is set.
    if (X[i] == M || (X[i] == 0 && !moveAll)) continue;
    for (CEq* c = lines[i]->m_Child; c != nullptr; c = c->m_Next) MoveX(c, M - X[i]);
    lines[i]->m_Flags &= ~EQF_DRAWN;
    RefreshLineRight(lines[i]);
  }
  // Passing false keeps the lines where they are when none has a mark.
  ApplyTabStops(node, false);
}

void CEqn::eq_fix_align(CEq* node, EQALIGN_H align) {
  if (node == nullptr) return;
  // clang-format off
  switch (static_cast<int>(align)) {
    case 1: eq_fix_align_center(node); break;
    case 2: eq_fix_align_right(node); break;
    case 3: eq_fix_align_At(node, '=', false); break;
    case 4: eq_fix_align_At(node, '=', true); break;
    case 5: eq_fix_align_At(node, '.', false); break;
    case 6: eq_fix_align_At(node, ',', false); break;
    // Any value not listed falls back to left alignment.
    default: eq_fix_align_left(node); break;
  }
  // clang-format on
  for (CEq* c = node->m_Child; c != nullptr; c = c->m_Next) c->m_Flags &= ~EQF_RECALC;
}

// Returns 0 and changes nothing for a null or empty box, otherwise 1.
int CEqn::eq_fix_multibox(CEq* box) {
  if (box == nullptr || box->m_Child == nullptr) return 0;
  const float p = NodePointSize(box);
  eq_get_font_info(box);
  const bool script = IsScriptPitch(box->m_Size);
  const float pitch = eq_get_view_value(script ? SpacingEntry::kScriptLineSpacing : SpacingEntry::kLineSpacing, p);
  const float clearance =
      eq_get_view_value(script ? SpacingEntry::kScriptLineClearance : SpacingEntry::kLineClearance, p);
  const float underline = eq_get_view_value(SpacingEntry::kUnderlineOverhang, p);
  eq_fix_align(box, box->GetMultiboxInfo()->m_AlignH);

  const std::vector<CEq*> lines = Lines(box);
  // y is the baseline wanted for the current line, before its extra space e. With a first baseline
  // of 15, a pitch of 20 and no extra space, the baselines fall at 15, 35 and 55.
  double y = lines.front()->m_Baseline;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CEq* l = lines[i];
    HUnit s1 = l->GetBoxInfo()->m_LineSpace1;
    float v1 = s1.to_point(p);
    // Negative space before the first line is dropped; between lines it may draw them closer.
    if (i == 0 && v1 < 0) v1 = 0;
    const float v2 = i > 0 ? lines[i - 1]->GetBoxInfo()->m_LineSpace2.to_point(p) : 0.0f;
    const std::int32_t e = RoundToIntF(eq_get_view_size(v1 + v2));
    MoveY(l, TruncToInt(y + e - l->m_Baseline - l->m_Frame.top));
    if (i + 1 < lines.size()) y = TruncToInt(y + e + pitch);
    if (clearance > 0 && i > 0) {
      CEq* prev = lines[i - 1];
      if (prev->m_Frame.bottom > l->m_Frame.top - clearance) {
        // With the previous bottom at 30, this top at 28 and a clearance of 3, the line drops by 5
        // to 33. Adding dy to y carries the push on to the lines below.
        const std::int32_t dy = TruncToInt(prev->m_Frame.bottom - l->m_Frame.top + clearance);
        MoveY(l, dy);
        y += dy;
      }
    }
  }
  fix_frame(box);
  fix_rect(box);

  const std::size_t n = lines.size();
  // An even count has no middle line, so the font's ascent and descent are centred on the frame's
  // middle: a frame from 0 to 60 with ascent 16 and descent 4 gives 30 + 16 - 10 = 36.
  const auto inner = [&]() -> std::int32_t {
    if (n % 2 == 1) return lines[n / 2]->m_Baseline + lines[n / 2]->m_Frame.top;
    const std::int32_t a = box->m_CharInfo.m_Ascent, d = box->m_CharInfo.m_Descent;
    return (box->m_Frame.top + box->m_Frame.bottom) / 2 + a - (a + d) / 2;
  };
  // Only the root box follows the baseline mode setting; nested boxes use the middle rule.
  if (box->m_Parent == nullptr || box == m_Root) {
    // clang-format off
    switch (static_cast<int>(eq_spacing(SpacingEntry::kRootBaselineMode).m_Value)) {
      case 1: box->m_Baseline = lines.front()->m_Baseline + lines.front()->m_Frame.top; break;
      case 3: box->m_Baseline = lines.back()->m_Baseline + lines.back()->m_Frame.top; break;
      case 4: box->m_Baseline = box->m_Bounds.bottom + box->m_Frame.top; break;
      case 5: box->m_Baseline = box->m_Bounds.top + box->m_Frame.top; break;
      // 6: the baseline parts the ink as the descent percentage parts an em.
      case 6:
        box->m_Baseline = RoundToInt(box->m_Frame.top + (100.0 - eq_spacing(SpacingEntry::kDescentPercent).m_Value) /
                                                            100.0 * AbsDiff(box->m_Bounds.bottom, box->m_Bounds.top));
        break;
      default: box->m_Baseline = inner(); break;
    }
    // clang-format on
  } else {
    box->m_Baseline = inner();
  }
  bool underlined = false;
  for (CEq* l : lines) underlined = underlined || (l->m_Flags & kUnderlines) != 0;
  // The ink is widened only after the baseline is set, since modes 4 to 6 read m_Bounds and would
  // otherwise shift with the outer line spacing added below. The frame stays as it was.
  if (underline > 0 && underlined) {
    box->m_Bounds.left = TruncToInt(box->m_Bounds.left - underline);
    box->m_Bounds.right = TruncToInt(box->m_Bounds.right + underline);
  }
  const float above = eq_get_view_size(lines.front()->GetBoxInfo()->m_LineSpace1.to_point(p));
  const float below = eq_get_view_size(lines.back()->GetBoxInfo()->m_LineSpace2.to_point(p));
  if (above > 0) box->m_Bounds.top = TruncToInt(box->m_Bounds.top - above);
  if (below > 0) box->m_Bounds.bottom = TruncToInt(box->m_Bounds.bottom + below);
  box->m_Flags = (box->m_Flags & ~EQF_RECALC) | EQF_CALCED;
  return 1;
}
