#pragma once
// Windows: the top pane of a pane tree and a commander. The desktop keeps
// every window in front-to-back order and owns it until it is closed.
#include "platform/ui/Commander.h"
#include "platform/ui/Pane.h"

#include <memory>
#include <vector>

namespace vorne::ui {

class LWindow : public LPane, public LCommander {
 public:
  LWindow(const WindowDescription& description, LCommander* super);
  ~LWindow() override;

  ResIDT DescriptionID() const { return m_DescriptionId; }
  WindowKind Kind() const { return m_Kind; }
  bool IsRegular() const { return m_Kind == WindowKind::Regular; }

  // Shown windows come to the front and take the target when regular or modal.
  void Select();
  // Select, bringing the window in front of other programs' windows with the
  // keyboard: for a window the user asked for in another program (a
  // plug-in's request), which the desktop would otherwise leave behind it.
  void Present();
  // The window came to the front, by Select or by the desktop: the regular
  // window that was in front is deactivated and this one activated.
  void TakeFront();
  // Called once the window's panes are all made, before it is shown.
  virtual void FinishCreateSelf() {}
  // What a window does as it becomes, or stops being, the front regular window.
  virtual void ActivateSelf() {}
  virtual void DeactivateSelf() {}
  bool IsFrontActive() const { return m_FrontActive; }
  // The modified mark of the window's document, shown in its title bar.
  void SetModified(bool modified);
  bool IsModified() const { return m_Modified; }
  // Global bounds; moving through SetFrame.
  Rect GlobalBounds() const { return Frame(); }
  // The user moved the window on the desktop; its frame is the new place.
  virtual void MovedByUser() {}

  // Closing goes through the commander chain's close command; AttemptClose
  // is what the window's close box does.
  virtual void AttemptClose();
  // Destroys the window (it leaves the desktop).
  void DoClose();

  // Closing, sent as command 4, ends here when nothing above takes it.
  bool ObeyCommand(CommandT command, void* param) override;

 private:
  ResIDT m_DescriptionId;
  WindowKind m_Kind;
  bool m_FrontActive = false;
  bool m_Modified = false;
};

// The windows of the program, front first.
class UDesktop {
 public:
  static void Adopt(std::unique_ptr<LWindow> window);  // puts it at the back, hidden or shown as described
  static void Destroy(LWindow* window);
  static void BringToFront(LWindow* window);
  static const std::vector<LWindow*>& Windows();
  // The front visible window of that kind; null when none.
  static LWindow* FrontWindow(WindowKind kind);
  static LWindow* FetchTopRegular() { return FrontWindow(WindowKind::Regular); }
  static LWindow* FetchTopModal() { return FrontWindow(WindowKind::Modal); }
  static bool Contains(const LWindow* window);
  // Destroys every window (at the end of a run).
  static void DestroyAll();
};

}  // namespace vorne::ui
