// Accents: marks attached to a character (left, right, upper, through) and
// the three accent templates that put an accent box beside or above a base.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

constexpr float kItalicSlantEm = 0.15f;

// clang-format off
enum ThroughAccent : std::int32_t {
  kThroughNot = 0, kThroughBar = 1, kThroughBackslash = 17, kThroughCross = 18,
  kThroughDoubleBar = 22, kThroughUpright = 23, kThroughDoubleUpright = 24,
};
// clang-format on

void Move(CEq* n, std::int32_t dx, std::int32_t dy) {
  n->m_Frame.left = SatAdd(n->m_Frame.left, dx);
  n->m_Frame.right = SatAdd(n->m_Frame.right, dx);
  n->m_Frame.top = SatAdd(n->m_Frame.top, dy);
  n->m_Frame.bottom = SatAdd(n->m_Frame.bottom, dy);
}

std::int32_t W(const HRect& r) { return AbsDiff(r.right, r.left); }
std::int32_t H(const HRect& r) { return AbsDiff(r.bottom, r.top); }

void Grow(HRect& f, const HRect& a, bool bottom) {
  f.left = std::min(f.left, a.left);
  f.top = std::min(f.top, a.top);
  f.right = std::max(f.right, a.right);
  if (bottom) f.bottom = std::max(f.bottom, a.bottom);
}

// A side accent template: the second of base and accent moves past the first
// and a gap, then the base drops by a share of the accent's height.
void PlaceSideAccent(CEqn& eqn, CEq* t, SpacingEntry gapEntry, bool accentFirst) {
  CEq* base = Slot(t, 0);
  CEq* acc = Slot(t, 1);
  if (base == nullptr || acc == nullptr) return;
  const float P = eqn.NodePointSize(t);
  const std::int16_t g = Low16(RoundToIntF(eqn.eq_get_view_value(gapEntry, P)));
  CEq* first = accentFirst ? acc : base;
  CEq* second = accentFirst ? base : acc;
  Move(second, g + first->m_Bounds.right, 0);
  const float pct = eqn.eq_spacing(SpacingEntry::kSideAccentDrop).m_Value;
  const std::int32_t dy = TruncToInt(acc->m_Frame.top + RoundToIntF(pct / 100.0f * H(acc->m_Frame)));
  Move(base, 0, dy);
  eqn.fix_frame(t);
  t->m_Baseline = SatAdd(base->m_Baseline, base->m_Frame.top);
  eqn.fix_rect(t);
}

}  // namespace

void CEqn::eq_fix_left_accent(CEq* t) { PlaceSideAccent(*this, t, SpacingEntry::kLeftAccentGap, true); }

void CEqn::eq_fix_right_accent(CEq* t) { PlaceSideAccent(*this, t, SpacingEntry::kRightAccentGap, false); }

void CEqn::eq_fix_upper_accent(CEq* t) {
  CEq* base = Slot(t, 0);
  CEq* acc = Slot(t, 1);
  if (base == nullptr || acc == nullptr) return;
  const float P = NodePointSize(t);
  const std::int16_t g = Low16(RoundToIntF(eq_get_view_value(SpacingEntry::kUpperAccentGap, P)));
  Move(base, 0, g + acc->m_Frame.top + acc->m_Bounds.bottom);
  const std::int32_t a = W(acc->m_Bounds);
  const std::int32_t b = W(base->m_Bounds);
  if (b > a)
    Move(acc, (b - a) / 2, 0);
  else
    Move(base, (a - b) / 2, 0);
  fix_frame(t);
  t->m_Baseline = SatAdd(base->m_Baseline, base->m_Frame.top);
  fix_rect(t);
}

void CEqn::eq_fix_accent(CEq* c) {
  if (!HasAccentInfo(c)) return;
  EQ_ACCENT_INFO* info = c->GetAccentInfo();
  if (info->m_AllAccents == nullptr) return;

  c->m_Flags &= ~EQF_FULLNAME;
  const float P = NodePointSize(c);
  const auto sp = [&](SpacingEntry k) { return eq_get_view_value(k, P); };
  const std::int32_t hSide = RoundToIntF(sp(SpacingEntry::kSideAccentHeight));
  const std::int32_t gRight = RoundToIntF(sp(SpacingEntry::kRightAccentSpacing));
  const std::int32_t gLeft = RoundToIntF(sp(SpacingEntry::kLeftAccentSpacing));
  const float hMin = sp(SpacingEntry::kUpperAccentLowest);
  const float gUp = sp(SpacingEntry::kUpperAccentInkGap);
  const float V1 = eq_get_view_size(1.0f);
  const std::int16_t face = eq_get_font_face(c);
  std::int32_t t;
  if ((face & 0x01) != 0) {
    const float S = BoldThickeningPercent(*this, face);
    t = RoundToInt(static_cast<double>(sp(SpacingEntry::kStrokeThickness)) * (S / 100.0 + 1.0));
  } else {
    t = RoundToIntF(sp(SpacingEntry::kStrokeThickness));
  }
  const std::int32_t T1 = t > 0 ? t : 1;  // a bar is never thinner than one pixel

  HRect& f = c->m_Frame;
  f = HRect{0, 0, W(f), c->m_Bounds.bottom};
  const HRect ink = c->m_Bounds;

  // Upper accents, stacked one point apart.
  CEq* prev = nullptr;
  for (CEq* u = info->m_UpperAccent; u != nullptr; u = u->m_Next) {
    const bool italic = (face & 0x02) != 0 || (prev == nullptr && isGreekAndItalic(c));
    const std::int32_t d = W(ink) - W(u->m_Frame);
    const std::int32_t dx =
        italic ? RoundToIntF((d + eq_get_view_size(kItalicSlantEm * P)) * 0.5f) : RoundToInt(d * 0.5);
    if (prev == nullptr) {
      Move(u, TruncToInt(static_cast<double>(ink.left) + dx), 0);
      const double bottom = std::min(static_cast<double>(ink.top) - gUp, static_cast<double>(c->m_Baseline) - hMin);
      Move(u, 0, TruncToInt(bottom - H(u->m_Frame)));
    } else {
      Move(u, SatAdd(f.left, dx), 0);
      Move(u, 0, TruncToInt(prev->m_Frame.top - H(u->m_Frame) - V1));
    }
    Grow(f, u->m_Frame, false);
    prev = u;
  }

  // Left accents, right to left from the ink.
  prev = nullptr;
  for (CEq* a = info->m_LeftAccent; a != nullptr; a = a->m_Next) {
    const std::int32_t right = prev == nullptr ? ink.left : prev->m_Frame.left;
    Move(a, TruncToInt(static_cast<float>(right - W(a->m_Frame) - gLeft)), 0);
    Move(a, 0, TruncToInt(static_cast<float>(c->m_Baseline - hSide - H(a->m_Frame))));
    Grow(f, a->m_Frame, false);
    prev = a;
  }

  // Right accents, left to right from the ink.
  prev = nullptr;
  for (CEq* a = info->m_RightAccent; a != nullptr; a = a->m_Next) {
    const std::int32_t left = prev == nullptr ? ink.right : prev->m_Frame.right;
    Move(a, SatAdd(left, gRight), 0);
    Move(a, 0, TruncToInt(static_cast<float>(c->m_Baseline - hSide - H(a->m_Frame))));
    Grow(f, a->m_Frame, false);
    prev = a;
  }

  // Through accents, centred on the ink.
  for (CEq* a = info->m_ThroughAccent; a != nullptr; a = a->m_Next) {
    const std::int32_t code = AccentCode(a);
    // clang-format off
    switch (code) {
      case kThroughNot: case kThroughBackslash: case kThroughCross: {
        a->m_CharInfo.m_Face = static_cast<std::int16_t>(face & 0x81);
        if ((face & 0x01) != 0)
          a->m_Flags |= EQF_FACE;
        else
          a->m_Flags &= ~EQF_FACE;
        a->m_Frame = a->m_Bounds;
        Move(a, ink.left + RoundToInt((W(ink) - W(a->m_Bounds)) * 0.5),
             ink.top + (H(ink) - H(a->m_Bounds)) / 2);
        break;
      }
      case kThroughBar:
        a->m_Bounds = HRect{0, 0, W(ink), T1};
        a->m_Frame = a->m_Bounds;
        Move(a, ink.left, ink.top + RoundToInt((H(ink) - T1) * 0.5));
        break;
      case kThroughDoubleBar: {
        const std::int32_t h = TruncToInt(V1 + T1 + T1);
        a->m_Bounds = HRect{0, 0, W(ink), h};
        a->m_RuleThickness = T1;
        a->m_Frame = a->m_Bounds;
        Move(a, ink.left, ink.top + RoundToInt((H(ink) - h) * 0.5));
        break;
      }
      case kThroughUpright: {
        a->m_Bounds = HRect{0, 0, T1, TruncToInt(H(ink) + V1 + V1)};
        a->m_Frame = a->m_Bounds;
        Move(a, ink.left + RoundToInt((W(ink) - T1) * 0.5), TruncToInt(ink.top - V1));
        break;
      }
      case kThroughDoubleUpright: {
        const std::int32_t w = TruncToInt(V1 + T1 + T1);
        a->m_Bounds = HRect{0, 0, w, TruncToInt(H(ink) + V1 + V1)};
        a->m_RuleThickness = T1;
        a->m_Frame = a->m_Bounds;
        Move(a, ink.left + RoundToInt((W(ink) - w) * 0.5), TruncToInt(ink.top - V1));
        break;
      }
      default: continue;  // not moved
    }
    // clang-format on
    Grow(f, a->m_Frame, true);
  }

  // Normalise: the frame's corner becomes the origin of the accents and the ink.
  const std::int32_t dx = -f.left;
  const std::int32_t dy = -f.top;
  for (CEq* a = info->m_AllAccents; a != nullptr; a = a->m_NextAccent) Move(a, dx, dy);
  c->m_Baseline = SatAdd(c->m_Baseline, dy);
  c->m_Bounds.left = SatAdd(c->m_Bounds.left, dx);
  c->m_Bounds.right = SatAdd(c->m_Bounds.right, dx);
  c->m_Bounds.top = SatAdd(c->m_Bounds.top, dy);
  c->m_Bounds.bottom = SatAdd(c->m_Bounds.bottom, dy);
  f = HRect{0, 0, f.right - f.left, f.bottom - f.top};
  for (CEq* a = info->m_AllAccents; a != nullptr; a = a->m_NextAccent)
    c->m_Bounds.top = std::min(c->m_Bounds.top, SatAdd(a->m_Bounds.top, a->m_Frame.top));
}
