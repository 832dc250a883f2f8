#include "export/eps/EpsStretchyTable.h"

namespace eps {

namespace {

// Indexed by shape kind; the shapes are filled in as their writers exist.
constexpr EpsStretchyWriter epsf_save_variable_action[kStretchyWriterCount] = {};

}  // namespace

EpsStretchyWriter StretchyWriterOf(std::int32_t kind) {
  return kind >= 0 && kind < kStretchyWriterCount ? epsf_save_variable_action[kind] : nullptr;
}

}  // namespace eps
