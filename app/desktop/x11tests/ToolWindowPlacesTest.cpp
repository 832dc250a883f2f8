// The floating windows on a real X display with a window manager: put in
// their first places (Reset Positions), no two of them overlap once the
// manager has framed them, title bars included; the manager offers each a
// close box, and no maximise box to one of fixed size.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/application/CEqApp.h"
#include "app/application/FloatingWindows.h"
#include "app/palettes/CTearOffWindow.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>

using namespace vorne;
using namespace vorne::desktoptest;

namespace {

constexpr ui::CommandT kCmdResetPositions = 2219;

struct SeenWindow {
  int which = 0;
  QRect framed;                // what the manager's frame covers
  std::string allowedActions;  // _NET_WM_ALLOWED_ACTIONS as the manager set it
  bool fixedSize = false;
};

bool Framed(QWidget& w) { return w.isVisible() && w.frameGeometry() != w.geometry(); }

}  // namespace

TEST(DesktopOnX, ResetPositionsLeavesNoToolWindowOverTheOtherAndNoMaximiseOnFixedOnes) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-toolwindow-places");
  std::vector<SeenWindow> seen;
  bool allFramed = false;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        std::vector<std::pair<int, QWidget*>> widgets;
        for (int i = 0; i < kFloatingWindowCount; ++i) {
          const auto which = static_cast<FloatingWindow>(i);
          ui::LWindow* window = theApp->Floating().Get(which);
          if (!window) window = theApp->Floating().Make(which, theApp);
          window->Show();
          widgets.emplace_back(i, WidgetOf(*window));
        }
        const auto framed = [&] {
          for (auto& [i, w] : widgets)
            if (!w || !Framed(*w)) return false;
          return true;
        };
        WaitUntil(framed, 5000);
        Settle(600);
        // The manager's frames are known now: the places follow them.
        theApp->ObeyCommand(kCmdResetPositions, nullptr);
        Settle(800);
        allFramed = framed();
        for (auto& [i, w] : widgets) {
          SeenWindow s;
          s.which = i;
          s.framed = w->frameGeometry();
          s.fixedSize = w->minimumSize() == w->maximumSize();
          RunTool({"xprop", "-id", std::to_string(w->winId()), "_NET_WM_ALLOWED_ACTIONS"}, &s.allowedActions);
          seen.push_back(s);
        }
        GrabScreen(QRect(0, 0, 1280, 900))
            .save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/x11-tool-window-places.png"));
      });
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kFloatingWindowCount));
  EXPECT_TRUE(allFramed) << "the window manager framed every floating window";
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("window " + std::to_string(seen[i].which));
    for (std::size_t j = i + 1; j < seen.size(); ++j)
      EXPECT_FALSE(seen[i].framed.intersects(seen[j].framed)) << "overlaps window " << seen[j].which;
    EXPECT_NE(seen[i].allowedActions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << seen[i].allowedActions;
    // A window of fixed size cannot be maximised. (openbox still offers a
    // minimise box: it leaves that box to the window type alone.)
    if (seen[i].fixedSize) {
      EXPECT_EQ(seen[i].allowedActions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << seen[i].allowedActions;
    }
  }
}

namespace {

// Every tool window shown, by a name for the messages, with the place of its
// content on the screen.
std::string PlaceText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

std::map<std::string, std::string> ShownToolWindowPlaces() {
  std::map<std::string, std::string> places;
  for (int i = 0; i < kFloatingWindowCount; ++i)
    if (ui::LWindow* window = theApp->Floating().Get(static_cast<FloatingWindow>(i)); window && window->IsVisible())
      places["tool window " + std::to_string(i)] = PlaceText(WidgetOf(*window)->geometry());
  if (palettes::CTearOffWindow* palette = theApp->TearOffs().WindowOf(true, 2))
    places["torn-off palette"] = PlaceText(WidgetOf(*palette)->geometry());
  return places;
}

bool AllShownFramed() {
  for (int i = 0; i < kFloatingWindowCount; ++i)
    if (ui::LWindow* window = theApp->Floating().Get(static_cast<FloatingWindow>(i)); window && window->IsVisible())
      if (!Framed(*WidgetOf(*window))) return false;
  palettes::CTearOffWindow* palette = theApp->TearOffs().WindowOf(true, 2);
  return palette && Framed(*WidgetOf(*palette));
}

}  // namespace

TEST(DesktopOnX, ToolWindowsComeBackWhereTheyWereAtEveryStart) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-toolwindow-restarts");
  std::vector<std::map<std::string, std::string>> runs;
  auto run = [&](const std::function<void()>& first) {
    RunProgram(
        {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
        [&] {
          first();
          WaitUntil(AllShownFramed, 5000);
          // The manager may still be moving a window it has just framed.
          Settle(600);
          runs.push_back(ShownToolWindowPlaces());
        });
  };
  run([] {
    for (int i = 0; i < kFloatingWindowCount; ++i) {
      const auto which = static_cast<FloatingWindow>(i);
      ui::LWindow* window = theApp->Floating().Get(which);
      if (!window) window = theApp->Floating().Make(which, theApp);
      if (!window->IsVisible()) theApp->Floating().ShowOrHide(which);
    }
    theApp->TearOffs().TearOff(true, 2, {200, 300});
  });
  for (int restart = 0; restart < 3; ++restart) run([] {});
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].size(), static_cast<std::size_t>(kFloatingWindowCount + 1)) << "every window was shown";
  for (std::size_t i = 1; i < runs.size(); ++i) {
    SCOPED_TRACE("start " + std::to_string(i + 1));
    for (const auto& [name, place] : runs[0]) {
      ASSERT_TRUE(runs[i].count(name)) << name << " came back";
      EXPECT_EQ(runs[i].at(name), place) << name;
    }
  }
}
