#pragma once
// A program window on Qt: the menu bar on top, the window's panes below at
// their described places.
#include "platform/ui/Menus.h"
#include "platform/ui/Window.h"

#include <QMainWindow>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace vorne::ui {

class LApplication;

class QtWindow : public QMainWindow {
 public:
  QtWindow(LWindow& window, LApplication* app);

  LWindow& Model() const { return m_Window; }
  QWidget* Content() const { return m_Content; }
  // Title, place, size and visibility from the model.
  void SyncFromModel();
  // Grows the window when a control grew beyond the described size.
  void FitContent();
  // A dialog that opens gives the focus to its first edit field (its text
  // selected), or keeps it on the field it made the target; without a field,
  // to its first control.
  void FocusFirstControl();
  bool IsDialog() const { return m_Window.Kind() == WindowKind::Modal; }
  // Rebuilds the menus when the bar changed, else brings their state in line.
  void SyncMenus(const LMenuBar& bar);
  // The action of a command, null when the bar has none.
  QAction* ActionFor(CommandT command) const;
  // The model window is gone: the widget hears nothing more and goes away.
  void Detach();
  bool IsDetached() const { return m_Detached; }
  // A tool window stands over the active document window and is seen while
  // its model is visible and the tool windows may show; other windows
  // ignore this.
  void FollowDocuments();
  void SetApplication(LApplication* app) { m_App = app; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The user (or the window manager) moved the window: the model's frame follows.
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // A framed tool window tells what the window manager draws around one;
  // false while it is not framed.
  bool LearnDecoration();
  // Puts the content's top-left corner there, the frame around it.
  void MoveContentTo(int left, int top);
  void LearnDecorationSoon(int triesLeft);
  void keyPressEvent(QKeyEvent* event) override;
  // Drags over a window that is a drop area, delivered by the drag layer.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  // A resizable window tells its model the content's new size.
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  // Keys the menu bar would take as a menu's letter while it keeps the focus
  // after a menu closed go to the window instead.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Builds the bar's menus that differ from the ones built before (all of
  // them when menus came or went), keeping the others.
  void BuildMenus(const LMenuBar& bar);
  // Replaces the built menu at that place of the bar.
  void ReplaceMenu(std::size_t place, const LMenuBar& bar, const LMenu& menu);
  // A point of the widget in the content's (the model window's) coordinates.
  Point ContentPoint(QPointF at) const;
  // The window as a drop area; null once the model window is gone.
  LPane* DropPane();
  // A dialog shows over the window in front of it (centred, a third down),
  // which it stays in front of.
  void PlaceOverFrontWindow();
  // Return, Enter, Escape, Ctrl+. and Ctrl+Tab in a dialog; false for other keys.
  bool HandleDialogKey(const QKeyEvent& event);
  // Clicks the dialog's button with that message (it flashes), or sends the
  // message as the window's when there is no such button.
  void PressButton(MessageT message);
  void SwitchTab(int step);
  QMenu* BuildMenu(const LMenuBar& bar, const LMenu& menu, int depth, QWidget* parent);

  // A menu of the bar as built, with what it was built from.
  struct BuiltMenu {
    std::string shape;
    QMenu* menu = nullptr;
  };

  LWindow& m_Window;
  LApplication* m_App;
  QWidget* m_Content;
  QSize m_DescribedSize;
  bool m_Placed = false;
  bool m_Detached = false;
  unsigned m_MenuGeneration = ~0u;
  std::optional<Rect> m_AppliedFrame;                         // the model's frame last given to the widget
  std::map<QAction*, std::pair<ResIDT, int>> m_ActionItems;   // menu and item of each action
  std::map<QAction*, std::pair<ResIDT, int>> m_SubmenuItems;  // menu and item that open each submenu
  std::vector<BuiltMenu> m_BuiltMenus;                        // the bar's menus, left to right
};

}  // namespace vorne::ui
