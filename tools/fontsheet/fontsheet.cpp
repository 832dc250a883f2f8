// vorne_fontsheet [--check] OUTDIR [FONT NAME ...]
//
// Writes OUTDIR/<font name>.png for each font (every program font, whose names
// begin with "QX", when none is named): a grid of the codes 32 to 255, each
// drawn from the glyph outline the font service gives, with its code below.
// Cells of codes the font lacks are tinted; glyphs too large for their cell
// are shrunk into it and drawn in blue. With --check the tool also reads
// each PNG back and fails when one is missing or empty.
#include "platform/fonts/FontMeasure.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 16;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 255;
constexpr int kCell = 72;
constexpr int kTitleHeight = 48;
constexpr double kGlyphSize = 40;
constexpr double kLabelSize = 11;
constexpr double kBaseline = 44;  // from the cell's top
constexpr double kCellMargin = 6;

using vorne::FontFamily;
using vorne::FontRegistry;
using vorne::FontRequest;
using vorne::PathCommand;

// Fills an outline whose y runs upward, with its origin at (x, y) on the surface.
void FillOutline(cairo_t* cr, const vorne::GlyphOutline& outline, double x, double y) {
  for (const PathCommand& c : outline) {
    switch (c.kind) {
      case PathCommand::kMove: cairo_move_to(cr, x + c.x[0], y - c.y[0]); break;
      case PathCommand::kLine: cairo_line_to(cr, x + c.x[0], y - c.y[0]); break;
      case PathCommand::kQuad: {
        double x0, y0;
        cairo_get_current_point(cr, &x0, &y0);
        double cx = x + c.x[0], cy = y - c.y[0], ex = x + c.x[1], ey = y - c.y[1];
        cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), ex + 2.0 / 3 * (cx - ex),
                       ey + 2.0 / 3 * (cy - ey), ex, ey);
        break;
      }
      case PathCommand::kCubic:
        cairo_curve_to(cr, x + c.x[0], y - c.y[0], x + c.x[1], y - c.y[1], x + c.x[2], y - c.y[2]);
        break;
      case PathCommand::kClose: cairo_close_path(cr); break;
    }
  }
  cairo_fill(cr);
}

// Draws text in the program's text font, left-aligned at (x, baseline).
void DrawLabel(cairo_t* cr, const std::string& text, double x, double baseline, double size) {
  FontRequest label;
  label.family = FontRegistry::Instance().FamilyFromName("QXa Century");
  label.size = size;
  for (char ch : text) {
    auto code = static_cast<std::uint8_t>(ch);
    FillOutline(cr, vorne::GlyphOutlineOf(label, code, false), x, baseline);
    x += vorne::MeasureGlyph(label, code).advance;
  }
}

bool DrawSpecimen(const std::string& font, const std::filesystem::path& file) {
  FontFamily family = FontRegistry::Instance().FamilyFromName(font);
  if (family == vorne::kNoFontFamily) {
    std::fprintf(stderr, "fontsheet: no font named \"%s\"\n", font.c_str());
    return false;
  }
  const int rows = (kLastCode - kFirstCode + kColumns) / kColumns;
  const int width = kColumns * kCell, height = kTitleHeight + rows * kCell;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  DrawLabel(cr, font, 8, 34, 24);

  FontRequest request;
  request.family = family;
  request.size = kGlyphSize;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    int index = code - kFirstCode;
    double left = (index % kColumns) * kCell, top = kTitleHeight + (index / kColumns) * kCell;
    vorne::GlyphInfo glyph = vorne::MeasureGlyph(request, static_cast<std::uint8_t>(code));
    cairo_rectangle(cr, left + 0.5, top + 0.5, kCell - 1, kCell - 1);
    if (glyph.found) {
      cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
      cairo_stroke(cr);
    } else {
      cairo_set_source_rgb(cr, 1, 0.88, 0.88);
      cairo_fill(cr);
      continue;
    }
    // The baseline and the advance, so that placement can be judged too.
    cairo_set_source_rgb(cr, 0.6, 0.8, 1.0);
    double x = left + (kCell - glyph.advance) / 2.0;
    cairo_move_to(cr, left, top + kBaseline + 0.5);
    cairo_line_to(cr, left + kCell, top + kBaseline + 0.5);
    cairo_move_to(cr, x + glyph.advance + 0.5, top + 4);
    cairo_line_to(cr, x + glyph.advance + 0.5, top + kBaseline + 6);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_rectangle(cr, left, top, kCell, kCell);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    vorne::GlyphOutline outline = vorne::GlyphOutlineOf(request, static_cast<std::uint16_t>(code), false);
    double inkWidth = glyph.xMax - glyph.xMin, inkHeight = glyph.yMax - glyph.yMin;
    double room = kCell - 2 * kCellMargin;
    if (inkWidth > room || inkHeight > room) {
      // A tall variant or a wide shape: shown whole, shrunk into the cell and marked blue.
      double f = std::min(room / inkWidth, room / inkHeight);
      cairo_translate(cr, left + kCell / 2.0, top + kCell / 2.0);
      cairo_scale(cr, f, f);
      cairo_set_source_rgb(cr, 0, 0.2, 0.7);
      FillOutline(cr, outline, -(glyph.xMin + glyph.xMax) / 2.0, (glyph.yMin + glyph.yMax) / 2.0);
    } else {
      FillOutline(cr, outline, x, top + kBaseline);
    }
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    DrawLabel(cr, std::to_string(code), left + 3, top + kCell - 4, kLabelSize);
  }
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "fontsheet: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

bool CheckPng(const std::filesystem::path& file) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(surface) > 0;
  cairo_surface_destroy(surface);
  if (!ok) std::fprintf(stderr, "fontsheet: %s does not read back\n", file.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  bool check = arg < argc && std::string(argv[arg]) == "--check";
  if (check) ++arg;
  if (arg >= argc) {
    std::fprintf(stderr, "usage: vorne_fontsheet [--check] OUTDIR [FONT NAME ...]\n");
    return 2;
  }
  std::filesystem::path dir = argv[arg++];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::vector<std::string> fonts(argv + arg, argv + argc);
  if (fonts.empty()) {
    for (const std::string& name : FontRegistry::Instance().StandardFontMenu()) {
      if (name.rfind("QX", 0) == 0) fonts.push_back(name);
    }
  }
  bool ok = !fonts.empty();
  for (const std::string& font : fonts) {
    std::filesystem::path file = dir / (font + ".png");
    ok = DrawSpecimen(font, file) && (!check || CheckPng(file)) && ok;
  }
  return ok ? 0 : 1;
}
