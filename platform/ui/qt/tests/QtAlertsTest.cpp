// Alerts on the desktop (offscreen Qt): the box shows the template's text
// with the parameters as plain text, its buttons with their roles, and
// answers the item of the button pressed. Keys from the desktop carry the
// characters a byte cannot hold.
#include "platform/res/ProgramTexts.h"
#include "platform/ui/qt/QtAlerts.h"
#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtUiBackEnd.h"
#include "platform/ui/qt/tests/PollOnTimer.h"
#include "platform/ui/qt/tests/TestApplicationArguments.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vorne;
using namespace vorne::ui;
using vorne::ui::test::kPollDone;
using vorne::ui::test::PollOnTimer;

namespace {

using vorne::ui::test::gArgc;
using vorne::ui::test::gArgv;

// What the person at the screen saw, and the button they pressed (by its
// text; empty: the box is closed with Escape).
struct Seen {
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
};

void AnswerWhenShown(const QString& press, Seen& seen) {
  PollOnTimer([press, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return 10;
    seen.text = box->text();
    seen.format = box->textFormat();
    seen.icon = box->icon();
    for (QAbstractButton* b : box->buttons()) seen.buttons << QString(b->text()).remove('&');
    if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
    for (QAbstractButton* b : box->buttons())
      if (QString(b->text()).remove('&') == press) {  // a button's access key is no part of its name
        b->click();
        return kPollDone;
      }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);
    return kPollDone;
  });
}

class QtAlertsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backEnd = new QtUiBackEnd(gArgc, gArgv); }
  static void TearDownTestSuite() {
    delete backEnd;
    backEnd = nullptr;
  }
  // The program's own texts: alert 132 asks Save, Cancel or Don't Save.
  void SetUp() override { ASSERT_TRUE(LoadInstalledProgramTexts()); }
  static QtUiBackEnd* backEnd;
};
QtUiBackEnd* QtAlertsTest::backEnd = nullptr;

}  // namespace

TEST_F(QtAlertsTest, EachButtonAnswersItsItemAndEscapeTheCancelOne) {
  QtAlertBackEnd alerts(*backEnd);
  ASSERT_EQ(&CurrentAlertBackEnd(), &alerts);
  struct Case {
    QString press;
    std::int16_t item;
  };
  const Case cases[] = {{"Save", 1}, {"Cancel", 2}, {QString::fromUtf8("Don’t Save"), 3}, {"", 2}};
  for (const Case& c : cases) {
    Seen seen;
    AnswerWhenShown(c.press, seen);
    ParamText("Caf\x8E.qxf");  // é in the program's single-byte text
    EXPECT_EQ(ShowAlert(AlertKind::Caution, 132), c.item) << c.press.toStdString();
    EXPECT_TRUE(seen.text.contains(QString::fromUtf8("“Café.qxf”"))) << seen.text.toStdString();
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.defaultButton, "Save");
    EXPECT_EQ(seen.buttons.size(), 3);
  }
}

TEST_F(QtAlertsTest, ButtonsBesideReturnAndEscapeHaveKeysOfTheirOwn) {
  // Their letter (alone, or with Alt) answers them; Return and Escape keep
  // the default and the cancelling button, which take no letter. Two
  // buttons that begin alike get different letters.
  struct Case {
    std::int16_t alert;
    char key;
    std::int16_t item;
    QStringList texts;
  };
  const Case cases[] = {
      {132, 'd', 3, {"Save", "Cancel", QString::fromUtf8("&Don’t Save")}},
      {133, 'a', 1, {"S&ave Anyway", QString::fromUtf8("Sa&ve As…"), "Cancel"}},
      {133, 'v', 2, {"S&ave Anyway", QString::fromUtf8("Sa&ve As…"), "Cancel"}},
  };
  QtAlertBackEnd alerts(*backEnd);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QStringList texts;
    PollOnTimer([&texts, &c] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return 10;
      for (QAbstractButton* b : box->buttons()) texts << b->text();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c.key - 'a'), Qt::NoModifier, QString(QChar(c.key)));
      QApplication::sendEvent(box, &press);
      return kPollDone;
    });
    ParamText("a.qxf");
    EXPECT_EQ(ShowAlert(AlertKind::Caution, c.alert), c.item);
    for (const QString& text : c.texts) EXPECT_TRUE(texts.contains(text)) << texts.join('|').toStdString();
  }
}

TEST_F(QtAlertsTest, TextsThatLookLikeMarkupAreShownAsTheyAre) {
  QtAlertBackEnd alerts(*backEnd);
  for (const std::int16_t id : {std::int16_t{132}, std::int16_t{4242}}) {
    Seen seen;
    AnswerWhenShown("", seen);
    ParamText("<b>x</b>");
    ShowAlert(AlertKind::Stop, id);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_TRUE(seen.text.contains("<b>x</b>")) << seen.text.toStdString();
  }
}

TEST_F(QtAlertsTest, AnIdWithoutTemplateIsAPlainNoteWithOk) {
  QtAlertBackEnd alerts(*backEnd);
  Seen seen;
  AnswerWhenShown("OK", seen);
  ParamText("The file cannot be opened.", "a.qxf");
  EXPECT_EQ(ShowAlert(AlertKind::Note, 999), 1);
  EXPECT_EQ(seen.text, "The file cannot be opened.\na.qxf");
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
  EXPECT_EQ(seen.icon, QMessageBox::Information);
}

TEST_F(QtAlertsTest, TheBackEndStepsAsideWhenItEnds) {
  AlertBackEnd* before = &CurrentAlertBackEnd();
  { QtAlertBackEnd alerts(*backEnd); }
  EXPECT_NE(&CurrentAlertBackEnd(), nullptr);
  EXPECT_EQ(&CurrentAlertBackEnd(), before);
}

TEST(QtKeyText, KeysCarryTheCharacterTheyTypedAndCtrlDigitsTheirDigit) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    char character;
    char32_t typed;
  };
  // clang-format off
  const Case cases[] = {
      {Qt::Key_X, Qt::NoModifier, "x", 'x', 0},
      {Qt::Key_plusminus, Qt::NoModifier, QString::fromUtf8("±"), 0, U'±'},
      {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("≤"), 0, U'≤'},
      {Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"), 0, U'é'},
      {Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(U"\U0001D465", 1), 0, U'\U0001D465'},
      {Qt::Key_8, Qt::ControlModifier, QString(QChar(0x7F)), '8', 0},  // X gives Ctrl+8 the text DEL
      {Qt::Key_2, Qt::ControlModifier, QString(QChar(0)), '2', 0},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", '\t', 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    const EventRecord record = KeyEventFromQt(event, 0);
    EXPECT_EQ(static_cast<char>(record.message & 0xFF), c.character) << c.text.toStdString();
    EXPECT_EQ(record.typed, c.typed) << c.text.toStdString();
  }
}
