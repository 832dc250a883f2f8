/*
 * Draws the picture on a toolbar button. DrawFace paints the grey ground, sets up coordinates and
 * then either copies a cell of the palette's picture or has DrawnFace draw with lines. The drawing
 * helpers only add to the current cairo path in a 16-unit square; one stroke at the end of
 * DrawnFace puts it on the surface, with the pen and ink that DrawFace has set.
 */
#include "app/toolwindows/ToolIconButton.h"

#include "app/palettes/PaletteGeometry.h"
#include "app/palettes/PalettePictureSet.h"

#include <cairo.h>

#include <cmath>

namespace vorne::toolwindows {

namespace {

// The faces are drawn on a 16-unit square in the middle of the button.
constexpr double kFaceSide = 16;
// Grey of the button's face and of a disabled drawing; black ink.
constexpr double kFaceGrey = 0.93, kDimmedInk = 0.6;
// The palette group whose first two items the insert buttons show.
constexpr int kToolIconInsertGroup = 3;

// Each line starts with a move, so it is a separate piece and does not join on to what was drawn
// before.
void IconLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// An arrow from the square's centre towards (dx, dy), each -1, 0 or 1.
void IconArrow(cairo_t* cr, int dx, int dy) {
  const double c = kFaceSide / 2, reach = 6, head = 3.5;
  // Dividing by the length makes diagonal arrows as long as straight ones; dx and dy must not both
  // be 0. For (1, 0) the shaft runs from (2, 8) to (14, 8) and the barbs end at (10.5, 11.5) and
  // (10.5, 4.5).
  const double len = std::hypot(dx, dy);
  const double ux = dx / len, uy = dy / len;
  const double tipX = c + ux * reach, tipY = c + uy * reach;
  IconLine(cr, c - ux * reach, c - uy * reach, tipX, tipY);
  IconLine(cr, tipX, tipY, tipX - ux * head - uy * head, tipY - uy * head + ux * head);
  IconLine(cr, tipX, tipY, tipX - ux * head + uy * head, tipY - uy * head - ux * head);
}

// Four text lines, aligned as the alignment command sets them.
void TextLines(cairo_t* cr, int align) {
  const double widths[] = {12, 8, 12, 6};
  for (int i = 0; i < 4; ++i) {
    const double w = widths[i];
    // Lines keep a margin of 2 at the side they align to. The 8-wide line starts at 2 on the left,
    // at 4 centred and at 6 on the right.
    const double left = align == 0 ? 2 : align == 1 ? (kFaceSide - w) / 2 : kFaceSide - 2 - w;
    IconLine(cr, left, 3.5 + i * 3, left + w, 3.5 + i * 3);
  }
}

void Window(cairo_t* cr, double top) {
  cairo_rectangle(cr, 2.5, top, 11, kFaceSide - 2 - top);
  IconLine(cr, 2.5, top + 3, 13.5, top + 3);
}

// The line-spacing faces: lines with an arrow between them.
void SpacingFace(cairo_t* cr, bool up) {
  IconLine(cr, 2, 3.5, 9, 3.5);
  IconLine(cr, 2, 12.5, 9, 12.5);
  IconLine(cr, 12.5, 2, 12.5, 14);
  // The shaft is the same both ways; only the tip moves, to 2 for up or 14 for down, with the
  // barbs reaching 3 back from it.
  const double tip = up ? 2 : 14, back = up ? 5 : 11;
  IconLine(cr, 12.5, tip, 10.5, back);
  IconLine(cr, 12.5, tip, 14.5, back);
}

// The two letters of the size faces: a small and a large A with a sign.
void SizeFace(cairo_t* cr, bool up) {
  IconLine(cr, 2, 14, 6, 3);
  IconLine(cr, 6, 3, 10, 14);
  IconLine(cr, 3.5, 10, 8.5, 10);
  IconLine(cr, 11, 5, 15, 5);
  // The short bar to the right of the letter is a minus; this upright turns it into a plus.
  if (up) IconLine(cr, 13, 3, 13, 7);
}

void CurvedArrow(cairo_t* cr, bool undo) {
  const double cx = 8, cy = 9, r = 5;
  if (undo) {
    // With y pointing down, angles from pi to 2 pi lie in the upper half. Undo goes over the top
    // from right to left and has its head at the left end, redo the other way round.
    cairo_arc_negative(cr, cx, cy, r, 0, M_PI);
    IconLine(cr, cx - r, cy, cx - r - 2.5, cy - 2.5);
    IconLine(cr, cx - r, cy, cx - r + 2.5, cy - 2.5);
  } else {
    cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
    IconLine(cr, cx + r, cy, cx + r - 2.5, cy - 2.5);
    IconLine(cr, cx + r, cy, cx + r + 2.5, cy - 2.5);
  }
}

void DrawnFace(cairo_t* cr, IconFace face) {
  switch (face) {
    case IconFace::AlignLeft: TextLines(cr, 0); break;
    case IconFace::AlignCentre: TextLines(cr, 1); break;
    case IconFace::AlignRight: TextLines(cr, 2); break;
    case IconFace::Preferences:
      cairo_arc(cr, 8, 8, 5, 0, 2 * M_PI);
      // Without a new sub-path cairo would join the end of the outer circle to the start of the
      // inner one with a line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 8, 8, 2, 0, 2 * M_PI);
      for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        IconLine(cr, 8 + 5 * std::cos(a), 8 + 5 * std::sin(a), 8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
      }
      break;
    case IconFace::MathClips:
      Window(cr, 2.5);
      for (int i = 0; i < 2; ++i) cairo_rectangle(cr, 4.5 + i * 4, 8, 3, 3);
      break;
    case IconFace::UserToolbar:
      cairo_rectangle(cr, 1.5, 5.5, 13, 5);
      IconLine(cr, 5.5, 5.5, 5.5, 10.5);
      IconLine(cr, 10.5, 5.5, 10.5, 10.5);
      break;
    case IconFace::Colour:
      for (int i = 0; i < 3; ++i) cairo_rectangle(cr, 2.5 + i * 4, 5.5, 3, 6);
      break;
    case IconFace::Nudge:
      IconArrow(cr, 1, 0);
      IconArrow(cr, 0, 1);
      break;
    case IconFace::Palettes:
      cairo_rectangle(cr, 1.5, 1.5, 8, 8);
      cairo_rectangle(cr, 6.5, 6.5, 8, 8);
      break;
    case IconFace::SpacingDown: SpacingFace(cr, false); break;
    case IconFace::SpacingUp: SpacingFace(cr, true); break;
    case IconFace::Redraw:
      // The arc stops 0.3 radians short of the right-hand side at both ends, leaving a gap where
      // the arrowhead sits.
      cairo_arc(cr, 8, 8, 5.5, 0.3, 2 * M_PI - 0.3);
      IconLine(cr, 13.5, 6.5, 13.5, 3);
      IconLine(cr, 13.5, 6.5, 10, 6.5);
      break;
    case IconFace::SizeSmaller: SizeFace(cr, false); break;
    case IconFace::SizeLarger: SizeFace(cr, true); break;
    case IconFace::Undo: CurvedArrow(cr, true); break;
    case IconFace::Redo: CurvedArrow(cr, false); break;
    case IconFace::ArrowLeft: IconArrow(cr, -1, 0); break;
    case IconFace::ArrowRight: IconArrow(cr, 1, 0); break;
    case IconFace::ArrowUp: IconArrow(cr, 0, -1); break;
    case IconFace::ArrowDown: IconArrow(cr, 0, 1); break;
    case IconFace::ArrowLeftUp: IconArrow(cr, -1, -1); break;
    case IconFace::ArrowRightUp: IconArrow(cr, 1, -1); break;
    case IconFace::ArrowLeftDown: IconArrow(cr, -1, 1); break;
    case IconFace::ArrowRightDown: IconArrow(cr, 1, 1); break;
    case IconFace::Reset: cairo_arc(cr, 8, 8, 2.5, 0, 2 * M_PI); break;
    case IconFace::InsertFirst:
    case IconFace::InsertSecond:
      // Without the palette's pictures: a template's two boxes.
      cairo_rectangle(cr, 4.5, 1.5, 7, 5);
      cairo_rectangle(cr, 4.5, 9.5, 7, 5);
      // This rule between the boxes is all that tells the two insert faces apart.
      if (face == IconFace::InsertFirst) IconLine(cr, 2, 8, 14, 8);
      break;
  }
  cairo_stroke(cr);
}

// The palette's own cell picture of the item, scaled into the face.
bool PaletteFace(cairo_t* cr, int item, int scale, double left, double top, double side) {
  const palettes::PalettePictureSet& set = palettes::PalettePictureSet::Program();
  const int pictureScale = scale >= 2 ? 2 : 1;
  const CairoCanvas* grid = set.SubPicture(kToolIconInsertGroup, pictureScale);
  const CairoCanvas* gridOne = set.SubPicture(kToolIconInsertGroup, 1);
  // Leaving before anything is drawn or transformed lets the caller fall back to the line drawing.
  if (!grid || !gridOne) return false;
  // The cell is measured on the single-scale picture, so its edges are multiplied by pictureScale
  // below when they are applied to the larger one.
  const palettes::CellSquare cell = palettes::ButtonSquareOfItem(gridOne->Width(), item);
  const double cellSide = cell.right - cell.left;
  cairo_save(cr);
  cairo_translate(cr, left, top);
  cairo_scale(cr, side / cellSide, side / cellSide);
  cairo_scale(cr, 1.0 / pictureScale, 1.0 / pictureScale);
  // The offset brings the cell's top left corner to the origin, and the rectangle limits the fill
  // to that one cell.
  cairo_set_source_surface(cr, grid->Surface(), -cell.left * pictureScale, -cell.top * pictureScale);
  cairo_rectangle(cr, 0, 0, cellSide * pictureScale, cellSide * pictureScale);
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace

// The first entry of the class data selects the face, and empty data selects face 0.
ToolIconButton::ToolIconButton(const ui::PaneDescription& description)
    : LIconControl(description),
      m_Face(static_cast<IconFace>(description.classData.empty() ? 0 : description.classData.front())) {}

void ToolIconButton::DrawFace(CairoCanvas& image, int scale) {
  cairo_surface_t* surface = image.Surface();
  if (!surface) return;
  cairo_surface_flush(surface);
  cairo_t* cr = cairo_create(surface);
  const double width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  cairo_set_source_rgb(cr, kFaceGrey, kFaceGrey, kFaceGrey);
  cairo_paint(cr);
  // The ground was painted in pixels; from here on lengths are in button units, whatever the
  // scale.
  cairo_scale(cr, scale, scale);
  const double w = width / scale, h = height / scale;
  // One unit stays free on each side of the shorter dimension. A 48 by 44 pixel image at scale 2
  // is 24 by 22 units, so the side is 20, left is 2 and top is 1.
  const double side = std::min(w, h) - 2;
  const double left = (w - side) / 2, top = (h - side) / 2;
  const bool on = IsEnabled() && IsActive();
  bool drawn = false;
  if (m_Face == IconFace::InsertFirst || m_Face == IconFace::InsertSecond)
    drawn = PaletteFace(cr, m_Face == IconFace::InsertFirst ? 0 : 1, scale, left, top, side);
  if (!drawn) {
    // The move comes before the scaling because left and top are in button units. With a side of
    // 20 the face is then enlarged by 20 / 16 = 1.25, and the pen with it, from 1.2 to 1.5 units.
    cairo_translate(cr, left, top);
    cairo_scale(cr, side / kFaceSide, side / kFaceSide);
    const double ink = on ? 0 : kDimmedInk;
    cairo_set_source_rgb(cr, ink, ink, ink);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    DrawnFace(cr, m_Face);
  }
  cairo_destroy(cr);
  cairo_surface_mark_dirty(surface);
}

}  // namespace vorne::toolwindows
