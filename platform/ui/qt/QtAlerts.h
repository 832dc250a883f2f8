#pragma once
// Alerts on the desktop: each one is shown as a modal message box and the
// program waits for the button the user presses. Texts are plain: names
// from files never become markup.
#include "platform/ui/AlertTexts.h"

#include <functional>

namespace vorne::ui {

class QtUiBackEnd;

class QtAlertBackEnd : public AlertBackEnd {
 public:
  // The texts come from the program's texts table (a plain alert for an id
  // it lacks); `ui` must outlive the back end.
  explicit QtAlertBackEnd(QtUiBackEnd& ui);
  ~QtAlertBackEnd() override;
  QtAlertBackEnd(const QtAlertBackEnd&) = delete;
  QtAlertBackEnd& operator=(const QtAlertBackEnd&) = delete;

  std::int16_t Show(const AlertRecord& alert) override;
  AlertAnswer ShowWithCheckBox(const AlertRecord& alert) override;

 private:
  QtUiBackEnd& m_Ui;
};

// The item a box with these buttons answers when it was closed without a
// button (the window manager's close button): the cancel button's, else the
// default's, else the first.
std::int16_t ItemWhenDismissed(const AlertTexts& alert);

}  // namespace vorne::ui
