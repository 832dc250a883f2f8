#include "platform/ui/qt/QtAlerts.h"

#include "platform/text/MacRoman.h"
#include "platform/ui/qt/QtUiBackEnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace vorne::ui {

namespace {

QString FromProgramText(const std::string& macRoman) {
  const std::string utf8 = MacRomanToUtf8(macRoman);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QMessageBox::Icon IconOf(AlertKind kind) {
  switch (kind) {
    case AlertKind::Note: return QMessageBox::Information;
    case AlertKind::Caution: return QMessageBox::Warning;
    case AlertKind::Stop: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole RoleOf(const AlertButton& button) {
  if (button.isCancel) return QMessageBox::RejectRole;
  if (button.isDefault) return QMessageBox::AcceptRole;
  return QMessageBox::ActionRole;
}

}  // namespace

std::int16_t ItemWhenDismissed(const AlertTemplate& alert) {
  for (std::size_t i = 0; i < alert.buttons.size(); ++i)
    if (alert.buttons[i].isCancel) return static_cast<std::int16_t>(i + 1);
  for (std::size_t i = 0; i < alert.buttons.size(); ++i)
    if (alert.buttons[i].isDefault) return static_cast<std::int16_t>(i + 1);
  return 1;
}

QtAlertBackEnd::QtAlertBackEnd(QtUiBackEnd& ui, const AlertTemplates* templates) : m_Ui(ui), m_Templates(templates) {
  SetAlertBackEnd(this);
}

QtAlertBackEnd::~QtAlertBackEnd() {
  if (&CurrentAlertBackEnd() == this) SetAlertBackEnd(nullptr);
}

std::int16_t QtAlertBackEnd::Show(const AlertRecord& alert) {
  const AlertTemplate shown = TemplateFor(m_Templates, alert.alertId, alert.params);
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(IconOf(alert.kind));
  box.setWindowTitle(QApplication::applicationDisplayName());
  // The parameters carry file and font names: they are shown as they are.
  box.setTextFormat(Qt::PlainText);
  box.setText(FromProgramText(shown.message));
  std::vector<QAbstractButton*> buttons;
  for (const AlertButton& b : shown.buttons) {
    QPushButton* button = box.addButton(FromProgramText(b.text), RoleOf(b));
    if (b.isDefault) box.setDefaultButton(button);
    if (b.isCancel) box.setEscapeButton(button);
    buttons.push_back(button);
  }
  // Nothing of the program runs behind the question's back.
  const bool wasIdling = m_Ui.PauseIdle();
  box.exec();
  m_Ui.ResumeIdle(wasIdling);
  QAbstractButton* clicked = box.clickedButton();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == clicked) return static_cast<std::int16_t>(i + 1);
  return ItemWhenDismissed(shown);
}

}  // namespace vorne::ui
