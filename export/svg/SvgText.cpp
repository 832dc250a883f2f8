// Characters as glyph outlines placed on their baselines where the view
// draws them, and the glyph placers the other writers share.
#include "export/svg/SvgGenerator.h"
#include "export/svg/SvgGlyphOutlines.h"
#include "export/svg/SvgTextFonts.h"

#include "foundation/HCharInfo.h"
#include "model/CEqn.h"
#include "model/EquationSymbolRow.h"
#include "model/layout/LayoutTables.h"
#include "platform/core/Limits.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/UnicodeGlyphs.h"
#include "platform/text/MacRoman.h"
#include "model/UnicodeCharacter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace svg {

namespace {

constexpr long kIntRow = 288;
constexpr long kRowCircleArrowLeftCenter = 159;
constexpr long kRowCircleArrowRightCenter = 161;
constexpr std::int32_t kMaxTextIntegralSigns = vorne::limits::kMaxIntegralSigns;
// Codes that stand for a hyphen stretched to a dash's width.
constexpr std::int32_t kStretchedDashCodes[] = {kCodeEnDashWide, kCodeEmDashWide, kCodeFigureDash};
// The circular arrow over an integral moves sideways by this share of its width.
constexpr double kCircleArrowShift = 0.03;

std::int32_t InkBottom(const HCharInfo& c) { return c.m_GlyphBox.top; }
std::int32_t InkWidth(const HCharInfo& c) { return std::abs(c.m_GlyphBox.right - c.m_GlyphBox.left); }
std::int32_t InkHeight(const HCharInfo& c) { return std::abs(c.m_GlyphBox.bottom - c.m_GlyphBox.top); }

// The baseline the view draws a character on: an accented glyph sits on its
// ink bottom, a plain one on its descent.
long CharacterBaseline(CEq* node, const HRect& f) {
  if (node->GetAccentInfo()->m_AllAccents) return f.top + node->m_Bounds.bottom + InkBottom(node->m_CharInfo);
  return f.bottom - node->m_CharInfo.m_Descent;
}

// The scale from a glyph's definition to a font size in points.
double DefinitionScale(float size) { return (size > 0 ? size : vorne::kDefaultFontSize) / kGlyphDefinitionSize; }

bool IsStretchedDash(std::int32_t code, const std::string& family) {
  if (std::find(std::begin(kStretchedDashCodes), std::end(kStretchedDashCodes), code) != std::end(kStretchedDashCodes))
    return true;
  return (code == kCodeMacEnDash || code == kCodeMacEmDash) && family.compare(0, 2, "QX") == 0;
}

}  // namespace

// A name no font has is drawn in the substitute, as on screen. An equation
// names a few fonts for thousands of glyphs: each name is looked up once.
vorne::FontFamily svg_generator::FamilyOfFont(const std::string& fontName) {
  vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  return families_.Answered(fontName, registry.InstalledFontsLoaded(),
                            [&] { return registry.FamilyFromName(vorne::Utf8ToMacRoman(fontName)); });
}

GlyphKey svg_generator::GlyphOf(const std::string& fontName, unsigned face, std::uint16_t code, bool twoByte) {
  GlyphKey key;
  key.family = FamilyOfFont(fontName);
  key.face = static_cast<std::int16_t>(face);
  key.code = code;
  key.twoByte = twoByte;
  return key;
}

void svg_generator::svg_char(CMlXMLDocument& doc, CMlXMLElement& parent, float x, float y, std::uint16_t code,
                             const std::string& fontName, float size, unsigned face, unsigned colourId) {
  const double k = DefinitionScale(size);
  AppendGlyph(doc, parent, GlyphOf(fontName, face, code, false), k, k, x, y, colourId);
}

void svg_generator::AppendGlyph(CMlXMLDocument& doc, CMlXMLElement& parent, const GlyphKey& glyph, double sx, double sy,
                                double x, double y, unsigned colourId) {
  if (options_.embedFonts) {
    const std::optional<TextGlyph> text = fonts_.Place(glyph);
    if (!text) return;
    CMlXMLElement element = AppendElement(doc, parent, "text");
    if (sx == sy) {
      element.SetAttribute("x", convertToString(static_cast<float>(x)));
      element.SetAttribute("y", convertToString(static_cast<float>(y)));
      element.SetAttribute("font-size", convertToString(static_cast<float>(sx * kGlyphDefinitionSize)));
    } else {
      // A glyph stretched to a shape's size: the scale of each direction.
      element.SetAttribute("transform", "matrix(" + convertToString(static_cast<float>(sx)) + " 0 0 " +
                                            convertToString(static_cast<float>(sy)) + " " +
                                            convertToString(static_cast<float>(x)) + " " +
                                            convertToString(static_cast<float>(y)) + ")");
      element.SetAttribute("font-size", convertToString(static_cast<float>(kGlyphDefinitionSize)));
    }
    element.SetAttribute("font-family", text->family);
    element.SetAttribute("fill", getColorString(colourId));
    // The reference marker becomes a character reference once the document is written.
    doc.AppendTextNode(element, "&##" + std::to_string(static_cast<std::uint32_t>(text->character)) + ";");
    return;
  }
  const std::string id = glyphs_.IdOf(glyph);
  if (id.empty()) return;
  CMlXMLElement use = AppendElement(doc, parent, "use");
  use.SetAttribute("xlink:href", "#" + id);
  use.SetAttribute("transform", "matrix(" + convertToString(static_cast<float>(sx)) + " 0 0 " +
                                    convertToString(static_cast<float>(sy)) + " " +
                                    convertToString(static_cast<float>(x)) + " " +
                                    convertToString(static_cast<float>(y)) + ")");
  use.SetAttribute("fill", getColorString(colourId));
}

void svg_generator::svg_std_char(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const HRect& target,
                                 const std::string& fontName, short face, float size, std::uint8_t code,
                                 unsigned colourId) {
  if (!equation) return;
  HCharInfo glyph;
  glyph.m_FontName = vorne::Utf8ToMacRoman(fontName).c_str();
  glyph.m_Face = face;
  // Measured in internal units for precision, used in points.
  if (size > 0) glyph.m_PointSize = equation->eq_get_view_size(size);
  glyph.m_CharCode = code;
  glyph.get_char_info();
  auto atLeastOne = [](double v) { return v > 1 ? v : 1.0; };
  const double A = atLeastOne(InkHeight(glyph)), H = atLeastOne(std::abs(target.bottom - target.top));
  const double G = atLeastOne(InkWidth(glyph)), W = atLeastOne(std::abs(target.right - target.left));
  const double sx = W / G, sy = H / A;
  // The glyph's ink box is stretched onto the rectangle.
  const double x = (target.left - glyph.m_LeftBearing * sx) * kPointsPerUnit;
  const double y = (target.bottom + InkBottom(glyph) * sy) * kPointsPerUnit;
  const double k = DefinitionScale(size);
  AppendGlyph(doc, parent, GlyphOf(fontName, static_cast<unsigned>(face), code, false), sx * k, sy * k, x, y, colourId);
}

void svg_generator::svg_english(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation) return;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    if (node->m_Type != EQ_CHAR || node->m_SubType != EQCHAR_SINGLE) return;
    const std::string name = FontNameOf(*equation, node);
    const unsigned face = static_cast<unsigned>(equation->eq_get_font_face(node));
    const float size = equation->eq_get_font_size(node);
    const HRect& f = item->frame;
    if (IsStretchedDash(node->m_Code, name)) {
      const HRect ink{f.left + node->m_Bounds.left, f.top + node->m_Bounds.top, f.left + node->m_Bounds.right,
                      f.top + node->m_Bounds.bottom};
      svg_std_char(doc, parent, equation, ink, name, static_cast<short>(face), size, '-',
                   static_cast<unsigned>(node->m_Color));
      continue;
    }
    const float x = (f.left + node->m_Bounds.left - node->m_CharInfo.m_LeftBearing) * kPointsPerUnit;
    const float y = CharacterBaseline(node, f) * kPointsPerUnit;
    svg_char(doc, parent, x, y, static_cast<std::uint16_t>(node->m_Code & 0xFF), name, size, face,
             static_cast<unsigned>(node->m_Color));
  }
}

void svg_generator::svg_symbol(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation) return;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    if (node->m_Type != EQ_CHAR || node->m_SubType != EQCHAR_SYMBOL) return;
    const std::optional<EQ_SYMBOL> row = EquationSymbolRow(*equation, node->m_Code);
    if (!row) continue;
    std::uint32_t glyph = row->m_Glyph;
    if ((node->m_Style == EQSTYLE_LCGREEK || node->m_Style == EQSTYLE_UCGREEK) && !equation->isQXGreekCodedFont(node))
      glyph = vorne::layout::GreekCodeMap(glyph) & 0xFF;
    const HRect& f = item->frame;
    const float x = (f.left + node->m_Bounds.left - node->m_CharInfo.m_LeftBearing) * kPointsPerUnit;
    const float y = CharacterBaseline(node, f) * kPointsPerUnit;
    svg_char(doc, parent, x, y, static_cast<std::uint16_t>(glyph & 0xFF), FontNameOf(*equation, node),
             equation->eq_get_font_size(node), static_cast<unsigned>(equation->eq_get_font_face(node)),
             static_cast<unsigned>(node->m_Color));
  }
}

void svg_generator::svg_twobyte(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation) return;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    if (node->m_Type != EQ_CHAR || node->m_SubType != EQCHAR_DOUBLE) return;
    const HRect& f = item->frame;
    const float x = (f.left + node->m_Bounds.left - node->m_CharInfo.m_LeftBearing) * kPointsPerUnit;
    const float y = CharacterBaseline(node, f) * kPointsPerUnit;
    const double k = DefinitionScale(equation->eq_get_font_size(node));
    AppendGlyph(doc, parent,
                GlyphOf(FontNameOf(*equation, node), static_cast<unsigned>(equation->eq_get_font_face(node)),
                        static_cast<std::uint16_t>(node->m_Code & 0xFFFF), true),
                k, k, x, y, static_cast<unsigned>(node->m_Color));
  }
}

void svg_generator::svg_unicode(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation) return;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    if (node->m_Type != EQ_CHAR || node->m_SubType != EQCHAR_UNICODE) return;
    vorne::FontRequest request;
    request.family = equation->eq_get_font_num(node);
    request.face = equation->eq_get_font_face(node);
    request.size = equation->eq_get_font_view_size(node);
    const vorne::GlyphOutline outline = vorne::UnicodeGlyphOutline(request, static_cast<char32_t>(node->m_Code));
    if (outline.empty()) continue;
    const HRect& f = item->frame;
    const double x0 = f.left + node->m_Bounds.left - node->m_CharInfo.m_LeftBearing;
    const double y0 = CharacterBaseline(node, f);
    // The outline runs upward in the layout's units, the document downward in points.
    auto point = [&](double x, double y) {
      return convertToString(static_cast<float>((x0 + x) * kPointsPerUnit)) + " " +
             convertToString(static_cast<float>((y0 - y) * kPointsPerUnit));
    };
    CMlXMLElement path = AppendElement(doc, parent, "path");
    path.SetAttribute("d", SvgPathData(outline, point));
    path.SetAttribute("fill", getColorString(static_cast<unsigned>(node->m_Color)));
  }
}

void svg_generator::svg_largeop(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation) return;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    if (node->m_Type != EQ_LARGEOP) return;
    const std::optional<EQ_SYMBOL> row = EquationSymbolRow(*equation, node->m_SubType);
    if (!row) continue;
    const HCharInfo& m = node->m_CharInfo;
    const std::int32_t copies = std::clamp<std::int32_t>(node->m_Data.m_SignCount, 1, kMaxTextIntegralSigns);
    const std::string name = FontNameOf(*equation, node);
    const unsigned face = static_cast<unsigned>(equation->eq_get_font_face(node)) & kFaceBoldBit;
    for (std::int32_t i = 0; i < copies; ++i)
      svg_char(doc, parent, (item->frame.left - m.m_LeftBearing + i * InkWidth(m)) * kPointsPerUnit,
               (item->frame.bottom + InkBottom(m)) * kPointsPerUnit, static_cast<std::uint16_t>(row->m_Glyph & 0xFF),
               name, equation->eq_get_font_size(node), face, static_cast<unsigned>(node->m_Color));
  }
}

void svg_generator::svg_widesymbol(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation) return;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    if (node->m_Type != EQ_WIDE_SYMBOL) return;
    const EQ_SYMBOL* row = CEqn::eq_get_symbol(node->m_Code);
    if (!row) continue;
    const HCharInfo& m = node->m_CharInfo;
    svg_char(doc, parent, (item->frame.left - m.m_LeftBearing) * kPointsPerUnit,
             (item->frame.bottom + InkBottom(m)) * kPointsPerUnit, static_cast<std::uint16_t>(row->m_Glyph & 0xFF),
             FontNameOf(*equation, node), equation->eq_get_font_size(node),
             static_cast<unsigned>(equation->eq_get_font_face(node)), static_cast<unsigned>(node->m_Color));
  }
}

void svg_generator::svg_int_signs(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation || !item || !item->node) return;
  const std::optional<EQ_SYMBOL> row = EquationSymbolRow(*equation, kIntRow);
  if (!row) return;
  CEq* node = item->node;
  const HCharInfo& m = node->m_CharInfo;
  const HRect& f = item->frame;
  const std::int32_t n = std::clamp<std::int32_t>(node->m_Data.m_SignCount, 1, kMaxTextIntegralSigns);
  // The signs stand centred in the frame, as the view draws them.
  const std::int32_t offset = (std::abs(f.right - f.left) - InkWidth(m) - (n - 1) * m.m_Width + 1) / 2;
  const std::string name = FontNameOf(*equation, node);
  const unsigned face = static_cast<unsigned>(equation->eq_get_font_face(node)) & kFaceBoldBit;
  for (std::int32_t i = 0; i < n; ++i)
    svg_char(doc, parent, (f.left + offset + i * m.m_Width - m.m_LeftBearing) * kPointsPerUnit,
             (f.bottom + InkBottom(m)) * kPointsPerUnit, static_cast<std::uint16_t>(row->m_Glyph & 0xFF), name,
             equation->eq_get_font_size(node), face, static_cast<unsigned>(node->m_Color));
}

void svg_generator::svg_int(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation || !item || !item->node) return;
  if (item->node->m_SubType == EQINTEGRAL_OINT) {
    svg_oint(doc, parent, equation, item);
    return;
  }
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    if (node->m_Type != EQ_INTEGRAL) return;
    svg_int_signs(doc, parent, equation, item);
    if (node->m_SubType != EQINTEGRAL_OINT_ARROWR && node->m_SubType != EQINTEGRAL_OINT_ARROWL) continue;
    const EQ_SYMBOL* arrow = CEqn::eq_get_symbol(node->m_SubType == EQINTEGRAL_OINT_ARROWR ? kRowCircleArrowRightCenter
                                                                                           : kRowCircleArrowLeftCenter);
    const std::int32_t cw = equation->eq_get_integral_circle_width(node);
    if (!arrow || cw <= 0) continue;
    const HCharInfo& m = node->m_CharInfo;
    const HRect& f = item->frame;
    const std::int32_t n = std::clamp<std::int32_t>(node->m_Data.m_SignCount, 1, kMaxTextIntegralSigns);
    const double sign = node->m_SubType == EQINTEGRAL_OINT_ARROWR ? -1.0 : 1.0;
    const std::int32_t span = (n - 1) * m.m_Width + cw;
    const std::int32_t x0 =
        static_cast<std::int32_t>((f.left + f.right) / 2 - span / 2 + std::abs(span) * kCircleArrowShift * sign);
    const std::int32_t y0 = (f.bottom + f.top) / 2 - cw / 2;
    svg_std_char(doc, parent, equation, HRect{x0, y0, x0 + span, y0 + cw}, FontSlotName(*equation, arrow->m_FontSlot),
                 0, std::trunc(equation->eq_get_font_size(node) / 2), static_cast<std::uint8_t>(arrow->m_Glyph & 0xFF),
                 static_cast<unsigned>(node->m_Color));
  }
}

}  // namespace svg
