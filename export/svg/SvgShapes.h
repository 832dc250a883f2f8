#pragma once
// The per-kind writers of the stretchy shapes and what they share: the
// table indexed by shape kind, the chain walk with the shape frame, and the
// symbol-table rows by name.
#include "export/svg/SvgGenerator.h"
#include "model/EqTypes.h"
#include "model/SpacingEntry.h"

#include <cstdint>
#include <string>

namespace svg {

// Frame styles of the enclosing box run from 0 to this.
inline constexpr std::int32_t kLastBoxStyle = 36;

using SvgShapeDrawer = void (*)(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                const SvgItem* item);

inline constexpr int kSvgShapeTableSize = 98;
// The writer of each shape kind.
extern const SvgShapeDrawer __svg_variable_tbl[kSvgShapeTableSize];

// The font-table slot of a symbol row's font at a node's size: scripts and
// second scripts have fonts of their own, sixteen and thirty-two slots on.
inline int FontSlotAtSize(int slot, std::int32_t size) {
  if (size == EQSIZE_SUB) return slot + 16;
  if (size == EQSIZE_SUBSUB || size == EQSIZE_SUBSUB2) return slot + 32;
  return slot;
}

// A spacing entry's length at the node's size, in internal units.
float SpacingAtNodeSize(CEqn& eqn, const CEq* node, SpacingEntry entry);

// The frame of a shape in points and its rule thickness in internal units.
struct ShapeFrame {
  float L, T, R, B;
  std::int32_t t;
};
ShapeFrame FrameOf(const SvgItem& item);
// A node's line thickness; a negative one (a damaged document) counts as none.
std::int32_t LineThickness(const CEq& node);

// Path data built one command at a time, every number with three decimals.
class PathData {
 public:
  PathData& Move(double x, double y) { return Command("M", x, y); }
  PathData& Line(double x, double y) { return Command("L", x, y); }
  PathData& Close() {
    text_ += text_.empty() ? "z" : " z";
    return *this;
  }
  // An elliptical arc to (x, y) with radii (rx, ry), unrotated.
  PathData& Arc(double rx, double ry, bool largeArc, bool sweep, double x, double y);
  PathData& Cubic(double x1, double y1, double x2, double y2, double x, double y);
  const std::string& Text() const { return text_; }

 private:
  PathData& Command(const char* name, double x, double y);
  std::string text_;
};

// One stroked outline per item of the chain, with the node's rule thickness.
void StrokePath(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, const SvgItem& item,
                const std::string& d);

// The shape writers.
#define VORNE_SVG_SHAPE(name) \
  void name(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item);
VORNE_SVG_SHAPE(svg_variable_fence)
VORNE_SVG_SHAPE(svg_variable_uparrow)
VORNE_SVG_SHAPE(svg_variable_downarrow)
VORNE_SVG_SHAPE(svg_variable_updownarrow)
VORNE_SVG_SHAPE(svg_variable_leftarrow)
VORNE_SVG_SHAPE(svg_variable_rightarrow)
VORNE_SVG_SHAPE(svg_variable_leftrightarrow)
VORNE_SVG_SHAPE(svg_variable_sright_lleft_arrows)
VORNE_SVG_SHAPE(svg_variable_lright_sleft_arrows)
VORNE_SVG_SHAPE(svg_variable_lright_lleft_arrows)
VORNE_SVG_SHAPE(svg_variable_sright_lleft_harpoons)
VORNE_SVG_SHAPE(svg_variable_lright_sleft_harpoons)
VORNE_SVG_SHAPE(svg_variable_lright_lleft_harpoons)
VORNE_SVG_SHAPE(svg_variable_left_harpoon_up)
VORNE_SVG_SHAPE(svg_variable_left_harpoon_down)
VORNE_SVG_SHAPE(svg_variable_right_harpoon_up)
VORNE_SVG_SHAPE(svg_variable_right_harpoon_down)
VORNE_SVG_SHAPE(svg_variable_sqrt)
VORNE_SVG_SHAPE(svg_variable_rsqrt)
VORNE_SVG_SHAPE(svg_variable_integral)
VORNE_SVG_SHAPE(svg_variable_ointegral)
VORNE_SVG_SHAPE(svg_variable_oint_arrow_r)
VORNE_SVG_SHAPE(svg_variable_oint_arrow_l)
VORNE_SVG_SHAPE(svg_variable_langle)
VORNE_SVG_SHAPE(svg_variable_rangle)
VORNE_SVG_SHAPE(svg_variable_slash)
VORNE_SVG_SHAPE(svg_variable_backslash)
VORNE_SVG_SHAPE(svg_variable_cross)
VORNE_SVG_SHAPE(svg_variable_angle_division)
VORNE_SVG_SHAPE(svg_variable_overtilde)
VORNE_SVG_SHAPE(svg_variable_overhat)
VORNE_SVG_SHAPE(svg_variable_division)
VORNE_SVG_SHAPE(svg_variable_rdivision)
VORNE_SVG_SHAPE(svg_variable_line)
VORNE_SVG_SHAPE(svg_variable_vertical_double_line)
VORNE_SVG_SHAPE(svg_variable_horizontal_double_line)
VORNE_SVG_SHAPE(svg_variable_vertical_triple_line)
VORNE_SVG_SHAPE(svg_variable_horizontal_triple_line)
VORNE_SVG_SHAPE(svg_variable_box)
VORNE_SVG_SHAPE(svg_variable_ulcorner)
VORNE_SVG_SHAPE(svg_variable_urcorner)
VORNE_SVG_SHAPE(svg_variable_llcorner)
VORNE_SVG_SHAPE(svg_variable_lrcorner)
VORNE_SVG_SHAPE(svg_variable_ullcorner)
VORNE_SVG_SHAPE(svg_variable_ulrcorner)
VORNE_SVG_SHAPE(svg_variable_underbbracket)
VORNE_SVG_SHAPE(svg_variable_overbbracket)
VORNE_SVG_SHAPE(svg_variable_underopenbracket)
VORNE_SVG_SHAPE(svg_variable_overopenbracket)
VORNE_SVG_SHAPE(svg_variable_underangle)
VORNE_SVG_SHAPE(svg_variable_overangle)
VORNE_SVG_SHAPE(svg_variable_undertriangle)
VORNE_SVG_SHAPE(svg_variable_overtriangle)
VORNE_SVG_SHAPE(svg_variable_underarc)
VORNE_SVG_SHAPE(svg_variable_overarc)
VORNE_SVG_SHAPE(svg_variable_oval)
VORNE_SVG_SHAPE(svg_variable_rect)
VORNE_SVG_SHAPE(svg_variable_dotted_line)
VORNE_SVG_SHAPE(svg_variable_squaredotted_line)
VORNE_SVG_SHAPE(svg_variable_rup_arrow)
VORNE_SVG_SHAPE(svg_variable_rdown_arrow)
VORNE_SVG_SHAPE(svg_variable_lup_arrow)
VORNE_SVG_SHAPE(svg_variable_ldown_arrow)
VORNE_SVG_SHAPE(svg_variable_lrup_arrow)
VORNE_SVG_SHAPE(svg_variable_lrdown_arrow)
VORNE_SVG_SHAPE(svg_variable_under_bracketline)
VORNE_SVG_SHAPE(svg_variable_over_bracketline)
VORNE_SVG_SHAPE(svg_variable_center_bracketline)
VORNE_SVG_SHAPE(svg_variable_center_bracketline_center)
VORNE_SVG_SHAPE(svg_variable_wave_line)
VORNE_SVG_SHAPE(svg_variable_diamond_line)
VORNE_SVG_SHAPE(svg_variable_undefined)
#undef VORNE_SVG_SHAPE

}  // namespace svg
