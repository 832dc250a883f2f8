#pragma once
// Pictures in the desktop tests: an equation drawn by the qxrender tool, and
// the pixels of a window's screenshot that differ from such a picture.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vorne::desktoptest {

// The PNG qxrender draws of an equation text at a view rate; null on failure.
inline QImage QxrenderPicture(const std::string& equationText, short rate, const std::string& name) {
  const std::string dir = std::string(VORNE_BINARY_DIR);
  const std::string in = dir + "/" + name + ".qxf", out = dir + "/" + name + "-qxrender.png";
  {
    std::ofstream file(in, std::ios::binary);
    file << equationText;
  }
  const std::string command =
      dir + "/tools/qxrender/qxrender '" + in + "' '" + out + "' --rate " + std::to_string(rate) + " >/dev/null 2>&1";
  std::remove(out.c_str());
  // The picture is what counts; the tool's exit status also carries what
  // the sanitizers say about the libraries it loads.
  [[maybe_unused]] const int status = std::system(command.c_str());
  const QImage picture(QString::fromStdString(out));
  if (picture.isNull()) return picture;
  // The tool's PNG is transparent where nothing is drawn: seen over white, as a window shows it.
  QImage onWhite(picture.size(), QImage::Format_RGB32);
  onWhite.fill(Qt::white);
  QPainter painter(&onWhite);
  painter.drawImage(0, 0, picture);
  painter.end();
  return onWhite;
}

// The smallest rectangle of `area` holding every pixel that is not white.
inline QRect InkBox(const QImage& image, QRect area) {
  area = area.intersected(image.rect());
  int left = area.right() + 1, top = area.bottom() + 1, right = area.left() - 1, bottom = area.top() - 1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The tool's PNG is transparent: a light edge pixel keeps its colour and
// gets an alpha of twice its darkness, so laid over white it comes out up
// to about 32 levels lighter than the window's drawing on white. A glyph
// out of place differs by far more.
constexpr int kShadeTolerance = 40;

inline bool SameShade(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= kShadeTolerance && std::abs(qGreen(a) - qGreen(b)) <= kShadeTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kShadeTolerance;
}

// Pixels that differ between the ink of `picture` and the ink of `area` in
// the screenshot, each taken with its white margin cut off; inks of other
// sizes count every pixel.
inline int DifferingInk(const QImage& picture, const QImage& shot, QRect area) {
  const QRect a = InkBox(picture, picture.rect()), b = InkBox(shot, area);
  if (a.isNull() || a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!SameShade(picture.pixel(a.left() + x, a.top() + y), shot.pixel(b.left() + x, b.top() + y))) ++differing;
  return differing;
}

// Pixels of `picture` that differ from the screenshot placed at `origin`;
// a picture reaching outside the screenshot counts every pixel.
inline int DifferingPixels(const QImage& picture, const QImage& shot, QPoint origin) {
  if (origin.x() < 0 || origin.y() < 0 || origin.x() + picture.width() > shot.width() ||
      origin.y() + picture.height() > shot.height())
    return picture.width() * picture.height();
  int differing = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) & 0xFFFFFF) != (shot.pixel(origin.x() + x, origin.y() + y) & 0xFFFFFF)) ++differing;
  return differing;
}

}  // namespace vorne::desktoptest
