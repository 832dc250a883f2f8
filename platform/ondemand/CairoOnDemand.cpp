// The drawing library's functions the program calls, forwarded to the
// library loaded on the first call.
#include "platform/ondemand/OnDemandLibrary.h"

#include <cairo.h>

namespace {
// The build supplies this name as a string literal, and LibrarySymbol passes it to dlopen as it
// stands, so it must be a name the dynamic loader can find on the machine that runs the program. A
// wrong name still compiles and links. It shows only when the first function below is called, and
// then ends the process with status 127. A run that calls none of them never notices. The unnamed
// namespace keeps the constant private to this source, so each forwarding source can hold the name
// of its own library.
constexpr char kCairoLibrary[] = VORNE_CAIRO_SONAME;
}  // namespace

extern "C" {

// Each line defines a function under the library's own name, and extern "C" keeps that name
// unmangled so that callers compiled against cairo.h link to it. On the first call of cairo_arc
// its static pointer is filled by looking up "cairo_arc"; later calls go straight through the
// pointer. A newly used cairo function needs its own line here, or the program does not link. The
// last list must repeat the parameters in order: swapping angle1 and angle2 there still compiles,
// as both are double, but draws another arc. Functions returning void fit too, since C++ lets them
// return a void call.
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_arc,
                        (cairo_t * cr, double xc, double yc, double radius, double angle1, double angle2),
                        (cr, xc, yc, radius, angle1, angle2))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_arc_negative,
                        (cairo_t * cr, double xc, double yc, double radius, double angle1, double angle2),
                        (cr, xc, yc, radius, angle1, angle2))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_clip, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_close_path, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_t*, cairo_create, (cairo_surface_t * target), (target))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_curve_to,
                        (cairo_t * cr, double x1, double y1, double x2, double y2, double x3, double y3),
                        (cr, x1, y1, x2, y2, x3, y3))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_destroy, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_fill, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, int, cairo_format_stride_for_width, (cairo_format_t format, int width),
                        (format, width))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_get_current_point, (cairo_t * cr, double* x, double* y), (cr, x, y))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_pattern_t*, cairo_get_source, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_surface_t*, cairo_image_surface_create,
                        (cairo_format_t format, int width, int height), (format, width, height))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_surface_t*, cairo_image_surface_create_for_data,
                        (unsigned char* data, cairo_format_t format, int width, int height, int stride),
                        (data, format, width, height, stride))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_surface_t*, cairo_image_surface_create_from_png, (const char* filename),
                        (filename))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_surface_t*, cairo_image_surface_create_from_png_stream,
                        (cairo_read_func_t read_func, void* closure), (read_func, closure))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, unsigned char*, cairo_image_surface_get_data, (cairo_surface_t * surface),
                        (surface))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_format_t, cairo_image_surface_get_format, (cairo_surface_t * surface),
                        (surface))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, int, cairo_image_surface_get_height, (cairo_surface_t * surface), (surface))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, int, cairo_image_surface_get_stride, (cairo_surface_t * surface), (surface))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, int, cairo_image_surface_get_width, (cairo_surface_t * surface), (surface))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_line_to, (cairo_t * cr, double x, double y), (cr, x, y))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_move_to, (cairo_t * cr, double x, double y), (cr, x, y))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_new_path, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_new_sub_path, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_paint, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_path_extents,
                        (cairo_t * cr, double* x1, double* y1, double* x2, double* y2), (cr, x1, y1, x2, y2))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_pattern_set_filter,
                        (cairo_pattern_t * pattern, cairo_filter_t filter), (pattern, filter))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_rectangle,
                        (cairo_t * cr, double x, double y, double width, double height), (cr, x, y, width, height))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_restore, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_save, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_scale, (cairo_t * cr, double sx, double sy), (cr, sx, sy))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_set_antialias, (cairo_t * cr, cairo_antialias_t antialias),
                        (cr, antialias))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_set_fill_rule, (cairo_t * cr, cairo_fill_rule_t fill_rule),
                        (cr, fill_rule))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_set_line_cap, (cairo_t * cr, cairo_line_cap_t line_cap),
                        (cr, line_cap))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_set_line_width, (cairo_t * cr, double width), (cr, width))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_set_source_rgb,
                        (cairo_t * cr, double red, double green, double blue), (cr, red, green, blue))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_set_source_rgba,
                        (cairo_t * cr, double red, double green, double blue, double alpha),
                        (cr, red, green, blue, alpha))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_set_source_surface,
                        (cairo_t * cr, cairo_surface_t* surface, double x, double y), (cr, surface, x, y))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_stroke, (cairo_t * cr), (cr))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_surface_destroy, (cairo_surface_t * surface), (surface))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_surface_flush, (cairo_surface_t * surface), (surface))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_surface_mark_dirty, (cairo_surface_t * surface), (surface))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_status_t, cairo_surface_set_user_data,
                        (cairo_surface_t * surface, const cairo_user_data_key_t* key, void* user_data,
                         cairo_destroy_func_t destroy),
                        (surface, key, user_data, destroy))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_status_t, cairo_surface_status, (cairo_surface_t * surface), (surface))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_status_t, cairo_surface_write_to_png,
                        (cairo_surface_t * surface, const char* filename), (surface, filename))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, cairo_status_t, cairo_surface_write_to_png_stream,
                        (cairo_surface_t * surface, cairo_write_func_t write_func, void* closure),
                        (surface, write_func, closure))
VORNE_FORWARD_ON_DEMAND(kCairoLibrary, void, cairo_translate, (cairo_t * cr, double tx, double ty), (cr, tx, ty))

}  // extern "C"
