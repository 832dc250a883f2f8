#include "platform/ui/qt/QtAlerts.h"

#include "platform/ui/Window.h"
#include "platform/ui/qt/QtUiBackEnd.h"
#include "platform/ui/qt/QtWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace vorne::ui {

namespace {

QString FromUtf8(const std::string& utf8) {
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

QMessageBox::ButtonRole RoleOf(const AlertTexts& alert, std::int16_t item) {
  if (item == alert.cancelItem) return QMessageBox::RejectRole;
  if (item == alert.defaultItem) return QMessageBox::AcceptRole;
  return QMessageBox::ActionRole;
}

// A button that neither Return nor Escape answers (Don't Save beside Save
// and Cancel) gets a key of its own: the first letter of its text that no
// other button's text starts with and no earlier button took. Its letter,
// or Alt with it, presses it.
std::vector<QString> ButtonTexts(const AlertTexts& alert) {
  std::vector<QString> texts;
  QString chosen;
  for (std::size_t index = 0; index < alert.buttons.size(); ++index) {
    QString text = FromUtf8(alert.buttons[index]).replace("&", "&&");
    const auto item = static_cast<std::int16_t>(index + 1);
    if (item != alert.defaultItem && item != alert.cancelItem) {
      QString taken = chosen;
      for (std::size_t other = 0; other < alert.buttons.size(); ++other)
        if (other != index && !alert.buttons[other].empty()) taken += FromUtf8(alert.buttons[other]).front().toLower();
      for (int i = 0; i < text.size(); ++i)
        if (text[i].isLetter() && !taken.contains(text[i].toLower())) {
          chosen += text[i].toLower();
          text = text.left(i) + "&" + text.mid(i);
          break;
        }
    }
    texts.push_back(text);
  }
  return texts;
}

// The window an alert stands over: the one it is about; else the window in
// use; else the front document window. Never none: a box without one is
// centred on the screen over a hidden window of Qt's own, and a box over the
// window that merely has the keyboard (a tool window just clicked) may be
// about another document altogether.
QWidget* AlertOwner(const QtUiBackEnd& ui, const AlertRecord& alert) {
  auto shown = [](QWidget* w) { return w && w->isVisible() && !w->isMinimized() ? w : nullptr; };
  if (alert.over && UDesktop::Contains(alert.over))
    if (QWidget* about = shown(ui.WindowFor(*alert.over))) return about;
  if (QWidget* inUse = shown(QApplication::activeModalWidget())) return inUse;
  if (QWidget* inUse = shown(QApplication::activeWindow())) return inUse;
  LWindow* front = UDesktop::FetchTopRegular();
  return front ? shown(ui.WindowFor(*front)) : nullptr;
}

}  // namespace

std::int16_t ItemWhenDismissed(const AlertTexts& alert) {
  const auto count = static_cast<std::int16_t>(alert.buttons.size());
  if (alert.cancelItem >= 1 && alert.cancelItem <= count) return alert.cancelItem;
  if (alert.defaultItem >= 1 && alert.defaultItem <= count) return alert.defaultItem;
  return 1;
}

QtAlertBackEnd::QtAlertBackEnd(QtUiBackEnd& ui) : m_Ui(ui) { SetAlertBackEnd(this); }

QtAlertBackEnd::~QtAlertBackEnd() {
  if (&CurrentAlertBackEnd() == this) SetAlertBackEnd(nullptr);
}

std::int16_t QtAlertBackEnd::Show(const AlertRecord& alert) { return ShowWithCheckBox(alert).item; }

AlertAnswer QtAlertBackEnd::ShowWithCheckBox(const AlertRecord& alert) {
  const AlertTexts shown = AlertTextsFor(alert);
  QMessageBox box(AlertOwner(m_Ui, alert));
  box.setIcon(IconOf(alert.kind));
  box.setWindowTitle(QApplication::applicationDisplayName());
  // The parameters carry file and font names: they are shown as they are.
  box.setTextFormat(Qt::PlainText);
  box.setText(FromUtf8(shown.message));
  std::vector<QAbstractButton*> buttons;
  const std::vector<QString> texts = ButtonTexts(shown);
  for (std::size_t i = 0; i < shown.buttons.size(); ++i) {
    const auto item = static_cast<std::int16_t>(i + 1);
    QPushButton* button = box.addButton(texts[i], RoleOf(shown, item));
    if (item == shown.defaultItem) box.setDefaultButton(button);
    if (item == shown.cancelItem) box.setEscapeButton(button);
    buttons.push_back(button);
  }
  // The box owns the check box once it is set.
  if (!shown.checkBox.empty()) box.setCheckBox(new QCheckBox(FromUtf8(shown.checkBox)));
  // Nothing of the program runs behind the question's back.
  const bool wasIdling = m_Ui.PauseIdle();
  box.exec();
  m_Ui.ResumeIdle(wasIdling);
  AlertAnswer answer;
  answer.checkBoxOn = box.checkBox() && box.checkBox()->isChecked();
  answer.item = ItemWhenDismissed(shown);
  QAbstractButton* clicked = box.clickedButton();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == clicked) answer.item = static_cast<std::int16_t>(i + 1);
  return answer;
}

}  // namespace vorne::ui
