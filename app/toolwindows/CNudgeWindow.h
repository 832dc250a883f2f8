#pragma once
// The nudge window (class 'nudg', window description 1600): nine direction
// buttons, two offset fields and a set button that move the front
// equation's selection through the editing engine's nudge operations.
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

namespace vorne::toolwindows {

class CNudgeWindow : public ui::LWindow, public ui::LListener {
 public:
  CNudgeWindow(const ui::WindowDescription& description, ui::LCommander* super);

  // Finds the set button, the direction buttons and the two fields ('nilP'
  // for one missing or of another kind) and listens to the buttons.
  void FinishCreateSelf() override;
  // Acts only on a front equation with an active selection.
  void ListenToMessage(ui::MessageT message, void* param) override;
  void AttemptClose() override;

  // With a selection: buttons on, the fields show its offset (blank when it
  // has none). Without: buttons off, the fields show the offset or 0.
  void ActivateItems();
  void DeactivateItems();

 private:
  // The field's value; a text that is no number beeps, shows the last good
  // value again and gives it.
  long FieldValue(ui::PaneIDT field, long& lastGood);
  void ShowOffset(long x, long y);

  long m_LastX = 0;
  long m_LastY = 0;
};

}  // namespace vorne::toolwindows
