#pragma once
// A kept deep copy of the selection. Attribute changes keep one before they
// change the tree; undo and redo both swap the kept attributes with those in
// the tree, so one record serves both directions.
#include <cstdint>

class CEq;

// Shape of the copied selection (ed_block_copy_t::kind).
// clang-format off
enum BlockCopyKind : std::int32_t {
  kCopyNone = 0,
  kCopyWholeMultibox = 1,
  kCopyWholeBox = 2,
  kCopyLines = 3,
  kCopyRange = 4,
  kCopyTemplateChild = 5,
};
// clang-format on

struct ed_block_copy_t {
  std::int32_t kind = kCopyNone;
  CEq* box_first = nullptr;
  CEq* box_last = nullptr;
  CEq* node_first = nullptr;
  CEq* node_last = nullptr;
  CEq* copy_box_first = nullptr;
  CEq* copy_box_last = nullptr;
  CEq* copy_node_first = nullptr;
  CEq* copy_node_last = nullptr;
};
