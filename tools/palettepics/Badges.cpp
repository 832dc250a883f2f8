#include "tools/palettepics/Badges.h"

#include "app/palettes/PaletteGeometry.h"

#include <cairo.h>

namespace vorne::palettepics {

namespace {

using namespace vorne::palettes;

// DejaVu Sans Bold at 8 pixels keeps a digit or a letter inside the 8-pixel inside of a badge.
constexpr double kBadgeFontPixels = 8.0;

PixelImage Drawn(int width, int height, void (*draw)(cairo_t*, int), int scale) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  draw(cr, scale);
  cairo_destroy(cr);
  PixelImage out = PixelImage::FromSurface(surface);
  cairo_surface_destroy(surface);
  return out;
}

void DrawBadges(cairo_t* cr, int scale) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.0);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, kBadgeFontPixels);
  for (int k = 0; k < kBadgeCount; ++k) {
    const double left = kBadgePitch * k;
    // The frame on whole pixels: lines through pixel centres.
    cairo_rectangle(cr, left + 0.5, 0.5, kBadgeSide - 1, kBadgeSide - 1);
    cairo_stroke(cr);
    const char glyph[2] = {kBadgeKeys[k], 0};
    cairo_text_extents_t extents;
    cairo_text_extents(cr, glyph, &extents);
    const double x = left + (kBadgeSide - extents.width) / 2 - extents.x_bearing;
    const double y = (kBadgeSide - extents.height) / 2 - extents.y_bearing;
    // Whole pixels at scale 1 keep the small glyphs sharp.
    cairo_move_to(cr, scale == 1 ? static_cast<int>(x + 0.5) : x, scale == 1 ? static_cast<int>(y + 0.5) : y);
    cairo_show_text(cr, glyph);
  }
}

// An outlined upward arrow, the usual sign of the Shift key.
void DrawShift(cairo_t* cr, int) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, 5.5, 0.5);
  cairo_line_to(cr, 10.0, 5.0);
  cairo_line_to(cr, 7.5, 5.0);
  cairo_line_to(cr, 7.5, 8.5);
  cairo_line_to(cr, 3.5, 8.5);
  cairo_line_to(cr, 3.5, 5.0);
  cairo_line_to(cr, 1.0, 5.0);
  cairo_close_path(cr);
  cairo_stroke(cr);
}

}  // namespace

PixelImage BadgeStrip(int scale) {
  PixelImage strip = Drawn(kBadgeStripWidth * scale, kBadgeSide * scale, DrawBadges, scale);
  // The font face the text chose stays in cairo's cache until it is reset.
  cairo_debug_reset_static_data();
  return strip;
}

PixelImage ShiftMark(int scale) { return Drawn(kShiftMarkWidth * scale, kShiftMarkHeight * scale, DrawShift, scale); }

}  // namespace vorne::palettepics
