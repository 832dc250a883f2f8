// The SVG export read back as outlines for a printer: every example drawn
// from its outlines as an outside renderer draws the SVG itself, the shapes
// the export writes (placed glyphs, rounded rectangles, ellipses, arcs, clip
// paths, fill rules) read to the right places, and whatever the reader does
// not follow refused whole rather than drawn wrong.
#include "export/svg/SvgOutlines.h"
#include "export/tests/svg/SvgTestSupport.h"
#include "platform/tests/MissingTool.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace svg::test {
namespace {

using vorne::PathCommand;
using vorne::print::VectorDrawing;
using vorne::print::VectorOutline;

// Both drawings are made at this many pixels to the point: fine enough that a
// misplaced control point or a lost clip shows, coarse enough to stay quick.
constexpr double kOutlinePixelsPerPoint = 8;
// A pixel counts as ink below this level (0 black .. 255 white) ...
constexpr int kOutlineInkLevel = 160;
// ... and as matched when the other drawing has a pixel within one pixel of it
// this close in level (two rasterisers smooth edges differently) ...
constexpr int kOutlineLevelTolerance = 96;
// ... and at most this share of the ink may be unmatched.
constexpr double kOutlineUnmatchedShare = 0.01;

// Makes the outline the context's current path and sets its fill rule, but paints nothing; the
// caller fills or strokes. Both of those consume the path in cairo, so a shape with fill and
// stroke is traced once for each.
void TraceOutline(cairo_t* cr, const VectorOutline& outline) {
  cairo_new_path(cr);
  // The end of the previous piece, needed because a quadratic command holds only its control point
  // and its end.
  double lastX = 0, lastY = 0;
  for (const PathCommand& c : outline.commands) {
    switch (c.kind) {
      case PathCommand::kMove: cairo_move_to(cr, c.x[0], c.y[0]); break;
      case PathCommand::kLine: cairo_line_to(cr, c.x[0], c.y[0]); break;
      // Cairo has no quadratic curves. Each cubic control point lies two thirds of the way from an
      // end point to the quadratic's control point: from (0,0) over (3,3) to (6,0) the controls
      // become (2,2) and (4,2).
      case PathCommand::kQuad:
        // A quadratic piece as the cubic with the same curve.
        cairo_curve_to(cr, lastX + 2.0 / 3 * (c.x[0] - lastX), lastY + 2.0 / 3 * (c.y[0] - lastY),
                       c.x[1] + 2.0 / 3 * (c.x[0] - c.x[1]), c.y[1] + 2.0 / 3 * (c.y[0] - c.y[1]), c.x[1], c.y[1]);
        break;
      case PathCommand::kCubic: cairo_curve_to(cr, c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2]); break;
      case PathCommand::kClose: cairo_close_path(cr); break;
    }
    // Asking cairo instead of copying the command's last point also covers a close, after which
    // the current point is back at the start of the subpath.
    if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &lastX, &lastY);
  }
  cairo_set_fill_rule(cr, outline.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

// The drawing on white, as a printer's painter would put it.
cairo_surface_t* DrawOutlines(const VectorDrawing& drawing, double scale) {
  // Rounded up so that a partly covered last row or column of pixels is kept.
  const int width = static_cast<int>(std::ceil(drawing.width * scale));
  const int height = static_cast<int>(std::ceil(drawing.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  for (const vorne::print::VectorShape& shape : drawing.shapes) {
    cairo_surface_t* mask = nullptr;
    // A shape without clip areas is painted straight onto the page. One with them is painted into
    // a group first and then laid down through the mask.
    if (!shape.clip.empty()) {
      // The union of the clip areas, each with its own rule, as a mask.
      mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
      // A new A8 surface is fully transparent, and each fill adds its coverage to what is there.
      // Clipping the context to one area after another would give their intersection instead of
      // their union.
      cairo_t* m = cairo_create(mask);
      cairo_scale(m, scale, scale);
      for (const VectorOutline& area : shape.clip) {
        TraceOutline(m, area);
        cairo_fill(m);
      }
      cairo_destroy(m);
      // Fill and stroke are collected in the group so that the mask is applied once to the
      // finished shape.
      cairo_push_group(cr);
    }
    // The fill goes down before the stroke, as in SVG's painting order, so the inner half of the
    // stroke covers the fill's edge.
    if (shape.fill) {
      TraceOutline(cr, shape.outline);
      cairo_set_source_rgb(cr, shape.fill->red / 255.0, shape.fill->green / 255.0, shape.fill->blue / 255.0);
      cairo_fill(cr);
    }
    if (shape.stroke) {
      TraceOutline(cr, shape.outline);
      cairo_set_source_rgb(cr, shape.stroke->red / 255.0, shape.stroke->green / 255.0, shape.stroke->blue / 255.0);
      // The width is in points and grows with the context's scale: a stroke of 2 at 8 pixels to
      // the point is 16 pixels wide. Cap, join and miter limit are set to the defaults of SVG,
      // because cairo's own miter limit is 10.
      cairo_set_line_width(cr, shape.strokeWidth);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      cairo_set_miter_limit(cr, 4);
      cairo_stroke(cr);
    }
    if (mask) {
      cairo_pop_group_to_source(cr);
      cairo_save(cr);
      // The mask is already in pixels, so the scale must be off while it is applied, or it would
      // be enlarged a second time. The group set as source just before keeps the matrix it was set
      // under and does not move. The restore brings the scale back for the next shape.
      cairo_identity_matrix(cr);
      cairo_mask_surface(cr, mask, 0, 0);
      cairo_restore(cr);
      cairo_surface_destroy(mask);
    }
  }
  cairo_destroy(cr);
  // The pixels are read directly from memory afterwards, so pending drawing has to be finished
  // first. The caller owns the surface and destroys it.
  cairo_surface_flush(surface);
  return surface;
}

// The darkest of the three channels at a pixel, so that coloured ink counts as ink: pure red gives
// 0, not a middle grey. Anything outside the surface reads as white, which lets callers compare
// drawings of slightly different size and look past the edges.
int OutlineLevelAt(cairo_surface_t* s, int x, int y) {
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s)) return 255;
  // The stride counts bytes, so the row is found on the byte pointer before the cast. Both RGB24
  // and ARGB32 surfaces keep a pixel in one 32-bit word with the colours in the low 24 bits, so
  // the top byte is ignored.
  const auto* row = reinterpret_cast<const std::uint32_t*>(
      cairo_image_surface_get_data(s) + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(s));
  const std::uint32_t p = row[x];
  return static_cast<int>(std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}));
}

// Looks at the pixel and its eight neighbours in the other drawing. One level close enough is
// sufficient, which forgives an edge shifted by a single pixel.
bool OutlineMatched(int level, cairo_surface_t* other, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (std::abs(level - OutlineLevelAt(other, x + dx, y + dy)) <= kOutlineLevelTolerance) return true;
  return false;
}

// The share of either drawing's ink the other lacks, pixel for pixel.
double UnmatchedInk(cairo_surface_t* a, cairo_surface_t* b, long& ink) {
  // The larger extent of the two, so that ink in a row or column only one drawing has is still
  // counted.
  const int width = std::max(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
  const int height = std::max(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
  long unmatched = 0;
  ink = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int la = OutlineLevelAt(a, x, y), lb = OutlineLevelAt(b, x, y);
      // Only pixels light in both drawings are background. One dark side is enough to count, so
      // ink missing from either drawing shows.
      if (la >= kOutlineInkLevel && lb >= kOutlineInkLevel) continue;
      ++ink;
      // Checked in both directions. A dark pixel in one drawing facing nothing but white in the
      // other differs by far more than the tolerance and counts once, whichever drawing lacks it.
      if (!OutlineMatched(la, b, x, y) || !OutlineMatched(lb, a, x, y)) ++unmatched;
    }
  // Two blank drawings give a share of 0, which looks like a perfect match; the caller therefore
  // has to check the ink count as well.
  return ink ? static_cast<double>(unmatched) / ink : 0;
}

// Each example is exported once and that same text goes both ways: through the outline reader into
// cairo, and through a file into the outside renderer. A difference therefore comes from reading
// or drawing, not from two exports.
TEST(SvgOutlines, EveryExampleDrawsAsTheOutsideRendererDrawsItsSvg) {
  if (!HaveTool("rsvg-convert")) VORNE_SKIP_FOR_MISSING_TOOL("rsvg-convert is not installed");
  for (const fs::path& file : ExampleFiles()) {
    const std::string name = file.stem().string();
    auto eqn = LoadEquation(Slurp(file));
    ASSERT_TRUE(eqn) << name;
    const std::optional<std::string> svgText = epsf_save_svg(eqn.get(), SvgOptions{});
    ASSERT_TRUE(svgText) << name;
    const std::optional<VectorDrawing> drawing = OutlinesOfSvg(*svgText);
    // The reader gives nothing at all for a document with something it does not follow, so this
    // also fails when the export starts to write a new kind of element or attribute.
    ASSERT_TRUE(drawing) << name << ": the printer would get a picture";
    EXPECT_FALSE(drawing->shapes.empty()) << name;

    const fs::path svg = TempFile("outlines-" + name + ".svg"), png = TempFile("outlines-" + name + ".png");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the renderer opens it.
    std::ofstream(svg, std::ios::binary) << *svgText;
    // A point is 1/72 inch, so 8 pixels to the point are 576 dots per inch, and both pictures come
    // out at the same scale.
    const std::string dpi = std::to_string(static_cast<int>(72 * kOutlinePixelsPerPoint));
    const std::string command = "rsvg-convert --dpi-x " + dpi + " --dpi-y " + dpi + " -b white -o '" + png.string() +
                                "' '" + svg.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << name;
    cairo_surface_t* outside = cairo_image_surface_create_from_png(png.c_str());
    // Cairo reports an unreadable picture through the status of the surface it returns, not
    // through a null pointer.
    ASSERT_EQ(cairo_surface_status(outside), CAIRO_STATUS_SUCCESS) << name;
    cairo_surface_t* ours = DrawOutlines(*drawing, kOutlinePixelsPerPoint);
    // The two sides may round a fractional page size differently, so one pixel of difference is
    // allowed.
    EXPECT_NEAR(cairo_image_surface_get_width(ours), cairo_image_surface_get_width(outside), 1) << name;
    EXPECT_NEAR(cairo_image_surface_get_height(ours), cairo_image_surface_get_height(outside), 1) << name;
    long ink = 0;
    const double unmatched = UnmatchedInk(ours, outside, ink);
    EXPECT_GT(ink, 0) << name;
    EXPECT_LE(unmatched, kOutlineUnmatchedShare) << name << ": " << unmatched * 100 << " % of the ink differs";
    cairo_surface_destroy(ours);
    cairo_surface_destroy(outside);
  }
}

// Wraps a body in a root element. By default the page is 20 by 10 points over a view box of 20 by
// 10, so one user unit is one point and expected coordinates can be read off the body. Passing an
// empty size or box leaves those attributes out.
std::string Document(const std::string& body, const std::string& size = R"svg(width="20pt" height="10pt")svg",
                     const std::string& box = R"svg(viewBox="0 0 20 10")svg") {
  return R"svg(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )svg" +
         size + " " + box + ">" + body + "</svg>";
}

// Starts inside out, so the first point sets all four sides. Without any point, left stays greater
// than right.
struct Bounds {
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
};

// The box of every point of an outline, control points included.
Bounds BoundsOf(const VectorOutline& outline) {
  Bounds b;
  for (const PathCommand& c : outline.commands) {
    // How many of the command's coordinate slots are in use: a close has none, and a move or a
    // line has one. The unused slots must not widen the box.
    const int points = c.kind == PathCommand::kClose   ? 0
                       : c.kind == PathCommand::kCubic ? 3
                       : c.kind == PathCommand::kQuad  ? 2
                                                       : 1;
    for (int i = 0; i < points; ++i) {
      b.left = std::min(b.left, c.x[i]);
      b.right = std::max(b.right, c.x[i]);
      b.top = std::min(b.top, c.y[i]);
      b.bottom = std::max(b.bottom, c.y[i]);
    }
  }
  return b;
}

// The expected boxes follow from size over view box. For the moved box the scale is 40/20 = 2, so
// x 1 lands at (1 + 1) * 2 = 4 and y 2 at (2 + 2) * 2 = 8. One inch over 20 units gives 72/20 =
// 3.6 points a unit, so x 5 lands at 18. The placed glyph's right edge is 100 * 0.01 + 3 = 4, and
// its top is -200 * 0.01 + 8 = 6.
TEST(SvgOutlines, ShapesLandWhereTheDocumentPutsThem) {
  struct Case {
    const char* what;
    std::string svg;
    double left, top, right, bottom;  // of the one shape's outline, in points
  };
  // clang-format off
  const Case cases[] = {
      {"a path in points", Document(R"svg(<path d="M 1 2 L 5 2 L 5 6 z"/>)svg"), 1, 2, 5, 6},
      {"relative and level lines", Document(R"svg(<path d="m 1 2 h 4 v 4 l -4 0 Z"/>)svg"), 1, 2, 5, 6},
      {"the view box moved and scaled to the size",
       Document(R"svg(<path d="M 1 2 L 5 2 L 5 6 z"/>)svg", R"svg(width="40pt" height="20pt")svg", R"svg(viewBox="-1 -2 20 10")svg"),
       4, 8, 12, 16},
      {"pixels are three quarters of a point",
       Document(R"svg(<path d="M 0 0 L 4 0 L 4 4 z"/>)svg", R"svg(width="20" height="10")svg"), 0, 0, 3, 3},
      {"inches",
       Document(R"svg(<path d="M 1 2 L 5 2 L 5 6 z"/>)svg", R"svg(width="1in" height="0.5in")svg"), 3.6, 7.2, 18, 21.6},
      {"millimetres",
       Document(R"svg(<path d="M 0 0 L 20 10 z"/>)svg", R"svg(width="25.4mm" height="1.27cm")svg"), 0, 0, 72, 36},
      {"a glyph placed by use with a matrix",
       Document(R"svg(<defs><path id="g" d="M 0 0 L 100 0 L 100 -200 z"/></defs>)svg"
                R"svg(<use xlink:href="#g" fill="#000000" transform="matrix(0.01 0 0 0.01 3 8)"/>)svg"),
       3, 6, 4, 8},
      {"a rectangle with rounded corners", Document(R"svg(<rect x="2" y="1" width="6" height="4" rx="1" ry="1"/>)svg"),
       2, 1, 8, 5},
      {"a circle", Document(R"svg(<circle cx="5" cy="5" r="2"/>)svg"), 3, 3, 7, 7},
      {"an ellipse", Document(R"svg(<ellipse cx="10" cy="5" rx="4" ry="1"/>)svg"), 6, 4, 14, 6},
      {"a half-circle arc", Document(R"svg(<path d="M 2 5 A 3 3 0 0 1 8 5"/>)svg"), 2, 2, 8, 5},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::optional<VectorDrawing> drawing = OutlinesOfSvg(c.svg);
    ASSERT_TRUE(drawing) << c.what;
    ASSERT_EQ(drawing->shapes.size(), 1u) << c.what;
    // Curves' control points may stand a little outside the curve itself.
    const Bounds b = BoundsOf(drawing->shapes[0].outline);
    constexpr double kReach = 0.01;
    // The wider slack is chosen by words in the case's name, so renaming a case can change how
    // strictly it is checked. The rounded rectangle is held to the narrow limit, as control points
    // at its corners need not leave the box.
    const bool curved = std::string(c.what).find("arc") != std::string::npos ||
                        std::string(c.what).find("circle") != std::string::npos ||
                        std::string(c.what).find("ellipse") != std::string::npos;
    const double slack = curved ? 0.5 : kReach;
    EXPECT_NEAR(b.left, c.left, slack) << c.what;
    EXPECT_NEAR(b.top, c.top, slack) << c.what;
    EXPECT_NEAR(b.right, c.right, slack) << c.what;
    EXPECT_NEAR(b.bottom, c.bottom, slack) << c.what;
  }
}

TEST(SvgOutlines, PaintRulesAndClipsAreKept) {
  const std::optional<VectorDrawing> drawing = OutlinesOfSvg(
      Document(R"svg(<defs><clipPath id="c" clip-rule="evenodd"><path d="M 0 0 L 4 0 L 4 4 z"/>)svg"
               R"svg(<path clip-rule="nonzero" d="M 10 0 L 14 0 L 14 4 z"/></clipPath></defs>)svg"
               R"svg(<path clip-path="url(#c)" d="M 0 0 L 14 4" fill="none" stroke="#102030" stroke-width="2"/>)svg"
               R"svg(<path d="M 0 0 L 9 0 L 9 9 z" fill-rule="evenodd" fill="#abc"/>)svg"
               R"svg(<path d="M 0 0 L 9 9" fill="none" stroke="none"/>)svg"
               R"svg(<rect width="3" height="3" fill="none" stroke="#000000" stroke-width="0"/>)svg"));
  ASSERT_TRUE(drawing);
  // Of the four shapes outside the definitions, the one with neither fill nor stroke and the one
  // with a stroke of width 0 are dropped. The indices below count only the shapes that remain.
  ASSERT_EQ(drawing->shapes.size(), 2u) << "shapes that paint nothing are left out";
  const vorne::print::VectorShape& stroked = drawing->shapes[0];
  EXPECT_FALSE(stroked.fill);
  ASSERT_TRUE(stroked.stroke);
  EXPECT_EQ(*stroked.stroke, (vorne::print::VectorColour{0x10, 0x20, 0x30}));
  EXPECT_DOUBLE_EQ(stroked.strokeWidth, 2);
  // The clip holds one outline for each path in the clip path, in document order, so each can keep
  // its own rule.
  ASSERT_EQ(stroked.clip.size(), 2u);
  EXPECT_TRUE(stroked.clip[0].evenOdd) << "the clip path's rule";
  EXPECT_FALSE(stroked.clip[1].evenOdd) << "its part's own rule";
  const vorne::print::VectorShape& filled = drawing->shapes[1];
  ASSERT_TRUE(filled.fill);
  // In the short form each digit is doubled: #abc is aa, bb, cc.
  EXPECT_EQ(*filled.fill, (vorne::print::VectorColour{0xaa, 0xbb, 0xcc}));
  EXPECT_TRUE(filled.outline.evenOdd);
  // The clip belongs to the shape before and must not carry over to this one.
  EXPECT_TRUE(filled.clip.empty());

  // A fill left unsaid is black; a glyph takes the fill of the use placing it.
  const std::optional<VectorDrawing> placed = OutlinesOfSvg(
      Document(R"svg(<defs><path id="g" d="M 0 0 L 1 0 L 1 1 z"/></defs><use xlink:href="#g" fill="#ff0000"/>)svg"
               R"svg(<path d="M 0 0 L 1 0 L 1 1 z"/>)svg"));
  ASSERT_TRUE(placed);
  ASSERT_EQ(placed->shapes.size(), 2u) << "the definition itself draws nothing";
  // The fill is compared as an optional, so a missing fill fails here as well as a wrong colour.
  EXPECT_EQ(placed->shapes[0].fill, (vorne::print::VectorColour{255, 0, 0}));
  EXPECT_EQ(placed->shapes[1].fill, vorne::print::VectorColour{});
  // A stroke under a scaling use is as wide as the scale makes it.
  const std::optional<VectorDrawing> scaled = OutlinesOfSvg(
      Document(R"svg(<defs><path id="g" d="M 0 0 L 1 1" fill="none" stroke="#000" stroke-width="1"/></defs>)svg"
               R"svg(<use xlink:href="#g" transform="scale(3)"/>)svg"));
  ASSERT_TRUE(scaled);
  ASSERT_EQ(scaled->shapes.size(), 1u);
  // The page itself scales by 1, so the width is 1 * 3.
  EXPECT_DOUBLE_EQ(scaled->shapes[0].strokeWidth, 3);
}

// Each case must yield no drawing at all, never one with the troublesome part left out, because a
// caller could not tell such a drawing from a complete one. When the reader learns a feature
// listed here, its case has to move to the tests of what is read.
TEST(SvgOutlines, WhatTheReaderDoesNotFollowIsRefusedWhole) {
  // An ordinary path shared by the cases where the size, the view box or an enclosing group is the
  // reason for refusal.
  const std::string line = R"svg(<path d="M 0 0 L 1 1" stroke="#000000"/>)svg";
  // clang-format off
  const std::pair<const char*, std::string> cases[] = {
      {"not XML", "<svg"},
      {"another document", R"svg(<html><body/></html>)svg"},
      {"no size", Document(line, "")},
      {"a size in per cent", Document(line, R"svg(width="100%" height="10pt")svg")},
      {"a size in unknown units", Document(line, R"svg(width="2em" height="10pt")svg")},
      {"no view box", Document(line, R"svg(width="20pt" height="10pt")svg", "")},
      {"an empty view box", Document(line, R"svg(width="20pt" height="10pt")svg", R"svg(viewBox="0 0 0 10")svg")},
      {"a size no page holds", Document(line, R"svg(width="1e9pt" height="10pt")svg")},
      {"a number out of range", Document(R"svg(<path d="M 0 0 L 1e999 1"/>)svg")},
      {"a group", Document("<g>" + line + "</g>")},
      {"text", Document("<text>x</text>")},
      {"a style", Document(R"svg(<path d="M 0 0 L 1 1" style="fill:red"/>)svg")},
      {"opacity", Document(R"svg(<path d="M 0 0 L 1 1" opacity="0.5"/>)svg")},
      {"a dashed stroke", Document(R"svg(<path d="M 0 0 L 1 1" stroke="#000" stroke-dasharray="1"/>)svg")},
      {"a named colour", Document(R"svg(<path d="M 0 0 L 1 1" fill="red"/>)svg")},
      {"a broken colour", Document(R"svg(<path d="M 0 0 L 1 1" fill="#12345g"/>)svg")},
      {"a path not starting with a move", Document(R"svg(<path d="L 1 1"/>)svg")},
      {"a smooth curve", Document(R"svg(<path d="M 0 0 S 1 1 2 2"/>)svg")},
      {"a path cut short", Document(R"svg(<path d="M 0 0 C 1 1 2"/>)svg")},
      {"a use of a use", Document(R"svg(<defs><path id="p" d="M 0 0 L 1 1"/><use id="u" xlink:href="#p"/></defs>)svg"
                                  R"svg(<use xlink:href="#u"/>)svg")},
      {"a use of nothing", Document(R"svg(<use xlink:href="#none"/>)svg")},
      {"a clip that is missing", Document(R"svg(<path clip-path="url(#none)" d="M 0 0 L 1 1"/>)svg")},
      {"a rotation", Document(R"svg(<path d="M 0 0 L 1 1" transform="rotate(45)"/>)svg")},
      {"a negative width", Document(R"svg(<rect width="-1" height="1"/>)svg")},
  };
  // clang-format on
  for (const auto& [what, svg] : cases) EXPECT_FALSE(OutlinesOfSvg(svg)) << what;
}

}  // namespace
}  // namespace svg::test
