#pragma once
// The size window (class 'szif', window description 1650): the front
// equation's width, height and baseline in the unit the user picks, and its
// four margins in their own units, refreshed after every layout.
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

#include <functional>

namespace vorne::toolwindows {

class CSizeWindow : public ui::LWindow, public ui::LListener {
 public:
  CSizeWindow(const ui::WindowDescription& description, ui::LCommander* super);

  // Finds the unit pop-up and the seven texts ('nilP' for one missing or of
  // another kind; the bounds check box may be missing) and shows the stored unit.
  void FinishCreateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;
  // The close box hides the window and clears its shown flag.
  void AttemptClose() override;

  // Nothing while the window is hidden; the texts of the front equation, or
  // blanks when there is none.
  void UpdateSizeInfo();
  void SetNone();
  bool MeasuresBounds() const { return m_Bounds; }

 private:
  bool m_Bounds = false;
  // Set while the equation is laid out for measuring: the layout passes
  // that ends call for the window's update again.
  bool m_Measuring = false;
};

// The size window of the run, refreshed after every layout made on the thread
// that sets it (null: none).
void SetSizeWindowSource(std::function<CSizeWindow*()> source);

}  // namespace vorne::toolwindows
