// Closing and quitting on a real X display: Ctrl+W, the window manager's
// close button and Ctrl+Q of a changed document bound to a file all ask
// first, and the file stays byte for byte as it was until Save is chosen.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "platform/res/ProgramTexts.h"
#include "platform/tests/ScopedHome.h"
#include "platform/ui/qt/QtAlerts.h"
#include "platform/ui/qt/tests/PollOnTimer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <memory>

using namespace vorne;
using namespace vorne::desktoptest;
namespace fs = std::filesystem;

namespace {

// Once the next alert box shows, its button with this text is clicked with
// the pointer; `asked` tells that it showed.
void ClickWhenAsked(const QString& button, bool& asked) {
  ui::test::PollOnTimer([button, &asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->isActiveWindow()) return 20;
    for (QAbstractButton* b : box->buttons())
      if (QString(b->text()).remove('&') == button) {  // a button's access key is no part of its name
        asked = true;
        const QPoint at = b->mapToGlobal(b->rect().center());
        RunTool({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
        return ui::test::kPollDone;
      }
    return 20;
  });
}

// The window manager's close button: the right end of the window's title bar.
QPoint CloseButton(QWidget& window) {
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  const int titleHeight = inner.top() - frame.top();
  return QPoint(frame.right() - titleHeight / 2, frame.top() + titleHeight / 2);
}

}  // namespace

TEST(DesktopOnX, EveryCloseOfAChangedBoundDocumentAsksAndWritesOnlyOnSave) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-close");
  const fs::path file = home.Path() / "kept.qxf";
  fs::copy_file(fs::path(VORNE_SOURCE_DIR) / "examples/01-linear.qxf", file);
  const std::string before = vorne::test::ReadBytes(file.string());
  struct Way {
    const char* name;
    std::function<void(QWidget&)> close;
    const char* answer;
    bool stillOpen;
  };
  const Way ways[] = {
      {"Ctrl+W", [](QWidget&) { XKey("ctrl+w"); }, "Cancel", true},
      {"the window manager's close button", [](QWidget& w) { XClickAt(CloseButton(w)); }, "Cancel", true},
      {"Ctrl+Q", [](QWidget&) { XKey("ctrl+q"); }, "Cancel", true},
      {"Ctrl+W", [](QWidget&) { XKey("ctrl+w"); }, "Don’t Save", false},
  };
  std::vector<std::string> results;
  bool typed = false;
  RunProgram(
      {ui::kAEOpenDocuments, {file.string()}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        ASSERT_TRUE(LoadInstalledProgramTexts());
        ui::QtAlertBackEnd alerts(BackEnd());
        CEqFrameWnd* window = ActiveDocumentWindow();
        XType("q");
        typed = window->View()->Edit() && (window->View()->Edit()->m_Status & kStatusModified);
        for (const Way& way : ways) {
          bool asked = false;
          ClickWhenAsked(QString::fromUtf8(way.answer), asked);
          way.close(*WidgetOf(*window));
          WaitUntil([&] { return asked; });
          Settle(500);
          const bool open = ui::UDesktop::Contains(window);
          std::string result = std::string(way.name) + ": " + (asked ? "asked" : "not asked") + ", " +
                               (open ? "open" : "closed") + ", file " +
                               (vorne::test::ReadBytes(file.string()) == before ? "kept" : "written");
          results.push_back(result);
          if (!open) break;
          XActivate(*WidgetOf(*window));
        }
      });
  EXPECT_TRUE(typed);
  EXPECT_EQ(results, (std::vector<std::string>{"Ctrl+W: asked, open, file kept",
                                               "the window manager's close button: asked, open, file kept",
                                               "Ctrl+Q: asked, open, file kept", "Ctrl+W: asked, closed, file kept"}));
  EXPECT_EQ(vorne::test::ReadBytes(file.string()), before);
}

TEST(DesktopOnX, QuitWithSaveWritesTheFileAndEnds) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-quit");
  const fs::path file = home.Path() / "written.qxf";
  fs::copy_file(fs::path(VORNE_SOURCE_DIR) / "examples/01-linear.qxf", file);
  const std::string before = vorne::test::ReadBytes(file.string());
  bool asked = false, quitting = false;
  RunProgram(
      {ui::kAEOpenDocuments, {file.string()}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        ASSERT_TRUE(LoadInstalledProgramTexts());
        ui::QtAlertBackEnd alerts(BackEnd());
        XType("q");
        ClickWhenAsked("Save", asked);
        XKey("ctrl+q");
        WaitUntil([&] { return asked; });
        quitting = WaitUntil([] { return theApp->State() != ui::AppState::Running; }, 3000);
      });
  EXPECT_TRUE(asked);
  EXPECT_TRUE(quitting);
  EXPECT_NE(vorne::test::ReadBytes(file.string()), before);
}
