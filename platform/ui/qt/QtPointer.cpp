#include "platform/ui/qt/QtPointer.h"

#include "platform/ui/Pane.h"
#include "platform/ui/qt/QtPanes.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace vorne::ui {

namespace {
const LPane* gPressedPane = nullptr;
// How long one poll waits for events, in milliseconds: short enough that a
// drag follows the pointer smoothly.
constexpr int kPollMilliseconds = 10;
}  // namespace

bool PointerButtonStillDown() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMilliseconds);
  return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

bool PointerInPressedPane(Point& where) {
  QWidget* widget = gPressedPane ? PaneWidget(*gPressedPane) : nullptr;
  if (!widget) return false;
  const QPoint local = widget->mapFromGlobal(QCursor::pos());
  where = Point{static_cast<std::int16_t>(local.y()), static_cast<std::int16_t>(local.x())};
  return true;
}

void SetPressedPane(const LPane* pane) { gPressedPane = pane; }

}  // namespace vorne::ui
