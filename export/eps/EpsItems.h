#pragma once
// The body of an equation EPS: every item of the drawing list written as
// PostScript, a chain at a time, with the font and colour set once a chain.
#include "export/eps/EpsContext.h"
#include "export/eps/EpsDrawingList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace eps {

// How far the arrow on a contour integral's ring sits off centre, as a part
// of the ring's width.
inline constexpr double kArrowOffCentre = 0.03;

// Ink extent of a measured glyph.
inline std::int32_t InkWidth(const HCharInfo& c) { return std::abs(c.m_GlyphBox.right - c.m_GlyphBox.left); }
inline std::int32_t InkHeight(const HCharInfo& c) { return std::abs(c.m_GlyphBox.bottom - c.m_GlyphBox.top); }

// Writes every chain of the list in order.
void epsf_save_gather(EpsContext& context, std::string& out, const EpsDrawingList& list);

// The font selection line of a glyph node (kinds 5, 6, 8, 9, 10), slanted
// as the window slants an italic its font has not; true when the face asks
// for bold the font has not, which the writers then imitate by showing the
// text twice.
bool epsf_save_font_name(EpsContext& context, std::string& out, CEq* node);

// The PostScript name of a font family name in a face, as the selection line
// writes it, and the styles the font has not and the window makes up.
struct PrinterFontChoice {
  std::string name;
  bool madeUpBold = false;  // the face asks for bold the font has not
  std::int16_t family = 0;  // the font family that draws the glyphs
  bool composite = false;   // an embedded two-byte font (see PRINTFONTNAME)
  bool madeUpItalic = false;
};
PrinterFontChoice PrinterFontFor(EpsContext& context, const std::string& fontName, std::int16_t face);
// DrawnFontOf, found once per export for each font name and face.
const DrawnFont& DrawnFontIn(EpsContext& context, const std::string& fontName, std::int16_t face);

// Writers of one chain each.
void epsf_save_english(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold);
void epsf_save_twobyte(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold);
// Characters of the Unicode kind are drawn as filled outlines: no printer
// font need hold them, and the picture needs no font embedded for them.
void epsf_save_unicode(EpsContext& context, std::string& out, const EpsChain& chain);
void epsf_save_symbol(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold);
void epsf_save_accent(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold);
void epsf_save_large_symbol(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold);
void epsf_save_variable_symbol(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold);
void epsf_save_int(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold);
void epsf_save_oint(EpsContext& context, std::string& out, const EPSF& item, bool fakeBold);
void epsf_save_box(EpsContext& context, std::string& out, const EpsChain& chain);

// One glyph as an octal string at internal coordinates.
void epsf_save_octal(EpsContext& context, std::string& out, unsigned char code, long x, long y, bool fakeBold);

// One glyph of a family stretched to fill `rect` exactly.
void epsf_save_std_char(EpsContext& context, std::string& out, HRect rect, std::int16_t family, std::int16_t face,
                        std::int16_t size, unsigned char ch, bool fakeBold);

// A filled rectangle in internal units.
void WriteFilledRect(EpsContext& context, std::string& out, long x1, long y1, long x2, long y2);

// The end of a show: " BUZ0sh", or the second impression of fake bold.
void WriteShow(EpsContext& context, std::string& out, double x, double y, bool fakeBold);

// Where a glyph's origin lies: characters, accents and symbols sit on their
// ink box; large operators, wide symbols and integral signs on their frame.
struct GlyphOrigin {
  long x, y;  // internal units
};
GlyphOrigin CharacterOrigin(const HRect& itemFrame, const CEq* node);
GlyphOrigin LargeGlyphOrigin(const HRect& itemFrame, const CEq* node);

// Records the ink of a glyph of the node's font shown with its origin at
// `at`, twice if `fakeBold`.
void AddNodeGlyphInk(EpsContext& context, CEq* node, std::uint32_t code, GlyphCodeKind kind, GlyphOrigin at,
                     bool fakeBold);
// Records the ink of an item as the layout bounds it: for the writers that
// draw rules and shapes inside the item's extents.
void AddLayoutInk(EpsContext& context, const EPSF& item);

}  // namespace eps
