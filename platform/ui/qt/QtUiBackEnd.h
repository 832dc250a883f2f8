#pragma once
// The toolkit model shown with Qt 6 Widgets: one Qt window per model window,
// the menu bar in every regular window, the event loop with its idle passes
// and the desktop's requests (open, quit, suspend, resume) turned into the
// program's events.
#include "platform/ui/UiBackEnd.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vorne::ui {

class PopUpSurfaceWidget;
class QtScrapBackEnd;
class QtWindow;

class QtUiBackEnd : public UiBackEnd {
 public:
  // Makes the Qt application; argc and argv must outlive the back end.
  QtUiBackEnd(int& argc, char** argv);
  ~QtUiBackEnd() override;

  void WindowMade(LWindow& window) override;
  void WindowClosing(LWindow& window) override;
  void WindowSelected(LWindow& window) override;
  void WindowPresented(LWindow& window) override;
  void PaneChanged(LPane& pane) override;
  void RefreshPane(LPane& pane) override;
  void SubPaneAdded(LPane& pane) override;
  void PaneDeleting(LPane& pane) override;
  void FocusPane(LPane& pane) override;
  void MenusUpdated(LMenuBar& bar) override;
  std::int32_t PopUpMenuSelect(LPane& pane, const LMenu& menu, const std::vector<const LMenu*>& submenus,
                               Point where) override;
  bool ShowsPopUpSurfaces() const override { return true; }
  bool ShowPopUpSurface(LPane& owner, PopUpSurfaceClient& client, const Rect& where) override;
  void HidePopUpSurface(PopUpSurfaceClient& client) override;
  // The surface a client shows now; null when none.
  PopUpSurfaceWidget* SurfaceOf(const PopUpSurfaceClient& client) const;
  DragEnd TrackDrag(LPane& source, const DragItem& item) override;
  double PixelRatio(const LPane& pane) const override;
  std::uint32_t DoubleClickTicks() const override;
  RGBColor HighlightColour() const override;
  bool RunModalLoop(const std::function<bool()>& done) override;
  bool RunModalLoopWithTurns(const std::function<bool()>& done, std::chrono::milliseconds every,
                             const std::function<void()>& turn) override;
  bool RunsModalLoops() const override { return true; }
  void WakeModalLoop() override;
  bool RunEventLoop(LApplication& app) override;
  void QuitEventLoop() override;

  // Application events that arrive before the loop runs wait for it.
  void PostAppleEvent(const AppleEvent& event);
  // Runs a call into the program from a Qt handler: nothing thrown crosses Qt.
  static void Deliver(const std::function<void()>& call);
  // Has the call run on the program's own thread as soon as its event loop
  // turns (a modal box's loop too); safe from any thread.
  void RunOnProgramThread(std::function<void()> call);
  // Sixtieths of a second since the back end was made.
  static std::uint32_t Ticks();
  // An event's time stamp (milliseconds) in ticks.
  static std::uint32_t TicksOfMilliseconds(std::uint64_t milliseconds);

  // Stops the application's idle passes while a modal box is up; true when
  // they were running, to be handed to ResumeIdle afterwards.
  bool PauseIdle();
  void ResumeIdle(bool wasIdling);

  LApplication* Application() const { return m_App; }
  // The application that hears the windows' menus, keys and close boxes.
  void AttachApplication(LApplication* app);
  QtWindow* WindowFor(const LWindow& window) const;

 private:
  // The desktop's screens, and the decoration assumed until a window shows it.
  static void LearnScreens();
  void IdlePass();
  std::unique_ptr<QApplication> m_Qt;
  unsigned m_Runs = 0;  // event loops run so far (a test process runs several)
  // The clipboard's flavours on the desktop's clipboard while the back end lives.
  std::unique_ptr<QtScrapBackEnd> m_Scrap;
  QTimer m_Idle;
  LApplication* m_App = nullptr;
  std::vector<AppleEvent> m_Pending;
  int m_ModalDepth = 0;
  std::map<const PopUpSurfaceClient*, QPointer<PopUpSurfaceWidget>> m_Surfaces;
};

}  // namespace vorne::ui
