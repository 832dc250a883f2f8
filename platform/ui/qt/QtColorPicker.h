#pragma once
// Qt's colour dialog as the system colour picker.
#include "platform/ui/ColorPicker.h"

namespace vorne::ui {

// Installs Qt's colour dialog for the lifetime of the object.
class ScopedQtColorPicker {
 public:
  ScopedQtColorPicker();
  ~ScopedQtColorPicker();
  ScopedQtColorPicker(const ScopedQtColorPicker&) = delete;
  ScopedQtColorPicker& operator=(const ScopedQtColorPicker&) = delete;

 private:
  ColorPickerBackEnd m_Previous;
};

}  // namespace vorne::ui
