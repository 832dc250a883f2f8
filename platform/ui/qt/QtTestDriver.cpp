#include "platform/ui/qt/QtTestDriver.h"

#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTest>
#include <algorithm>

namespace vorne::ui::drive {

namespace {
QtWindow* Widget(const LWindow& window) { return static_cast<QtWindow*>(window.Peer()); }
}  // namespace

void ProcessEvents() { QCoreApplication::processEvents(); }

QMenuBar* MenuBarOf(const LWindow& window) {
  QtWindow* w = Widget(window);
  return w ? w->menuBar() : nullptr;
}

QAction* MenuAction(const LWindow& window, CommandT command) {
  QtWindow* w = Widget(window);
  return w ? w->ActionFor(command) : nullptr;
}

bool ChooseMenuItem(const LWindow& window, CommandT command) {
  QAction* action = MenuAction(window, command);
  if (!action) return false;
  // The menu asks for its items' states as it opens.
  if (auto* menu = qobject_cast<QMenu*>(action->parent())) emit menu->aboutToShow();
  if (!action->isEnabled()) return false;
  action->trigger();
  return true;
}

void Click(const LPane& pane) {
  // Near the left edge, where a check box or radio button has its box.
  constexpr int kClickInset = 8;
  if (QWidget* w = PaneWidget(pane))
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(kClickInset, w->width() / 2), w->height() / 2));
}

void TypeKey(const LWindow& window, char character, std::uint16_t keyCode, std::uint16_t macModifiers) {
  QtWindow* w = Widget(window);
  if (!w) return;
  QTest::keyClick(w, QtKeyFor(character, keyCode), QtModifiersFromMac(macModifiers));
}

QImage GrabWindow(const LWindow& window) {
  QtWindow* w = Widget(window);
  return w ? w->grab().toImage() : QImage();
}

QImage GrabPane(const LPane& pane) {
  QWidget* w = PaneWidget(pane);
  return w ? w->grab().toImage() : QImage();
}

QPoint PaneOriginInWindow(const LPane& pane) {
  QWidget* w = PaneWidget(pane);
  LPane* top = const_cast<LPane&>(pane).GetWindow();
  QtWindow* window = top ? Widget(*static_cast<LWindow*>(top)) : nullptr;
  return w && window ? w->mapTo(window, QPoint(0, 0)) : QPoint();
}

}  // namespace vorne::ui::drive
