#pragma once
// Pictures of windows compared with the golden ones kept in the checkout.
#include <QImage>
#include <QString>

#include <cstdlib>
#include <string>

namespace vorne::desktoptest {

// The pixels of `shot` that differ from the golden picture `name` of the
// checkout's folder `folder`; -1 when there is none or its size differs.
// With VORNE_UPDATE_GOLDEN set the shot becomes the golden picture instead (0).
inline int DifferenceFromGolden(const QImage& shot, const std::string& name,
                                const std::string& folder = "app/desktop/tests/golden") {
  const std::string golden = std::string(VORNE_SOURCE_DIR) + "/" + folder + "/" + name;
  if (std::getenv("VORNE_UPDATE_GOLDEN")) {
    shot.save(QString::fromStdString(golden));
    return 0;
  }
  const QImage expected = QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_RGB32);
  const QImage actual = shot.convertToFormat(QImage::Format_RGB32);
  if (expected.isNull() || actual.size() != expected.size()) return -1;
  int differing = 0;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (actual.pixel(x, y) != expected.pixel(x, y)) ++differing;
  return differing;
}

}  // namespace vorne::desktoptest
