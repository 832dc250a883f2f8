#pragma once
// What the batch conversion window shows again at its next opening in this
// run of the program (its naming and log live in the preferences).
#include <cstdint>

namespace vorne::dialogs {

inline constexpr std::int32_t kSaveSameFormatItem = 1;
inline constexpr std::int32_t kSaveQxfItem = 2;

struct BatchWindowChoices {
  std::int32_t readItem = 1;
  std::int32_t saveItem = kSaveQxfItem;
  bool renameConflict = false;
  bool useStyleSet = false;
  bool resetStyles = false;
};

}  // namespace vorne::dialogs
