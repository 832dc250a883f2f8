#pragma once
// Marks what a value moves: an equation's picture drawn over a tint of the
// ink that appears where the value is made larger, and pictures centred in
// a square for the window's square picture panes.
#include "export/raster/RasterImage.h"

namespace vorne::dialogs {

// The tint of moved ink: an orange that prints and shows on white.
inline constexpr unsigned char kMarkRed = 235, kMarkGreen = 110, kMarkBlue = 20;

// `shown` over the marked ink of `changed`, both placed at the top-left
// corner; as large as the larger of the two. A pixel of `changed` that is
// inked where `shown` is blank takes the tint, in proportion to its ink.
raster::RasterImage MarkChange(const raster::RasterImage& shown, const raster::RasterImage& changed);

// As MarkChange, with `changed` moved so that the ink at the left of both
// pictures meets (the examples start with a letter the value does not
// move, while a larger value may grow the picture up or left).
raster::RasterImage MarkChangeAligned(const raster::RasterImage& shown, const raster::RasterImage& changed);

// `image` in the middle of a white square as wide as its longer side.
raster::RasterImage CentredSquare(const raster::RasterImage& image);

}  // namespace vorne::dialogs
