// The tool windows' stacking on a real X display with a window manager: they
// are transients of the active document window, never above every program
// (no _NET_WM_STATE_ABOVE), step aside while another program is in use and
// come back where they were when the editor is used again (and stay while
// the window manager moves one by its title bar); with the last document
// window gone they go too.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/application/CEqApp.h"
#include "app/application/FloatingWindows.h"
#include "app/palettes/CTearOffWindow.h"
#include "editor/CEqEdit.h"
#include "model/CEqPref.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace vorne;
using namespace vorne::desktoptest;

namespace {

// The main toolbar, the size window and a torn-off palette, each shown.
std::vector<ui::LWindow*> ShowSomeToolWindows(CEqFrameWnd& document) {
  std::vector<ui::LWindow*> shown;
  for (FloatingWindow which : {FloatingWindow::MainToolbar, FloatingWindow::Size}) {
    ui::LWindow* window = theApp->Floating().Get(which);
    if (!window) window = theApp->Floating().Make(which, theApp);
    if (!window->IsVisible()) theApp->Floating().ShowOrHide(which);
    shown.push_back(window);
  }
  const QRect view = ViewOnScreen(*document.View());
  shown.push_back(theApp->TearOffs().TearOff(
      true, 2, {static_cast<std::int16_t>(view.top() + 10), static_cast<std::int16_t>(view.left() + 200)}));
  return shown;
}

bool AllSeen(const std::vector<ui::LWindow*>& windows, bool seen) {
  return std::all_of(windows.begin(), windows.end(), [&](ui::LWindow* w) {
    QWidget* widget = WidgetOf(*w);
    return widget && widget->isVisible() == seen && (!seen || widget->frameGeometry() != widget->geometry());
  });
}

// A sanitized program's first start on a busy machine takes seconds.
constexpr int kOtherProgramStartMs = 20000;
// Shown tool windows count as seen once the window manager has framed them,
// which on a loaded two-core machine can take seconds too.
constexpr int kToolWindowsFramedMs = 20000;

// What one tool window showed of itself at one moment.
struct ToolWindowSeen {
  std::string title;
  bool staysOnTopFlag = true;
  bool aboveState = true;
  unsigned long transientFor = 0;
  int stackedAt = -1;
  QRect place;
};

ToolWindowSeen Look(ui::LWindow& window, const std::vector<unsigned long>& order) {
  const QWidget& w = *WidgetOf(window);
  ToolWindowSeen seen;
  seen.title = window.GetDescriptor();
  seen.staysOnTopFlag = w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  seen.aboveState = WindowProperty(w, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
  seen.transientFor = TransientFor(w);
  seen.stackedAt = StackPlace(order, w);
  seen.place = w.geometry();
  return seen;
}

}  // namespace

TEST(DesktopOnX, ToolWindowsStandOverTheActiveDocumentAndStepAsideForAnotherProgram) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-tool-stacking");
  struct {
    bool allShown = false, otherShown = false, otherActive = false, allHidden = false, allBack = false;
    bool secondMade = false, followedSecond = false, toolbarPlaceChanged = false;
    unsigned long firstId = 0, secondId = 0;
    int firstAt = -1, secondAt = -1;
    std::vector<ToolWindowSeen> first, back, second;
    std::vector<bool> modelShownWhileHidden;
    std::array<std::uint8_t, kFloatWindowCount> kept{}, stored{};
  } seen;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& document = *ActiveDocumentWindow();
        QWidget& documentWidget = *WidgetOf(document);
        const std::vector<ui::LWindow*> tools = ShowSomeToolWindows(document);
        seen.allShown = WaitUntil([&] { return AllSeen(tools, true); }, kToolWindowsFramedMs);
        if (!seen.allShown) return;
        Settle(500);
        seen.firstId = documentWidget.winId();
        std::vector<unsigned long> order = StackingOrder();
        seen.firstAt = StackPlace(order, documentWidget);
        for (ui::LWindow* tool : tools) seen.first.push_back(Look(*tool, order));
        std::copy(std::begin(CEqPref::sFloatWinState), std::end(CEqPref::sFloatWinState), seen.kept.begin());

        // Another program comes in front and the user works in it.
        const QRect toolbar = WidgetOf(*tools.front())->frameGeometry();
        const QImage toolbarSeen = GrabScreen(toolbar);
        const QPoint clear = QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(500, 300);
        const std::filesystem::path report = home.Path() / "editor-report";
        OtherProgram other(
            {VORNE_X11_TEXT_EDITOR, report.string(), std::to_string(clear.x()), std::to_string(clear.y()), ""});
        const std::optional<QRect> area = TextAreaOf(report, kOtherProgramStartMs);
        seen.otherShown = area.has_value();
        if (!area) return;
        Settle(500);
        XClickAt(area->center());
        seen.otherActive = WaitUntil([] { return QApplication::activeWindow() == nullptr; }, 3000);
        seen.allHidden = WaitUntil([&] { return AllSeen(tools, false); }, 3000);
        for (ui::LWindow* tool : tools) seen.modelShownWhileHidden.push_back(tool->IsVisible());
        Settle(300);
        seen.toolbarPlaceChanged = GrabScreen(toolbar) != toolbarSeen;
        GrabScreen(QGuiApplication::primaryScreen()->geometry())
            .save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/x11-tool-windows-aside.png"));

        // Back in the editor: they come back where they were, above it.
        XActivate(documentWidget);
        seen.allBack = WaitUntil([&] { return AllSeen(tools, true); }, 3000);
        Settle(500);
        order = StackingOrder();
        for (ui::LWindow* tool : tools) seen.back.push_back(Look(*tool, order));

        // A second document window in front: they serve that one.
        theApp->ObeyCommand(ui::kCmdNew, nullptr);
        seen.secondMade = WaitUntil([&] {
          CEqFrameWnd* front = ActiveDocumentWindow();
          return front && front != &document;
        });
        if (!seen.secondMade) return;
        QWidget& secondWidget = *WidgetOf(*ActiveDocumentWindow());
        seen.secondId = secondWidget.winId();
        seen.followedSecond = WaitUntil([&] {
          return std::all_of(tools.begin(), tools.end(),
                             [&](ui::LWindow* tool) { return TransientFor(*WidgetOf(*tool)) == seen.secondId; });
        });
        Settle(500);
        order = StackingOrder();
        seen.secondAt = StackPlace(order, secondWidget);
        for (ui::LWindow* tool : tools) seen.second.push_back(Look(*tool, order));
        std::copy(std::begin(CEqPref::sFloatWinState), std::end(CEqPref::sFloatWinState), seen.stored.begin());
        DiscardEquationChanges();
      });
  ASSERT_TRUE(seen.allShown) << "the tool windows were not shown and framed";
  ASSERT_EQ(seen.first.size(), 3u);
  for (const ToolWindowSeen& tool : seen.first) {
    SCOPED_TRACE(tool.title);
    EXPECT_FALSE(tool.staysOnTopFlag);
    EXPECT_FALSE(tool.aboveState) << "not above every program's windows";
    EXPECT_EQ(tool.transientFor, seen.firstId) << "a transient of the document window";
    EXPECT_GT(tool.stackedAt, seen.firstAt) << "stacked above the document window";
  }
  ASSERT_TRUE(seen.otherShown) << "the other program did not show its window";
  ASSERT_TRUE(seen.otherActive) << "the other program did not take the keyboard";
  EXPECT_TRUE(seen.allHidden) << "the tool windows stayed on the screen while another program was in use";
  EXPECT_EQ(seen.modelShownWhileHidden, std::vector<bool>(3, true)) << "the user's choice to show them stays";
  EXPECT_TRUE(seen.toolbarPlaceChanged) << "the toolbar is still seen at its place";
  EXPECT_TRUE(seen.allBack) << "the tool windows did not come back with the editor";
  ASSERT_EQ(seen.back.size(), 3u);
  for (std::size_t i = 0; i < seen.back.size(); ++i) {
    SCOPED_TRACE(seen.back[i].title);
    EXPECT_EQ(seen.back[i].place, seen.first[i].place) << "back where it was";
    EXPECT_EQ(seen.back[i].transientFor, seen.firstId);
  }
  ASSERT_TRUE(seen.secondMade);
  EXPECT_TRUE(seen.followedSecond) << "the tool windows did not follow the new front document window";
  for (const ToolWindowSeen& tool : seen.second) {
    SCOPED_TRACE(tool.title);
    EXPECT_GT(tool.stackedAt, seen.secondAt) << "stacked above the new front document window";
    EXPECT_FALSE(tool.aboveState);
  }
  EXPECT_EQ(seen.stored, seen.kept) << "the stored shown states are the user's, not the stacking's";
}

TEST(DesktopOnX, AToolbarDraggedByItsTitleBarMovesKeepsItsPlaceAndNoToolWindowHides) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-tool-title-drag");
  bool allShown = false, moved = false, allSeenAfter = false;
  QPoint shift, expected;
  QRect stored, content;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& document = *ActiveDocumentWindow();
        const std::vector<ui::LWindow*> tools = ShowSomeToolWindows(document);
        allShown = WaitUntil([&] { return AllSeen(tools, true); }, kToolWindowsFramedMs);
        if (!allShown) return;
        Settle(500);
        QWidget& toolbar = *WidgetOf(*tools.front());
        const QRect before = toolbar.geometry();
        const QRect frame = toolbar.frameGeometry();
        // By its title bar, as a hand does; the window manager holds the
        // keyboard while it moves the window.
        const QPoint title(frame.left() + frame.width() / 3, frame.top() + (before.top() - frame.top()) / 2);
        expected = QPoint(120, 150);
        XDrag(title, title + expected);
        moved = WaitUntil([&] { return toolbar.geometry().topLeft() != before.topLeft(); }, 3000);
        Settle(500);
        shift = toolbar.geometry().topLeft() - before.topLeft();
        allSeenAfter = AllSeen(tools, true);
        content = toolbar.geometry();
        const Rect kept = CEqPref::sMainToolbarLocation.m_Location;
        stored = QRect(kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top);
        DiscardEquationChanges();
      });
  ASSERT_TRUE(allShown);
  EXPECT_TRUE(moved) << "the window manager's move was cut short";
  // openbox holds a window back a little at other windows' edges.
  constexpr int kEdgeResistance = 20;
  EXPECT_LE((shift - expected).manhattanLength(), kEdgeResistance) << shift.x() << "," << shift.y();
  EXPECT_TRUE(allSeenAfter) << "the tool windows stay on the screen while one is dragged";
  EXPECT_EQ(stored.topLeft(), content.topLeft()) << "the place the user gave it is kept";
}

TEST(DesktopOnX, ToolWindowsGoWithTheLastDocumentWindowOfAnEditorThatRunsOn) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-tool-last-document");
  bool allShown = false, allHidden = false, running = false, modelShown = false;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        // As when a plug-in started the editor: it waits for the next request.
        theApp->SetLaunchedByHost(true);
        CEqFrameWnd& document = *ActiveDocumentWindow();
        const std::vector<ui::LWindow*> tools = ShowSomeToolWindows(document);
        allShown = WaitUntil([&] { return AllSeen(tools, true); }, kToolWindowsFramedMs);
        DiscardEquationChanges();
        document.AttemptClose();
        allHidden = WaitUntil([&] { return AllSeen(tools, false); }, 3000);
        Settle(500);
        running = theApp->State() == ui::AppState::Running;
        modelShown = std::all_of(tools.begin(), tools.end(), [](ui::LWindow* tool) { return tool->IsVisible(); });
      });
  EXPECT_TRUE(allShown);
  EXPECT_TRUE(allHidden) << "tool windows stayed on the screen with no document window";
  EXPECT_TRUE(running) << "an editor serving requests runs on without windows";
  EXPECT_TRUE(modelShown) << "they come back with the next document window";
}

TEST(DesktopOnX, ClosingTheLastDocumentWindowQuitsAnEditorTheUserStarted) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-tool-last-quits");
  bool quitting = false;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& document = *ActiveDocumentWindow();
        ShowSomeToolWindows(document);
        Settle(300);
        DiscardEquationChanges();
        document.AttemptClose();
        quitting = WaitUntil([] { return theApp->State() != ui::AppState::Running; }, 3000);
      });
  EXPECT_TRUE(quitting) << "tool windows alone keep nothing open";
}
