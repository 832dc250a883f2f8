#include "platform/ui/ColorPicker.h"

#include <utility>

namespace vorne::ui {

namespace {

ColorPickerBackEnd& Installed() {
  static ColorPickerBackEnd picker;
  return picker;
}

}  // namespace

std::optional<RGBColor> PickColor(const RGBColor& start, const std::string& title) {
  if (!Installed()) return std::nullopt;
  return Installed()(start, title);
}

ColorPickerBackEnd SetColorPicker(ColorPickerBackEnd backEnd) { return std::exchange(Installed(), std::move(backEnd)); }

}  // namespace vorne::ui
