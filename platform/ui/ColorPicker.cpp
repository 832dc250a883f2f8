/*
 * Holds one replaceable picker function and passes colour requests to it; SetColorPicker hands
 * back the function it replaces so that a caller can reinstall it later.
 */
#include "platform/ui/ColorPicker.h"

#include <utility>

namespace vorne::ui {

namespace {

ColorPickerBackEnd& InstalledColorPicker() {
  static ColorPickerBackEnd picker;
  return picker;
}

}  // namespace

std::optional<RGBColor> PickColor(const RGBColor& start, const std::string& title) {
  if (!InstalledColorPicker()) return std::nullopt;
  return InstalledColorPicker()(start, title);
}

ColorPickerBackEnd SetColorPicker(ColorPickerBackEnd backEnd) {
  return std::exchange(InstalledColorPicker(), std::move(backEnd));
}

}  // namespace vorne::ui
