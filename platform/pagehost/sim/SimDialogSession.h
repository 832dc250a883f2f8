#pragma once
// One open dialog of the simulated host, as a test's script sees it: set
// fields, click controls, press OK or Cancel. Disabled controls take no
// clicks and no typing, as on screen.
#include "platform/pagehost/HostDialogs.h"

#include <string>

namespace vorne::pagehost::sim {

struct RecordedDialog;

class SimDialogSession {
 public:
  SimDialogSession(ui::LWindow& dialog, DialogController& controller, RecordedDialog& record)
      : m_Dialog(dialog), m_Controller(controller), m_Record(record) {}

  ui::LWindow& Window() { return m_Dialog; }
  bool IsOpen() const { return m_Open; }

  // False when the control is missing or disabled.
  bool Type(ui::PaneIDT field, const std::string& text);
  // A push button broadcasts; a check box toggles; a radio button turns on
  // and the other buttons of its radio group off.
  bool Click(ui::PaneIDT control);
  // Chooses item `index` (from 0) of a pop-up.
  bool Choose(ui::PaneIDT popup, int index);

  std::string Text(ui::PaneIDT field) const;
  std::int32_t Value(ui::PaneIDT control) const;
  bool IsEnabled(ui::PaneIDT control) const;

  // OK: the controller validates; when it names a field the dialog stays
  // open (false), else the fields are applied and the dialog closes.
  bool PressOK();
  void PressCancel() { m_Open = false; }

 private:
  ui::LPane* Usable(ui::PaneIDT id);
  ui::LWindow& m_Dialog;
  DialogController& m_Controller;
  RecordedDialog& m_Record;
  bool m_Open = true;
};

}  // namespace vorne::pagehost::sim
