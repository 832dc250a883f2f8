#pragma once
// The preview pictures of the shape dialogs, each the equation its button
// inserts: one template around an empty slot. The pictures are drawn from
// these texts by the program's own renderer when the program is built
// (tools/shapepics) and read by number from the program's picture folder.
#include <string>
#include <vector>

namespace vorne::dialogs {

struct ShapePreview {
  int number;
  std::string equation;  // QXF text
};

// Every preview the fence-type, horizontal-fence, frame-style and
// large-operator dialogs show, the empty one included.
std::vector<ShapePreview> ShapePreviews();

}  // namespace vorne::dialogs
