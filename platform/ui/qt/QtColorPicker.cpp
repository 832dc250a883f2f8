#include "platform/ui/qt/QtColorPicker.h"

#include <QColorDialog>
#include <QString>

namespace vorne::ui {

namespace {

std::optional<RGBColor> RunQtColorDialog(const RGBColor& start, const std::string& title) {
  QColor initial;
  initial.setRgba64(QRgba64::fromRgba64(start.red, start.green, start.blue, 0xFFFF));
  const QColor chosen = QColorDialog::getColor(initial, nullptr, QString::fromStdString(title));
  if (!chosen.isValid()) return std::nullopt;
  const QRgba64 c = chosen.rgba64();
  return RGBColor{c.red(), c.green(), c.blue()};
}

}  // namespace

ScopedQtColorPicker::ScopedQtColorPicker() : m_Previous(SetColorPicker(RunQtColorDialog)) {}

ScopedQtColorPicker::~ScopedQtColorPicker() { SetColorPicker(std::move(m_Previous)); }

}  // namespace vorne::ui
