#pragma once
// The writer of one SVG document: the document frame, the walk over the
// drawing list and every element writer (characters, accents, boxes, glyph
// pieces, arrows and the per-kind stretchy shapes). One generator serves one
// export: make it with the equation, call svg_save once, destroy it.
#include "export/svg/SvgEmbeddedFonts.h"
#include "export/svg/SvgGlyphOutlines.h"
#include "export/svg/SvgItems.h"
#include "export/svg/SvgOptions.h"
#include "foundation/FontNameMemo.h"
#include "foundation/HRect.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CEq;
class CEqn;

namespace svg {

// Symbol-table rows that name the glyph pieces of one stretchy shape.
struct PieceRows {
  long first;   // top or left end
  long middle;  // middle piece, or -1
  long second;  // bottom or right end
  long extender;
};

class svg_generator {
 public:
  svg_generator(CEqn* eqn, const SvgOptions& options);

  // Builds the document for the gathered items; false when none could be made.
  bool svg_save(CEqn* eqn, const SvgItemList& items, const std::string& webData, std::string& out);
  // The web-form data of the first root-level comment that begins "QXFDATA".
  static bool getQxfDataFromSVG(const std::string& svgText, std::string& data);
  // Turns the escaped reference markers of the serialised text into numeric character references.
  static std::string ReplaceAmpUnicode(std::string text);

  // Number and colour formats of every attribute.
  static std::string convertToString(float value);
  std::string getColorString(unsigned colourId) const;
  // Path data: each value in points with three decimals.
  static std::string PathNumber(double value);

  // The walk and the element writers, each drawing a whole chain of items.
  void svg_save_gather(CMlXMLDocument& doc, CMlXMLElement& root, CEqn* eqn, const SvgItemList& items);
  void svg_enclosing_box_background(CMlXMLDocument& doc, CMlXMLElement& root, const SvgItem* item);
  void svg_english(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void svg_twobyte(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  // Characters of the Unicode kind, as filled outlines: no embedded font
  // need hold them.
  void svg_unicode(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void svg_symbol(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void svg_largeop(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void svg_widesymbol(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void svg_int(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  // The integral signs of one item, side by side and centred in its frame.
  void svg_int_signs(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void svg_accent(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void svg_box(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void svg_variable(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);

  // The font-service glyph a node's font name (UTF-8) and face stand for, as
  // the layout measured it.
  GlyphKey GlyphOf(const std::string& fontName, unsigned face, std::uint16_t code, bool twoByte);

  // Glyph placers shared by the writers.
  void svg_char(CMlXMLDocument& doc, CMlXMLElement& parent, float x, float y, std::uint16_t code,
                const std::string& fontName, float size, unsigned face, unsigned colourId);
  // One glyph placed with its origin at (x, y) points, scaled from its
  // definition by sx across and sy down: its outline, or with the fonts
  // embedded its character in the embedded font.
  void AppendGlyph(CMlXMLDocument& doc, CMlXMLElement& parent, const GlyphKey& glyph, double sx, double sy, double x,
                   double y, unsigned colourId);
  // The glyph with its ink fitted to a rectangle (internal units), as the view draws
  // graded glyphs and pieces the layout sized.
  void svg_std_char(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const HRect& target,
                    const std::string& fontName, short face, float size, std::uint8_t code, unsigned colourId);

  // Glyph pieces of the stretchy delimiters.
  void svg_variable_vertical2(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item, long top,
                              long extender, long bottom);
  void svg_variable_vertical3(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item, long top,
                              long middle, long bottom, long extender);
  void svg_variable_horizental2(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item, long left,
                                long extender, long right);
  void svg_variable_horizental3(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item, long left,
                                long middle, long right, long extender);
  void svg_variable_fence_vertical2(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
                                    long single, long top, long extender, long bottom);
  void svg_variable_fence_vertical3(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
                                    long single, long top, long middle, long bottom, long extender);
  void svg_variable_fence_horizontal2(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
                                      long single, long left, long extender, long right);
  void svg_variable_fence_horizontal3(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
                                      long single, long left, long middle, long right, long extender);
  void svg_oint(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  std::string getClipID();

  // Stretchy arrows and harpoons as filled outlines.
  void __svg_variable_rightarrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void __svg_variable_leftarrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  float __svg_variable_uparrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item, bool atLeft);
  float __svg_variable_downarrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
                                 bool atLeft);
  void __svg_variable_updownarrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void __svg_variable_right_harpoon_up(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void __svg_variable_right_harpoon_down(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void __svg_variable_left_harpoon_up(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
  void __svg_variable_left_harpoon_down(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);

  // Element helpers: a child appended to the parent, attributes in the order given.
  static CMlXMLElement AppendElement(CMlXMLDocument& doc, CMlXMLElement& parent, const char* name);
  void AppendFilledRect(CMlXMLDocument& doc, CMlXMLElement& parent, double x, double y, double width, double height,
                        unsigned colourId);
  void AppendPath(CMlXMLDocument& doc, CMlXMLElement& parent, const std::string& d, float strokeWidth,
                  unsigned colourId, bool filled);

  CEqn* Equation() const { return eqn; }

 private:
  vorne::FontFamily FamilyOfFont(const std::string& fontName);

  FontNameMemo<vorne::FontFamily> families_;
  SvgGlyphSet glyphs_;
  SvgEmbeddedFonts fonts_;
  std::int32_t clip_count = 0;
  CEqn* eqn;
  SvgOptions options_;
};

// Points of one internal unit: the export lays out 32 units to the point.
inline constexpr float kPointsPerUnit = 0.03125f;

}  // namespace svg
