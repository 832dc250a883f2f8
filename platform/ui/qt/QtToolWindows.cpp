#include "platform/ui/qt/QtToolWindows.h"

#include "platform/ui/Window.h"
#include "platform/ui/qt/QtWindow.h"
#include "platform/ui/qt/QtX11Connection.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vorne::ui {

namespace {

// A window manager hands the keyboard on soon after a window closes; Qt
// itself waits 400 ms before it takes the keyboard as gone from the program.
constexpr int kKeyboardHandOverMs = 600;

// A window property holding window ids is written as 32-bit items.
constexpr std::uint8_t kWindowPropertyFormat = 32;

// Whether the X server's keyboard focus is on one of the program's windows.
bool KeyboardIsInTheProgram(xcb_connection_t& connection) {
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(&connection, xcb_get_input_focus(&connection), nullptr);
  if (!reply) return false;
  const xcb_window_t focus = reply->focus;
  std::free(reply);
  // Only windows on the server already: asking another for its id would make one.
  const QWindowList windows = QGuiApplication::allWindows();
  return std::any_of(windows.begin(), windows.end(), [focus](QWindow* window) {
    return window->handle() && static_cast<xcb_window_t>(window->winId()) == focus;
  });
}

void ArrangeEveryToolWindow() {
  // The keyboard stays where it is, or goes to the document window the
  // tool windows serve when no window has it yet or the one that had it is
  // closing (a dialog just answered).
  QPointer<QWindow> typedInto = QGuiApplication::focusWindow();
  if (typedInto && !typedInto->isVisible()) typedInto = nullptr;
  if (QtWindow* owner = ToolWindowOwner(); !typedInto && owner) typedInto = owner->windowHandle();
  bool shownNow = false;
  // A copy: showing a window may reorder the desktop's list.
  const std::vector<LWindow*> windows = UDesktop::Windows();
  for (LWindow* window : windows)
    if (window->Kind() == WindowKind::Floating && window->Peer()) {
      auto* tool = static_cast<QtWindow*>(window->Peer());
      const bool was = tool->isVisible();
      tool->FollowDocuments();
      shownNow = shownNow || (!was && tool->isVisible());
    }
  // Tool windows coming back with the program take no keyboard from the
  // window that has it (some platforms activate every window shown).
  if (shownNow && typedInto) typedInto->requestActivate();
}

// One timer for every request made while an event is handled. It belongs to
// the Qt application, so a later application in the same process makes its own.
QTimer* ArrangeTimer() {
  static QPointer<QTimer> timer;
  if (!timer && qApp) {
    timer = new QTimer(qApp);
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [] { ArrangeEveryToolWindow(); });
  }
  return timer;
}

}  // namespace

QtWindow* ToolWindowOwner() {
  // A minimised document window is put away: tool windows over it would
  // stand alone on the desktop.
  for (LWindow* window : UDesktop::Windows())
    if (window->IsRegular() && window->IsVisible() && window->Peer())
      if (auto* owner = static_cast<QtWindow*>(window->Peer()); !owner->IsDetached() && !owner->isMinimized())
        return owner;
  return nullptr;
}

bool ToolWindowsMayShow() {
  if (!ToolWindowOwner()) return false;
  // On X11 the server's keyboard focus says which program is in use. Qt's
  // state is wrong both ways there: it stays "active" when the window with
  // the keyboard went away and the window manager gave the keyboard to
  // another program, and turns "inactive" while the window manager holds
  // the keyboard to move a window the user drags by its title bar (tool
  // windows hidden then would end the drag).
  if (xcb_connection_t* connection = X11Connection()) return KeyboardIsInTheProgram(*connection);
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void ArrangeToolWindowsSoon() {
  if (QTimer* timer = ArrangeTimer(); timer && !timer->isActive()) timer->start();
}

void ArrangeToolWindowsOnceTheKeyboardSettled() {
  if (qApp) QTimer::singleShot(kKeyboardHandOverMs, qApp, [] { ArrangeEveryToolWindow(); });
}

void StandToolWindowOver(QWindow& window, QWindow& owner) {
  if (window.transientParent() == &owner) return;
  window.setTransientParent(&owner);
  if (!window.isVisible()) return;
  if (xcb_connection_t* connection = X11Connection()) {
    const auto ownerId = static_cast<xcb_window_t>(owner.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, kWindowPropertyFormat, 1, &ownerId);
    xcb_flush(connection);
  }
  // The document it serves now may have come in front of it.
  window.raise();
  // A question of the program (a save question over the document it is
  // about) stays above the tool windows that now serve that document.
  if (QWindow* question = QGuiApplication::modalWindow(); question && question->isVisible()) question->raise();
}

}  // namespace vorne::ui
