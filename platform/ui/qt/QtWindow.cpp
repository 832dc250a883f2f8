#include "platform/ui/qt/QtWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Screens.h"
#include "platform/ui/WindowResizing.h"
#include "platform/ui/Drag.h"
#include "platform/ui/qt/QtDrag.h"
#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtMenuShape.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtToolWindows.h"
#include "platform/ui/qt/QtUiBackEnd.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace vorne::ui {

namespace {

// Menu texts are plain: an ampersand is not a mnemonic.
QString MenuText(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).replace("&", "&&");
}

// A menu bar title with its access key: the first letter of the title that
// no menu before it on the bar has taken (Alt with that letter opens it).
QString MenuBarTitle(const LMenuBar& bar, const LMenu& menu) {
  QString taken;
  for (const LMenu& each : bar.Menus()) {
    const QString title = MenuText(each.Title());
    int key = -1;
    for (int i = 0; i < title.size() && key < 0; ++i)
      if (title[i].isLetter() && title[i].unicode() < 0x80 && !taken.contains(title[i].toLower())) key = i;
    if (key >= 0) taken += title[key].toLower();
    if (each.GetMenuID() != menu.GetMenuID()) continue;
    return key < 0 ? title : title.left(key) + "&" + title.mid(key);
  }
  return MenuText(menu.Title());
}

// Modifier keys alone are no key press of the program; they only change
// the key map.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock: return true;
    default: return false;
  }
}

// The keys that walk a menu bar whose title is highlighted.
bool IsMenuBarWalkKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F10: return true;
    default: return false;
  }
}

// A dialog grown to fit its controls keeps this much room beyond the last one.
constexpr int kGrownMargin = 12;
// A dialog opens this fraction of the way down its front window's free height.
constexpr int kPlacementFraction = 3;

// The first visible control of a class in description order; for push
// buttons, the one with that message.
LPane* FindControl(LPane& view, ClassIDT kind, MessageT message) {
  for (auto& sub : view.SubPanes()) {
    if (!sub->IsVisible()) continue;
    if (sub->GetClassID() == kind && (message == kMessageNothing || sub->GetValueMessage() == message))
      return sub.get();
    if (LPane* found = FindControl(*sub, kind, message)) return found;
  }
  return nullptr;
}

LEditText* FirstEditField(LPane& view) {
  for (auto& sub : view.SubPanes()) {
    if (!sub->IsVisible()) continue;
    if (auto* field = dynamic_cast<LEditText*>(sub.get()); field && field->IsEnabled()) return field;
    if (LEditText* found = FirstEditField(*sub)) return found;
  }
  return nullptr;
}

// A window manager frames a newly shown window soon, but a busy one may take
// a few seconds: asked this often, this many times.
constexpr int kFrameWaitMs = 200;
constexpr int kFrameWaitTries = 25;

// Hierarchical menus nest at most this deep, so a menu that names itself
// cannot recurse for ever.
constexpr int kMaxSubmenuDepth = 4;

}  // namespace

QtWindow::QtWindow(LWindow& window, LApplication* app) : m_Window(window), m_App(app), m_Content(new QWidget(this)) {
  setCentralWidget(m_Content);
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Tool windows have their size from their content: a close box, no
  // minimise or maximise box. They stand over the document windows alone,
  // never above other programs' windows.
  if (window.Kind() == WindowKind::Floating) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Shown, or shown again as the program comes back, it leaves the
    // keyboard where it is.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The keyboard stays in the document window while the pointer rests on
    // a tool window's buttons: their tips show all the same, as Qt shows
    // them only over the active window otherwise.
    setAttribute(Qt::WA_AlwaysShowToolTips);
  }
  // A window that is a drop area takes drags let go anywhere over it that
  // no control of it takes.
  setAcceptDrops(dynamic_cast<LDropArea*>(&window) != nullptr);
  if (window.Kind() == WindowKind::Modal) setWindowModality(Qt::ApplicationModal);
  if (window.IsRegular()) {
    SyncMenus(TheMenuBar());
    menuBar()->installEventFilter(this);
  }
}

void QtWindow::FollowDocuments() {
  if (m_Detached || m_Window.Kind() != WindowKind::Floating) return;
  if (QtWindow* owner = ToolWindowOwner()) {
    create();
    owner->create();
    if (windowHandle() && owner->windowHandle()) StandToolWindowOver(*windowHandle(), *owner->windowHandle());
  }
  const bool seen = m_Window.IsVisible() && ToolWindowsMayShow();
  if (isVisible() == seen) return;
  // While a dialog or alert of the program is open a hidden tool window
  // stays hidden until it closes: it would take nothing (the dialog holds
  // the program), could come over the dialog, and must not take the keyboard
  // from it (some platforms activate every window shown).
  if (seen && QGuiApplication::modalWindow()) return;
  // A window manager that minimises a window's transients with it (openbox)
  // leaves them minimised; shown so, one would come back minimised and take
  // the document window it serves down with it.
  if (seen && isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  setVisible(seen);
}

void QtWindow::SyncFromModel() {
  setWindowTitle(QString::fromStdString(m_Window.GetDescriptor()) + "[*]");
  setWindowModified(m_Window.IsModified());
  const Rect& f = m_Window.Frame();
  // Only a new place from the model moves the window: a change of title or
  // mark must not undo where the user (or the window manager) put it.
  const bool frameChanged = !m_AppliedFrame || m_AppliedFrame->top != f.top || m_AppliedFrame->left != f.left ||
                            m_AppliedFrame->bottom != f.bottom || m_AppliedFrame->right != f.right;
  if (frameChanged) {
    m_DescribedSize = QSize(f.right - f.left, f.bottom - f.top);
    FitContent();
  }
  if (IsDialog() && !m_Placed && m_Window.IsVisible()) {
    m_AppliedFrame = f;
    PlaceOverFrontWindow();
    return;
  }
  if (frameChanged) {
    MoveContentTo(f.left, f.top);
    m_AppliedFrame = f;
  }
  if (m_Window.Kind() == WindowKind::Floating) {
    FollowDocuments();
    return;
  }
  if (isVisible() == m_Window.IsVisible()) return;
  setVisible(m_Window.IsVisible());
  // A document window shown or hidden may be the one the tool windows serve.
  if (m_Window.IsRegular()) ArrangeToolWindowsSoon();
}

void QtWindow::MoveContentTo(int left, int top) {
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  if (!frame.isNull()) {
    // Qt places a framed window by its frame.
    move(left - frame.left(), top - frame.top());
    return;
  }
  // Not framed yet: a move would name the frame's corner, and the window
  // manager would then put the content a title bar lower. The content's
  // own place asks it to leave the content where it is.
  setGeometry(QRect(QPoint(left, top), size()));
}

void QtWindow::FitContent() {
  QSize size = m_DescribedSize;
  for (QWidget* child : m_Content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!IsDialog()) break;
    if (child->isHidden()) continue;
    const QRect place = child->geometry();
    if (place.right() + 1 > size.width()) size.setWidth(place.right() + 1 + kGrownMargin);
    if (place.bottom() + 1 > size.height()) size.setHeight(place.bottom() + 1 + kGrownMargin);
  }
  const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
  if (m_Content->size() == size && this->size() == QSize(size.width(), size.height() + menuHeight)) return;
  if (auto* resizable = dynamic_cast<ResizableWindow*>(&m_Window)) {
    // The user may resize it: only its least size is fixed.
    const Point least = resizable->LeastContentSize();
    m_Content->setMinimumSize(least.h, least.v);
    m_Content->resize(size);
  } else {
    m_Content->setFixedSize(size);
    // A tool window of fixed size tells the window manager so, which then
    // offers no maximise box and no resize handles.
    if (m_Window.Kind() == WindowKind::Floating) {
      setFixedSize(size.width(), size.height() + menuHeight);
      return;
    }
  }
  resize(size.width(), size.height() + menuHeight);
}

void QtWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LearnDecoration();
  if (m_Detached || !m_App || !dynamic_cast<ResizableWindow*>(&m_Window)) return;
  // The content has its new size (the window's layout placed it first). The
  // model learns it with its top-left unchanged, which must not move the
  // window back to where the model last put it.
  const QSize size = m_Content->size();
  const Rect f = m_Window.Frame();
  const Rect resized{f.top, f.left, static_cast<std::int16_t>(f.top + size.height()),
                     static_cast<std::int16_t>(f.left + size.width())};
  m_AppliedFrame = resized;
  m_DescribedSize = size;
  LWindow& window = m_Window;
  QtUiBackEnd::Deliver([&] { ResizeWindow(window, size.width(), size.height()); });
}

void QtWindow::PlaceOverFrontWindow() {
  m_Placed = true;
  LWindow* front = nullptr;
  for (LWindow* w : UDesktop::Windows())
    if (w != &m_Window && w->IsVisible() && w->Kind() != WindowKind::Floating && w->Peer()) {
      front = w;
      break;
    }
  auto* over = front ? static_cast<QtWindow*>(front->Peer()) : nullptr;
  Rect f = m_Window.Frame();
  // With no window of this program to stand over (a plug-in's process shows
  // only dialogs), the dialog stands over the main screen instead of where
  // its description put it, the screen's top-left corner.
  const std::vector<Rect> screens = over ? std::vector<Rect>() : ScreenRects();
  if (over || !screens.empty()) {
    create();
    if (over && windowHandle() && over->windowHandle()) windowHandle()->setTransientParent(over->windowHandle());
    const Rect& screen = screens.empty() ? Rect{} : screens.front();
    const QRect place = over ? over->frameGeometry()
                             : QRect(screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top);
    const int left = place.left() + (place.width() - width()) / 2;
    const int top = place.top() + (place.height() - height()) / kPlacementFraction;
    const int w = f.right - f.left;
    const int h = f.bottom - f.top;
    f = Rect{static_cast<std::int16_t>(std::max(0, top)), static_cast<std::int16_t>(std::max(0, left)),
             static_cast<std::int16_t>(std::max(0, top) + h), static_cast<std::int16_t>(std::max(0, left) + w)};
  }
  // The model learns where the dialog is; syncing from it shows the window there.
  if (!(f == m_Window.Frame()))
    m_Window.SetFrame(f);
  else
    SyncFromModel();
}

void QtWindow::FocusFirstControl() {
  if (m_Detached) return;
  auto* field = dynamic_cast<LEditText*>(LCommander::GetTarget());
  if (field && field->GetWindow() != &m_Window) field = nullptr;
  if (!field) field = FirstEditField(m_Window);
  if (field) {
    field->SelectAll();
    field->BecomeTarget();
    return;
  }
  QWidget* w = m_Content->nextInFocusChain();
  for (; w && w != m_Content; w = w->nextInFocusChain())
    if (m_Content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
}

bool QtWindow::HandleDialogKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  const int key = event.key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
    PressButton(kMessageOK);
    return true;
  }
  if ((key == Qt::Key_Escape && mods == Qt::NoModifier) || (key == Qt::Key_Period && mods == Qt::ControlModifier)) {
    PressButton(kMessageCancel);
    return true;
  }
  if (key == Qt::Key_Tab && mods == Qt::ControlModifier) {
    SwitchTab(1);
    return true;
  }
  if ((key == Qt::Key_Backtab || key == Qt::Key_Tab) && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    SwitchTab(-1);
    return true;
  }
  return false;
}

void QtWindow::PressButton(MessageT message) {
  if (LPane* button = FindControl(m_Window, kClassPushButton, message))
    if (auto* b = qobject_cast<QAbstractButton*>(PaneWidget(*button)); b && b->isEnabled() && b->isVisibleTo(this)) {
      b->animateClick();
      return;
    }
  QtUiBackEnd::Deliver([&] { m_Window.BroadcastMessage(message, nullptr); });
}

void QtWindow::SwitchTab(int step) {
  LPane* tabs = FindControl(m_Window, kClassTabs, kMessageNothing);
  const int count = tabs ? static_cast<int>(tabs->Items().size()) : 0;
  if (count == 0) return;
  const int next = ((tabs->GetValue() - 1 + step) % count + count) % count + 1;
  QtUiBackEnd::Deliver([&] { tabs->SetValue(next); });
}

void QtWindow::SyncMenus(const LMenuBar& bar) {
  if (bar.Generation() != m_MenuGeneration) {
    BuildMenus(bar);
    m_MenuGeneration = bar.Generation();
  }
  for (auto& [action, place] : m_ActionItems) {
    const LMenu* menu = bar.FetchMenu(place.first);
    const MenuItem* item = menu ? menu->Item(place.second) : nullptr;
    if (!item) continue;
    action->setText(MenuText(item->text));
    action->setEnabled(item->enabled);
    action->setCheckable(item->usesMark);
    action->setChecked(item->usesMark && item->mark == kCheckMark);
  }
  for (auto& [opener, place] : m_SubmenuItems) {
    const LMenu* menu = bar.FetchMenu(place.first);
    if (const MenuItem* item = menu ? menu->Item(place.second) : nullptr) opener->setEnabled(item->enabled);
  }
}

QAction* QtWindow::ActionFor(CommandT command) const {
  for (auto& [action, place] : m_ActionItems)
    if (action->data().toInt() == command) return action;
  return nullptr;
}

void QtWindow::Detach() {
  m_App = nullptr;
  m_Detached = true;
  for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
  hide();
  deleteLater();
}

// Every change of the bar comes here in every window (the colour menu when a
// window comes to the front, the Window menu when one opens or is renamed):
// rebuilding only the menus that changed keeps that from growing with the
// number of windows times every menu's items.
void QtWindow::BuildMenus(const LMenuBar& bar) {
  const std::vector<LMenu>& menus = bar.Menus();
  if (menus.size() == m_BuiltMenus.size()) {
    for (std::size_t place = 0; place < menus.size(); ++place)
      if (BuiltMenuShape(bar, menus[place], kMaxSubmenuDepth) != m_BuiltMenus[place].shape)
        ReplaceMenu(place, bar, menus[place]);
    return;
  }
  m_ActionItems.clear();
  m_SubmenuItems.clear();
  menuBar()->clear();
  // Later: a menu may be handling the choice that changed the bar.
  for (BuiltMenu& built : m_BuiltMenus) built.menu->deleteLater();
  m_BuiltMenus.clear();
  for (const LMenu& menu : menus) {
    QMenu* m = BuildMenu(bar, menu, 0, this);
    menuBar()->addMenu(m);
    m_BuiltMenus.push_back({BuiltMenuShape(bar, menu, kMaxSubmenuDepth), m});
  }
}

void QtWindow::ReplaceMenu(std::size_t place, const LMenuBar& bar, const LMenu& menu) {
  BuiltMenu& built = m_BuiltMenus[place];
  for (QAction* action : built.menu->findChildren<QAction*>()) {
    m_ActionItems.erase(action);
    m_SubmenuItems.erase(action);
  }
  QMenu* fresh = BuildMenu(bar, menu, 0, this);
  menuBar()->insertMenu(built.menu->menuAction(), fresh);
  menuBar()->removeAction(built.menu->menuAction());
  // Later: the menu may be handling the choice that changed the bar.
  built.menu->deleteLater();
  built = {BuiltMenuShape(bar, menu, kMaxSubmenuDepth), fresh};
}

QMenu* QtWindow::BuildMenu(const LMenuBar& bar, const LMenu& menu, int depth, QWidget* parent) {
  if (depth > kMaxSubmenuDepth) return nullptr;
  // A submenu belongs to its menu, so that a replaced menu goes with all of its own.
  auto* qmenu = new QMenu(depth == 0 ? MenuBarTitle(bar, menu) : MenuText(menu.Title()), parent);
  // The state of every item is asked for just before a menu shows.
  QObject::connect(qmenu, &QMenu::aboutToShow, [this] {
    if (m_App) m_App->UpdateMenus();
  });
  for (int i = 1; i <= menu.CountItems(); ++i) {
    const MenuItem& item = *menu.Item(i);
    if (item.IsSeparator()) {
      qmenu->addSeparator();
      continue;
    }
    if (item.submenu != 0) {
      const LMenu* sub = bar.FetchMenu(item.submenu);
      if (QMenu* child = sub ? BuildMenu(bar, *sub, depth + 1, qmenu) : nullptr) {
        child->setTitle(MenuText(item.text));
        qmenu->addMenu(child);
        child->menuAction()->setEnabled(item.enabled);
        m_SubmenuItems[child->menuAction()] = {menu.GetMenuID(), i};
      }
      continue;
    }
    QAction* action = qmenu->addAction(MenuText(item.text));
    const CommandT command = menu.CommandFromIndex(i);
    action->setData(command);
    if (item.key.key != 0) {
      action->setShortcut(QKeySequence(QString::fromStdString(LinuxShortcutText(item.key))));
      // The shortcut is shown; the key itself goes through the window's key
      // handling, which asks the commanders whether the command is enabled.
      action->setShortcutContext(Qt::WidgetShortcut);
    }
    QObject::connect(action, &QAction::triggered, [this, command] {
      if (m_App) QtUiBackEnd::Deliver([&] { m_App->ObeyMenuChoice(command); });
    });
    m_ActionItems[action] = {menu.GetMenuID(), i};
  }
  return qmenu;
}

void QtWindow::closeEvent(QCloseEvent* event) {
  // The model decides whether the window closes; it destroys this widget if so.
  event->ignore();
  // A dialog's close box is its Cancel.
  if (IsDialog()) {
    QtUiBackEnd::Deliver([&] { m_Window.BroadcastMessage(kMessageCancel, nullptr); });
    return;
  }
  if (m_App) QtUiBackEnd::Deliver([&] { m_App->CloseBoxClicked(m_Window); });
}

bool QtWindow::LearnDecoration() {
  // A detached peer outlives its window (a timer may still come): nothing to ask.
  if (m_Detached) return false;
  if (m_Window.Kind() != WindowKind::Floating || !isVisible() || !windowHandle()) return false;
  // The platform window's margins follow the manager's frame as it comes.
  const QMargins m = windowHandle()->frameMargins();
  // Not framed yet (or by no window manager): nothing to learn.
  if (m.isNull()) return false;
  const WindowDecoration seen{static_cast<std::int16_t>(m.top()), static_cast<std::int16_t>(m.left()),
                              static_cast<std::int16_t>(m.bottom()), static_cast<std::int16_t>(m.right())};
  NoteFloatingWindowFrame(seen);
  return true;
}

void QtWindow::LearnDecorationSoon(int triesLeft) {
  QTimer::singleShot(kFrameWaitMs, this, [this, triesLeft] {
    if (!LearnDecoration() && triesLeft > 1) LearnDecorationSoon(triesLeft - 1);
  });
}

void QtWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The manager frames a window after it is mapped, often without moving
  // its content: ask again once the frame has had time to come.
  if (m_Window.Kind() == WindowKind::Floating) {
    LearnDecorationSoon(kFrameWaitTries);
  }
}

void QtWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  LearnDecoration();
  if (m_Detached || !m_AppliedFrame || !isVisible()) return;
  const Rect& f = m_Window.Frame();
  // The model's place is the content's, as the window manager's frame is
  // no part of the program's window.
  const QPoint at = geometry().topLeft();
  if (at.x() == f.left && at.y() == f.top) return;
  const auto dv = static_cast<std::int16_t>(at.y() - f.top), dh = static_cast<std::int16_t>(at.x() - f.left);
  const Rect moved{static_cast<std::int16_t>(f.top + dv), static_cast<std::int16_t>(f.left + dh),
                   static_cast<std::int16_t>(f.bottom + dv), static_cast<std::int16_t>(f.right + dh)};
  // Applied first, so the model's change does not move the window again.
  m_AppliedFrame = moved;
  QtUiBackEnd::Deliver([&] {
    m_Window.SetFrame(moved);
    m_Window.MovedByUser();
  });
}

Point QtWindow::ContentPoint(QPointF at) const {
  const QPoint inContent = m_Content->mapFrom(this, at.toPoint());
  return {static_cast<std::int16_t>(inContent.y()), static_cast<std::int16_t>(inContent.x())};
}

LPane* QtWindow::DropPane() { return m_Detached ? nullptr : &m_Window; }

void QtWindow::dragEnterEvent(QDragEnterEvent* event) { PaneDragEnter(DropPane(), *event); }

void QtWindow::dragMoveEvent(QDragMoveEvent* event) {
  PaneDragMove(DropPane(), *event, ContentPoint(event->position()));
}

void QtWindow::dragLeaveEvent(QDragLeaveEvent*) { PaneDragLeave(DropPane()); }

void QtWindow::dropEvent(QDropEvent* event) { PaneDrop(DropPane(), *event, ContentPoint(event->position())); }

void QtWindow::keyPressEvent(QKeyEvent* event) {
  SyncModifierKeys(event->modifiers());
  if (IsDialog() && HandleDialogKey(*event)) return;
  if (!m_App || IsModifierKey(event->key())) return;
  // While a menu is open the keys are the menu's: one it does not use (a
  // letter no item has) comes on here through the menu bar, and must not
  // type into the equation behind the menu.
  if (QApplication::activePopupWidget()) return;
  // F10 opens the menu bar's first menu, as on every Linux desktop; the
  // arrows then walk the bar.
  if (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      m_Window.IsRegular() && !menuBar()->actions().isEmpty()) {
    menuBar()->setActiveAction(menuBar()->actions().front());
    return;
  }
  const EventRecord record = KeyEventFromQt(*event, QtUiBackEnd::Ticks());
  QtUiBackEnd::Deliver([&] { m_App->ProcessNextEvent(record); });
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != menuBar() || event->type() != QEvent::KeyPress || QApplication::activePopupWidget())
    return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // With Alt (or Meta) held a letter opens its menu, as Qt's shortcuts do;
  // the arrows, Return and Escape walk a bar whose title is highlighted.
  if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return false;
  if (menuBar()->activeAction() && IsMenuBarWalkKey(key->key())) return false;
  // The bar keeps the focus after a menu closed by Escape, a command chosen
  // from the keyboard or a click elsewhere: a plain key ends its keyboard
  // use and is typed into the window.
  menuBar()->setActiveAction(nullptr);
  QWidget* typedInto = nullptr;
  for (QWidget* pane : m_Content->findChildren<QWidget*>())
    if (pane->isVisible() && (pane->focusPolicy() & Qt::ClickFocus)) {
      typedInto = pane;
      break;
    }
  if (typedInto)
    typedInto->setFocus(Qt::OtherFocusReason);
  else
    menuBar()->clearFocus();
  keyPressEvent(key);
  return true;
}

bool QtWindow::focusNextPrevChild(bool next) {
  // A document window's Tab goes to the program; dialogs move between fields.
  if (m_Window.IsRegular()) return false;
  return QMainWindow::focusNextPrevChild(next);
}

void QtWindow::changeEvent(QEvent* event) {
  // A document window minimised or restored: the tool windows follow.
  if (event->type() == QEvent::WindowStateChange && !m_Detached && m_Window.IsRegular()) ArrangeToolWindowsSoon();
  if (m_App && event->type() == QEvent::ActivationChange && isActiveWindow() && UDesktop::Contains(&m_Window))
    QtUiBackEnd::Deliver([&] { m_Window.TakeFront(); });
  QMainWindow::changeEvent(event);
}

}  // namespace vorne::ui
