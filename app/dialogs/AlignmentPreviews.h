#pragma once
// The small pictures beside the alignment dialogs' choices, each an equation
// set with that choice: a fence about a fraction with a deep denominator, a
// root and a large operator over two lines, and subscripts on a tall and a
// deep letter. Drawn by the program's renderer with the shape previews.
#include "app/dialogs/ShapePreviews.h"

#include <vector>

namespace vorne::dialogs {

// Picture numbers: fence alignment n is 3500 + n, root alignment 3510 + n,
// operator alignment 3520 + n, script alignment 3530 + n.
inline constexpr int kFirstFenceAlignmentPicture = 3500;
inline constexpr int kFirstRootAlignmentPicture = 3510;
inline constexpr int kFirstOperatorAlignmentPicture = 3520;
inline constexpr int kFirstScriptAlignmentPicture = 3530;

std::vector<ShapePreview> AlignmentPreviews();

}  // namespace vorne::dialogs
