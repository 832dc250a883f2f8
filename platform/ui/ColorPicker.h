#pragma once
// The system colour picker. A back end shows it (Qt's colour dialog on the
// desktop); without one nothing is chosen, as when the user cancels.
#include "platform/gfx/PortTypes.h"

#include <functional>
#include <optional>
#include <string>

namespace vorne::ui {

using ColorPickerBackEnd = std::function<std::optional<RGBColor>(const RGBColor& start, const std::string& title)>;

// The colour the user chose starting from `start`; nothing when cancelled.
std::optional<RGBColor> PickColor(const RGBColor& start, const std::string& title);
// Installs the picker (an empty function restores "nothing chosen"); returns the previous one.
ColorPickerBackEnd SetColorPicker(ColorPickerBackEnd backEnd);

}  // namespace vorne::ui
