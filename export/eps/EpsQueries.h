#pragma once
// Plain-valued questions the picture and text writers ask of the equation
// being exported. Each answers a fixed value for a missing equation or node.
#include "model/CEqn.h"

#include <cstdint>

namespace eps {

// Symbol-table rows the writers draw.
inline constexpr long kRowIntegral = 288;       // "\int"
inline constexpr long kRowMultiIntegral = 711;  // "\xint"
inline constexpr long kRowSum = 609;
inline constexpr long kRowCircleArrowLeftCenter = 159;
inline constexpr long kRowCircleArrowRightCenter = 161;

// Fields of a symbol-table row.
enum class SymbolField : short { FontIndex = 0, GlyphCode = 1, Identifier = 2, Class = 3 };

// The view rate; 400 without an equation.
int get_cur_view_rate_plug_in(CEqn* eqn);
// The node's font size at the view rate.
float eq_get_font_size_plug_in(CEqn* eqn, CEq* node);
std::int16_t eq_get_font_face_plug_in(CEqn* eqn, CEq* node);
std::int16_t eq_get_font_num_plug_in(CEqn* eqn, CEq* node);
// The value of the node's size class at the full size, in points.
float eq_get_size_base_plug_in(CEqn* eqn, CEq* node);
// A spacing entry against the node's size, scaled to the view.
float get_spacetbl_plug_in(CEqn* eqn, CEq* node, SpacingEntry entry);
// A field of a symbol-table row, with the equation's integral and sum designs
// in the rows they choose.
long get_fidx_from_sbtable_plug_in(CEqn* eqn, long row, SymbolField field);
// The equation's arrowheads: the one pointing left and the one pointing right.
enum class ArrowGlyph { Left, Right };
// Coordinate (0 along the arrow, 1 across it) of one point of an arrowhead; 0 out of range.
long get_arrow_glyph_point_plug_in(CEqn* eqn, ArrowGlyph glyph, short point, short coordinate);
// The number of points of an arrowhead, at most the table's size.
int get_arrow_glyph_count_plug_in(CEqn* eqn, ArrowGlyph glyph);
// The arrowhead's scale for a node: the view size of the node's size over the glyph's units of the full size.
float get_arrow_glyph_ratio_plug_in(CEqn* eqn, ArrowGlyph glyph, CEq* node);
// The arrowhead's extent along the arrow (width) or across it.
long get_arrow_glyph_width_or_height_plug_in(CEqn* eqn, bool width, ArrowGlyph glyph);
// The name of row n of the equation's font table, or null.
const unsigned char* DefaultEqFontTbl_plug_in(CEqn* eqn, short n);

}  // namespace eps
