// Structural nodes: box backgrounds, empty slots, the rules of a multibox,
// and the control marks that make invisible nodes visible while editing.
#include "app/view/CEqView.h"
#include "app/view/ViewDrawing.h"

#include <algorithm>

using namespace view;

namespace {

constexpr vorne::RGBColor kLineBreakBrown{0xBB00, 0x5500, 0x5500};
constexpr std::int32_t kFirstLineBreakSpace = 30;
constexpr std::int32_t kLastLineBreakSpace = 39;

struct Ink {
  long L, R, T, B;
};

Ink InkOf(const CEq* n) {
  return Ink{n->m_Frame.left + n->m_Bounds.left, n->m_Frame.left + n->m_Bounds.right, n->m_Frame.top + n->m_Bounds.top,
             n->m_Frame.top + n->m_Bounds.bottom};
}

void FillBackground(CEqView* view, CEq* box) {
  CDrawingEnv env(view);
  if (env.prepare(static_cast<unsigned>(box->m_BackColor))) Port().FillRect(QdRect(box->m_Frame), kSystemPattern1);
  env.finish();
}

// Grey marks drawn over the node's prepared colour.
void ControlColour(std::uint16_t grey) {
  Port().RGBForeColor(Grey(grey));
  Port().PenNormal();
}

long ViewUnit(const CEqn& e) { return (e.m_ViewRate / 100) % 256; }

}  // namespace

int CEqView::eq_draw_box(CEq* box) {
  if (!box || !m_Eqn) return 0;
  if (box->m_BackColor) FillBackground(this, box);
  if (!m_Eqn->m_ShowEmptyBox || m_Eqn->m_ShowNestLevel) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(box->m_Color));
  vorne::Canvas& port = Port();
  port.RGBForeColor(Grey(m_AidGrey));
  port.PenSize(1, 1);
  const HRect& f = box->m_Frame;
  port.MoveTo(S16(f.left), S16(f.top));
  port.LineTo(S16(f.left), S16(f.bottom));
  port.LineTo(S16(f.right), S16(f.bottom));
  port.LineTo(S16(f.right), S16(f.top));
  port.LineTo(S16(f.left), S16(f.top));
  return 1;
}

void CEqView::eq_draw_box_background(CEq* box) {
  if (!box || !m_Eqn || box->m_Type != EQ_BOX || !box->m_BackColor) return;
  FillBackground(this, box);
}

int CEqView::eq_draw_multibox(CEq* multibox) {
  if (!multibox || !m_Eqn || multibox->m_Type != EQ_MULTIBOX || !multibox->m_Child) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(multibox->m_Color));
  CEq* first = multibox->m_Child;
  std::int32_t size = first->m_Size;
  if (first->m_Type == EQ_INTEGRAL && size == 3) size = 8;
  if (first->m_Type == EQ_INTEGRAL && size == 4) size = 9;
  if (size < 0 || size >= kSizeCount) size = 0;
  const float points = m_Eqn->eq_get_value(m_Eqn->eq_get_size_unit(size), m_Eqn->eq_get_size_full());
  const bool small = size == 1 || size == 2 || size == 4 || size == 9 || size == 10;
  float thickness =
      m_Eqn->eq_get_view_value(small ? SpacingEntry::kScriptRuleThickness : SpacingEntry::kRuleThickness, points);
  if (thickness <= 1) thickness = 1;
  const float overhang = m_Eqn->eq_get_view_value(SpacingEntry::kUnderlineOverhang, points);
  const short penHeight = S16(Round(thickness));
  vorne::Canvas& port = Port();
  port.PenSize(1, penHeight);
  const HRect& mf = multibox->m_Frame;
  const bool alignAll = multibox->GetMultiboxInfo()->m_AlignH == 1;
  for (CEq* line = first; line && line->m_Next; line = line->m_Next) {
    if (!(line->m_Flags & (EQF_UNDERLINE4 | EQF_UNDERLINE8))) continue;
    CEq* next = line->m_Next;
    long inkBottom = line->m_Frame.top + line->m_Bounds.bottom;
    long nextInkTop = next->m_Frame.top + next->m_Bounds.top;
    long y = inkBottom + (nextInkTop - inkBottom) / 2 + mf.top - penHeight / 2;
    long s = 0;
    if (!alignAll && line->m_Child && line->m_Child->m_Type == EQ_ALIGN) {
      CEq* real = line->m_Child;
      while (real && real->m_Type == EQ_ALIGN) real = real->m_Next;
      s = real ? real->m_Frame.left : line->m_Frame.right - line->m_Frame.left;
      s = std::max<long>(s, 0);
    }
    long x1, x2;
    if (line->m_Flags & EQF_UNDERLINE4) {
      x1 = static_cast<long>(line->m_Frame.left + s + mf.left - overhang);
      x2 = static_cast<long>(line->m_Frame.right + mf.left + overhang);
    } else {
      x1 = static_cast<long>(s + mf.left - overhang);
      x2 = static_cast<long>(mf.right + overhang);
    }
    if (x1 != x2) Stroke(x1, y, x2, y);
  }
  return 0;
}

int CEqView::eq_draw_align(CEq* mark) {
  if (!mark || !m_Eqn || !m_Eqn->m_ShowControl) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(mark->m_Color));
  ControlColour(m_AidGrey);
  const Ink k = InkOf(mark);
  const long M = (k.L + k.R) / 2;
  const short rate = m_Eqn->m_ViewRate;
  vorne::Canvas& port = Port();
  if (mark->m_SubType == 1) {
    port.MoveTo(S16(M), S16(k.B));
    port.LineTo(S16(k.R), S16(k.B));
    port.LineTo(S16(M), S16(k.B - rate / 50));
    port.LineTo(S16(M), S16(k.B));
    Stroke(k.L - rate / 200 - 1, k.B - rate / 100, M, k.B - rate / 100);
    port.MoveTo(S16(k.L), S16(k.B - rate / 50));
    port.LineTo(S16(M), S16(k.B - rate / 100));
    port.LineTo(S16(k.L), S16(k.B));
  } else {
    port.MoveTo(S16(k.L), S16(k.B));
    port.LineTo(S16(k.R), S16(k.B));
    port.LineTo(S16(M), S16(k.B - rate / 50));
    port.LineTo(S16(k.L), S16(k.B));
  }
  return 1;
}

int CEqView::eq_draw_tab(CEq*) { return 1; }

int CEqView::eq_draw_mathstruct(CEq* strut) {
  if (!strut || !m_Eqn || !m_Eqn->m_ShowControl) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(strut->m_Color));
  ControlColour(m_AidGrey);
  const Ink k = InkOf(strut);
  const long len = static_cast<long>(m_Eqn->eq_get_view_size(2));
  const long start = k.L - static_cast<long>(m_Eqn->eq_get_view_size(1));
  Stroke(start, k.T, start + len, k.T);
  Stroke(k.L, k.T, k.L, k.B);
  Stroke(start, k.B, start + len, k.B);
  return 1;
}

int CEqView::eq_draw_mathstruct_h(CEq* strut) {
  if (!strut || !m_Eqn || !m_Eqn->m_ShowControl) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(strut->m_Color));
  ControlColour(m_AidGrey);
  const Ink k = InkOf(strut);
  const long h = std::abs(k.B - k.T);
  Stroke(k.L, k.T, k.L, k.T + 2 * h);
  Stroke(k.L, k.B, k.R, k.B);
  Stroke(k.R, k.T, k.R, k.T + 2 * h);
  // clang-format off
  switch (strut->m_Code) {
    case 3: Stroke((k.L + k.R) / 2, k.B, (k.L + k.R) / 2, k.B + h); break;
    case 4: Stroke(k.L + 1, k.B, k.L + 1 + h, k.B + h); break;
    case 5: Stroke(k.R - 1, k.B, k.R - 1 - h, k.B + h); break;
    default: break;
  }
  // clang-format on
  return 1;
}

int CEqView::eq_draw_vphantom(CEq* phantom) {
  if (!phantom || !m_Eqn || !m_Eqn->m_ShowControl) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(phantom->m_Color));
  ControlColour(m_AidGrey);
  const Ink k = InkOf(phantom);
  const long g = ViewUnit(*m_Eqn);
  Stroke(k.L, k.T, k.R, k.T);
  Stroke(k.L, k.B, k.R, k.B);
  Stroke(k.L + g, k.T, k.L + g, k.B);
  Stroke(k.L + 2 * g, k.T, k.L + 2 * g, k.B);
  Port().FillRect(QdRect(k.L + g, k.T, k.L + 2 * g, k.B), kInnerGuidePattern);
  return 1;
}

int CEqView::eq_draw_hphantom(CEq* phantom) {
  if (!phantom || !m_Eqn || !m_Eqn->m_ShowControl) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(phantom->m_Color));
  ControlColour(m_AidGrey);
  const Ink k = InkOf(phantom);
  const long g = ViewUnit(*m_Eqn);
  const long C = (phantom->m_Frame.top * 2 + phantom->m_Bounds.top + phantom->m_Bounds.bottom) / 2;
  Stroke(k.L, C - g, k.L, C - g + 2 * g);
  Stroke(k.L, C, k.R, C);
  Stroke(k.R, C - g, k.R, C - g + 2 * g);
  return 1;
}

int CEqView::eq_draw_space(CEq* space) {
  if (!space || !m_Eqn || !m_Eqn->m_ShowControl) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(space->m_Color));
  ControlColour(m_AidGrey);
  const Ink k = InkOf(space);
  const long E = k.B - 2 * ViewUnit(*m_Eqn);
  vorne::Canvas& port = Port();
  if (space->m_SubType == 0) {
    Stroke((k.L + k.R) / 2, E, k.L, k.B - 1);
    Stroke((k.L + k.R) / 2, E, k.R, k.B - 1);
    return 0;
  }
  if (space->m_SubType >= kFirstLineBreakSpace && space->m_SubType <= kLastLineBreakSpace) {
    port.RGBForeColor(kLineBreakBrown);
    port.PenSize(1, 3);
  }
  port.MoveTo(S16(k.L), S16(E));
  port.LineTo(S16(k.L), S16(k.B - 1));
  port.LineTo(S16(k.R - 1), S16(k.B - 1));
  port.LineTo(S16(k.R - 1), S16(E));
  return 1;
}
