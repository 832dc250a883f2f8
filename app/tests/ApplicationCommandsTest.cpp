// The application's own commands, with stand-ins for the floating windows
// and dialogs (the real ones come with the palettes and dialogs): what each
// command makes, shows, moves, names and marks, and the Window menu.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/CEqRuler.h"
#include "app/application/MenuBarResource.h"
#include "model/CEqPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/res/ResourceManager.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Screens.h"
#include "platform/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace vorne {
namespace {

using namespace ui;

// The application with its menu bar made, as the run makes it.
class TestApp : public CEqApp {
 public:
  TestApp() { MakeMenuBar(); }
};

WindowDescription StandIn(ResIDT id, WindowKind kind, std::vector<PaneDescription> panes = {}) {
  WindowDescription d;
  d.id = id;
  d.kind = kind;
  d.root.classId = kind == WindowKind::Modal ? kClassDialog : kClassWindow;
  d.root.frame = {100, 100, 140, 300};
  d.root.visible = false;
  d.root.children = std::move(panes);
  return d;
}

PaneDescription PaneWithID(PaneIDT id, ClassIDT classId = kClassPane) {
  PaneDescription p;
  p.classId = classId;
  p.id = id;
  p.maxValue = 10;
  return p;
}

// Texts the about box's version line was given.
std::string gVersionLine;
class VersionLine : public LPane {
 public:
  explicit VersionLine(const PaneDescription& d) : LPane(d) {}
  void SetDescriptor(const std::string& text) override {
    gVersionLine = text;
    LPane::SetDescriptor(text);
  }
};
constexpr ClassIDT kClassVersionLine = FourCharCodeFromText("tVer");

class ApplicationCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::uint8_t& flag : CEqPref::sFloatWinState) flag = 1;
    for (WINDOW_PLACE* place :
         {&CEqPref::sMainToolbarLocation, &CEqPref::sUserToolbarLocation, &CEqPref::sMathClipWinLocation,
          &CEqPref::sColorWindowLocation, &CEqPref::sNudgeWindowLocation, &CEqPref::sSizeWindowLocation})
      *place = WINDOW_PLACE{};
    app = std::make_unique<TestApp>();
    // The Window menu's texts are the program's own.
    ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile));
  }
  void TearDown() override {
    UnloadProgramTexts();
    app.reset();
    ResetScreenRects();
    CEqPref::sTearOffWindows = nullptr;
  }
  void RegisterFloatingWindows() {
    for (ResIDT id : {3000, 3001, 2000, 1802, 1600, 1650})
      UReanimator::RegisterWindowDescription(StandIn(id, WindowKind::Floating));
  }
  CommandStatus Status(CommandT command) {
    CommandStatus status;
    app->FindCommandStatus(command, status);
    return status;
  }
  std::unique_ptr<TestApp> app;
};

TEST_F(ApplicationCommands, FloatingWindowsAreMadeShownAndHiddenWithTheirFlags) {
  RegisterFloatingWindows();
  CEqPref::sMainToolbarLocation.m_Bounds = {30, 40, 60, 600};
  // Not made yet: the item is there, enabled, with its text as it stands.
  EXPECT_TRUE(Status(2214).enabled);
  EXPECT_EQ(Status(2214).name, "");
  EXPECT_TRUE(app->ObeyCommand(2214, nullptr));
  EXPECT_EQ(app->Floating().Get(FloatingWindow::MathClips), nullptr);

  EXPECT_TRUE(app->ObeyCommand(12300, nullptr));
  LWindow* toolbar = app->Floating().Get(FloatingWindow::MainToolbar);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_TRUE(toolbar->IsVisible());
  EXPECT_EQ(toolbar->GlobalBounds(), (Rect{30, 40, 60, 600}));
  EXPECT_EQ(Status(2212).name, "Hide Main Toolbar");
  app->ObeyCommand(2212, nullptr);
  EXPECT_FALSE(toolbar->IsVisible());
  EXPECT_EQ(CEqPref::sFloatWinState[0], 0);
  EXPECT_EQ(Status(2212).name, "Show Main Toolbar");
  app->ObeyCommand(2212, nullptr);
  EXPECT_TRUE(toolbar->IsVisible());
  EXPECT_EQ(CEqPref::sFloatWinState[0], 1);

  // A window whose flag is clear is made hidden; the tool windows are made once.
  CEqPref::sFloatWinState[2] = 0;
  app->ObeyCommand(12302, nullptr);
  LWindow* clips = app->Floating().Get(FloatingWindow::MathClips);
  ASSERT_NE(clips, nullptr);
  EXPECT_FALSE(clips->IsVisible());
  app->ObeyCommand(12302, nullptr);
  EXPECT_EQ(app->Floating().Get(FloatingWindow::MathClips), clips);

  // The nudge window is made by its show command when it is missing.
  app->ObeyCommand(2216, nullptr);
  ASSERT_NE(app->Floating().Get(FloatingWindow::Nudge), nullptr);
  EXPECT_FALSE(app->Floating().Get(FloatingWindow::Nudge)->IsVisible());
  EXPECT_EQ(CEqPref::sFloatWinState[4], 0);
}

TEST_F(ApplicationCommands, AFloatingWindowWithoutItsDescriptionIsNotMade) {
  // Without their descriptions the user toolbar is not made and the nudge
  // window's show command just stops.
  UReanimator::ResetWindowDescriptions();
  EXPECT_THROW(app->ObeyCommand(12301, nullptr), FrameworkException);
  EXPECT_TRUE(app->ObeyCommand(2216, nullptr));
  EXPECT_EQ(app->Floating().Get(FloatingWindow::Nudge), nullptr);
}

TEST_F(ApplicationCommands, ResettingPlacesTheWindowsByTheScreensWidth) {
  RegisterFloatingWindows();
  for (CommandT command : {12300, 12301, 12302, 12303, 12304, 12305}) app->ObeyCommand(command, nullptr);
  const struct {
    std::int16_t screenWidth;
    std::int16_t toolbarWidth;
    std::int16_t clipsLeft;
    std::int16_t clipsTop;  // under the toolbars when they reach it
  } cases[] = {             // On a wide screen the clips' column starts past the left column's
               // widest window (the size window, 190 wide, at 735), which stays clear
               // of the first document window.
               {1024, 800, 735 + 190 + 1, 39},
               {700, 700, 650, 106}};
  for (const auto& c : cases) {
    SetScreenRects({{0, 0, 768, c.screenWidth}});
    app->ObeyCommand(2219, nullptr);
    EXPECT_EQ(app->Floating().Get(FloatingWindow::MainToolbar)->GlobalBounds(),
              (Rect{23, 15, 53, static_cast<std::int16_t>(15 + c.toolbarWidth)}));
    EXPECT_EQ(app->Floating().Get(FloatingWindow::UserToolbar)->GlobalBounds(),
              (Rect{54, 15, 105, static_cast<std::int16_t>(15 + c.toolbarWidth)}));
    const Rect clips = app->Floating().Get(FloatingWindow::MathClips)->GlobalBounds();
    EXPECT_EQ(clips.left, c.clipsLeft);
    EXPECT_EQ(clips.top, c.clipsTop);
    // The nudge window's column ends left of the clips' column.
    const Rect nudge = app->Floating().Get(FloatingWindow::Nudge)->GlobalBounds();
    EXPECT_LT(nudge.right, clips.left);
    EXPECT_LE(nudge.left, 735);
    EXPECT_EQ(app->Floating().Get(FloatingWindow::Size)->GlobalBounds().top, 281);
    EXPECT_EQ(CEqPref::sMathClipWinLocation.m_Location.left, c.clipsLeft);
    EXPECT_EQ(CEqPref::sMainToolbarLocation.m_Bounds.right, 15 + c.toolbarWidth);
  }
}

TEST_F(ApplicationCommands, TheWindowMenuSelectsAndRenamesDocumentWindows) {
  CEqFrameWnd* windows[] = {app->MakeNewDocument(), app->MakeNewDocument(), app->MakeNewDocument()};
  ASSERT_TRUE(windows[0] && windows[1] && windows[2]);
  EXPECT_TRUE(app->ObeyCommand(10002, nullptr));
  EXPECT_EQ(UDesktop::FetchTopRegular(), windows[1]);
  EXPECT_FALSE(app->ObeyCommand(10000, nullptr));
  EXPECT_FALSE(app->ObeyCommand(10004, nullptr));
  EXPECT_EQ(UDesktop::FetchTopRegular(), windows[1]);

  app->RenameMenu(windows[0], "x squared.qxf");
  const LMenu* menu = TheMenuBar().FetchMenu(kWindowMenuID);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Item(kFirstWindowItem)->text, "x squared.qxf");
  EXPECT_EQ(menu->Item(kFirstWindowItem)->command, 10001);
  app->ObeyCommand(10001, nullptr);
  EXPECT_EQ(UDesktop::FetchTopRegular(), windows[0]);
}

class OneTearOff : public TearOffWindowLists {
 public:
  std::vector<Window> TemplateTearOffs() override { return {{{10, 10, 50, 90}, 1, 0}}; }
  std::vector<Window> SymbolTearOffs() override { return {}; }
};

TEST_F(ApplicationCommands, MarksAndTheTearOffItems) {
  CEqPref::sRemberWinLoc = 0;
  app->ObeyCommand(2220, nullptr);
  EXPECT_EQ(CEqPref::sRemberWinLoc, 1);
  EXPECT_TRUE(Status(2220).usesMark);
  EXPECT_EQ(Status(2220).mark, 18);
  app->ObeyCommand(2220, nullptr);
  EXPECT_EQ(Status(2220).mark, 0);

  EXPECT_FALSE(Status(2222).enabled);
  EXPECT_FALSE(Status(2217).enabled);
  OneTearOff tearOffs;
  CEqPref::sTearOffWindows = &tearOffs;
  EXPECT_TRUE(Status(2222).enabled);
  EXPECT_TRUE(Status(2217).enabled);
  CEqPref::sFloatWinState[kFloatStateTearOffs] = 1;
  EXPECT_EQ(Status(2217).name, "Hide Palettes");
}

TEST_F(ApplicationCommands, DialogsNeedAWindowAndOpenTheirDescription) {
  // No document window: the items are off and the preferences only beep.
  EXPECT_FALSE(Status(27).enabled);
  EXPECT_FALSE(Status(10110).enabled);
  const long beeps = BeepCount();
  app->ObeyCommand(27, nullptr);
  EXPECT_EQ(BeepCount(), beeps + 1);

  ASSERT_NE(app->MakeNewDocument(), nullptr);
  EXPECT_TRUE(Status(10111).enabled);
  // The preference window and the hot-key window are the program's own:
  // each opens (the preferences on the panel last shown) and, answered at
  // once, changes nothing.
  {
    ScopedHeadlessAlerts alerts;
    CEqPref::sPrefWinTab = 2;
    EXPECT_NO_THROW(app->ObeyCommand(27, nullptr));
    EXPECT_TRUE(app->ObeyCommand(10110, nullptr));
    EXPECT_TRUE(alerts->Shown().empty());
    EXPECT_EQ(CEqPref::sPrefWinTab, 2);
  }
  // The about box's description is the program's own: it opens without an alert.
  {
    ScopedHeadlessAlerts alerts;
    EXPECT_NO_THROW(app->ObeyCommand(1, nullptr));
    EXPECT_TRUE(alerts->Shown().empty());
  }

  UReanimator::RegisterWindowDescription(StandIn(1100, WindowKind::Modal, {PaneWithID(FourCharCodeFromText("EQHK"))}));
  CEqPref::sPrefWinTab = 3;
  CEqPref::sPrefWinLocation = {};
  EXPECT_TRUE(app->ObeyCommand(10111, nullptr));
  EXPECT_EQ(CEqPref::sPrefWinTab, 3);
  // The first opening: 200 right and 100 down from the screen's corner.
  EXPECT_EQ(CEqPref::sPrefWinLocation.left, ScreenRects().front().left + 200);
  EXPECT_EQ(CEqPref::sPrefWinLocation.top, ScreenRects().front().top + 100);
  EXPECT_TRUE(app->ObeyCommand(10110, nullptr));
}

TEST_F(ApplicationCommands, AWindowDescriptionCanPlaceTheRuler) {
  ASSERT_TRUE(URegistrar::IsRegistered(kClassRuler));
  UReanimator::RegisterWindowDescription(StandIn(4000, WindowKind::Regular, {PaneWithID(7, kClassRuler)}));
  LWindow* window = UReanimator::CreateWindow(4000, app.get());
  ASSERT_NE(window, nullptr);
  EXPECT_NE(dynamic_cast<CEqRuler*>(window->FindPaneByID(7)), nullptr);
}

TEST_F(ApplicationCommands, TheAboutBoxShowsTheVersion) {
  URegistrar::RegisterClass(kClassVersionLine, PaneCreatorFor<VersionLine>());
  UReanimator::RegisterWindowDescription(StandIn(2003, WindowKind::Modal, {PaneWithID(1001, kClassVersionLine)}));
  gVersionLine.clear();
  EXPECT_TRUE(app->ObeyCommand(1, nullptr));
  EXPECT_EQ(gVersionLine, "Quorvitex Vorne for InDesign  v9.6J  build 41");
}

TEST_F(ApplicationCommands, WebLinksOpenOnlyRealAddresses) {
  UnloadProgramTexts();  // the list below stands in for the program's
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vorne-links-" + std::to_string(::getpid()) + ".rsrc")).string();
  ASSERT_EQ(CreateResFile(path), noErr);
  const std::int16_t ref = OpenResFile(path);
  // Two items: five characters, then six.
  const std::string list("\0\2\5http:\6https:", 15);
  AddResource(PtrToHand(list.data(), static_cast<long>(list.size())), kStringListType, 2310, nullptr);
  ScopedRecordingUrlOpener opener;
  EXPECT_TRUE(Status(2311).enabled);
  app->ObeyCommand(2311, nullptr);
  EXPECT_TRUE(opener->opened.empty());
  app->ObeyCommand(2312, nullptr);
  app->ObeyCommand(2313, nullptr);  // no such item
  EXPECT_EQ(opener->opened, (std::vector<std::string>{"https:"}));
  CloseResFile(ref);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vorne
