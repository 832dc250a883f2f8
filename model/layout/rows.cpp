// Rows: a box's children side by side on one baseline, laid out in full or
// incrementally from the first changed child; and the equation template,
// a plain wrapper around one row.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

bool IsUnchanged(const CEq* n) { return IsCalcedUnmarked(n->m_Flags); }

void MoveX(CEq* n, std::int32_t x) {
  const std::int32_t w = n->m_Frame.right - n->m_Frame.left;
  n->m_Frame.left = x;
  n->m_Frame.right = SatAdd(x, w);
}

void AlignTo(CEq* n, std::int32_t d) {
  const std::int32_t h = n->m_Frame.bottom - n->m_Frame.top;
  n->m_Frame.top = SatAdd(d, -n->m_Baseline);
  n->m_Frame.bottom = SatAdd(n->m_Frame.top, h);
}

}  // namespace

// Baseline of an empty row of the box's size: the nominal ascent.
double CEqn::RowDefaultBaseline(CEq* box) {
  const float v = eq_get_view_size(eq_get_value(eq_get_size_unit(box->m_Size), eq_get_size_full()));
  const float p = eq_spacing(SpacingEntry::kDescentPercent).m_Value;
  return static_cast<double>(100.0f - p) / 100.0 * v;
}

// Where a row's first child stands: a character at its left bearing when the
// spacing table asks for it.
std::int32_t CEqn::RowStart(CEq* first) {
  if (first->m_Type == EQ_CHAR && eq_spacing(SpacingEntry::kRowEndsUseGlyphAdvance).m_Value == 1.0f)
    return std::max(0, first->m_CharInfo.m_LeftBearing);
  return 0;
}

// From `from` on: each child at x, x advancing by its neighbour advance.
std::int32_t CEqn::PlaceRowFrom(CEq* from, std::int32_t x) {
  for (CEq* c = from; c != nullptr; c = c->m_Next) {
    MoveX(c, x);
    x = SatAdd(x, eq_fix_auto_space(c));
  }
  return x;
}

int CEqn::eq_fix_box(CEq* box) {
  if (box == nullptr || box->m_Child == nullptr) return 0;
  const double c = RowDefaultBaseline(box);
  CEq* first = box->m_Child;
  CEq* start = first;
  std::int32_t x = 0;
  std::int32_t bottom = 0;
  double d = 0;

  if ((box->m_Flags & EQF_CALCED) == 0) {
    eq_get_font_info(box);
    box->m_Baseline = RoundToInt(c);
    std::int32_t dd = TruncToInt(c);
    for (CEq* ch = first; ch != nullptr; ch = ch->m_Next) dd = std::max(dd, ch->m_Baseline);
    d = dd;
    x = PlaceRowFrom(first, RowStart(first));
    for (CEq* ch = first; ch != nullptr; ch = ch->m_Next) {
      AlignTo(ch, dd);
      bottom = std::max(bottom, ch->m_Frame.bottom);
    }
  } else {
    if (FirstChanged(box) != nullptr) start = FirstChanged(box);
    if ((first->m_Flags & EQF_ADDED) != 0 && first->m_Next == nullptr) box->m_Baseline = RoundToInt(c);
    const std::int32_t b0 = box->m_Baseline;
    const std::int32_t H = box->m_Frame.bottom - box->m_Frame.top;

    bool grow = false;
    std::int32_t runMax = std::numeric_limits<std::int32_t>::min();
    CEq* runEnd = start;
    for (; runEnd != nullptr && !IsUnchanged(runEnd); runEnd = runEnd->m_Next) {
      if ((runEnd->m_Flags & EQF_ADDED) != 0) grow = true;
      runMax = std::max(runMax, runEnd->m_Baseline);
    }
    if (start != runEnd && runMax > b0) grow = true;
    std::int32_t dd;
    if (grow) {
      dd = start != runEnd ? std::max(b0, runMax) : b0;
    } else {
      // Never above the row's own default baseline, as in the full form:
      // otherwise a row of small children (or a large-size slot holding
      // full-size text) would sit higher after an edit than after a full pass.
      dd = TruncToInt(c);
      for (CEq* ch = first; ch != nullptr; ch = ch->m_Next) dd = std::max(dd, ch->m_Baseline);
    }
    d = dd;

    // Horizontal: from the node before the change, past unchanged pairs.
    CEq* h = start->m_Prev != nullptr ? start->m_Prev : start;
    while (h->m_Next != nullptr && IsUnchanged(h) && IsUnchanged(h->m_Next)) h = h->m_Next;
    // A row laid out again from its first child starts where a full pass starts it.
    x = PlaceRowFrom(h, h == first ? RowStart(first) : h->m_Frame.left);

    const auto alignAll = [&]() {
      for (CEq* ch = first; ch != nullptr; ch = ch->m_Next) AlignTo(ch, dd);
    };
    const auto alignRun = [&]() {
      for (CEq* ch = start; ch != runEnd; ch = ch->m_Next) AlignTo(ch, dd);
    };
    const auto deepestAll = [&]() {
      std::int32_t b = 0;
      for (CEq* ch = first; ch != nullptr; ch = ch->m_Next) b = std::max(b, ch->m_Frame.bottom);
      return b;
    };
    if (grow && dd > b0) {
      alignAll();
      bottom = deepestAll();
    } else if (grow) {
      alignRun();
      bottom = H;
      for (CEq* ch = start; ch != runEnd; ch = ch->m_Next) bottom = std::max(bottom, ch->m_Frame.bottom);
    } else if (dd < b0) {
      alignAll();
      bottom = deepestAll();
    } else {
      alignRun();
      bottom = deepestAll();
    }
  }

  for (CEq* ch = start; ch != nullptr && (ch->m_Flags & kLayoutBits) != EQF_CALCED; ch = ch->m_Next) {
    clear_calced_flag(ch);
    clear_recalc_flag(ch);
    clear_added_flag(ch);
  }
  box->m_Flags = (box->m_Flags & ~(EQF_ADDED | EQF_RECALC)) | EQF_CALCED;
  SetFirstChanged(box, nullptr);
  box->m_Frame = HRect{0, 0, std::max(0, x), bottom};
  box->m_Baseline = RoundToInt(d);
  return fix_rect(box);
}

int CEqn::eq_fix_equation(CEq* node) {
  if (node == nullptr || node->m_Child == nullptr) return 0;
  node->m_CharInfo.m_FontName = eq_get_font_name(node);
  node->m_CharInfo.m_Face = eq_get_font_face(node);
  const std::int32_t size = RoundToIntF(eq_get_font_view_size(node));
  if (size > 0) node->m_CharInfo.m_PointSize = static_cast<float>(size);
  fix_frame(node);
  node->m_Baseline = SatAdd(node->m_Child->m_Baseline, node->m_Frame.top);
  return fix_rect(node);
}
