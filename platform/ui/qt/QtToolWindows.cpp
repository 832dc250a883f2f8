#include "platform/ui/qt/QtToolWindows.h"

#include "platform/ui/Window.h"
#include "platform/ui/qt/QtWindow.h"
#include "platform/ui/qt/QtX11Connection.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <vector>

namespace vorne::ui {

namespace {

// A window property holding window ids is written as 32-bit items.
constexpr std::uint8_t kWindowPropertyFormat = 32;

void ArrangeEveryToolWindow() {
  // The keyboard stays where it is, or goes to the document window the
  // tool windows serve when no window has it yet.
  QtWindow* owner = ToolWindowOwner();
  QPointer<QWindow> typedInto = QGuiApplication::focusWindow();
  if (!typedInto && owner) typedInto = owner->windowHandle();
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
  // Tool windows coming back with the program take no keyboard from that
  // window (some platforms activate every window shown).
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
  LWindow* front = UDesktop::FetchTopRegular();
  auto* owner = front ? static_cast<QtWindow*>(front->Peer()) : nullptr;
  return owner && !owner->IsDetached() ? owner : nullptr;
}

bool ToolWindowsMayShow() {
  return ToolWindowOwner() != nullptr && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void ArrangeToolWindowsSoon() {
  if (QTimer* timer = ArrangeTimer(); timer && !timer->isActive()) timer->start();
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
}

}  // namespace vorne::ui
