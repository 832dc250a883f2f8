// Glyph-bearing leaves: characters, symbols, large operators, wide symbols,
// integral signs with their contour marks, and accents; and the two text
// primitives every glyph goes through.
#include "foundation/HCharInfo.h"
#include "platform/core/Limits.h"
#include "app/view/CEqView.h"
#include "app/view/ViewDrawing.h"
#include "model/EquationSymbolRow.h"
#include "model/layout/LayoutTables.h"
#include "platform/fonts/TextPort.h"

#include <algorithm>
#include <cstring>
#include <optional>

using namespace view;

namespace {

// eq_draw_int picks these rows for its contour arrow: 161 when m_SubType is 2 and 159 when it is
// 3.
constexpr long kRowCircleArrowLeftCenter = 159;
constexpr long kRowCircleArrowRightCenter = 161;
constexpr long kIntRow = 288;
constexpr std::uint16_t kBoldHighlightGrey = 0xAA00;
// Upper bound on the signs drawn side by side. The drawers clamp m_SignCount to 1 through this
// value, so a zero count still gives one sign and a huge one cannot run the loop away.
constexpr std::int32_t kMaxIntegralSigns = vorne::limits::kMaxIntegralSigns;

// Ink extents of a measured glyph; the box keeps the lowest ink in top and the highest in bottom.
std::int32_t InkBottom(const HCharInfo& c) { return c.m_GlyphBox.top; }
// Width and height are taken as absolute differences because the box's edges need not be in
// ascending order: top holds the lowest ink and bottom the highest.
std::int32_t InkWidth(const HCharInfo& c) { return std::abs(c.m_GlyphBox.right - c.m_GlyphBox.left); }
std::int32_t InkHeight(const HCharInfo& c) { return std::abs(c.m_GlyphBox.bottom - c.m_GlyphBox.top); }

// Keeps the port's text state across a drawing operation.
using SavedFont = vorne::SavedTextState;

// With floatSize the view size keeps its fraction; without it the size is cut to whole points, so
// 12.7 becomes 12. A size that fails its test, such as 0.6 without floatSize, leaves the point
// size HFontInfo was constructed with.
HFontInfo NodeFont(CEqn& e, CEq* node, bool floatSize) {
  HFontInfo font;
  font.m_FontName.take(e.eq_get_font_name(node));
  font.m_Face = e.eq_get_font_face(node);
  float size = e.eq_get_font_view_size(node);
  if (floatSize) {
    if (size > 0) font.m_PointSize = size;
  } else if (static_cast<int>(size) >= 1) {
    font.m_PointSize = static_cast<float>(static_cast<int>(size));
  }
  return font;
}

// The test is case-sensitive, and a null or one-letter name is false. eq_draw_english uses it to
// decide whether the Mac dash codes are stretched or drawn as ordinary characters.
bool StartsWithQX(const HString& name) {
  const char* t = name.text();
  return t && name.length() >= 2 && t[0] == 'Q' && t[1] == 'X';
}

EQ_SYMBOL* SymbolRow(long row) { return CEqn::eq_get_symbol(row); }

// Draws the node's accents, if any, and gives the baseline for its glyph: an
// accented glyph sits on its ink bottom, a plain one on its descent.
long AccentsThenBaseline(CEqView* view, CEq* node) {
  // InkBottom is negative for ink that hangs below the baseline, so adding it climbs from the
  // ink's lower edge to the baseline: an ink bottom at 50 with InkBottom -4 gives 46. The plain
  // case subtracts the descent from the frame's bottom instead, 40 with descent 8 giving 32.
  if (!node->GetAccentInfo()->m_AllAccents) return node->m_Frame.bottom - node->m_CharInfo.m_Descent;
  view->eq_draw_accent(node);
  return node->m_Frame.top + node->m_Bounds.bottom + InkBottom(node->m_CharInfo);
}

// Draws the glyph a wide code names (a two-byte code, a code point) in the
// node's own font after its accents; `drawCode` puts the one glyph down.
template <class DrawCode>
int DrawWideCode(CEqView* view, CEqn& eqn, CEq* node, DrawCode drawCode) {
  // The accents are drawn before the text state is saved and the node's font is set, because each
  // accent sets up a font or pen of its own. The saved state has to be taken before set_font and
  // TextMode change the port.
  GuardedDrawing guard(view, static_cast<unsigned>(node->m_Color));
  HFontInfo font = NodeFont(eqn, node, false);
  const long baseline = AccentsThenBaseline(view, node);
  vorne::Canvas& port = Port();
  SavedFont keep;
  // Stepping back by the left bearing puts the ink, not the glyph's origin, at the left of the
  // bounds: frame left 100, bounds left 2 and bearing 3 put the pen at 99.
  port.MoveTo(S16(node->m_Frame.left + node->m_Bounds.left - node->m_CharInfo.m_LeftBearing), S16(baseline));
  font.set_font();
  port.TextMode(vorne::srcOr);
  drawCode(port);
  return 1;
}

// The grey rounded highlight of a bold large sign, when the equation shows it.
void BoldHighlight(CEqn& e, CEq* node) {
  // Either the bold face or the EQF_FULLNAME flag counts as bold here, and m_ShowBoldLargeSymbol
  // must be on as well.
  bool bold = (e.eq_get_font_face(node) & kFaceBold) || (node->m_Flags & EQF_FULLNAME);
  if (!bold || !e.m_ShowBoldLargeSymbol) return;
  vorne::Canvas& port = Port();
  vorne::RGBColor fore = port.ForeColor();
  port.RGBForeColor(Grey(kBoldHighlightGrey));
  port.PenMode(vorne::patOr);
  port.PenPat(kSystemPattern1);
  const HRect& f = node->m_Frame;
  // The patch reaches one pixel past the frame on each side. Callers paint it before the sign, so
  // that the glyph is inked over the grey.
  port.PaintRoundRect(QdRect(f.left - 1, f.top - 1, f.right + 1, f.bottom + 1), 5, 5);
  port.RGBForeColor(fore);
}

// Unlike eq_draw_char, this leaves the font, text mode and pen position changed. Each caller here
// holds a SavedFont around its calls, and a new caller needs one too.
void DrawGlyphAt(HFontInfo& font, long x, long y, std::uint8_t glyph) {
  vorne::Canvas& port = Port();
  font.set_font();
  port.TextMode(vorne::srcOr);
  port.MoveTo(S16(x), S16(y));
  char c = static_cast<char>(glyph);
  port.DrawText(&c, 0, 1);
}

}  // namespace

// The y given is the baseline, not the top of the text. Null text or a count of zero or less
// returns 0 before the port is touched.
int CEqView::eq_draw_char(HFontInfo& font, long x, long y, short count, char* text) {
  if (!text || count <= 0) return 0;
  vorne::Canvas& port = Port();
  SavedFont keep;
  port.MoveTo(S16(x), S16(y));
  font.set_font();
  port.TextMode(vorne::srcOr);
  port.DrawText(text, 0, count);
  return 1;
}

// Stretches one glyph until its ink fills the rectangle. The glyph is measured plain, the ratio of
// target to ink becomes the scale, and the scaled glyph is measured again so that the scale can be
// corrected once. Empty targets and empty ink count as one pixel, which keeps the ratios free of
// zeros.
int CEqView::eq_draw_std_char(HRect rect, short fontNumber, short face, short size, char ch) {
  vorne::Canvas& port = Port();
  SavedFont keep;
  HCharInfo plain;
  plain.get_char_info(fontNumber, face, size, ch);
  const long targetW = std::max<long>(1, AbsWidth(rect)), targetH = std::max<long>(1, AbsHeight(rect));
  const long inkW = std::max<long>(1, InkWidth(plain)), inkH = std::max<long>(1, InkHeight(plain));
  // Scale terms are stored in 16 bits, so they are held to 1 through 32767. The lower limit also
  // keeps a denominator from becoming zero.
  auto clampScale = [](long v) { return static_cast<std::int16_t>(std::clamp<long>(v, 1, 32767)); };
  // The point's vertical part comes first, hence height before width in both the numerator and the
  // denominator.
  vorne::Point numer{clampScale(targetH), clampScale(targetW)};
  vorne::Point denom{clampScale(inkH), clampScale(inkW)};
  HCharInfo scaled;
  scaled.get_std_info(numer, denom, fontNumber, face, size, ch);
  // Whole-pixel ink rarely lands on the target at once: correct the scale by what came out.
  bool again = false;
  // Scales the numerator by target over result. With a target of 40 that came out 38 wide, a
  // numerator of 40 becomes 40 * 40 / 38 = 42. Zero-width ink is left alone, since it would be the
  // divisor.
  if (InkWidth(scaled) != targetW && InkWidth(scaled) > 0) {
    numer.h = clampScale(targetW * numer.h / InkWidth(scaled));
    again = true;
  }
  if (InkHeight(scaled) != targetH && InkHeight(scaled) > 0) {
    numer.v = clampScale(targetH * numer.v / InkHeight(scaled));
    again = true;
  }
  // The bearing and ink bottom used to place the glyph belong to one particular scale, so a
  // corrected scale has to be measured before the pen is moved. There is no second correction, and
  // the ink may still miss the target by a little.
  if (again) scaled.get_std_info(numer, denom, fontNumber, face, size, ch);
  port.MoveTo(S16(rect.left - scaled.m_LeftBearing), S16(rect.bottom + InkBottom(scaled) + 1));
  HFontInfo font;
  font.set_font(fontNumber, face, size);
  port.TextMode(vorne::srcOr);
  port.StdText(1, &ch, numer, denom);
  return 1;
}

int CEqView::eq_draw_english(CEq* node) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  HFontInfo font = NodeFont(*m_Eqn, node, false);
  // This runs ahead of the dash test because it also draws the accents; a stretched dash needs
  // those even though it does not use the baseline.
  const long baseline = AccentsThenBaseline(this, node);
  const std::int32_t code = node->m_Code;
  // These dashes are drawn as a hyphen stretched over the node's bounds instead of as a glyph of
  // their own. The two Mac codes take this route when the font name starts with QX; otherwise they
  // go on as ordinary one-byte characters.
  bool stretchedMinus = code == kCodeEnDashWide || code == kCodeEmDashWide || code == kCodeFigureDash ||
                        ((code == kCodeMacEnDash || code == kCodeMacEmDash) && StartsWithQX(font.m_FontName));
  if (stretchedMinus) {
    // The bounds are relative to the frame, so a copy is moved into place and the node's own
    // rectangle stays as it was.
    HRect r = node->m_Bounds;
    Offset(r, node->m_Frame.left, node->m_Frame.top);
    eq_draw_std_char(r, font.get_font_num(), font.m_Face, static_cast<short>(font.m_PointSize), '-');
    return 0;
  }
  char c = static_cast<char>(code & 0xFF);
  eq_draw_char(font, node->m_Frame.left + node->m_Bounds.left - node->m_CharInfo.m_LeftBearing, baseline, 1, &c);
  return 1;
}

// The low 16 bits of m_Code are passed on as the two-byte code, whereas eq_draw_unicode passes the
// whole value as a code point.
int CEqView::eq_draw_twobyte(CEq* node) {
  if (!node || !m_Eqn) return 0;
  const auto code = static_cast<std::uint16_t>(node->m_Code & 0xFFFF);
  return DrawWideCode(this, *m_Eqn, node, [code](vorne::Canvas& port) { port.DrawTwoByte(code); });
}

int CEqView::eq_draw_unicode(CEq* node) {
  if (!node || !m_Eqn) return 0;
  const auto codePoint = static_cast<char32_t>(node->m_Code);
  return DrawWideCode(this, *m_Eqn, node, [codePoint](vorne::Canvas& port) { port.DrawUnicode(codePoint); });
}

int CEqView::eq_draw_symbol(CEq* node) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  const std::optional<EQ_SYMBOL> row = EquationSymbolRow(*m_Eqn, node->m_Code);
  // Without a row nothing is drawn for this node, its accents included, as they come later in
  // AccentsThenBaseline.
  if (!row) return 0;
  std::uint32_t glyph = row->m_Glyph;
  // Styles 3 and 4 have the row's glyph translated by GreekCodeMap, unless the node's font is
  // already coded in the QX Greek order, where a translation would pick the wrong glyph.
  if ((node->m_Style == 3 || node->m_Style == 4) && !m_Eqn->isQXGreekCodedFont(node))
    glyph = vorne::layout::GreekCodeMap(glyph) & 0xFF;
  // Drawing writes to the node here: the glyph code is stored and then measured. Both steps must
  // come before the baseline and left bearing are read, or the glyph would be placed by the
  // measurements of whatever code was there before.
  node->m_CharInfo.m_CharCode = static_cast<std::uint16_t>(glyph);
  m_Eqn->eq_get_char_info(node);
  HFontInfo font = NodeFont(*m_Eqn, node, false);
  const long baseline = AccentsThenBaseline(this, node);
  char c = static_cast<char>(glyph & 0xFF);
  eq_draw_char(font, node->m_Frame.left + node->m_Bounds.left - node->m_CharInfo.m_LeftBearing, baseline, 1, &c);
  return 1;
}

int CEqView::eq_draw_large_symbol(CEq* node) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  SavedFont keep;
  // Large signs find their row by m_SubType, while eq_draw_wide_symbol uses m_Code.
  const std::optional<EQ_SYMBOL> row = EquationSymbolRow(*m_Eqn, node->m_SubType);
  if (!row) return 0;
  HFontInfo font = NodeFont(*m_Eqn, node, true);
  BoldHighlight(*m_Eqn, node);
  const HCharInfo& m = node->m_CharInfo;
  const std::int32_t copies = std::clamp<std::int32_t>(node->m_Data.m_SignCount, 1, kMaxIntegralSigns);
  // Copies advance by the ink width, so they stand edge to edge: ink 12 wide puts three of them at
  // 0, 12 and 24. Adding InkBottom to the frame's bottom rests the ink on that edge.
  for (std::int32_t i = 0; i < copies; ++i)
    DrawGlyphAt(font, node->m_Frame.left - m.m_LeftBearing + i * InkWidth(m), node->m_Frame.bottom + InkBottom(m),
                static_cast<std::uint8_t>(row->m_Glyph));
  return 1;
}

int CEqView::eq_draw_wide_symbol(CEq* node) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  SavedFont keep;
  EQ_SYMBOL* row = SymbolRow(node->m_Code);
  if (!row) return 0;
  HFontInfo font = NodeFont(*m_Eqn, node, true);
  const HCharInfo& m = node->m_CharInfo;
  DrawGlyphAt(font, node->m_Frame.left - m.m_LeftBearing, node->m_Frame.bottom + InkBottom(m),
              static_cast<std::uint8_t>(row->m_Glyph));
  return 1;
}

// Draws the integral signs first and the contour mark over them, with the node's m_SubType
// choosing the mark: 1 a ring, 2 or 3 an arrow glyph, and other values none. The signs share one
// glyph, whatever the subtype.
int CEqView::eq_draw_int(CEq* node) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  SavedFont keep;
  const std::optional<EQ_SYMBOL> row = EquationSymbolRow(*m_Eqn, kIntRow);
  if (!row) return 0;
  HFontInfo font = NodeFont(*m_Eqn, node, true);
  BoldHighlight(*m_Eqn, node);
  const HCharInfo& m = node->m_CharInfo;
  const std::int32_t n = std::clamp<std::int32_t>(node->m_Data.m_SignCount, 1, kMaxIntegralSigns);
  const std::int32_t w = AbsWidth(node->m_Frame);
  // Centres the whole run, which is one ink width plus an advance for each further sign. A frame
  // of 60, ink 20, advance 15 and three signs give (60 - 20 - 30 + 1) / 2 = 5.
  const short offset = S16((w - InkWidth(m) - (n - 1) * m.m_Width + 1) / 2);
  for (std::int32_t i = 0; i < n; ++i)
    DrawGlyphAt(font, node->m_Frame.left + offset + i * m.m_Width - m.m_LeftBearing,
                node->m_Frame.bottom + InkBottom(m), static_cast<std::uint8_t>(row->m_Glyph));

  if (node->m_SubType == 1) {
    eq_draw_oval(node);
  } else if (node->m_SubType == 2 || node->m_SubType == 3) {
    EQ_SYMBOL* arrow = SymbolRow(node->m_SubType == 2 ? kRowCircleArrowRightCenter : kRowCircleArrowLeftCenter);
    const std::int32_t c = m_Eqn->eq_get_integral_circle_width(node);
    // The signs are already on the port at this point, so a 0 from here means the arrow was left
    // out, not that nothing was drawn.
    if (!arrow || c <= 0) return 0;
    HCharInfo glyph;
    // The slot is checked before it indexes the font table; one out of range ends as a null name
    // and no arrow.
    const unsigned char* name = arrow->m_FontSlot < kFontSlotCount ? m_Eqn->m_EqFontTbl[arrow->m_FontSlot] : nullptr;
    if (!name) return 0;
    short face = m_Eqn->eq_get_font_face(node);
    short size = S16(3 * c - 1);
    // Looks for the smallest whole size whose ink is taller than the circle width. For a width of
    // 10 it tries 10 through 29, and 29 stands if none is tall enough.
    for (short s = S16(c); s < 3 * c; ++s) {
      glyph.get_char_info(name, face, s, static_cast<char>(arrow->m_Glyph));
      if (InkHeight(glyph) > c) {
        size = s;
        break;
      }
    }
    glyph.get_char_info(name, face, size, static_cast<char>(arrow->m_Glyph));
    // The arrow is set off centre by three hundredths of the circle width, to the left for subtype
    // 2 and to the right for 3. A width of 100 gives 3 pixels.
    long shift = Round(c * 0.03);
    long x =
        (node->m_Frame.left + node->m_Frame.right) / 2 - glyph.m_Width / 2 + (node->m_SubType == 2 ? -shift : shift);
    long y = (node->m_Frame.top + node->m_Frame.bottom) / 2 + InkHeight(glyph) / 2;
    HFontInfo arrowFont;
    arrowFont.set_font(name, face, size);
    DrawGlyphAt(arrowFont, x, y, static_cast<std::uint8_t>(arrow->m_Glyph));
  }
  return 1;
}

int CEqView::eq_draw_oval(CEq* node) {
  if (!node || !m_Eqn) return 0;
  const bool integral = node->m_Type == EQ_INTEGRAL;
  std::int32_t size = node->m_Size;
  // Integrals in sizes 3 and 4 take their ring from entries 8 and 9. The range check comes after
  // this mapping, so it covers the mapped values too, and anything out of range uses size 0.
  if (integral && size == 3) size = 8;
  if (integral && size == 4) size = 9;
  if (size < 0 || size >= kSizeCount) size = 0;
  const float points = m_Eqn->eq_get_value(m_Eqn->eq_get_size_unit(size), m_Eqn->eq_get_size_full());
  const float value =
      m_Eqn->eq_get_view_value(integral ? SpacingEntry::kIntegralRingPen : SpacingEntry::kOvalLineThickness, points);
  // A positive thickness is at least one pixel and otherwise loses its fraction: 0.4 gives 1 and
  // 2.7 gives 2. Zero or less gives an empty pen.
  short pen = value <= 0 ? 0 : value <= 1 ? 1 : static_cast<short>(value);
  const std::int32_t c = m_Eqn->eq_get_integral_circle_width(node);
  const std::int32_t n = std::clamp<std::int32_t>(node->m_Data.m_SignCount, 1, kMaxIntegralSigns);
  // Each sign after the first widens the ring by one advance while its height stays the same. A
  // circle width of 20, an advance of 15 and three signs make an oval 50 wide and 20 high.
  const std::int32_t e = c + (n - 1) * node->m_CharInfo.m_Width;
  const HRect& f = node->m_Frame;
  const long left = (f.left + f.right) / 2 - e / 2, top = (f.top + f.bottom) / 2 - c / 2;
  Port().PenSize(pen, pen);
  Port().FrameOval(QdRect(left, top, left + e, top + c));
  return 1;
}

namespace {

// A bar accent's stroke: the thickness layout keeps on the node, at least a pixel.
std::int32_t BarThickness(const CEq* accent) { return std::max<std::int32_t>(accent->m_Fixed, 1); }

}  // namespace

// Serves two kinds of node. An accent node draws itself from its own frame, while a character
// draws the chain of accents attached to it. The character's frame must already be in port
// coordinates, because the accents' frames are relative to it.
int CEqView::eq_draw_accent(CEq* node) {
  if (!node || !m_Eqn) return 0;
  auto drawOne = [&](CEq* accent) {
    GuardedDrawing guard(this, static_cast<unsigned>(accent->m_Color));
    const HRect& f = accent->m_Frame;
    vorne::Canvas& port = Port();
    const std::int32_t kind = accent->m_Data.m_AccentKind;
    const bool glyphArrows = m_Eqn->m_UseGlyphVectorAccent != 0;
    // clang-format off
    switch (kind) {
      case 1:
      case 23: port.FillRect(QdRect(f), kSystemPattern1); return;
      case 22: {
        // Both strokes lie inside the frame: with a height of 10 and a thickness of 2 they cover 0
        // to 2 and 8 to 10. Kind 24 does the same with vertical strokes.
        std::int32_t t = BarThickness(accent);
        port.FillRect(QdRect(f.left, f.top, f.right, f.top + t), kSystemPattern1);
        port.FillRect(QdRect(f.left, f.bottom - t, f.right, f.bottom), kSystemPattern1);
        return;
      }
      case 24: {
        std::int32_t t = BarThickness(accent);
        port.FillRect(QdRect(f.left, f.top, f.left + t, f.bottom), kSystemPattern1);
        port.FillRect(QdRect(f.right - t, f.top, f.right, f.bottom), kSystemPattern1);
        return;
      }
      // Kinds 3 and 26 to 29 are drawn as variable-width arrows unless m_UseGlyphVectorAccent is
      // set; in that case they leave the switch and are drawn from the symbol table like other
      // accents.
      case 3: if (!glyphArrows) { eq_draw_variable_rightarrow(accent); return; } break;
      case 26: if (!glyphArrows) { eq_draw_variable_leftrightarrow(accent); return; } break;
      case 27: if (!glyphArrows) { eq_draw_variable_leftarrow(accent); return; } break;
      case 28: if (!glyphArrows) { eq_draw_variable_right_harpoon_up(accent); return; } break;
      case 29: if (!glyphArrows) { eq_draw_variable_left_harpoon_up(accent); return; } break;
      default: break;
    }
    // clang-format on
    EQ_SYMBOL* row = CEqn::eq_get_symbol(accent->m_Code);
    if (!row) return;
    HFontInfo font = NodeFont(*m_Eqn, accent, false);
    char c = static_cast<char>(row->m_Glyph & 0xFF);
    eq_draw_char(font, f.left - accent->m_CharInfo.m_LeftBearing, f.bottom + InkBottom(accent->m_CharInfo), 1, &c);
  };
  if (node->m_Type == EQ_ACCENT) {
    drawOne(node);
    return 0;
  }
  if (node->m_Type != EQ_CHAR) return 0;
  for (CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent) {
    // An accent that has a nudge of its own is passed over in this loop.
    if (a->m_Nudge.x || a->m_Nudge.y) continue;
    // The shift into port coordinates is made on the accent's real frame and undone at the end of
    // the turn. Leaving the loop in between would make the accent drift further on each redraw.
    Offset(a->m_Frame, node->m_Frame.left, node->m_Frame.top);
    drawOne(a);
    if (m_Eqn->m_ShowBounds || m_Eqn->m_ShowFrames || m_Eqn->m_ShowBaseline || m_Eqn->m_ShowCenterLine) {
      vorne::Rect frame = QdRect(a->m_Frame), bounds = QdRect(a->m_Bounds);
      __draw_bound__(m_Eqn, frame, bounds, static_cast<unsigned>(a->m_Baseline), a);
    }
    Offset(a->m_Frame, -node->m_Frame.left, -node->m_Frame.top);
  }
  return 1;
}

void SetPenRatio(double ratio) {
  // The ratio travels as hundredths over 100, high byte first: 1.5 gives the bytes 0, 100, 0, 150
  // and 3.0 gives 0, 100, 1, 44. A ratio that rounds to zero sends no comment.
  long hundredths = std::lround(ratio * 100);
  if (hundredths == 0) return;
  std::uint8_t data[4] = {0, 100, static_cast<std::uint8_t>((hundredths >> 8) & 0xFF),
                          static_cast<std::uint8_t>(hundredths & 0xFF)};
  vorne::CurrentPort().PicComment(182, 4, data);
}
