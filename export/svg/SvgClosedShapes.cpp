// Shapes that enclose or underline: an oval, a rectangle, a line of dots and
// a line of small squares.
#include "export/svg/SvgShapes.h"
#include "export/svg/SvgTextFonts.h"

#include "foundation/HCharInfo.h"
#include "model/CEqn.h"
#include "platform/text/MacRoman.h"

#include <cmath>
#include <cstdlib>

namespace svg {

namespace {

// Font-table slot of the text font the dots are set in.
constexpr int kDotFontSlot = 3;
constexpr std::uint8_t kFullStop = '.';
// Marks longer than any frame can hold are cut short.
constexpr int kMaxMarks = 4096;

// Mark positions of a dotted line: a mark, a gap as long, and so on, centred in the span.
std::vector<std::int32_t> MarkPositions(std::int32_t left, std::int32_t right, std::int32_t pitch) {
  std::vector<std::int32_t> marks;
  if (pitch <= 0) return marks;
  const std::int32_t span = right - left;
  const std::int32_t count = span / pitch, rest = span % pitch;
  const std::int32_t extra = count % 2 == 0 ? pitch : 0;
  for (std::int64_t x = left + (rest + extra) / 2;
       x <= static_cast<std::int64_t>(right) - pitch && marks.size() < kMaxMarks;
       x += 2 * static_cast<std::int64_t>(pitch))
    marks.push_back(static_cast<std::int32_t>(x));
  return marks;
}

}  // namespace

void svg_variable_oval(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  for (; item && item->node; item = item->next) {
    const ShapeFrame f = FrameOf(*item);
    const float W = std::abs(f.R - f.L), H = std::abs(f.B - f.T), tp = f.t * kPointsPerUnit;
    CMlXMLElement oval = svg_generator::AppendElement(doc, parent, "ellipse");
    oval.SetAttribute("cx", svg_generator::convertToString(f.L + W / 2));
    oval.SetAttribute("cy", svg_generator::convertToString(f.T + H / 2));
    oval.SetAttribute("rx", svg_generator::convertToString(std::max(0.0f, W / 2 - tp / 4)));
    oval.SetAttribute("ry", svg_generator::convertToString(std::max(0.0f, H / 2 - tp / 4)));
    oval.SetAttribute("stroke-width", svg_generator::convertToString(tp));
    oval.SetAttribute("stroke", gen.getColorString(static_cast<unsigned>(item->node->m_Color)));
    oval.SetAttribute("fill", "none");
  }
}

void svg_variable_rect(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  for (; item && item->node; item = item->next) {
    const ShapeFrame f = FrameOf(*item);
    const float i = (f.t / 2) * kPointsPerUnit;
    PathData d;
    d.Move(f.L + i, f.T + i).Line(f.L + i, f.B - i).Line(f.R - i, f.B - i).Line(f.R - i, f.T + i).Close();
    StrokePath(gen, doc, parent, *item, d.Text());
  }
}

void svg_variable_dotted_line(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                              const SvgItem* item) {
  if (!eqn) return;
  const std::string font = FontSlotName(*eqn, kDotFontSlot);
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    node->m_Flags &= ~EQF_FULLNAME;
    const float size = eqn->eq_get_font_size(node);
    HCharInfo dot;
    dot.m_FontName = vorne::Utf8ToMacRoman(font).c_str();
    dot.m_Face = static_cast<std::int16_t>(eqn->eq_get_font_face(node) & kFaceBoldBit);
    if (size >= 1) dot.m_PointSize = eqn->eq_get_view_size(std::round(size));
    dot.m_CharCode = kFullStop;
    dot.get_char_info();
    const std::int32_t pitch = std::abs(dot.m_GlyphBox.right - dot.m_GlyphBox.left);
    const HRect& f = item->frame;
    // The dots stand half their height above the item's bottom.
    const float y = (f.bottom - std::abs(dot.m_GlyphBox.bottom - dot.m_GlyphBox.top) / 2) * kPointsPerUnit;
    for (std::int32_t x : MarkPositions(f.left, f.right, pitch))
      gen.svg_char(doc, parent, (x - dot.m_LeftBearing) * kPointsPerUnit, y, kFullStop, font, std::round(size), 0,
                   static_cast<unsigned>(node->m_Color));
  }
}

void svg_variable_squaredotted_line(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                                    const SvgItem* item) {
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    const HRect& f = item->frame;
    const std::int32_t t = LineThickness(*node);
    // Squares over an expression hang from the bottom, under one stand on the top.
    std::int32_t v = (f.top + f.bottom) / 2;
    if (CEq* p = node->m_Parent; p && p->m_Type == EQ_TEMPLATE) {
      if (p->m_SubType == EQTEMP_over || p->m_SubType == EQTEMP_upper_horizontal) v = f.bottom - t / 2;
      if (p->m_SubType == EQTEMP_under || p->m_SubType == EQTEMP_lower_horizontal) v = f.top + t / 2;
    }
    PathData d;
    for (std::int32_t x : MarkPositions(f.left, f.right, t))
      d.Move(x * kPointsPerUnit, v * kPointsPerUnit).Line((x + t) * kPointsPerUnit, v * kPointsPerUnit);
    StrokePath(gen, doc, parent, *item, d.Text());
  }
}

}  // namespace svg
