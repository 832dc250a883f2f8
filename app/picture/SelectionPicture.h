#pragma once
// The picture of an editor's selection: the selected part written as its own
// equation text, opened as a temporary equation with the editor's view rate
// and background, and pictured whole, so that its clip comment holds just
// the selection.
#include "app/picture/EquationPicture.h"
#include "editor/CEqEdit.h"

namespace picture {

// Nothing, with `error` set, when nothing is selected or the selection's
// text or picture cannot be made.
std::optional<EquationPicture> eq_make_picture(CEqEdit& editor, const PictureOptions& options, std::string& error);

// Nothing and no error (no alert) for a selection inside one empty box;
// otherwise eq_make_picture.
std::optional<EquationPicture> eq_can_make_part_picture(CEqEdit& editor, const PictureOptions& options,
                                                        std::string& error);

}  // namespace picture
