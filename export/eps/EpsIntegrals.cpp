// Integral signs of the EPS body: one or more signs centred in the node, the
// ring of a contour integral and the arrow of a contour integral with an arrow.
#include "export/eps/EpsItems.h"

#include "export/eps/EpsQueries.h"
#include "export/eps/EpsText.h"
#include "foundation/HCharInfo.h"
#include "platform/core/Limits.h"
#include "platform/core/PString.h"
#include "platform/fonts/FontRegistry.h"

#include <algorithm>
#include <cstdlib>

namespace eps {

namespace {

// Sub-types that put something round the signs. With other values epsf_save_int writes the signs
// alone.
constexpr std::int32_t kContourIntegral = 1;
constexpr std::int32_t kContourArrowRight = 2;
constexpr std::int32_t kContourArrowLeft = 3;

// A stored count of zero or less still draws one sign, and a huge one stops at the limit, so the
// loops and widths below can rely on n >= 1.
std::int32_t SignCount(const CEq* node) {
  return std::clamp<std::int32_t>(node->m_Data.m_SignCount, 1, vorne::limits::kMaxIntegralSigns);
}

// Shows the signs in whatever font the body last selected, so the chain's font line must already
// stand in `out`. No ink is recorded here: epsf_save_gather adds the layout box of the item
// afterwards.
void WriteSigns(EpsContext& context, std::string& out, const EPSF& item, bool fakeBold) {
  CEq* node = item.node;
  const auto glyph = static_cast<unsigned char>(
      get_fidx_from_sbtable_plug_in(&context.eqn, kRowIntegral, SymbolField::GlyphCode) & 0xFF);
  const std::int32_t n = SignCount(node);
  const HCharInfo& m = node->m_CharInfo;
  const long advance = m.m_Width;
  // Centres the ink of the whole run, rounding half a unit up. With a frame 100 wide, ink 20,
  // advance 15 and three signs: (100 - 20 - 30 + 1) >> 1 = 25, so the inks start at 25, 40 and 55
  // and the last ends at 75. The left bearing is taken off below because a show places the origin,
  // not the ink.
  const long start = (std::labs(item.frame.right - item.frame.left) - InkWidth(m) - advance * (n - 1) + 1) >> 1;
  for (std::int32_t i = 0; i < n; ++i)
    epsf_save_octal(context, out, glyph, item.frame.left + start + i * advance - m.m_LeftBearing,
                    item.frame.bottom + m.m_GlyphBox.top, fakeBold);
}

// Draws the arrow as one glyph, stretched sideways to span the run of signs. It goes through
// epsf_save_std_char, which selects a scaled font, so the body's font is no longer the chain's
// afterwards.
void WriteCircleArrow(EpsContext& context, std::string& out, const EPSF& item, bool fakeBold) {
  CEq* node = item.node;
  const long row = node->m_SubType == kContourArrowRight ? kRowCircleArrowRightCenter : kRowCircleArrowLeftCenter;
  const auto slot = static_cast<short>(get_fidx_from_sbtable_plug_in(&context.eqn, row, SymbolField::FontIndex));
  const auto glyph =
      static_cast<unsigned char>(get_fidx_from_sbtable_plug_in(&context.eqn, row, SymbolField::GlyphCode) & 0xFF);
  const unsigned char* fontName = DefaultEqFontTbl_plug_in(&context.eqn, slot);
  const std::int32_t w = context.eqn.eq_get_integral_circle_width(node);
  // Without a font name or a positive ring width the arrow is left out; the signs written before
  // it stay.
  if (!fontName || w <= 0) return;
  const std::int16_t family = vorne::FontRegistry::Instance().FamilyFromName(vorne::PStringToString(fontName));
  HCharInfo measured;
  long size = w;
  // Takes the first size whose ink is taller than the ring's width. For w = 40 it tries 40 to 119;
  // if none is tall enough, the last size tried and its measurements are used.
  for (long s = w; s < 3L * w; ++s) {
    size = s;
    measured.get_char_info(family, 0, static_cast<short>(s), static_cast<char>(glyph));
    if (InkHeight(measured) > w) break;
  }
  const std::int32_t n = SignCount(node);
  const long T = InkWidth(measured) + (n - 1) * node->m_CharInfo.m_Width;
  const long H = InkHeight(measured);
  // The two arrow directions move off the frame's centre by the same distance to opposite sides.
  const long k = node->m_SubType == kContourArrowRight ? -1 : 1;
  const long left = (item.frame.left + item.frame.right) / 2 + static_cast<long>(w * kArrowOffCentre * k) - T / 2;
  const long top = (item.frame.top + item.frame.bottom) / 2 - H / 2;
  const HRect rect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(left + T),
                   static_cast<std::int32_t>(top + H)};
  epsf_save_std_char(context, out, rect, family, fakeBold ? 1 : 0, static_cast<std::int16_t>(size), glyph, fakeBold);
}

}  // namespace

void epsf_save_oint(EpsContext& context, std::string& out, const EPSF& item, bool fakeBold) {
  CEq* node = item.node;
  const float pen = get_spacetbl_plug_in(&context.eqn, node, SpacingEntry::kIntegralRingPen);
  // The ring's line is at least one internal unit wide, also when the table gives zero.
  const double lineWidth = pen > 1 ? pen / kUnitsPerPoint : 1 / kUnitsPerPoint;
  const long w = context.eqn.eq_get_integral_circle_width(node);
  // The ring widens by one advance for each further sign, while its height stays w: with w = 40,
  // advance 15 and three signs it is 70 by 40. The ellipse procedure gets half of each.
  const long G = w + (SignCount(node) - 1) * node->m_CharInfo.m_Width;
  const long halfG = std::labs(G) / 2, halfW = std::labs(w) / 2;
  const long cx = (G + 2 * ((item.frame.left + item.frame.right) / 2) - 2 * halfG) / 2;
  const long cy = (w + 2 * ((item.frame.top + item.frame.bottom) / 2) - 2 * halfW) / 2;
  context.used.ellipse = true;
  out +=
      Pt(halfG) + " " + Pt(halfW) + " " + Pt(cx) + " " + Pt(cy) + " " + Fixed(lineWidth, 3) + " BUZ0ellipse" + kLineEnd;
  WriteSigns(context, out, item, fakeBold);
}

// Items are written in chain order, and one without a node ends the chain. The ring needs no font
// of its own, so a plain contour integral can go straight on to the next item.
void epsf_save_int(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold) {
  for (size_t i = 0; i < chain.size(); ++i) {
    const EPSF& item = chain[i];
    if (!item.node) return;
    if (item.node->m_SubType == kContourIntegral) {
      epsf_save_oint(context, out, item, fakeBold);
      continue;
    }
    WriteSigns(context, out, item, fakeBold);
    if (item.node->m_SubType == kContourArrowRight || item.node->m_SubType == kContourArrowLeft) {
      WriteCircleArrow(context, out, item, fakeBold);
      // The arrow left its own stretched font selected, so the next item's signs need theirs named
      // again. After the last item nothing in this chain would use it.
      if (i + 1 < chain.size()) epsf_save_font_name(context, out, chain[i + 1].node);
    }
  }
}

}  // namespace eps
