/*
 * Turns the drawing list of an equation into the PostScript text of an EPS body, one chain of
 * items at a time. A chain's first node decides its font line, its colour and the writer that
 * shows its items. Font and colour are state of the PostScript interpreter, so they must be
 * written before the shows that rely on them, and again after a writer has changed them. Along the
 * way the shared context gathers what the rest of the export needs: the procedures used, the font
 * files and made-up faces to carry, and the extent of the ink.
 */
#include "export/eps/EpsItems.h"

#include "export/eps/EpsColours.h"
#include "export/eps/EpsFontNames.h"
#include "export/eps/EpsFrameBackground.h"
#include "export/eps/EpsStretchyTable.h"
#include "export/eps/EpsText.h"
#include "foundation/HCharInfo.h"
#include "foundation/OpenTypeFontNames.h"
#include "platform/core/PString.h"
#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/FontRegistry.h"
#include "model/UnicodeCharacter.h"

#include <cstdlib>

namespace eps {

namespace {

// The slant of an italic the window makes up from an upright font (about 12
// degrees), as a shear of x by y.
constexpr double kMadeUpItalicSlant = vorne::kMadeUpItalicShear / 65536.0;
// The one family whose plain and italic faces go by names of their own.
constexpr std::string_view kTimesFamily = "QXTimes";

// Kinds shown as glyphs of a font. For others epsf_save_font_name writes no font line and reports
// no made-up bold.
bool IsGlyphKind(std::int32_t type) {
  return type == EQ_CHAR || type == EQ_ACCENT || type == EQ_LARGEOP || type == EQ_WIDE_SYMBOL || type == EQ_INTEGRAL;
}

// Measures one glyph with the drawing scale of a stretched glyph.
HCharInfo MeasureScaled(std::int16_t family, std::int16_t face, std::int16_t size, unsigned char ch, long numerH,
                        long denomH, long numerV, long denomV) {
  HCharInfo glyph;
  // The vertical part comes first in these points, though the parameters run horizontal first.
  vorne::Point numer{static_cast<std::int16_t>(numerV), static_cast<std::int16_t>(numerH)};
  vorne::Point denom{static_cast<std::int16_t>(denomV), static_cast<std::int16_t>(denomH)};
  glyph.get_std_info(numer, denom, family, face, size, static_cast<char>(ch));
  return glyph;
}

// 16-bit quantities of the old scaled text calls.
std::int16_t Short(long v) { return static_cast<std::int16_t>(v); }

}  // namespace

// The node's bounds are relative to the item's frame, so both are added. Taking off the left
// bearing turns the left edge of the ink into the glyph's origin.
GlyphOrigin CharacterOrigin(const HRect& itemFrame, const CEq* node) {
  return GlyphOrigin{itemFrame.left + node->m_Bounds.left - node->m_CharInfo.m_LeftBearing,
                     itemFrame.top + node->m_Bounds.bottom + node->m_CharInfo.m_GlyphBox.top};
}

// Here the frame itself is the glyph's box, so the node's bounds play no part.
GlyphOrigin LargeGlyphOrigin(const HRect& itemFrame, const CEq* node) {
  return GlyphOrigin{itemFrame.left - node->m_CharInfo.m_LeftBearing,
                     itemFrame.bottom + node->m_CharInfo.m_GlyphBox.top};
}

// Finds the drawn font once for each pair of name and face; later calls get the stored result.
const DrawnFont& DrawnFontIn(EpsContext& context, const std::string& fontName, std::int16_t face) {
  auto [known, isNew] = context.drawnFonts.try_emplace({fontName, face});
  if (isNew) known->second = DrawnFontOf(fontName, face);
  return known->second;
}

// Tries the sources in order: a composite font the EPS carries, then the file the window draws
// with, then a name made from the family alone. Besides choosing the name it records in the
// context which file or made-up face goes with it, so a name the body uses must come from here.
PrinterFontChoice PrinterFontFor(EpsContext& context, const std::string& fontName, std::int16_t face) {
  unsigned char family[256];
  unsigned char full[256];
  std::string fullName = fontName;
  short expandedFace = face;
  if (vorne::PStringFromText(fontName, family) && Expand_OTF_FamilyAndStyle_Into_Fullname(family, expandedFace, full)) {
    fullName = vorne::PStringToString(full);
  } else {
    // The search below has to compare the caller's own face, whatever a failed expansion left in
    // this variable.
    expandedFace = face;
  }
  const DrawnFont& drawn = DrawnFontIn(context, fontName, face);
  // A Japanese font the EPS carries is shown by its codes under its own name.
  for (const PRINTFONTNAME& record : context.fonts) {
    // Both the expanded name and the expanded face must match, since a name that already holds its
    // style may come with a changed face.
    if (record.embeddedComposite && record.fullName == fullName && record.face == expandedFace)
      return {record.printerName, false, drawn.family, true};
  }
  if (!drawn.file.empty()) {
    if (CarriesMadeUpBold(drawn)) {
      // Its thickened glyphs are the window's: shown once, not slanted again.
      const std::string name = NameText(MadeUpBoldName(drawn));
      context.drawnFontFiles.emplace(name, std::make_pair(drawn.file, drawn.index));
      context.madeUpFaces.emplace(name, MadeUpBoldFace(drawn));
      return {name, false, drawn.family, false, false};
    }
    // A Japanese font shows two-byte strings: it goes along only as a composite font.
    if (!IsJapaneseFont(drawn.family))
      context.drawnFontFiles.emplace(NameText(drawn.printerName), std::make_pair(drawn.file, drawn.index));
    // The file is drawn without thickening, so a made-up bold is passed on for the show to double,
    // and a made-up italic for the font line to slant.
    return {drawn.printerName, drawn.madeUpBold, drawn.family, false, drawn.madeUpItalic};
  }
  if (fontName == kTimesFamily) return {(face & kFaceItalicBit) ? "QXTimesItalic" : "QXTimesRoman", true, drawn.family};
  return {remove_space(fontName), (face & kFaceBoldBit) != 0, drawn.family};
}

// Selects the node's font for the shows that follow. The result tells the caller whether those
// shows must be doubled to look bold; it has to be handed on to the chain's writer, as the body
// itself doesn't keep it.
bool epsf_save_font_name(EpsContext& context, std::string& out, CEq* node) {
  if (!node || !IsGlyphKind(node->m_Type)) return false;
  const std::int16_t face = context.eqn.eq_get_font_face(node);
  const PrinterFontChoice choice = PrinterFontFor(context, NodeFontName(context.eqn, node), face);
  out += Pt(context.eqn.eq_get_font_view_size(node)) + " /" + NameText(choice.name) + " BUZ0sf" + kLineEnd;
  // The body runs downward: the slant that leans the glyphs' tops to the right takes y negatively.
  if (choice.madeUpItalic)
    out += "currentfont [1 0 " + Fixed(-kMadeUpItalicSlant, 4) + " 1 0 0] makefont setfont" + kLineEnd;
  return choice.madeUpBold;
}

// Ends a show whose string and position are already in `out`. A made-up bold adds a second
// position to the right: with x = 10 and a shift of 0.25 the glyph is shown again at 10.25. Here
// x, y and the shift are in points, not internal units.
void WriteShow(EpsContext& context, std::string& out, double x, double y, bool fakeBold) {
  context.used.sh = true;
  if (fakeBold && context.fakeBoldShift != 0) {
    out += " " + Fixed(x + context.fakeBoldShift, 3) + " " + Fixed(y, 3) + " BUZ0bsh" + kLineEnd;
  } else {
    out += std::string(" BUZ0sh") + kLineEnd;
  }
}

void epsf_save_octal(EpsContext& context, std::string& out, unsigned char code, long x, long y, bool fakeBold) {
  const double px = x / kUnitsPerPoint, py = y / kUnitsPerPoint;
  // The octal escape lets codes such as parentheses and the backslash stand in a PostScript string
  // without ending or changing it.
  out += "(\\" + Octal(code) + ") " + Fixed(px, 3) + " " + Fixed(py, 3) + " ";
  WriteShow(context, out, px, py, fakeBold);
}

// The corners are sorted first because InkExtent::Add ignores a box whose right is left of its
// left or whose bottom is above its top.
void AddLayoutInk(EpsContext& context, const EPSF& item) {
  if (!item.node) return;
  const HRect& b = item.node->m_Bounds;
  context.ink.Add(item.frame.left + std::min(b.left, b.right), item.frame.top + std::min(b.top, b.bottom),
                  item.frame.left + std::max(b.left, b.right), item.frame.top + std::max(b.top, b.bottom));
}

// Only the ink box needs sorted corners; the procedure gets them in the caller's order. A
// rectangle of no width or height still counts as ink.
void WriteFilledRect(EpsContext& context, std::string& out, long x1, long y1, long x2, long y2) {
  context.used.line = true;
  context.ink.Add(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  out += Pt(x1) + " " + Pt(y1) + " " + Pt(x2) + " " + Pt(y2) + " BUZ0line" + kLineEnd;
}

// Stretches one glyph until its ink fills `rect`, each direction scaled by its own fraction. It
// measures three times: plain for a first fraction, scaled to correct that fraction, and scaled
// again to place the result. It leaves the stretched font selected, so a caller that goes on
// showing text must write its font line again.
void epsf_save_std_char(EpsContext& context, std::string& out, HRect rect, std::int16_t family, std::int16_t face,
                        std::int16_t size, unsigned char ch, bool fakeBold) {
  HCharInfo plain;
  plain.get_char_info(family, face, size, static_cast<char>(ch));
  const long H = std::labs(static_cast<long>(rect.bottom) - rect.top);
  const long W = std::labs(static_cast<long>(rect.right) - rect.left);
  const long g = InkHeight(plain), w = InkWidth(plain);
  long numerV = Short(H > 1 ? H : 1), numerH = Short(W > 1 ? W : 1);
  // An ink of two units or less counts as one, which keeps the divisor above zero for an empty
  // glyph too.
  const long denomV = Short(g - 1 >= 2 ? g - 1 : 1), denomH = Short(w - 1 >= 2 ? w - 1 : 1);
  HCharInfo scaled = MeasureScaled(family, face, size, ch, numerH, denomH, numerV, denomV);
  const long scaledW = InkWidth(scaled), scaledH = InkHeight(scaled);
  // Hinting and rounding can make the scaled ink miss the target, so the fraction is corrected in
  // proportion. For W = 100 and a plain ink of 51 it starts at 100/50; if the scaled ink measures
  // 105, the numerator becomes 10000 / 104 = 96.
  if (W != scaledW - 1 && scaledW - 1 != 0) numerH = Short(W * W * denomH / ((scaledW - 1) * denomH));
  if (H != scaledH - 1 && scaledH - 1 != 0) numerV = Short(H * H * denomV / ((scaledH - 1) * denomV));
  // A rectangle of no width or height would give a scale of zero, which leaves a font matrix that
  // can't be inverted.
  if (numerH < 1) numerH = 1;
  if (numerV < 1) numerV = 1;

  const std::string familyName = vorne::FontRegistry::Instance().FamilyName(family);
  const PrinterFontChoice choice = PrinterFontFor(context, familyName, face);
  // The scales are written in thousandths: 96/50 becomes 1920.
  out += Fixed(size / kUnitsPerPoint, 3) + " " + std::to_string(numerH * 1000 / denomH) + " " +
         std::to_string(numerV * 1000 / denomV) + " /" + NameText(choice.name) + " BUZ0vsf" + kLineEnd;

  // The glyph is stretched to fill the rectangle.
  context.ink.Add(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                  std::max(rect.top, rect.bottom));
  // The bearing and the top depend on the corrected scale, so the earlier measurements can't place
  // the glyph.
  HCharInfo final = MeasureScaled(family, face, size, ch, numerH, denomH, numerV, denomV);
  const double x = (rect.left - final.m_LeftBearing) / kUnitsPerPoint;
  const double y = (rect.bottom + final.m_GlyphBox.top) / kUnitsPerPoint;
  out += "(\\" + Octal(ch) + ") " + Fixed(x, 3) + " " + Fixed(y, 3);
  WriteShow(context, out, x, y, fakeBold);
}

// Writes the chains in list order, so later ones paint over earlier ones. The first node speaks
// for its whole chain: its type, sub-type, font and colour are used for the items after it as
// well.
void epsf_save_gather(EpsContext& context, std::string& out, const EpsDrawingList& list) {
  for (const EpsChain& chain : list.Chains()) {
    CEq* node = chain.front().node;
    if (!node) continue;
    // Boxes go to their writer before a font or colour line is written for them.
    if (node->m_Type == EQ_BOX) {
      epsf_save_box(context, out, chain);
      continue;
    }
    bool fakeBold = false;
    if (node->m_Type != EQ_MULTIBOX && node->m_Type != EQ_TEMPLATE) fakeBold = epsf_save_font_name(context, out, node);
    // A frame without a rule shows nothing, so it gets no colour line, and below it adds no ink
    // either.
    const bool invisibleFrame =
        node->m_Type == EQ_VARIABLE && node->m_SubType == EQVAR_box && node->m_RuleThickness == 0;
    if (node->m_Type != EQ_MULTIBOX && node->m_Type != EQ_TEMPLATE && !invisibleFrame)
      epsf_save_color(context, out, static_cast<unsigned>(node->m_Color));
    // clang-format off
    switch (node->m_Type) {
      case EQ_TEMPLATE:
        if (node->m_SubType == EQTEMP_temp_box) {
          for (const EPSF& item : chain) epsf_save_frame_background(context, out, item);
        }
        break;
      case EQ_CHAR:
        if (node->m_SubType == EQCHAR_SINGLE) epsf_save_english(context, out, chain, fakeBold);
        if (node->m_SubType == EQCHAR_DOUBLE) epsf_save_twobyte(context, out, chain, fakeBold);
        if (node->m_SubType == EQCHAR_UNICODE) epsf_save_unicode(context, out, chain);
        if (node->m_SubType == EQCHAR_SYMBOL) epsf_save_symbol(context, out, chain, fakeBold);
        break;
      case EQ_ACCENT: epsf_save_accent(context, out, chain, false); break;
      case EQ_VARIABLE: {
        // A sub-type without a writer draws nothing and so must not widen the ink.
        if (EpsStretchyWriter writer = StretchyWriterOf(node->m_SubType)) {
          writer(context, out, chain, fakeBold);
          for (const EPSF& item : chain) {
            // A frame without a rule draws nothing.
            if (item.node->m_SubType != EQVAR_box || item.node->m_RuleThickness != 0) AddLayoutInk(context, item);
          }
        }
        break;
      }
      case EQ_LARGEOP: epsf_save_large_symbol(context, out, chain, fakeBold); break;
      case EQ_WIDE_SYMBOL: epsf_save_variable_symbol(context, out, chain, fakeBold); break;
      case EQ_INTEGRAL:
        epsf_save_int(context, out, chain, fakeBold);
        // The signs are shown through epsf_save_octal, which records no ink, so the layout box
        // stands for them here.
        for (const EPSF& item : chain) AddLayoutInk(context, item);
        break;
      default: break;
    }
    // clang-format on
  }
}

}  // namespace eps
