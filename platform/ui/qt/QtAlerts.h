#pragma once
// Alerts on the desktop: each one is shown as a modal message box and the
// program waits for the button the user presses. Texts are plain: names
// from files never become markup.
#include "platform/ui/Alerts.h"

#include <functional>

namespace vorne::ui {

class QtUiBackEnd;

class QtAlertBackEnd : public AlertBackEnd {
 public:
  // `templates` may be null (every alert is then a plain one) and must
  // outlive the back end, as must `ui`.
  QtAlertBackEnd(QtUiBackEnd& ui, const AlertTemplates* templates);
  ~QtAlertBackEnd() override;
  QtAlertBackEnd(const QtAlertBackEnd&) = delete;
  QtAlertBackEnd& operator=(const QtAlertBackEnd&) = delete;

  std::int16_t Show(const AlertRecord& alert) override;
  void SetTemplates(const AlertTemplates* templates) { m_Templates = templates; }

 private:
  QtUiBackEnd& m_Ui;
  const AlertTemplates* m_Templates;
};

// The item a box with these buttons answers when it was closed without a
// button (the window manager's close button): the cancel button's, else the
// default's, else the first.
std::int16_t ItemWhenDismissed(const AlertTemplate& alert);

}  // namespace vorne::ui
