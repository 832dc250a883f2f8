/*
 * Drives the user interface from tests: it finds the Qt widget behind a pane or window, sends it
 * mouse, key, clipboard or menu input, and reads back values, text and pictures. Input aimed at a
 * pane or window without a widget is ignored. Two pieces of state outlast a call: the result of
 * the last drag, and a generation number that lets waiting dialog actions be dropped. DropDragsOn
 * must come before the drag it should catch, and WhenDialogShows before the step that opens the
 * dialog.
 */
#include "platform/ui/qt/QtTestDriver.h"

#include "platform/ui/qt/QtDrag.h"
#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QListWidget>
#include <QTimer>
#include <QWindow>
#include <QMenuBar>
#include <QTest>
#include <algorithm>

namespace vorne::ui::drive {

namespace {
QtWindow* Widget(const LWindow& window) { return static_cast<QtWindow*>(window.Peer()); }
DragEnd gLastDragEnd = DragEnd::kRefused;
}  // namespace

void DropDragsOn(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers) {
  // The target may be deleted before a drag starts; the guarded pointer then gives null instead of
  // a stale address. The driver stays set until it is replaced or StopDroppingDrags clears it.
  QPointer<QWidget> to(target);
  SetDragDriver([to, at, modifiers](QMimeData* data, const DragItem&) {
    gLastDragEnd = SendDragTo(to.data(), at, data, modifiers);
    return gLastDragEnd;
  });
}

void StopDroppingDrags() { SetDragDriver(nullptr); }

DragEnd LastDragEnd() { return gLastDragEnd; }

void DragInPane(const LPane& pane, Point from, Point to, std::uint16_t macModifiers) {
  QWidget* w = PaneWidget(pane);
  if (!w) return;
  const Qt::KeyboardModifiers modifiers = QtModifiersFromMac(macModifiers);
  auto send = [w, modifiers](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(w, &event);
  };
  // Reset first, so that LastDragEnd answers refused when the gesture starts no drag.
  gLastDragEnd = DragEnd::kRefused;
  const QPoint start(from.h, from.v);
  const QPoint end(to.h, to.v);
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  // A pointer passes through the points between, one pixel a step.
  const int steps = std::max({std::abs(end.x() - start.x()), std::abs(end.y() - start.y()), 1});
  // From (10, 10) to (14, 12) takes 4 steps, through (11, 11), (12, 11) and (13, 12), as QPoint
  // division rounds. The last step lands exactly on the end, and the minimum of 1 gives a move
  // even when both points are equal.
  for (int i = 1; i <= steps; ++i) send(QEvent::MouseMove, start + (end - start) * i / steps, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, end, Qt::NoButton);
}

DragEnd DropFromOutside(QWidget* target, QPoint at, QMimeData& data, Qt::KeyboardModifiers modifiers) {
  return SendDragTo(target, at, &data, modifiers);
}

void ProcessEvents() { QCoreApplication::processEvents(); }

void WaitUntilActive(const LWindow& window) {
  // Two seconds, in steps short enough not to slow a test down.
  constexpr int kActivationWaitMilliseconds = 2000;
  constexpr int kActivationStepMilliseconds = 5;
  QtWindow* w = Widget(window);
  // At most 400 waits of 5 ms. Running out is not reported, so a caller that depends on activation
  // must check it.
  for (int waited = 0; w && !w->isActiveWindow() && waited < kActivationWaitMilliseconds;
       waited += kActivationStepMilliseconds)
    QTest::qWait(kActivationStepMilliseconds);
  QCoreApplication::processEvents();
}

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
  // Read only after aboutToShow, whose handlers may change the state. A disabled item is not
  // triggered, and the caller gets false.
  if (!action->isEnabled()) return false;
  action->trigger();
  return true;
}

void Click(const LPane& pane) {
  // Near the left edge, where a check box or radio button has its box.
  constexpr int kClickInset = 8;
  // A pane 100 wide is clicked at x 8, one only 10 wide at x 5, so the click stays inside.
  if (QWidget* w = PaneWidget(pane))
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(kClickInset, w->width() / 2), w->height() / 2));
}

void DoubleClickListRow(const LPane& list, int row) {
  auto* l = qobject_cast<QListWidget*>(PaneWidget(list));
  QListWidgetItem* item = l ? l->item(row) : nullptr;
  if (!item) return;
  // Item rectangles are in the viewport's coordinates, so the clicks go to the viewport and not to
  // the list itself.
  const QPoint centre = l->visualItemRect(item).center();
  // A double click begins with a press that chooses the row.
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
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
  // (0, 0) is also the answer when the pane has no widget or no window.
  return w && window ? w->mapTo(window, QPoint(0, 0)) : QPoint();
}

LWindow* FrontDialog() { return UDesktop::FetchTopModal(); }

namespace {

// How often a waiting action looks for its dialog, in milliseconds.
constexpr int kDialogPollMilliseconds = 10;

// Actions made before the last cancel are dropped.
unsigned gDialogActionGeneration = 0;

// Looks again every 10 ms, with no limit, until a dialog other than the one in before is in front
// or the generation has moved on. The before pointer is only compared, never followed, so that
// dialog may close meanwhile.
void PollForDialog(LWindow* before, std::function<void(LWindow&)> act, unsigned generation) {
  QTimer::singleShot(kDialogPollMilliseconds, [before, generation, act = std::move(act)]() mutable {
    if (generation != gDialogActionGeneration) return;
    LWindow* front = FrontDialog();
    if (!front || front == before) {
      PollForDialog(before, std::move(act), generation);
      return;
    }
    // Once more round the loop, so that the dialog's own first focus is placed.
    QTimer::singleShot(0, [front, act = std::move(act)] {
      // The dialog may have closed during that extra turn, so its pointer is checked against the
      // desktop before use.
      if (UDesktop::Contains(front)) act(*front);
    });
  });
}

QLineEdit* LineEditOf(const LPane& field) { return qobject_cast<QLineEdit*>(PaneWidget(field)); }

QWidget* FocusTarget(const LWindow& window) {
  QWidget* top = Widget(window);
  if (!top) return nullptr;
  QWidget* focused = top->focusWidget();
  return focused ? focused : top;
}

}  // namespace

void WhenDialogShows(std::function<void(LWindow&)> act) {
  // The dialog in front now is excluded. The timers fire from whichever event loop runs, including
  // that of a modal dialog that blocks the caller.
  PollForDialog(FrontDialog(), std::move(act), gDialogActionGeneration);
}

// A poll made at generation 0 finds 1 at its next look and ends without acting.
void CancelDialogActions() { ++gDialogActionGeneration; }

void SetFieldText(const LPane& field, const std::string& text) {
  QLineEdit* e = LineEditOf(field);
  if (!e) return;
  e->setFocus(Qt::OtherFocusReason);
  // Selecting everything first makes the insertion replace the old text; with nothing to insert,
  // deleting the selection empties the field.
  e->selectAll();
  if (text.empty())
    e->del();
  else
    e->insert(QString::fromStdString(text));
}

void PasteIntoField(const LPane& field, const std::string& text) {
  QLineEdit* e = LineEditOf(field);
  if (!e) return;
  e->setFocus(Qt::OtherFocusReason);
  QApplication::clipboard()->setText(QString::fromStdString(text));
  e->paste();
}

void TypeText(const LWindow& window, const std::string& text) {
  if (QWidget* w = FocusTarget(window)) QTest::keyClicks(w, QString::fromStdString(text));
}

void PressKey(const LWindow& window, int qtKey, Qt::KeyboardModifiers modifiers) {
  // Through the window, as the desktop delivers keys: shortcuts and mnemonics apply.
  QtWindow* w = Widget(window);
  if (w && w->windowHandle())
    QTest::keyClick(w->windowHandle(), static_cast<Qt::Key>(qtKey), modifiers);
  else if (QWidget* target = FocusTarget(window))
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey), modifiers);
}

void PressOK(const LWindow& window) { PressKey(window, Qt::Key_Return); }
void PressCancel(const LWindow& window) { PressKey(window, Qt::Key_Escape); }

void CloseFromTitleBar(const LWindow& window) {
  if (QtWindow* w = Widget(window)) w->close();
}

namespace {
// Tries the pane itself, then its sub-panes depth first; only a pane's own widget matches.
LPane* PaneOfWidget(LPane& pane, const QWidget* widget) {
  if (PaneWidget(pane) == widget) return &pane;
  for (auto& sub : pane.SubPanes())
    if (LPane* found = PaneOfWidget(*sub, widget)) return found;
  return nullptr;
}
}  // namespace

LPane* FocusedPane(LWindow& window) {
  QtWindow* w = Widget(window);
  QWidget* focused = w ? w->focusWidget() : nullptr;
  if (!focused) return nullptr;
  for (auto& sub : window.SubPanes())
    if (LPane* found = PaneOfWidget(*sub, focused)) return found;
  return nullptr;
}

std::int32_t Value(const LPane& pane) { return pane.GetValue(); }
std::string Text(const LPane& pane) {
  // An edit field answers with the text it shows now; other panes give their descriptor.
  if (QLineEdit* e = LineEditOf(pane)) return e->text().toStdString();
  return pane.GetDescriptor();
}

}  // namespace vorne::ui::drive
