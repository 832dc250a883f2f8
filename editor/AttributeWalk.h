#pragma once
// The nodes an attribute change or query visits. Setters visit a wholly
// selected box or line as one node (their change reaches the whole subtree);
// queries visit the children instead, so that a box is never compared itself.
#include <functional>

class CEq;
class CEqEdit;

namespace attribute_walk {

enum class Mode { kSetter, kQuery };

// clang-format off
enum class Shape {
  kEmpty,
  kWholeMultibox,
  kWholeBox,
  kRange,  // nodes of one box between two positions
  kLines,  // the ends of two lines of one multibox and the lines between
};
// clang-format on

struct Result {
  Shape shape = Shape::kEmpty;
  CEq* holder = nullptr;  // the box or multibox whose layout marks follow a change
};

// How a selection setter marks the layout afterwards.
inline constexpr int kPlainChange = 0;
inline constexpr int kSizeChange = 1;    // every node of the holder is measured again
inline constexpr int kColourChange = 2;  // the marks go one level up, to redraw the holder's frame

// Visits the selection (not a selected template child, which callers take
// themselves). Block mode only.
Result Walk(const CEqEdit& editor, Mode mode, const std::function<void(CEq*)>& visit);

}  // namespace attribute_walk
