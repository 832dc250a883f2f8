// Choice between one size-variant glyph and a shape assembled from pieces:
// the stretch tests, the overlap tests and the variant index choosers.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"

#include <array>

using namespace vorne::layout;

namespace {

constexpr int kMaxVariants = 10;
// The variant after the first one larger than wanted is not measured: it is
// taken as this many times that one's extent (1.7 for the height of a
// delimiter, twice for the width of a brace), so that the midpoint between
// the two still decides which is nearer.
constexpr double kVerticalNextGrowth = 1.7;
constexpr double kHorizontalNextGrowth = 2.0;

std::int32_t Height(const CEq* n) { return AbsDiff(n->m_Frame.bottom, n->m_Frame.top); }
std::int32_t Width(const CEq* n) { return AbsDiff(n->m_Frame.right, n->m_Frame.left); }

// Nearest variant: between the last not beyond the extent and the first
// beyond it, the midpoint of their extents decides.
std::uint16_t NearestVariant(const std::array<std::int32_t, kMaxVariants + 1>& e, int measured, std::int32_t want,
                             std::uint16_t last) {
  for (int i = 0; i < last && i + 1 <= measured; ++i)
    if (want < (e[i] + e[i + 1]) / 2) return static_cast<std::uint16_t>(i);
  return last;
}

}  // namespace

// The row's glyph code and font slot, with this equation's integral design
// standing in for the shared "\xint" row (which is never rewritten).
EQ_SYMBOL CEqn::eq_get_stretchy_row(long row) {
  const EQ_SYMBOL* s = eq_get_symbol(row);
  EQ_SYMBOL out = s != nullptr ? *s : EQ_SYMBOL{0, "", 1, 0, 0};
  if (s != nullptr && row == SymbolRowNamed("\\xint")) {
    const int idx = (m_IntSymbolIdx >= 1 && m_IntSymbolIdx <= 3) ? m_IntSymbolIdx : 1;
    const EQ_SYMBOL& design = m_IntSymbolTbl[5 + idx];
    out.m_FontSlot = design.m_FontSlot;
    out.m_Glyph = design.m_Glyph;
  }
  return out;
}

HString CEqn::eq_get_row_font(long row, std::int32_t sizeOfGroup) {
  return FontSlotName(*this, eq_get_stretchy_row(row).m_FontSlot + FontGroupOfSize(sizeOfGroup));
}

std::uint16_t CEqn::ok_vertical_stretch(CEq* n, std::uint16_t row, std::uint16_t v) {
  if (n == nullptr) return 0;
  const float P = NodePointSize(n);
  const std::int32_t H = Height(n);
  if (eq_get_view_size(P) > H) return 1;  // shorter than an em: always a single glyph
  const SpacingEntry entry = row == SymbolRowNamed("\\xint") ? SpacingEntry::kIntegralSingleGlyphLimit
                                                             : SpacingEntry::kVerticalSingleGlyphLimit;
  const float L = eq_get_view_value(entry, P);
  if (L != 0.0f) return L > H ? 1 : 0;
  const float size = n->m_Parent != nullptr ? eq_get_font_view_size(n->m_Parent) : 0.0f;
  const HCharInfo ci = MeasureGlyph(eq_get_font_name(n), static_cast<std::int16_t>(eq_get_font_face(n) & 0x81), size,
                                    static_cast<std::uint16_t>((eq_get_stretchy_row(row).m_Glyph + v) & 0xFFFF));
  return InkH(ci) > H ? 1 : 0;
}

std::uint16_t CEqn::ok_horizental_stretch(CEq* n, std::uint16_t row, std::uint16_t v) {
  if (n == nullptr) return 0;
  const float P = NodePointSize(n);
  const std::int32_t W = Width(n);
  // Anything narrower than one and a half ems is always a single glyph.
  if (eq_get_view_size(1.5f * P) > W) return 1;
  const float L = eq_get_view_value(SpacingEntry::kHorizontalSingleGlyphLimit, P);
  if (L != 0.0f) return L > W ? 1 : 0;
  const HCharInfo ci =
      MeasureGlyph(eq_get_font_name(n), static_cast<std::int16_t>(eq_get_font_face(n) & 0x81), eq_get_font_view_size(n),
                   static_cast<std::uint16_t>((eq_get_stretchy_row(row).m_Glyph + v) & 0xFFFF));
  return InkW(ci) > W ? 1 : 0;
}

HCharInfo CEqn::MeasurePiece(CEq* n, long row) {
  n->m_Flags &= ~EQF_FULLNAME;
  const std::int16_t face = static_cast<std::int16_t>(eq_get_font_face(n) & 0x81);
  const std::int32_t group = n->m_Parent != nullptr ? n->m_Parent->m_Size : n->m_Size;
  const float z = static_cast<float>(RoundToIntF(eq_get_font_view_size(n)));
  return MeasureGlyph(eq_get_row_font(row, group), face, z,
                      static_cast<std::uint16_t>(eq_get_stretchy_row(row).m_Glyph & 0xFFFF));
}

std::uint16_t CEqn::ok_vertical_overlap2(CEq* n, std::uint16_t top, std::uint16_t ext, std::uint16_t bottom) {
  if (n == nullptr) return 0;
  const HCharInfo t = MeasurePiece(n, top), e = MeasurePiece(n, ext), b = MeasurePiece(n, bottom);
  const std::int64_t free = static_cast<std::int64_t>(Height(n)) - t.m_GlyphBox.bottom + b.m_GlyphBox.top - b.m_Ascent;
  return InkH(e) <= free ? 1 : 0;
}

std::uint16_t CEqn::ok_vertical_overlap3(CEq* n, std::uint16_t top, std::uint16_t mid, std::uint16_t bottom,
                                         std::uint16_t ext) {
  if (n == nullptr) return 0;
  const HCharInfo t = MeasurePiece(n, top), m = MeasurePiece(n, mid), b = MeasurePiece(n, bottom),
                  e = MeasurePiece(n, ext);
  const std::int64_t free =
      (static_cast<std::int64_t>(Height(n)) - t.m_GlyphBox.bottom - m.m_Ascent - b.m_Ascent + b.m_GlyphBox.top) / 2;
  return InkH(e) <= free / 2 ? 1 : 0;
}

std::uint16_t CEqn::ok_horizental_overlap2(CEq* n, std::uint16_t left, std::uint16_t ext, std::uint16_t right) {
  if (n == nullptr) return 0;
  const HCharInfo l = MeasurePiece(n, left), e = MeasurePiece(n, ext), r = MeasurePiece(n, right);
  const std::int64_t free =
      static_cast<std::int64_t>(Width(n)) - (l.m_Width - l.m_LeftBearing) - r.m_LeftBearing - InkW(r);
  return InkW(e) <= free ? 1 : 0;
}

std::uint16_t CEqn::ok_horizental_overlap3(CEq* n, std::uint16_t left, std::uint16_t mid, std::uint16_t right,
                                           std::uint16_t ext) {
  if (n == nullptr) return 0;
  const HCharInfo l = MeasurePiece(n, left), m = MeasurePiece(n, mid), r = MeasurePiece(n, right),
                  e = MeasurePiece(n, ext);
  const std::int64_t free =
      (static_cast<std::int64_t>(Width(n)) - (l.m_Width - l.m_LeftBearing) - m.m_Width - r.m_LeftBearing - InkW(r)) / 2;
  return InkW(e) <= free / 2 ? 1 : 0;
}

std::uint16_t CEqn::ChooseVariant(CEq* n, std::uint16_t row, std::uint16_t last, bool vertical) {
  if (n == nullptr) return 0;
  if (last >= kMaxVariants) last = kMaxVariants - 1;
  const HString font = eq_get_font_name(n);
  const std::int16_t face = static_cast<std::int16_t>(eq_get_font_face(n) & 0x81);
  const float size = eq_get_font_view_size(n);
  const std::int32_t want = vertical ? Height(n) : Width(n);
  const std::uint32_t base = eq_get_stretchy_row(row).m_Glyph;
  std::array<std::int32_t, kMaxVariants + 1> extent{};
  int measured = -1;
  // One record measures every candidate, set up as MeasureGlyph sets one up:
  // the font is the same for all of them, and each measurement rewrites every
  // metric read here, so the name is copied once instead of per candidate.
  HCharInfo ci;
  ci.m_FontName = font;
  ci.m_Face = face;
  if (size > 0) ci.m_PointSize = size;
  for (int i = 0; i <= last; ++i) {
    ci.m_CharCode = static_cast<std::uint16_t>((base + i) & 0xFFFF);
    ci.get_char_info();
    extent[i] = vertical ? InkH(ci) : InkW(ci);
    measured = i;
    if (extent[i] > want) {
      extent[i + 1] = TruncToInt(extent[i] * (vertical ? kVerticalNextGrowth : kHorizontalNextGrowth));
      measured = i + 1;
      break;
    }
  }
  return NearestVariant(extent, measured, want, last);
}

std::uint16_t CEqn::get_vertical_stretch_idx(CEq* n, std::uint16_t row, std::uint16_t last) {
  return ChooseVariant(n, row, last, true);
}

std::uint16_t CEqn::get_horizental_stretch_idx(CEq* n, std::uint16_t row, std::uint16_t last) {
  return ChooseVariant(n, row, last, false);
}
