#include "platform/ui/qt/QtWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtUiBackEnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

namespace vorne::ui {

namespace {

// Menu texts are plain: an ampersand is not a mnemonic.
QString MenuText(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).replace("&", "&&");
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

// Hierarchical menus nest at most this deep, so a menu that names itself
// cannot recurse for ever.
constexpr int kMaxSubmenuDepth = 4;

}  // namespace

QtWindow::QtWindow(LWindow& window, LApplication* app) : m_Window(window), m_App(app), m_Content(new QWidget(this)) {
  setCentralWidget(m_Content);
  setAttribute(Qt::WA_DeleteOnClose, false);
  if (window.Kind() == WindowKind::Floating) setWindowFlags(Qt::Tool);
  if (window.Kind() == WindowKind::Modal) setWindowModality(Qt::ApplicationModal);
  if (window.IsRegular()) SyncMenus(TheMenuBar());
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
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    m_Content->setFixedSize(f.right - f.left, f.bottom - f.top);
    resize(f.right - f.left, f.bottom - f.top + menuHeight);
    move(f.left, f.top);
    m_AppliedFrame = f;
  }
  if (isVisible() != m_Window.IsVisible()) setVisible(m_Window.IsVisible());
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
}

QAction* QtWindow::ActionFor(CommandT command) const {
  for (auto& [action, place] : m_ActionItems)
    if (action->data().toInt() == command) return action;
  return nullptr;
}

void QtWindow::Detach() {
  m_App = nullptr;
  for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
  hide();
  deleteLater();
}

void QtWindow::BuildMenus(const LMenuBar& bar) {
  m_ActionItems.clear();
  menuBar()->clear();
  for (const LMenu& menu : bar.Menus())
    if (QMenu* m = BuildMenu(bar, menu, 0)) menuBar()->addMenu(m);
}

QMenu* QtWindow::BuildMenu(const LMenuBar& bar, const LMenu& menu, int depth) {
  if (depth > kMaxSubmenuDepth) return nullptr;
  auto* qmenu = new QMenu(MenuText(menu.Title()), this);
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
      if (QMenu* child = sub ? BuildMenu(bar, *sub, depth + 1) : nullptr) {
        child->setTitle(MenuText(item.text));
        qmenu->addMenu(child);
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
  if (m_App) QtUiBackEnd::Deliver([&] { m_App->CloseBoxClicked(m_Window); });
}

void QtWindow::keyPressEvent(QKeyEvent* event) {
  SyncModifierKeys(event->modifiers());
  if (!m_App || IsModifierKey(event->key())) return;
  const EventRecord record = KeyEventFromQt(*event, QtUiBackEnd::Ticks());
  QtUiBackEnd::Deliver([&] { m_App->ProcessNextEvent(record); });
}

bool QtWindow::focusNextPrevChild(bool next) {
  // A document window's Tab goes to the program; dialogs move between fields.
  if (m_Window.IsRegular()) return false;
  return QMainWindow::focusNextPrevChild(next);
}

void QtWindow::changeEvent(QEvent* event) {
  if (m_App && event->type() == QEvent::ActivationChange && isActiveWindow() && UDesktop::Contains(&m_Window))
    QtUiBackEnd::Deliver([&] { m_Window.TakeFront(); });
  QMainWindow::changeEvent(event);
}

}  // namespace vorne::ui
