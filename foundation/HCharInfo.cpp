/*
 * Measures one character in the record's font and keeps its advance, left bearing, ink box and the
 * font's line metrics. The public calls choose font and code, and most lead to measure(), which
 * applies the font to the current port and asks the platform for the glyph; get_std_info does its
 * own scaled measuring. The work runs inside MeasureKeepingFontStyle, because set_font changes the
 * port that drawing also uses. Fonts without outlines, Type 1 fonts and dashes get their boxes
 * adjusted before keepMetrics stores them.
 */
#include "foundation/HCharInfo.h"

#include "foundation/FontStyleKeeper.h"

#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/TextPort.h"

#include <cstdlib>

CVM_Mac VM;

// Every equation node carries a glyph record: no table pointer, the face in
// the name's tail padding and the code in the font's keep it at seven words.
static_assert(sizeof(HCharInfo) <= 56, "the glyph record of every node grew");

namespace {

constexpr std::uint8_t kHyphen = '-';

// The glyph whose ink width a substituted dash takes, 0 when the code is measured as itself.
std::uint8_t DashWidthSource(std::uint16_t code, const HString& fontName) {
  // The two Mac dash codes count as dashes only in fonts whose name starts with QX; elsewhere the
  // code is measured as itself.
  bool programFont = fontName.length() >= 2 && fontName.text()[0] == 'Q' && fontName.text()[1] == 'X';
  if (code == kCodeEnDashWide || (code == kCodeMacEnDash && programFont)) return 'n';
  if (code == kCodeEmDashWide || (code == kCodeMacEmDash && programFont)) return 'M';
  if (code == kCodeFigureDash) return '0';
  return 0;
}

// Fixed-point pixels to whole pixels, rounding as the platform's conversion does.
std::int32_t FixedToLong(std::int32_t fixed) {
  // Adds one half and shifts down: 0x18000 (1.5) gives 2, and -0x8000 (-0.5) gives 0. The 64-bit
  // sum keeps the largest input from overflowing.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(fixed) + 0x8000) >> 16);
}

// Sign-extends the character: 0x41 stays 0x41, but 0xE9 becomes 0xFFE9. The measuring code takes
// the low byte again.
std::uint16_t Widen(char ch) {
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(ch)));
}

}  // namespace

// Takes over the font part alone; character code, width, bearing and ink box stay as they were.
HCharInfo HCharInfo::operator=(const HFontInfo& font) {
  if (this != &font) from_copy(font);
  return *this;
}

void HCharInfo::measure(const vorne::TextScale& scale, bool twoByte) {
  MeasureKeepingFontStyle([&] {
    set_font();

    const std::uint16_t code = m_CharCode;
    std::uint8_t widthSource = twoByte ? 0 : DashWidthSource(code, m_FontName);
    // Read after set_font, since the request describes the font now set in the port.
    vorne::FontRequest request = vorne::CurrentPortRequest();
    request.scale = scale;
    vorne::GlyphInfo g;
    if (twoByte) {
      g = vorne::MeasureTwoByteGlyph(request, code);
    } else {
      if (widthSource) m_CharCode = kHyphen;
      g = vorne::MeasureGlyph(request, widthSource ? kHyphen : static_cast<std::uint8_t>(code & 0xFF));
    }

    std::int32_t width = g.advance;
    std::int32_t bearingFixed = g.leftBearingFixed;
    HRect box{g.xMin, g.yMin, g.xMax, g.yMax};
    if (!vorne::IsOutlineFont(request.family)) {
      bearingFixed = 0;
      // Without outlines the box is the whole character cell: advance 7, ascent 9 and descent 3
      // give left 0, top -3, right 7, bottom 9.
      box = HRect{0, -g.font.descent, width, g.font.ascent};
    } else if (is_Type1PS_font()) {
      box.left = 0;
      box.right = width;
      bearingFixed = 0;
    }
    if (widthSource) {
      // The dash keeps the hyphen's height and takes the other glyph's ink across.
      HCharInfo other;
      other.m_FontName.copy(m_FontName);
      other.m_Face = m_Face;
      other.m_PointSize = m_PointSize;
      other.m_CharCode = widthSource;
      // Goes one level deep, as 'n', 'M' and '0' are not dash codes themselves. An ink box from 1
      // to 8 makes the dash 7 wide.
      other.measure(scale, false);
      box.left = other.m_GlyphBox.left;
      box.right = other.m_GlyphBox.right;
      width = std::abs(box.right - box.left);
      bearingFixed = 0;
    }
    keepMetrics(g, box, bearingFixed);
    m_Width = width;
    // Puts back the code that the hyphen replaced during measuring.
    m_CharCode = code;
  });
}

void HCharInfo::keepMetrics(const vorne::GlyphInfo& g, const HRect& box, std::int32_t bearingFixed) {
  m_Ascent = g.font.ascent;
  m_Descent = g.font.descent;
  m_WidMax = g.font.widMax;
  m_Leading = g.font.leading;
  m_GlyphBox = box;
  m_LeftBearing = FixedToLong(bearingFixed);
}

void HCharInfo::get_char_info() { measure(vorne::TextScale{}, false); }

// The outer keeper is needed because set_font changes the port before get_char_info starts its
// own. A size of 0 or less keeps the record's present size.
void HCharInfo::get_char_info(short family, short face, short size, char ch) {
  MeasureKeepingFontStyle([&] {
    set_font(family, face, size);
    m_CharCode = Widen(ch);
    get_char_info();
  });
}

void HCharInfo::get_char_info(const unsigned char* name, short face, short size, char ch) {
  MeasureKeepingFontStyle([&] {
    set_font(name, face, size);
    m_CharCode = Widen(ch);
    get_char_info();
  });
}

// The code is kept in all its 16 bits, and no dash is substituted.
void HCharInfo::get_twobyte_info(short family, short face, short size, unsigned short code) {
  MeasureKeepingFontStyle([&] {
    set_font(family, face, size);
    m_CharCode = code;
    measure(vorne::TextScale{}, true);
  });
}

// Measures at the scale numer / denom, without the dash substitution that measure() makes.
bool HCharInfo::get_std_info(vorne::Point numer, vorne::Point denom, short family, short face, short size, char ch) {
  MeasureKeepingFontStyle([&] {
    set_font(family, face, size);
    m_CharCode = Widen(ch);
    vorne::TextScale scale{numer.h, numer.v, denom.h, denom.v};
    vorne::FontRequest request = vorne::CurrentPortRequest();
    request.scale = scale;
    vorne::GlyphInfo g = vorne::MeasureGlyph(request, static_cast<std::uint8_t>(m_CharCode & 0xFF));
    m_Width = g.advance;
    HRect box{g.xMin, g.yMin, g.xMax, g.yMax};
    std::int32_t bearingFixed = g.leftBearingFixed;
    if (!vorne::IsOutlineFont(request.family)) {
      bearingFixed = 0;
      box = HRect{0, -g.font.descent, g.advance, g.font.ascent};
    } else if (is_Type1PS_font()) {
      // The platform's character width is the unscaled one.
      request.scale = vorne::TextScale{};
      box.left = 0;
      // For Type 1 fonts the box takes the unscaled advance, while m_Width keeps the scaled one.
      box.right = vorne::MeasureGlyph(request, static_cast<std::uint8_t>(m_CharCode & 0xFF)).advance;
      bearingFixed = 0;
    }
    keepMetrics(g, box, bearingFixed);
  });
  return true;
}
