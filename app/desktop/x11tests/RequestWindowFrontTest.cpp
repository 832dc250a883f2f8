// A plug-in's request on a real X display with a window manager that keeps
// programs from stealing the focus: the user works in another program (the
// page-layout program's stand-in, a text editor of its own process) and asks
// there for an equation; the equation's window comes in front of it and
// takes the keyboard.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/application/CEqApp.h"
#include "editor/CEqEdit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace vorne;
using namespace vorne::desktoptest;

namespace {

// The window the window manager names active on the root window.
unsigned long NetActiveWindow() {
  std::string output;
  RunTool({"xprop", "-root", "_NET_ACTIVE_WINDOW"}, &output);
  const std::size_t hash = output.find("# ");
  return hash == std::string::npos ? 0 : std::stoul(output.substr(hash + 2), nullptr, 16);
}

}  // namespace

TEST(DesktopOnX, ARequestsWindowComesInFrontOfTheProgramTheUserAskedIn) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-request-front");
  struct Seen {
    bool otherShown = false, otherActive = false, made = false, madeActive = false;
    unsigned long netActive = 0, madeId = 0;
  } seen;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        // In the screen's lower right corner, clear of the program's windows.
        const QPoint over = QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(500, 400);
        const std::filesystem::path report = home.Path() / "editor-report";
        OtherProgram other(
            {VORNE_X11_TEXT_EDITOR, report.string(), std::to_string(over.x()), std::to_string(over.y()), ""});
        const std::optional<QRect> area = TextAreaOf(report);
        seen.otherShown = area.has_value();
        if (!area) return;
        Settle(500);
        seen.otherShown = QApplication::topLevelAt(area->center()) == nullptr;
        if (!seen.otherShown) return;
        // The user works in the other program and asks there with a click:
        // the request comes at once, as the plug-in's does.
        XClickAt(area->center());
        XType("text");
        seen.otherActive = WaitUntil([] { return QApplication::activeWindow() == nullptr; }, 3000);
        XMoveTo(area->center());
        RunTool({"xdotool", "click", "1"});
        const std::vector<CEqFrameWnd*> before = theApp->WindowList();
        theApp->MakeNewDocumentFromOutside(0, std::nullopt);
        CEqFrameWnd* made = nullptr;
        for (CEqFrameWnd* window : theApp->WindowList())
          if (std::find(before.begin(), before.end(), window) == before.end()) made = window;
        seen.made = made != nullptr;
        if (!made) return;
        QWidget* widget = WidgetOf(*made);
        seen.madeActive = WaitUntil([&] { return widget->isActiveWindow(); }, 3000);
        Settle(300);
        seen.madeId = static_cast<unsigned long>(widget->winId());
        seen.netActive = NetActiveWindow();
        DiscardEquationChanges();
        made->AttemptClose();
      });
  ASSERT_TRUE(seen.otherShown) << "the other program did not show its window clear of the program's";
  ASSERT_TRUE(seen.otherActive) << "the other program did not take the keyboard";
  ASSERT_TRUE(seen.made);
  EXPECT_TRUE(seen.madeActive) << "the request's window stayed behind the other program";
  EXPECT_EQ(seen.netActive, seen.madeId) << "the window manager names the request's window active";
}
