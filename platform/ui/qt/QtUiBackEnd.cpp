#include "platform/ui/qt/QtUiBackEnd.h"

#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Window.h"
#include "platform/ui/qt/QtClipboard.h"
#include "platform/ui/qt/QtDrag.h"
#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtPopUpSurface.h"
#include "platform/ui/qt/QtToolWindows.h"
#include "platform/ui/qt/QtWindow.h"
#include "platform/ui/qt/QtWindowActivation.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QProxyStyle>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QSessionManager>
#include <QWheelEvent>
#include <QWindow>
#include <cstdio>
#include <exception>

namespace vorne::ui {

namespace {
QElapsedTimer& Clock() {
  static QElapsedTimer clock;
  return clock;
}
// Milliseconds per tick (a sixtieth of a second).
constexpr double kMillisecondsPerTick = 1000.0 / 60.0;

// A menu taller than the screen (the Font and Format menus) scrolls inside
// the screen instead of breaking into columns that run off its edge.
class ScrollingMenusStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == QStyle::SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};
// Turns of the wheel go to the program's handler first, whichever widget is
// under the pointer.
class WheelFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A turn the program does not take goes on to the widget, and from it
    // to its parents; asking again on the way is harmless.
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    // While a dialog or an alert is up, its own widgets take the wheel.
    if (QApplication::activeModalWidget()) return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint angle = wheel->angleDelta();
    WheelEvent turn;
    turn.horizontal = angle.y() == 0 && angle.x() != 0;
    turn.delta = turn.horizontal ? angle.x() : angle.y();
    if (turn.delta == 0) return false;
    const QPoint global = wheel->globalPosition().toPoint();
    turn.where = Point{static_cast<std::int16_t>(global.y()), static_cast<std::int16_t>(global.x())};
    turn.modifiers = MacModifiersFromQt(wheel->modifiers());
    bool taken = false;
    QtUiBackEnd::Deliver([&] { taken = HandleWheel(turn); });
    return taken;
  }
};

// What a window manager is assumed to draw around a tool window before one
// has been framed: openbox's and xfwm's title bars are 20-28 pixels high,
// their borders 1-2 pixels.
constexpr std::int16_t kAssumedTitleBar = 30;
constexpr std::int16_t kAssumedBorder = 2;

}  // namespace

QtUiBackEnd::QtUiBackEnd(int& argc, char** argv)
    : m_Qt(std::make_unique<QApplication>(argc, argv)), m_Scrap(std::make_unique<QtScrapBackEnd>()) {
  Clock().start();
  QApplication::setStyle(new ScrollingMenusStyle);
  // The program decides when to quit (the quit command, or its last window closing).
  QApplication::setQuitOnLastWindowClosed(false);
  SyncModifierKeys(QGuiApplication::queryKeyboardModifiers());
  QObject::connect(&m_Idle, &QTimer::timeout, [this] { IdlePass(); });
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [this](Qt::ApplicationState state) {
    if (!m_App) return;
    const bool resume = state == Qt::ApplicationActive;
    if (!resume && state != Qt::ApplicationInactive) return;
    EventRecord event = MakeSuspendResumeEvent(resume);
    event.when = Ticks();
    Deliver([&] { m_App->ProcessNextEvent(event); });
  });
  // The tool windows hide while another program is in use and follow the
  // active document window.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [] { ArrangeToolWindowsSoon(); });
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [] { ArrangeToolWindowsSoon(); });
  // The session ending asks the program to quit like the quit event does,
  // while the session still lets it ask the user; a Cancel there cancels the
  // logout. Without leave to ask nothing is written: the recovery files keep
  // the work.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, [this](QSessionManager& manager) {
    if (!m_App || !manager.allowsInteraction()) return;
    const AppleEvent quit{kAEQuitApplication, {}};
    Deliver([&] { m_App->HandleAppleEvent(quit); });
    manager.release();
    if (m_App && m_App->State() == AppState::Running) manager.cancel();
  });
  qApp->installEventFilter(new WheelFilter(qApp));
  LearnScreens();
  SetUiBackEnd(this);
}

void QtUiBackEnd::LearnScreens() {
  // The offscreen platform stands for the headless runs: their configured
  // screens and no decoration stay.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  std::vector<Rect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    screens.push_back(Rect{static_cast<std::int16_t>(g.top()), static_cast<std::int16_t>(g.left()),
                           static_cast<std::int16_t>(g.top() + g.height()),
                           static_cast<std::int16_t>(g.left() + g.width())});
  }
  if (!screens.empty()) SetScreenRects(std::move(screens));
  // Until a framed window shows the real one: a title bar and thin borders
  // as the common window managers draw them, rather more than less, so that
  // windows placed before any is framed do not overlap.
  SetFloatingWindowDecoration(WindowDecoration{kAssumedTitleBar, kAssumedBorder, kAssumedBorder, kAssumedBorder});
}

QtUiBackEnd::~QtUiBackEnd() {
  UDesktop::DestroyAll();
  SetUiBackEnd(nullptr);
  // Widgets waiting for deletion go before the application does.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

DragEnd QtUiBackEnd::TrackDrag(LPane& source, const DragItem& item) { return RunQtDrag(PaneWidget(source), item); }

void QtUiBackEnd::RunOnProgramThread(std::function<void()> call) {
  QMetaObject::invokeMethod(
      m_Qt.get(), [call = std::move(call)] { Deliver(call); }, Qt::QueuedConnection);
}

void QtUiBackEnd::Deliver(const std::function<void()>& call) {
  try {
    RunBeforeEachEvent();
    call();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorne: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "vorne: a command failed\n");
  }
}

std::uint32_t QtUiBackEnd::TicksOfMilliseconds(std::uint64_t milliseconds) {
  return static_cast<std::uint32_t>(static_cast<double>(milliseconds) / kMillisecondsPerTick);
}

std::uint32_t QtUiBackEnd::Ticks() { return static_cast<std::uint32_t>(Clock().elapsed() / kMillisecondsPerTick); }

QtWindow* QtUiBackEnd::WindowFor(const LWindow& window) const { return static_cast<QtWindow*>(window.Peer()); }

void QtUiBackEnd::WindowMade(LWindow& window) {
  auto* w = new QtWindow(window, m_App);
  window.SetPeer(w);
  for (auto& sub : window.SubPanes()) MakePaneWidget(*sub, w->Content(), m_App);
  LinkMnemonics(window);
  w->SyncFromModel();
}

void QtUiBackEnd::WindowClosing(LWindow& window) {
  QtWindow* w = WindowFor(window);
  if (!w) return;
  // A dialog answered hands the keyboard back to the program's window under
  // it: a window manager left to choose may give it to another program the
  // user visited while the dialog was open.
  const bool answeredDialog = window.Kind() == WindowKind::Modal && w->isActiveWindow();
  for (auto& sub : window.SubPanes()) ForgetPaneWidgets(*sub);
  window.SetPeer(nullptr);
  w->Detach();
  if (answeredDialog)
    QTimer::singleShot(0, m_Qt.get(), [] {
      LWindow* next = UDesktop::FetchTopModal() ? UDesktop::FetchTopModal() : UDesktop::FetchTopRegular();
      auto* under = next ? static_cast<QtWindow*>(next->Peer()) : nullptr;
      if (under && under->isVisible() && !under->isMinimized() && !under->isActiveWindow()) under->activateWindow();
    });
  if (!window.IsVisible()) return;
  // The tool windows follow the document window in front now, or hide
  // with the last one or with the keyboard gone to another program.
  ArrangeToolWindowsSoon();
  ArrangeToolWindowsOnceTheKeyboardSettled();
  if (!window.IsRegular()) return;
  // Without a document window there is no menu bar to quit from: the last
  // one closing quits, unless the program runs on to serve other programs'
  // requests. A window never shown (a file that could not be opened) is no
  // window the user closed, tool windows only serve documents, and a dialog
  // closing is not that either (the About box with no document open). Asked
  // once the close is done, so that a window shown in its place (a document
  // reopened) keeps the program running.
  // (A quit already under way, or a run that has ended, asks nothing.)
  QTimer::singleShot(0, m_Qt.get(), [this, run = m_Runs] {
    if (m_App && run == m_Runs && m_App->State() == AppState::Running && !m_App->RunsWithoutDocumentWindows() &&
        !UDesktop::FetchTopRegular())
      PostAppleEvent({kAEQuitApplication, {}});
  });
}

void QtUiBackEnd::WindowSelected(LWindow& window) {
  QtWindow* w = WindowFor(window);
  if (!w) return;
  w->raise();
  w->activateWindow();
  // The dialog's caller fills its controls before the dialog's loop runs:
  // the first field gets the focus (its text selected) once that is done.
  if (window.Kind() == WindowKind::Modal)
    QTimer::singleShot(0, w, [w] { QtUiBackEnd::Deliver([w] { w->FocusFirstControl(); }); });
}

void QtUiBackEnd::WindowPresented(LWindow& window) {
  WindowSelected(window);
  if (QtWindow* w = WindowFor(window)) ActivateAsTheUsersChoice(*w);
}

void QtUiBackEnd::SubPaneAdded(LPane& pane) {
  LPane* super = pane.GetSuperView();
  if (!super) return;
  QWidget* parent = nullptr;
  if (auto* window = dynamic_cast<LWindow*>(super))
    parent = WindowFor(*window) ? WindowFor(*window)->Content() : nullptr;
  else
    parent = PaneWidget(*super);
  if (parent) MakePaneWidget(pane, parent, m_App);
}

void QtUiBackEnd::PaneDeleting(LPane& pane) { DeletePaneWidget(pane); }

void QtUiBackEnd::FocusPane(LPane& pane) {
  if (QWidget* w = PaneWidget(pane)) w->setFocus(Qt::OtherFocusReason);
}

void QtUiBackEnd::PaneChanged(LPane& pane) {
  if (auto* window = dynamic_cast<LWindow*>(&pane)) {
    if (QtWindow* w = WindowFor(*window)) w->SyncFromModel();
    return;
  }
  SyncPaneWidget(pane);
}

void QtUiBackEnd::RefreshPane(LPane& pane) {
  if (QWidget* w = PaneWidget(pane)) w->update();
}

bool QtUiBackEnd::ShowPopUpSurface(LPane& owner, PopUpSurfaceClient& client, const Rect& where) {
  LWindow* window = owner.GetWindow();
  QtWindow* shown = window ? WindowFor(*window) : nullptr;
  if (!shown || !shown->isVisible()) return false;
  QPointer<PopUpSurfaceWidget>& surface = m_Surfaces[&client];
  if (!surface) surface = new PopUpSurfaceWidget(client, shown->Content());
  surface->Place(where);
  return true;
}

void QtUiBackEnd::HidePopUpSurface(PopUpSurfaceClient& client) {
  const auto found = m_Surfaces.find(&client);
  if (found == m_Surfaces.end()) return;
  QPointer<PopUpSurfaceWidget> surface = found->second;
  m_Surfaces.erase(found);
  if (!surface) return;
  surface->Withdraw();
  // Later: the surface may be handling the event that closed it.
  surface->deleteLater();
}

PopUpSurfaceWidget* QtUiBackEnd::SurfaceOf(const PopUpSurfaceClient& client) const {
  const auto found = m_Surfaces.find(&client);
  return found == m_Surfaces.end() ? nullptr : found->second.data();
}

void QtUiBackEnd::MenusUpdated(LMenuBar& bar) {
  for (LWindow* window : UDesktop::Windows())
    // Only document windows carry the menu bar; floating tool windows have none.
    if (QtWindow* w = window->IsRegular() ? WindowFor(*window) : nullptr) w->SyncMenus(bar);
}

namespace {

// A hierarchical menu nests at most this deep in a pop-up, so a menu that
// names itself cannot recurse for ever.
constexpr int kMaxPopUpDepth = 4;

void FillPopUp(QMenu& into, const LMenu& menu, const std::vector<const LMenu*>& submenus, int depth) {
  for (int i = 1; i <= menu.CountItems(); ++i) {
    const MenuItem& item = *menu.Item(i);
    const QString text = QString::fromStdString(item.text).replace("&", "&&");
    if (item.IsSeparator()) {
      into.addSeparator();
      continue;
    }
    if (item.submenu != 0 && depth < kMaxPopUpDepth) {
      for (const LMenu* sub : submenus)
        if (sub && sub->GetMenuID() == item.submenu) {
          QMenu* child = into.addMenu(text);
          child->menuAction()->setEnabled(item.enabled);
          FillPopUp(*child, *sub, submenus, depth + 1);
        }
      continue;
    }
    QAction* action = into.addAction(text);
    action->setEnabled(item.enabled);
    action->setCheckable(item.usesMark);
    action->setChecked(item.usesMark && item.mark == kCheckMark);
    action->setData(static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(menu.GetMenuID())) << 16 |
                                     static_cast<std::uint32_t>(i)));
  }
}

}  // namespace

std::int32_t QtUiBackEnd::PopUpMenuSelect(LPane& pane, const LMenu& menu, const std::vector<const LMenu*>& submenus,
                                          Point where) {
  QWidget* widget = PaneWidget(pane);
  if (!widget) return 0;
  QMenu popUp(widget);
  FillPopUp(popUp, menu, submenus, 0);
  QAction* chosen = popUp.exec(widget->mapToGlobal(QPoint(where.h, where.v)));
  return chosen ? chosen->data().toInt() : 0;
}

double QtUiBackEnd::PixelRatio(const LPane& pane) const {
  if (const QWidget* widget = PaneWidget(pane)) return widget->devicePixelRatioF();
  return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

std::uint32_t QtUiBackEnd::DoubleClickTicks() const {
  return static_cast<std::uint32_t>(QApplication::doubleClickInterval() / kMillisecondsPerTick);
}

RGBColor QtUiBackEnd::HighlightColour() const {
  const QColor colour = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
  // 8-bit channels widened to the 16 bits of the drawing port.
  constexpr int kWiden = 0x101;
  return RGBColor{static_cast<std::uint16_t>(colour.red() * kWiden),
                  static_cast<std::uint16_t>(colour.green() * kWiden),
                  static_cast<std::uint16_t>(colour.blue() * kWiden)};
}

void QtUiBackEnd::PostAppleEvent(const AppleEvent& event) {
  m_Pending.push_back(event);
  if (m_App) QTimer::singleShot(0, [this] { IdlePass(); });
}

void QtUiBackEnd::IdlePass() {
  // A modal box's own loop runs none of the program's work behind it.
  if (!m_App || m_ModalDepth > 0) return;
  // Application events first, in the order they came.
  std::vector<AppleEvent> events;
  events.swap(m_Pending);
  for (const AppleEvent& e : events) Deliver([&] { m_App->HandleAppleEvent(e); });
  if (m_App->State() != AppState::Running) return;
  // Key presses keep the key map's modifiers, but a modifier let go while
  // no key followed (Control after showing the toolbar's labels) is seen
  // only by asking: idle work reads the keys as they are now.
  SyncModifierKeys(QGuiApplication::queryKeyboardModifiers());
  EventRecord idle;
  idle.when = Ticks();
  Deliver([&] { m_App->ProcessNextEvent(idle); });
}

void QtUiBackEnd::AttachApplication(LApplication* app) {
  m_App = app;
  for (LWindow* window : UDesktop::Windows())
    if (QtWindow* w = WindowFor(*window)) w->SetApplication(app);
}

bool QtUiBackEnd::RunEventLoop(LApplication& app) {
  ++m_Runs;
  AttachApplication(&app);
  m_Idle.start(static_cast<int>(app.SleepTicks() * kMillisecondsPerTick));
  QTimer::singleShot(0, [this] { IdlePass(); });
  QApplication::exec();
  m_Idle.stop();
  AttachApplication(nullptr);
  // Requests that came too late for this run are not kept for another.
  m_Pending.clear();
  return true;
}

bool QtUiBackEnd::PauseIdle() {
  ++m_ModalDepth;
  const bool idling = m_Idle.isActive();
  m_Idle.stop();
  return idling;
}

void QtUiBackEnd::ResumeIdle(bool wasIdling) {
  if (m_ModalDepth > 0) --m_ModalDepth;
  if (wasIdling) m_Idle.start();
  // Requests that came while the box was up are handled now.
  if (m_ModalDepth == 0 && !m_Pending.empty()) QTimer::singleShot(0, [this] { IdlePass(); });
}

bool QtUiBackEnd::RunModalLoop(const std::function<bool()>& done) {
  // Idle passes of the application wait while a dialog is up.
  const bool idling = PauseIdle();
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  ResumeIdle(idling);
  return true;
}

bool QtUiBackEnd::RunModalLoopWithTurns(const std::function<bool()>& done, std::chrono::milliseconds every,
                                        const std::function<void()>& turn) {
  QTimer turns;
  turns.setInterval(every);
  QObject::connect(&turns, &QTimer::timeout, [&turn] { Deliver(turn); });
  turns.start();
  return RunModalLoop(done);
}

void QtUiBackEnd::WakeModalLoop() {
  // A queued call that does nothing: posting it is safe from any thread and
  // ends the loop's wait for events.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(
        app, [] {}, Qt::QueuedConnection);
}

// The program has already asked about every window: exit, not quit, which
// would ask each window to close once more and stop at the first that waits
// for its user.
void QtUiBackEnd::QuitEventLoop() { QCoreApplication::exit(0); }

}  // namespace vorne::ui
