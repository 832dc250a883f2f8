#pragma once
// A program window on Qt: the menu bar on top, the window's panes below at
// their described places.
#include "platform/ui/Menus.h"
#include "platform/ui/Window.h"

#include <QMainWindow>
#include <map>
#include <optional>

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
  // Rebuilds the menus when the bar changed, else brings their state in line.
  void SyncMenus(const LMenuBar& bar);
  // The action of a command, null when the bar has none.
  QAction* ActionFor(CommandT command) const;
  // The model window is gone: the widget hears nothing more and goes away.
  void Detach();
  void SetApplication(LApplication* app) { m_App = app; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void BuildMenus(const LMenuBar& bar);
  QMenu* BuildMenu(const LMenuBar& bar, const LMenu& menu, int depth);

  LWindow& m_Window;
  LApplication* m_App;
  QWidget* m_Content;
  unsigned m_MenuGeneration = ~0u;
  std::optional<Rect> m_AppliedFrame;                        // the model's frame last given to the widget
  std::map<QAction*, std::pair<ResIDT, int>> m_ActionItems;  // menu and item of each action
};

}  // namespace vorne::ui
