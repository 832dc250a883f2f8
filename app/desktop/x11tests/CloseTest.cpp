// Closing and quitting on a real X display: Ctrl+W, the window manager's
// close button and Ctrl+Q of a changed document bound to a file all ask
// first, and the file stays byte for byte as it was until Save is chosen;
// each question stands over the document it names, above the tool windows.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/application/FloatingWindows.h"
#include "platform/res/ProgramTexts.h"
#include "platform/tests/ScopedHome.h"
#include "platform/ui/qt/QtAlerts.h"
#include "platform/ui/qt/tests/PollOnTimer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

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

namespace {

// What one save question showed of itself once the window manager stacked it.
struct QuestionSeen {
  std::string names;              // the file it asks about
  bool overThatDocument = false;  // WM_TRANSIENT_FOR is that document's window
  bool aboveToolWindows = false;  // no tool window is stacked above it
};

// Answers the next `answers.size()` save questions in turn, each with its
// button clicked by the pointer, after looking at where it stands.
void LookAndAnswer(const std::vector<const char*>& answers, const std::vector<std::pair<std::string, QWidget*>>& files,
                   std::vector<QuestionSeen>& seen) {
  auto step = std::make_shared<std::size_t>(0);
  auto settled = std::make_shared<bool>(false);
  ui::test::PollOnTimer([answers, files, &seen, step, settled] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->isActiveWindow()) return 20;
    // The window manager stacks a window it maps, and the tool windows may
    // follow the document brought forward: looked at once that is done.
    if (!*settled) {
      *settled = true;
      return 600;
    }
    QuestionSeen question;
    const unsigned long owner = TransientFor(*box);
    for (const auto& [name, document] : files)
      if (box->text().contains(QString::fromStdString(name))) {
        question.names = name;
        question.overThatDocument = owner == document->winId();
      }
    const std::vector<unsigned long> order = StackingOrder();
    const int boxAt = StackPlace(order, *box);
    question.aboveToolWindows = boxAt >= 0;
    for (ui::LWindow* window : ui::UDesktop::Windows())
      if (window->Kind() == ui::WindowKind::Floating && WidgetOf(*window) && WidgetOf(*window)->isVisible())
        question.aboveToolWindows = question.aboveToolWindows && StackPlace(order, *WidgetOf(*window)) < boxAt;
    seen.push_back(question);
    for (QAbstractButton* b : box->buttons())
      if (QString(b->text()).remove('&') == QString::fromUtf8(answers[*step])) {
        const QPoint at = b->mapToGlobal(b->rect().center());
        RunTool({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
      }
    *settled = false;
    return ++*step < answers.size() ? 20 : ui::test::kPollDone;
  });
}

}  // namespace

TEST(DesktopOnX, EachSaveQuestionStandsOverTheDocumentItNamesAboveTheToolWindows) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-questions-over");
  const char* const names[] = {"kinematics.qxf", "optics.qxf"};
  std::vector<std::string> paths;
  for (const char* name : names) {
    paths.push_back((home.Path() / name).string());
    fs::copy_file(fs::path(VORNE_SOURCE_DIR) / "examples/01-linear.qxf", paths.back());
  }
  struct Way {
    const char* name;
    const char* keys;
    std::vector<const char*> answers;
  };
  // Quit goes on after Don't Save and stops at Cancel; Close All asks about
  // both whatever the answers.
  const Way ways[] = {{"Quit", "ctrl+q", {"Don’t Save", "Cancel"}},
                      {"Close All Windows", "ctrl+shift+w", {"Cancel", "Cancel"}}};
  std::vector<std::vector<QuestionSeen>> seen(std::size(ways));
  bool toolWindowShown = false;
  RunProgram(
      {ui::kAEOpenDocuments, paths}, [] { return theApp->WindowList().size() == 2 && ActiveDocumentWindow(); },
      [&] {
        ASSERT_TRUE(LoadInstalledProgramTexts());
        ui::QtAlertBackEnd alerts(BackEnd());
        std::vector<std::pair<std::string, QWidget*>> files;
        for (CEqFrameWnd* window : theApp->WindowList()) {
          XActivate(*WidgetOf(*window));
          WaitUntil([&] { return WidgetOf(*window)->isActiveWindow(); });
          XType("q");
          files.emplace_back(window->GetDescriptor(), WidgetOf(*window));
        }
        ui::LWindow* size = theApp->Floating().Get(FloatingWindow::Size);
        if (!size) size = theApp->Floating().Make(FloatingWindow::Size, theApp);
        if (!size->IsVisible()) theApp->Floating().ShowOrHide(FloatingWindow::Size);
        QWidget& sizeWidget = *WidgetOf(*size);
        toolWindowShown = WaitUntil(
            [&] { return sizeWidget.isVisible() && sizeWidget.frameGeometry() != sizeWidget.geometry(); }, 20000);
        if (!toolWindowShown) return;
        for (std::size_t i = 0; i < std::size(ways); ++i) {
          // The tool window is the one clicked last, by its title bar.
          const QRect frame = sizeWidget.frameGeometry();
          XClickAt({frame.center().x(), frame.top() + (sizeWidget.geometry().top() - frame.top()) / 2});
          Settle(400);
          LookAndAnswer(ways[i].answers, files, seen[i]);
          XKey(ways[i].keys);
          WaitUntil([&] { return seen[i].size() == ways[i].answers.size(); }, 10000);
          Settle(500);
        }
        DiscardEquationChanges();
      });
  ASSERT_TRUE(toolWindowShown);
  for (std::size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE(ways[i].name);
    ASSERT_EQ(seen[i].size(), 2u);
    std::vector<std::string> named;
    for (const QuestionSeen& question : seen[i]) {
      named.push_back(question.names);
      EXPECT_TRUE(question.overThatDocument) << question.names;
      EXPECT_TRUE(question.aboveToolWindows) << question.names;
    }
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{names[0], names[1]})) << "each changed document is asked about";
  }
}
