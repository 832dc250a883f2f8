// A user toolbar button dragged away on a real X display with a window
// manager: let go outside the bar's window, where nothing takes it, the
// button is removed once the question is answered; a drag ended with Escape
// keeps it.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/application/CEqApp.h"
#include "app/toolwindows/LUserToolbar.h"
#include "app/toolwindows/UserToolbarLayout.h"
#include "editor/CEqEdit.h"
#include "platform/res/ProgramTexts.h"
#include "platform/ui/qt/QtAlerts.h"
#include "platform/ui/qt/QtPanes.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

using namespace vorne;
using namespace vorne::desktoptest;

TEST(DesktopOnX, AUserButtonLetGoAwayFromTheBarIsRemovedAndEscapeKeepsIt) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-usertoolbar-away");
  struct Seen {
    bool bar = false, emptyPlace = false;
    long before = 0, afterEscape = 0, afterLetGo = 0;
    bool asked = false, askedAfterEscape = false;
  } seen;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        auto* toolbar = theApp ? dynamic_cast<toolwindows::LUserToolbar*>(theApp->UserToolbar()) : nullptr;
        seen.bar = toolbar != nullptr && LoadInstalledProgramTexts();
        if (!seen.bar) return;
        ui::QtAlertBackEnd alerts(BackEnd());
        toolwindows::CUserItemToolbarBase& buttons = *toolbar->Buttons();
        for (int i = 0; i < 3; ++i) buttons.RegisterButton(1, i, buttons.ButtonCount());
        toolbar->Show();
        Settle(500);
        seen.before = buttons.ButtonCount();
        const Rect b = toolwindows::UserButtonRect(1);
        const QPoint button =
            ui::PaneWidget(buttons)->mapToGlobal(QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
        // A place of the bare desktop, under none of the program's windows.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint away = screen.bottomRight() - QPoint(40, 40);
        seen.emptyPlace = QApplication::topLevelAt(away) == nullptr;
        if (!seen.emptyPlace) return;
        // The removal asks first: after Escape nothing may ask (a question
        // would be kept with Escape); let go, Return takes the default answer.
        bool letGo = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (!box || !box->isVisible() || !box->isActiveWindow()) return;
          (letGo ? seen.asked : seen.askedAfterEscape) = true;
          answer.stop();
          XKey(letGo ? "Return" : "Escape");
          answer.start();
        });
        answer.start(100);
        XDrag(button, away, true);
        Settle(500);
        seen.afterEscape = buttons.ButtonCount();
        letGo = true;
        XDrag(button, away);
        WaitUntil([&] { return buttons.ButtonCount() != seen.before; }, 3000);
        answer.stop();
        seen.afterLetGo = buttons.ButtonCount();
        CEqEdit::m_EqButtonHotKey.Clear();
        if (CEqFrameWnd* window = ActiveDocumentWindow())
          window->View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  ASSERT_TRUE(seen.bar) << "no user toolbar, or the program's texts were not found";
  ASSERT_TRUE(seen.emptyPlace) << "the screen's corner is under a window of the program";
  EXPECT_FALSE(seen.askedAfterEscape) << "Escape cancels the drag: nothing to ask";
  EXPECT_EQ(seen.afterEscape, seen.before) << "Escape cancels the drag: the button stays";
  EXPECT_TRUE(seen.asked) << "letting go away asks first";
  EXPECT_EQ(seen.afterLetGo, seen.before - 1) << "let go away from the bar, the button goes";
}
