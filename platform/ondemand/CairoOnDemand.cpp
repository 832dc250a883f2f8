// The drawing library's functions the program calls, forwarded to the
// library loaded on the first call.
#include "platform/ondemand/OnDemandLibrary.h"

#include <cairo.h>

namespace {
constexpr char kCairoLibrary[] = VORNE_CAIRO_SONAME;
}  // namespace

extern "C" {

void cairo_arc(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_arc);
  library_function(cr, xc, yc, radius, angle1, angle2);
}

void cairo_arc_negative(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_arc_negative);
  library_function(cr, xc, yc, radius, angle1, angle2);
}

void cairo_clip(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_clip);
  library_function(cr);
}

void cairo_close_path(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_close_path);
  library_function(cr);
}

cairo_t* cairo_create(cairo_surface_t* target) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_create);
  return library_function(target);
}

void cairo_curve_to(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_curve_to);
  library_function(cr, x1, y1, x2, y2, x3, y3);
}

void cairo_destroy(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_destroy);
  library_function(cr);
}

void cairo_fill(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_fill);
  library_function(cr);
}

void cairo_get_current_point(cairo_t* cr, double* x, double* y) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_get_current_point);
  library_function(cr, x, y);
}

cairo_pattern_t* cairo_get_source(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_get_source);
  return library_function(cr);
}

cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_image_surface_create);
  return library_function(format, width, height);
}

cairo_surface_t* cairo_image_surface_create_from_png(const char* filename) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_image_surface_create_from_png);
  return library_function(filename);
}

cairo_surface_t* cairo_image_surface_create_from_png_stream(cairo_read_func_t read_func, void* closure) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_image_surface_create_from_png_stream);
  return library_function(read_func, closure);
}

unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_image_surface_get_data);
  return library_function(surface);
}

cairo_format_t cairo_image_surface_get_format(cairo_surface_t* surface) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_image_surface_get_format);
  return library_function(surface);
}

int cairo_image_surface_get_height(cairo_surface_t* surface) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_image_surface_get_height);
  return library_function(surface);
}

int cairo_image_surface_get_stride(cairo_surface_t* surface) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_image_surface_get_stride);
  return library_function(surface);
}

int cairo_image_surface_get_width(cairo_surface_t* surface) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_image_surface_get_width);
  return library_function(surface);
}

void cairo_line_to(cairo_t* cr, double x, double y) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_line_to);
  library_function(cr, x, y);
}

void cairo_move_to(cairo_t* cr, double x, double y) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_move_to);
  library_function(cr, x, y);
}

void cairo_new_path(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_new_path);
  library_function(cr);
}

void cairo_new_sub_path(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_new_sub_path);
  library_function(cr);
}

void cairo_paint(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_paint);
  library_function(cr);
}

void cairo_path_extents(cairo_t* cr, double* x1, double* y1, double* x2, double* y2) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_path_extents);
  library_function(cr, x1, y1, x2, y2);
}

void cairo_pattern_set_filter(cairo_pattern_t* pattern, cairo_filter_t filter) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_pattern_set_filter);
  library_function(pattern, filter);
}

void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_rectangle);
  library_function(cr, x, y, width, height);
}

void cairo_restore(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_restore);
  library_function(cr);
}

void cairo_save(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_save);
  library_function(cr);
}

void cairo_scale(cairo_t* cr, double sx, double sy) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_scale);
  library_function(cr, sx, sy);
}

void cairo_set_antialias(cairo_t* cr, cairo_antialias_t antialias) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_set_antialias);
  library_function(cr, antialias);
}

void cairo_set_fill_rule(cairo_t* cr, cairo_fill_rule_t fill_rule) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_set_fill_rule);
  library_function(cr, fill_rule);
}

void cairo_set_line_cap(cairo_t* cr, cairo_line_cap_t line_cap) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_set_line_cap);
  library_function(cr, line_cap);
}

void cairo_set_line_width(cairo_t* cr, double width) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_set_line_width);
  library_function(cr, width);
}

void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_set_source_rgb);
  library_function(cr, red, green, blue);
}

void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_set_source_rgba);
  library_function(cr, red, green, blue, alpha);
}

void cairo_set_source_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_set_source_surface);
  library_function(cr, surface, x, y);
}

void cairo_stroke(cairo_t* cr) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_stroke);
  library_function(cr);
}

void cairo_surface_destroy(cairo_surface_t* surface) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_surface_destroy);
  library_function(surface);
}

void cairo_surface_flush(cairo_surface_t* surface) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_surface_flush);
  library_function(surface);
}

void cairo_surface_mark_dirty(cairo_surface_t* surface) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_surface_mark_dirty);
  library_function(surface);
}

cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_surface_status);
  return library_function(surface);
}

cairo_status_t cairo_surface_write_to_png(cairo_surface_t* surface, const char* filename) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_surface_write_to_png);
  return library_function(surface, filename);
}

cairo_status_t cairo_surface_write_to_png_stream(cairo_surface_t* surface, cairo_write_func_t write_func,
                                                 void* closure) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_surface_write_to_png_stream);
  return library_function(surface, write_func, closure);
}

void cairo_translate(cairo_t* cr, double tx, double ty) {
  VORNE_ON_DEMAND_FUNCTION(kCairoLibrary, cairo_translate);
  library_function(cr, tx, ty);
}

}  // extern "C"
