#pragma once
// The person at the screen answering the next alert box: once it shows, its
// text is kept and the button with the given text is pressed (Escape when
// no button has it).
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace vorne::desktoptest {

struct AlertSeen {
  bool shown = false;
  QString text;
  QStringList buttons;
};

inline void AnswerNextAlert(const QString& press, AlertSeen& seen) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [poll, press, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      QTimer::singleShot(10, *poll);
      return;
    }
    seen.shown = true;
    seen.text = box->text();
    for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == press) {
        b->click();
        return;
      }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);
  };
  QTimer::singleShot(0, *poll);
}

}  // namespace vorne::desktoptest
