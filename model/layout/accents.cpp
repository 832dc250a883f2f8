// Accents: marks attached to a character (left, right, upper, through) and
// the three accent templates that put an accent box beside or above a base.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

// How far an italic letter's top leans right of its foot, in ems: an upper
// accent follows half of that lean to sit over the letter's middle.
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
  // The drop is a percentage of the accent's height.
  const float pct = eqn.eq_spacing(SpacingEntry::kSideAccentDrop).m_Value;
  const std::int32_t dy = TruncToInt(acc->m_Frame.top + RoundToIntF(pct / 100.0f * H(acc->m_Frame)));
  Move(base, 0, dy);
  eqn.fix_frame(t);
  t->m_Baseline = SatAdd(base->m_Baseline, base->m_Frame.top);
  eqn.fix_rect(t);
}

// The spacing of a character's accents at the character's own point size,
// in view pixels.
struct AccentSpacing {
  float pointSize = 0;            // the character's, for the italic slant
  std::int16_t face = 0;          // the character's face bits
  std::int32_t sideHeight = 0;    // bottom of a left or right accent above the baseline
  std::int32_t rightGap = 0;      // ink to the first right accent, and between right accents
  std::int32_t leftGap = 0;       // the same for left accents
  float upperLowest = 0;          // an upper accent's bottom stays at least this high above the baseline
  float upperInkGap = 0;          // gap between the ink and the first upper accent
  float onePoint = 0;             // one point at the view rate
  std::int32_t barThickness = 0;  // through bars, whole pixels
};

// Through bars follow the stroke entry, thickened by the bold percentage for a
// bold face; a bar is never thinner than one pixel.
std::int32_t ThroughBarThickness(CEqn& eqn, float stroke, std::int16_t face) {
  std::int32_t thickness;
  if ((face & kFaceBold) != 0) {
    const float boldPercent = BoldThickeningPercent(eqn, face);
    thickness = RoundToInt(static_cast<double>(stroke) * (boldPercent / 100.0 + 1.0));
  } else {
    thickness = RoundToIntF(stroke);
  }
  return thickness > 0 ? thickness : 1;
}

AccentSpacing ReadAccentSpacing(CEqn& eqn, CEq* c) {
  AccentSpacing s;
  s.pointSize = eqn.NodePointSize(c);
  const auto sp = [&](SpacingEntry k) { return eqn.eq_get_view_value(k, s.pointSize); };
  s.sideHeight = RoundToIntF(sp(SpacingEntry::kSideAccentHeight));
  s.rightGap = RoundToIntF(sp(SpacingEntry::kRightAccentSpacing));
  s.leftGap = RoundToIntF(sp(SpacingEntry::kLeftAccentSpacing));
  s.upperLowest = sp(SpacingEntry::kUpperAccentLowest);
  s.upperInkGap = sp(SpacingEntry::kUpperAccentInkGap);
  s.onePoint = eqn.eq_get_view_size(1.0f);
  s.face = eqn.eq_get_font_face(c);
  s.barThickness = ThroughBarThickness(eqn, sp(SpacingEntry::kStrokeThickness), s.face);
  return s;
}

// Upper accents are centred on the ink, the first above the ink or the
// lowest accent height, each following one a point above the one before.
void PlaceUpperAccents(CEqn& eqn, CEq* c, CEq* first, const HRect& ink, const AccentSpacing& s) {
  HRect& frame = c->m_Frame;
  CEq* prev = nullptr;
  for (CEq* u = first; u != nullptr; u = u->m_Next) {
    const bool italic = (s.face & kFaceItalic) != 0 || (prev == nullptr && eqn.isGreekAndItalic(c));
    const std::int32_t widthLeft = W(ink) - W(u->m_Frame);
    // An italic accent leans right by half the slant of the letter's top.
    const std::int32_t dx = italic
                                ? RoundToIntF((widthLeft + eqn.eq_get_view_size(kItalicSlantEm * s.pointSize)) * 0.5f)
                                : RoundToInt(widthLeft * 0.5);
    if (prev == nullptr) {
      Move(u, TruncToInt(static_cast<double>(ink.left) + dx), 0);
      const double bottom =
          std::min(static_cast<double>(ink.top) - s.upperInkGap, static_cast<double>(c->m_Baseline) - s.upperLowest);
      Move(u, 0, TruncToInt(bottom - H(u->m_Frame)));
    } else {
      Move(u, SatAdd(frame.left, dx), 0);
      Move(u, 0, TruncToInt(prev->m_Frame.top - H(u->m_Frame) - s.onePoint));
    }
    Grow(frame, u->m_Frame, false);
    prev = u;
  }
}

// Left accents, right to left from the ink, their bottoms at the side height.
void PlaceLeftAccents(CEq* c, CEq* first, const HRect& ink, const AccentSpacing& s) {
  CEq* prev = nullptr;
  for (CEq* a = first; a != nullptr; a = a->m_Next) {
    const std::int32_t right = prev == nullptr ? ink.left : prev->m_Frame.left;
    Move(a, TruncToInt(static_cast<float>(right - W(a->m_Frame) - s.leftGap)), 0);
    Move(a, 0, TruncToInt(static_cast<float>(c->m_Baseline - s.sideHeight - H(a->m_Frame))));
    Grow(c->m_Frame, a->m_Frame, false);
    prev = a;
  }
}

// Right accents, left to right from the ink, their bottoms at the side height.
void PlaceRightAccents(CEq* c, CEq* first, const HRect& ink, const AccentSpacing& s) {
  CEq* prev = nullptr;
  for (CEq* a = first; a != nullptr; a = a->m_Next) {
    const std::int32_t left = prev == nullptr ? ink.right : prev->m_Frame.right;
    Move(a, SatAdd(left, s.rightGap), 0);
    Move(a, 0, TruncToInt(static_cast<float>(c->m_Baseline - s.sideHeight - H(a->m_Frame))));
    Grow(c->m_Frame, a->m_Frame, false);
    prev = a;
  }
}

// A through accent centred on the ink: a glyph in the character's weight, or
// a bar drawn across or upright; the upright bars reach a point beyond the
// ink at each end, and a double bar leaves a point between its strokes.
// Returns false for a code that is not placed.
bool PlaceThroughAccent(CEq* a, const HRect& ink, const AccentSpacing& s) {
  const std::int32_t bar = s.barThickness;
  const float onePoint = s.onePoint;
  // clang-format off
  switch (AccentCode(a)) {
    case kThroughNot: case kThroughBackslash: case kThroughCross: {
      a->m_CharInfo.m_Face = static_cast<std::int16_t>(s.face & (kFaceBold | kFaceHeavy));
      if ((s.face & kFaceBold) != 0)
        a->m_Flags |= EQF_FACE;
      else
        a->m_Flags &= ~EQF_FACE;
      a->m_Frame = a->m_Bounds;
      Move(a, ink.left + RoundToInt((W(ink) - W(a->m_Bounds)) * 0.5),
           ink.top + (H(ink) - H(a->m_Bounds)) / 2);
      return true;
    }
    case kThroughBar:
      a->m_Bounds = HRect{0, 0, W(ink), bar};
      a->m_Frame = a->m_Bounds;
      Move(a, ink.left, ink.top + RoundToInt((H(ink) - bar) * 0.5));
      return true;
    case kThroughDoubleBar: {
      const std::int32_t height = TruncToInt(onePoint + bar + bar);
      a->m_Bounds = HRect{0, 0, W(ink), height};
      a->m_RuleThickness = bar;
      a->m_Frame = a->m_Bounds;
      Move(a, ink.left, ink.top + RoundToInt((H(ink) - height) * 0.5));
      return true;
    }
    case kThroughUpright: {
      a->m_Bounds = HRect{0, 0, bar, TruncToInt(H(ink) + onePoint + onePoint)};
      a->m_Frame = a->m_Bounds;
      Move(a, ink.left + RoundToInt((W(ink) - bar) * 0.5), TruncToInt(ink.top - onePoint));
      return true;
    }
    case kThroughDoubleUpright: {
      const std::int32_t width = TruncToInt(onePoint + bar + bar);
      a->m_Bounds = HRect{0, 0, width, TruncToInt(H(ink) + onePoint + onePoint)};
      a->m_RuleThickness = bar;
      a->m_Frame = a->m_Bounds;
      Move(a, ink.left + RoundToInt((W(ink) - width) * 0.5), TruncToInt(ink.top - onePoint));
      return true;
    }
    default: return false;
  }
  // clang-format on
}

// The grown frame's corner becomes the origin of the accents and the ink;
// the ink top then takes in the accents (its other edges do not).
void MoveFrameCornerToOrigin(CEq* c, CEq* allAccents) {
  HRect& frame = c->m_Frame;
  const std::int32_t dx = -frame.left;
  const std::int32_t dy = -frame.top;
  for (CEq* a = allAccents; a != nullptr; a = a->m_NextAccent) Move(a, dx, dy);
  c->m_Baseline = SatAdd(c->m_Baseline, dy);
  c->m_Bounds.left = SatAdd(c->m_Bounds.left, dx);
  c->m_Bounds.right = SatAdd(c->m_Bounds.right, dx);
  c->m_Bounds.top = SatAdd(c->m_Bounds.top, dy);
  c->m_Bounds.bottom = SatAdd(c->m_Bounds.bottom, dy);
  frame = HRect{0, 0, frame.right - frame.left, frame.bottom - frame.top};
  for (CEq* a = allAccents; a != nullptr; a = a->m_NextAccent)
    c->m_Bounds.top = std::min(c->m_Bounds.top, SatAdd(a->m_Bounds.top, a->m_Frame.top));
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
  const EQ_ACCENT_INFO* info = c->GetAccentInfo();
  if (info->m_AllAccents == nullptr) return;

  c->m_Flags &= ~EQF_FULLNAME;
  const AccentSpacing spacing = ReadAccentSpacing(*this, c);
  // The character's frame becomes ink-tight at the bottom; the accents then
  // grow it outward from there.
  HRect& frame = c->m_Frame;
  frame = HRect{0, 0, W(frame), c->m_Bounds.bottom};
  const HRect ink = c->m_Bounds;

  PlaceUpperAccents(*this, c, info->m_UpperAccent, ink, spacing);
  PlaceLeftAccents(c, info->m_LeftAccent, ink, spacing);
  PlaceRightAccents(c, info->m_RightAccent, ink, spacing);
  for (CEq* a = info->m_ThroughAccent; a != nullptr; a = a->m_Next)
    if (PlaceThroughAccent(a, ink, spacing)) Grow(frame, a->m_Frame, true);
  // Lower accents keep the frame their measuring gave them.
  MoveFrameCornerToOrigin(c, info->m_AllAccents);
}
