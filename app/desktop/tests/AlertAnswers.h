#pragma once
// The person at the screen answering the next alert box: once it shows, its
// text is kept, its check box ticked when asked, and the button with the
// given text is pressed (Escape when no button has it).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include "platform/ui/qt/tests/PollOnTimer.h"

namespace vorne::desktoptest {

struct AlertSeen {
  bool shown = false;
  QString text;
  QStringList buttons;
  QString checkBox;  // its label; empty when the box has none
};

inline void AnswerNextAlert(const QString& press, AlertSeen& seen, bool tickCheckBox = false) {
  ui::test::PollOnTimer([press, &seen, tickCheckBox] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return 10;
    seen.shown = true;
    seen.text = box->text();
    if (box->checkBox()) {
      seen.checkBox = box->checkBox()->text();
      if (tickCheckBox) box->checkBox()->click();
    }
    for (QAbstractButton* b : box->buttons()) seen.buttons << QString(b->text()).remove('&');
    for (QAbstractButton* b : box->buttons())
      if (QString(b->text()).remove('&') == press) {  // a button's access key is no part of its name
        b->click();
        return ui::test::kPollDone;
      }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);
    return ui::test::kPollDone;
  });
}

}  // namespace vorne::desktoptest
