#include "platform/ui/qt/QtWindowActivation.h"

#include "platform/ui/qt/QtX11Connection.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace vorne::ui {

namespace {

// _NET_ACTIVE_WINDOW's first field: the request comes from a pager, that is
// from the user's own choice, which the window manager does not hold back.
constexpr std::uint32_t kActivationFromPager = 2;

void SendActiveWindowRequest(QWindow& window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
  if (!tree) return;
  const xcb_window_t root = tree->root;
  std::free(tree);
  constexpr char kName[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = atom->atom;
  std::free(atom);
  message.data.data32[0] = kActivationFromPager;
  // The server's present time: a window manager that compares stamps with
  // the user's last input finds none later.
  message.data.data32[1] = XCB_CURRENT_TIME;
  message.data.data32[2] = XCB_NONE;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// Sends the request once its window is on the screen (a window manager
// ignores requests for windows it does not manage yet), then goes.
class ActivateWhenExposed : public QObject {
 public:
  explicit ActivateWhenExposed(QWindow& window) : QObject(&window), m_Window(&window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_Window && event->type() == QEvent::Expose && m_Window->isExposed()) {
      m_Window->removeEventFilter(this);
      SendActiveWindowRequest(*m_Window);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWindow> m_Window;
};

}  // namespace

void ActivateAsTheUsersChoice(QWidget& widget) {
  if (!X11Connection()) return;
  QWidget* top = widget.window();
  QWindow* window = top ? top->windowHandle() : nullptr;
  if (!window) return;
  if (window->isExposed())
    SendActiveWindowRequest(*window);
  else
    new ActivateWhenExposed(*window);
}

}  // namespace vorne::ui
