#pragma once
// The arrowhead editor's preview: the left head's outline in grey, its shaft,
// the blue axis, the head's box in light grey and red handles at the three
// points the buttons move, on a 140 x 125 picture. Drawn on any canvas (a
// recording one in tests) or made into a picture for the preview pane.
#include "app/dialogs/ArrowHeadSteps.h"
#include "platform/gfx/PngImage.h"

#include <memory>

namespace vorne {
class Canvas;
}

namespace vorne::dialogs {

inline constexpr short kArrowPictureWidth = 140;
inline constexpr short kArrowPictureHeight = 125;

void DrawArrowPicture(Canvas& canvas, const GLYPH& glyph, const GLYPH_POINT* points);
// Null when `points` is null or the picture cannot be made.
std::unique_ptr<PngImage> MakeArrowPicture(const GLYPH& glyph, const GLYPH_POINT* points);

}  // namespace vorne::dialogs
