// The main toolbar, the size window and the nudge window in the application,
// without a desktop: what each control does with and without a front
// document window, what the windows show, and how start-up makes them.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/MenuBarResource.h"
#include "app/application/StartupSteps.h"
#include "app/toolwindows/CNudgeWindow.h"
#include "app/toolwindows/CSizeWindow.h"
#include "app/toolwindows/LineSpacingSteps.h"
#include "app/toolwindows/LTopFloatToolbar.h"
#include "app/toolwindows/ToolWindowIds.h"
#include "app/toolwindows/SizeInfoTexts.h"
#include "app/toolwindows/ToolbarPopups.h"
#include "editor/CEqEdit.h"
#include "foundation/HUnit.h"
#include "foundation/NotificationCenter.h"
#include "model/CEqPref.h"
#include "model/ViewRateScope.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/ui/Beep.h"
#include "platform/ui/EditText.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Screens.h"

#include <gtest/gtest.h>

#include <thread>

namespace vorne {
namespace {

using namespace ui;
using namespace toolwindows;

// Construction builds the menu bar as well, since the tests run no message loop and fetch the font
// and size menus from TheMenuBar() directly.
class TestApp : public CEqApp {
 public:
  TestApp() { MakeMenuBar(); }
};

// Stand-ins for the windows other parts of the program make.
WindowDescription StandIn(ResIDT id) {
  // The description holds no child panes, and its root starts invisible, so a window made from it
  // stays hidden until something shows it. Rect runs top, left, bottom, right: {100, 100, 140,
  // 300} is 40 high and 200 wide.
  WindowDescription d;
  d.id = id;
  d.kind = WindowKind::Floating;
  d.root.classId = kClassWindow;
  d.root.frame = {100, 100, 140, 300};
  d.root.visible = false;
  return d;
}

// One command as the toolbar sent it. The size stays 0 for every command but the one that sets a
// size. Comparison is exact, which suits values such as 12.5 that a float holds without rounding.
struct SentCommand {
  CommandT command;
  float size;  // what a size command's parameter pointed to
  bool operator==(const SentCommand&) const = default;
};

// Each test gets its own application, but flags, places, screens, keys and the beep count are
// global, so SetUp and TearDown put them into a known state. The list of sent commands fills only
// after RecordingToolbar() has been called.
class ToolWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every window counts as shown at start-up unless a test clears its flag first.
    for (std::uint8_t& flag : CEqPref::sFloatWinState) flag = 1;
    // An empty place means the user has not placed the window yet; the test of the default
    // positions depends on that.
    for (WINDOW_PLACE* place :
         {&CEqPref::sMainToolbarLocation, &CEqPref::sUserToolbarLocation, &CEqPref::sMathClipWinLocation,
          &CEqPref::sColorWindowLocation, &CEqPref::sNudgeWindowLocation, &CEqPref::sSizeWindowLocation})
      *place = WINDOW_PLACE{};
    CEqPref::sPreferredSizeInfoUnit = kUnitPoint;
    // One screen, 900 high and 1400 wide. The off-screen checks use these two numbers.
    SetScreenRects({{0, 0, 900, 1400}});
    app = std::make_unique<TestApp>();
    // A failed load ends SetUp here and skips the test body, while TearDown still runs.
    ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile));
    // The application can create these windows only from a registered description. The torn-off
    // palette test makes 2000 and 1802 itself.
    for (ResIDT id : {3001, 2000, 1802}) UReanimator::RegisterWindowDescription(StandIn(id));
    // Tests compare the beep count with exact numbers, so beeps from an earlier test must not
    // carry over.
    ResetBeepCount();
  }
  void TearDown() override {
    UnloadProgramTexts();
    // The application goes here, not with the fixture's members: its toolbar may hold a sink that
    // writes to the sent list, and that list is destroyed before the app pointer.
    app.reset();
    ResetScreenRects();
    // Some tests end with Shift or Option still down; a held key would change what the buttons do
    // in the next test.
    ReleaseAllKeys();
    CEqPref::ResetModelDefaults();
  }
  // Command 12300 makes the toolbar when start-up has not, so a test may call this with or without
  // StartingUp and gets the same window each time.
  LTopFloatToolbar& Toolbar() {
    if (!app->MainToolbar()) app->ObeyCommand(12300, nullptr);
    LTopFloatToolbar* toolbar = app->MainToolbar();
    EXPECT_NE(toolbar, nullptr);
    return *toolbar;
  }
  // The toolbar with its commands to the front window recorded.
  LTopFloatToolbar& RecordingToolbar() {
    LTopFloatToolbar& toolbar = Toolbar();
    // The sink takes the commands in place of the document window, so tests that use it see what
    // was sent but no change to the equation.
    toolbar.SetFrontCommandSink([this](CEqFrameWnd&, CommandT command, void* param) {
      // The parameter is read as a float only for the size command; other commands give no promise
      // about what it points to. The value is copied during the call, so the pointer need not
      // outlive it.
      const bool sized = command == kCmdSetSizeFromToolbar && param;
      sent.push_back({command, sized ? *static_cast<float*>(param) : 0.0f});
    });
    return toolbar;
  }
  // Makes a document, gives it the content and brings it to the front, where the toolbar looks for
  // its target. The default content is one line holding "ab", not a pile.
  CEqFrameWnd& Document(const std::string& content = "\\B{\\C(ab)}") {
    CEqFrameWnd* window = app->MakeNewDocument();
    EXPECT_NE(window, nullptr);
    // The content needs the information block with its version in front of it to form a complete
    // equation text.
    EXPECT_TRUE(window->View()->SetEquationText("\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{" + content + "}"));
    window->Select();
    return *window;
  }
  static CEqEdit& Edit(CEqFrameWnd& window) { return *window.EditableEquation(); }
  // The caret after the last node of the first line.
  static void CaretAtEnd(CEqEdit& edit) {
    // Without this a selection would stay on, and the next operation would act on it instead of at
    // the caret.
    edit.m_BlockOn = 0;
    // With several lines the root is a pile and its first child is the first line; with one line
    // the root is the line itself.
    edit.m_CurBox = edit.m_Root->m_Type == EQ_MULTIBOX ? edit.m_Root->m_Child : edit.m_Root;
    CEq* last = edit.m_CurBox->m_Child;
    while (last && last->m_Next) last = last->m_Next;
    // On an empty line this is null, which puts the caret before any node.
    edit.m_CurNode = last;
    // The caret fields were written directly, so the editor has to bring its derived state up to
    // date itself.
    edit.ed_refresh_after_change();
  }
  // Cuts off the information block, so that comparisons before and after an operation see the
  // equation alone.
  static std::string Content(CEqFrameWnd& window) {
    const std::string all = window.View()->EquationText();
    return all.substr(all.find("\\CONTENT"));
  }
  std::string Text(LWindow& window, PaneIDT id) { return window.FindPaneByID(id)->GetDescriptor(); }
  // Items count from 1. Setting the value acts as the user's choice does and so sends the item's
  // command.
  void Choose(LTopFloatToolbar& toolbar, PaneIDT popup, int item) { toolbar.FindPaneByID(popup)->SetValue(item); }

  std::unique_ptr<TestApp> app;
  std::vector<SentCommand> sent;
};

TEST_F(ToolWindows, StartUpMakesTheWindowsInOrderAtTheirPlacesShownAsFlaggedAndQuitWritesThePlacesBack) {
  CEqPref::sNudgeWindowLocation.m_Location = {200, 300, 350, 450};
  CEqPref::sSizeWindowLocation.m_Location = {5000, 5000, 5200, 5190};  // off the screen: brought back inside
  // The toolbar is placed from m_Bounds, while the nudge and size windows above are placed from
  // m_Location.
  CEqPref::sMainToolbarLocation.m_Bounds = {40, 20, 70, 700};
  // Flag 4 belongs to the nudge window: it must still be made, but stay hidden.
  CEqPref::sFloatWinState[4] = 0;
  // The list of steps is kept outside the application, so it is emptied before the run that is to
  // be checked.
  ClearStartupSteps();
  app->StartingUp(false);
  // A copy, because the second StartingUp below is checked against this list's size.
  const std::vector<StartupStep> made(StartupStepsTaken().begin(), StartupStepsTaken().end());
  EXPECT_EQ(made, (std::vector<StartupStep>{StartupStep::TearOffWindowsRestored, StartupStep::MathClipWindowMade,
                                            StartupStep::MainToolbarMade, StartupStep::UserToolbarMade,
                                            StartupStep::ColourWindowMade, StartupStep::NudgeWindowMade,
                                            StartupStep::SizeWindowMade}));
  ASSERT_NE(app->MainToolbar(), nullptr);
  ASSERT_NE(app->NudgeWindow(), nullptr);
  ASSERT_NE(app->SizeWindow(), nullptr);
  EXPECT_TRUE(app->MainToolbar()->IsVisible());
  EXPECT_EQ(app->MainToolbar()->GlobalBounds(), (Rect{40, 20, 70, 700}));
  EXPECT_FALSE(app->NudgeWindow()->IsVisible()) << "its flag is 0";
  EXPECT_EQ(app->NudgeWindow()->GlobalBounds().top, 200);
  EXPECT_EQ(app->NudgeWindow()->GlobalBounds().left, 300);
  // The stored place starts at 5000, 5000 on a screen 1400 wide and 900 high, so both corners must
  // have changed.
  const Rect size = app->SizeWindow()->GlobalBounds();
  EXPECT_TRUE(app->SizeWindow()->IsVisible());
  EXPECT_LT(size.left, 1400) << "brought back onto the screen";
  EXPECT_LT(size.top, 900);
  // Only once per run.
  app->StartingUp(false);
  EXPECT_EQ(StartupStepsTaken().size(), made.size());

  app->NudgeWindow()->SetFrame({250, 260, 400, 410});
  // Quitting stores the current frames and leaves the windows in place, which is why the toolbar
  // can still be asked for its bounds below.
  app->ObeyCommand(kCmdQuit, nullptr);
  EXPECT_EQ(CEqPref::sNudgeWindowLocation.m_Location, (Rect{250, 260, 400, 410}));
  EXPECT_EQ(CEqPref::sMainToolbarLocation.m_Bounds, app->MainToolbar()->GlobalBounds());
}

// Set up, the toolbar registers for news of the style-set list; the
// notification centre ends with the application, its registrations with it.
TEST_F(ToolWindows, TheToolbarRegistersForStyleSetNewsAndTheCentreEndsWithTheApplication) {
  // Registrations left in the shared centre by earlier tests would spoil the count of one, so the
  // test begins with a new centre.
  CNotificationCenter::destroy();
  LTopFloatToolbar& toolbar = Toolbar();
  CNotificationCenter& centre = *CNotificationCenter::getDefaultCenter();
  ASSERT_EQ(centre.count(), 1u);
  EXPECT_STREQ(centre.nameAt(0), "UpdateStyleSetList");
  // The centre holds observers by their CObserver part, whose address may differ from that of the
  // whole toolbar, so the comparison is made on that type.
  EXPECT_EQ(centre.observerAt(0), static_cast<CObserver*>(&toolbar));
  app.reset();
  // The reference above is dead once the application has gone; asking again makes a new centre,
  // which the last line destroys.
  EXPECT_EQ(CNotificationCenter::getDefaultCenter()->count(), 0u) << "a new, empty centre";
  CNotificationCenter::destroy();
}

TEST_F(ToolWindows, WindowsNeverPlacedByTheUserStartClearOfTheToolbars) {
  app->StartingUp(false);
  ASSERT_NE(app->MainToolbar(), nullptr);
  const Rect toolbar = app->MainToolbar()->GlobalBounds();
  const auto overlaps = [](const Rect& a, const Rect& b) {
    // Strict comparisons: two windows that merely share an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  for (FloatingWindow which : {FloatingWindow::Colour, FloatingWindow::Nudge, FloatingWindow::Size}) {
    LWindow* window = app->Floating().Get(which);
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(window->DescriptionID());
    EXPECT_FALSE(overlaps(window->GlobalBounds(), toolbar));
  }
  EXPECT_EQ(app->Floating().Get(FloatingWindow::Colour)->GlobalBounds().top, 262);
  // Its column starts past the left column's widest window (the size
  // window, 190 wide, at 735).
  EXPECT_EQ(app->Floating().Get(FloatingWindow::Colour)->GlobalBounds().left, 735 + 190 + 1);
}

TEST_F(ToolWindows, AMovedToolbarStoresItsPlaceAtOnce) {
  LTopFloatToolbar& toolbar = Toolbar();
  toolbar.SetFrame({120, 40, 150, 840});
  // This stands for the end of a drag by the user. The place is expected in the preferences
  // straight afterwards, without a quit, and in both of its rectangles.
  toolbar.MovedByUser();
  EXPECT_EQ(CEqPref::sMainToolbarLocation.m_Location, (Rect{120, 40, 150, 840}));
  EXPECT_EQ(CEqPref::sMainToolbarLocation.m_Bounds, (Rect{120, 40, 150, 840}));
}

TEST_F(ToolWindows, ToolbarControlsWithoutAFrontWindowDoNothing) {
  LTopFloatToolbar& toolbar = RecordingToolbar();
  // The buttons 1010, 1011 and 1020 to 1022 are left out: they show and hide windows and need no
  // document.
  for (PaneIDT id : {1004, 1005, 1006, 1007, 1008, 1009, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019})
    toolbar.ListenToMessage(id, nullptr);
  for (PaneIDT popup : {10000, 10001, 10002, 10003}) Choose(toolbar, popup, 2);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(BeepCount(), 0);
  // Without an equation to ask, the button falls back on entry 55 of the default spacing table.
  EXPECT_EQ(Text(toolbar, 1014), SpacingValueLabel(CEqn::m_DefaultEqDefineSpaceTbl[55], 4))
      << "the default line spacing";
}

TEST_F(ToolWindows, ToolbarCommandsGoToTheFrontWindow) {
  Document();
  LTopFloatToolbar& toolbar = RecordingToolbar();
  // Control picks the second command of a button: 1015 sends 10523 without it and 10524 with it,
  // and 1016 changes from 10525 to 10526 in the same way.
  const struct {
    PaneIDT message;
    bool control;
    CommandT command;
  } cases[] = {{1006, false, 10600}, {1007, false, 10601}, {1008, false, 10602}, {1015, false, 10523},
               {1015, true, 10524},  {1016, false, 10525}, {1016, true, 10526}};
  for (const auto& c : cases) {
    sent.clear();
    SetKeyDown(kKeyCodeControl, c.control);
    toolbar.ListenToMessage(c.message, nullptr);
    EXPECT_EQ(sent, (std::vector<SentCommand>{{c.command, 0}})) << c.message;
  }
  SetKeyDown(kKeyCodeControl, false);
  sent.clear();
  SetKeyDown(kKeyCodeShift, true);
  // With Shift down the spacing button sends its command straight to the document, with no size
  // attached.
  toolbar.ListenToMessage(1014, nullptr);
  EXPECT_EQ(sent, (std::vector<SentCommand>{{10639, 0}})) << "Shift: the current line's spacing dialog";
}

TEST_F(ToolWindows, ToolbarOperationsOnTheFrontEquation) {
  CEqFrameWnd& window = Document();
  LTopFloatToolbar& toolbar = Toolbar();
  CEqEdit& edit = Edit(window);
  CaretAtEnd(edit);
  // Making the document may have left undo steps. With the list empty, the counts below start from
  // 0.
  edit.m_ActionMgr.Clear();
  const std::string before = Content(window);
  // Palette item 3/1 (an accent after the node before the caret).
  toolbar.ListenToMessage(1005, nullptr);
  const std::string inserted = Content(window);
  EXPECT_NE(inserted, before) << "palette item 3/1 inserted";
  EXPECT_EQ(edit.m_ActionMgr.m_UndoCount, 1);
  // Panes 2000 and 2001 show the undo and redo counts. They go from 1 and 0 to 0 and 1 on undo,
  // and back to 1 and 0 on redo.
  EXPECT_EQ(Text(toolbar, 2000), "1");
  EXPECT_EQ(Text(toolbar, 2001), "0");
  toolbar.ListenToMessage(1017, nullptr);
  EXPECT_EQ(Content(window), before);
  EXPECT_EQ(Text(toolbar, 2000), "0");
  EXPECT_EQ(Text(toolbar, 2001), "1");
  toolbar.ListenToMessage(1018, nullptr);
  EXPECT_EQ(Content(window), inserted);
  EXPECT_EQ(Text(toolbar, 2000), "1");
  EXPECT_EQ(Text(toolbar, 2001), "0");
  toolbar.ListenToMessage(1019, nullptr);
  EXPECT_EQ(Content(window), inserted) << "a redraw changes nothing";
  EXPECT_EQ(edit.m_ActionMgr.m_UndoCount, 1);
  // Palette item 3/0 takes the accent before the caret away again.
  toolbar.ListenToMessage(1004, nullptr);
  EXPECT_EQ(Content(window), before);
  // Taking the accent away is an edit of its own, not an undo: the content is as before, yet the
  // count rises from 1 to 2.
  EXPECT_EQ(edit.m_ActionMgr.m_UndoCount, 2);
}

TEST_F(ToolWindows, UndoCountsFollowTyping) {
  CEqFrameWnd& window = Document("\\B{}");
  LTopFloatToolbar& toolbar = Toolbar();
  // Making the toolbar came after making the document, so the document is brought to the front
  // again before the keys arrive.
  window.Select();
  for (char c : std::string("x+")) {
    KeyPress key;
    key.character = c;
    key.keyCode = KeyCodeForCharacter(c);
    window.HandleKeyPress(key);
  }
  const CEqEdit& edit = Edit(window);
  // Compared with the editor's own count, so the test does not depend on how typing is grouped
  // into undo steps.
  EXPECT_EQ(Text(toolbar, 2000), std::to_string(edit.m_ActionMgr.m_UndoCount));
  EXPECT_NE(Text(toolbar, 2000), "0");
  // This undo does not pass through the toolbar, yet the toolbar's redo count must follow it.
  window.ObeyCommand(10212, nullptr);  // the window's own undo
  EXPECT_EQ(Text(toolbar, 2001), "1");
}

TEST_F(ToolWindows, LineSpacingStepsOfTheEquationAndOfItsLines) {
  // A pile of two lines, so that there is a first line and a second one to step.
  CEqFrameWnd& window = Document("\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}");
  LTopFloatToolbar& toolbar = Toolbar();
  CEqEdit& edit = Edit(window);
  edit.m_ActionMgr.Clear();
  // The equation's line spacing: never below 0, never above its unit's limit.
  edit.m_EqDefineSpaceTbl[55] = HUnit(kUnitInch, 0.05f);
  toolbar.ListenToMessage(1012, nullptr);
  EXPECT_EQ(float(edit.m_EqDefineSpaceTbl[55].m_Value), 0.0f);
  EXPECT_EQ(Text(toolbar, 1014), "0 in");
  // The upper end: 4.95 picas lies just under the limit, so a step up stops at 5.
  edit.m_EqDefineSpaceTbl[55] = HUnit(kUnitPica, 4.95f);
  toolbar.ListenToMessage(1013, nullptr);
  EXPECT_EQ(float(edit.m_EqDefineSpaceTbl[55].m_Value), 5.0f);
  EXPECT_EQ(edit.m_ActionMgr.m_UndoCount, 2) << "each step one undo step";

  // The lines' space above, in points: the first line stops at 0 with a beep.
  for (CEq* line = edit.m_Root->m_Child; line; line = line->m_Next)
    line->GetBoxInfo()->m_LineSpace1 = HUnit(kUnitPoint, 0);
  // The caret goes to the first line. With Shift down the same buttons step the current line's
  // space instead of the whole equation's spacing.
  edit.m_CurBox = edit.m_Root->m_Child;
  edit.m_CurNode = nullptr;
  SetKeyDown(kKeyCodeShift, true);
  toolbar.ListenToMessage(1012, nullptr);
  EXPECT_EQ(float(edit.m_CurBox->GetBoxInfo()->m_LineSpace1.m_Value), 0.0f);
  // The first line has nothing above it to move closer to, so its space cannot go below 0, and the
  // refused step beeps.
  EXPECT_EQ(BeepCount(), 1);
  CEq* second = edit.m_Root->m_Child->m_Next;
  edit.m_CurBox = second;
  toolbar.ListenToMessage(1012, nullptr);
  // Later lines may go below 0, one point a step, which draws them closer to the line above.
  EXPECT_EQ(float(second->GetBoxInfo()->m_LineSpace1.m_Value), -1.0f);
  EXPECT_EQ(Text(toolbar, 1014).substr(Text(toolbar, 1014).size() - 3), " -=") << Text(toolbar, 1014);
  const int steps = edit.m_ActionMgr.m_UndoCount;
  for (int i = 0; i < 40; ++i) toolbar.ListenToMessage(1012, nullptr);
  EXPECT_EQ(float(second->GetBoxInfo()->m_LineSpace1.m_Value), -30.0f);
  // The second line stands at -1, so 29 of the 40 presses take it to -30. The other 11 change
  // nothing and must not add undo steps.
  EXPECT_EQ(edit.m_ActionMgr.m_UndoCount, steps + 29) << "one step per change, none once at the limit";
  // Outside a pile a line step only beeps.
  SetKeyDown(kKeyCodeShift, false);
}

TEST_F(ToolWindows, LineSpacingStepOutsideAPileBeepsAndWithoutALineDoesNothing) {
  CEqFrameWnd& window = Document();
  LTopFloatToolbar& toolbar = Toolbar();
  CEqEdit& edit = Edit(window);
  edit.m_ActionMgr.Clear();
  // Option selects the current line just as Shift does in the test above, but this equation is one
  // line and no pile.
  SetKeyDown(kKeyCodeOption, true);
  toolbar.ListenToMessage(1013, nullptr);
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(edit.m_ActionMgr.m_UndoCount, 0);
  edit.m_CurBox = nullptr;
  toolbar.ListenToMessage(1013, nullptr);
  // The count is still 1 from the first press: without a current line the button keeps quiet as
  // well.
  EXPECT_EQ(BeepCount(), 1);
}

TEST_F(ToolWindows, PopupsSendTheirItemsCommands) {
  // The typed text is read in the document's unit; in points "12.5" gives 12.5 without any
  // conversion.
  Edit(Document()).m_SizeUnit = kUnitPoint;
  LTopFloatToolbar& toolbar = RecordingToolbar();
  const struct {
    const char* shown;
    SentCommand command;
  } typed[] = {
      {"12.5", {10522, 12.5f}}, {"a12", {10520, 0}}, {"-3", {10520, 0}}, {"(12)", {10520, 0}}, {"", {10520, 0}}};
  for (const auto& t : typed) {
    sent.clear();
    // Moving to item 1 first makes the choice below a change of value even if the shown size was
    // already current. What item 1 itself sends is cleared.
    Choose(toolbar, 10001, 1);
    sent.clear();
    toolbar.SetShownSizeText(t.shown);
    Choose(toolbar, 10001, kShownSizeItem);
    EXPECT_EQ(sent, (std::vector<SentCommand>{t.command})) << '"' << t.shown << '"';
  }
  sent.clear();
  Choose(toolbar, 10001, 11);
  Choose(toolbar, 10002, 9);
  EXPECT_EQ(sent, (std::vector<SentCommand>{{0, 0}, {0, 0}})) << "separators send 0";
  // The flag swallows exactly one message.
  sent.clear();
  // Code that sets a pop-up raises this flag so the change is not taken for a choice by the user.
  // Item 2 uses the flag up, and item 3 then sends 10402 as usual.
  toolbar.SetCommandVariable(true);
  Choose(toolbar, 10002, 2);
  Choose(toolbar, 10002, 3);
  EXPECT_EQ(sent, (std::vector<SentCommand>{{10402, 0}}));
  EXPECT_FALSE(toolbar.CommandVariable());
  // Selections from outside send nothing.
  sent.clear();
  toolbar.SetSizeIndex(4);
  toolbar.SetStyleIndex(5);
  toolbar.SetFontIndex(2UL);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ToolWindows, FontPopupHoldsTheFontMenuAndFindsNamesInAnyCase) {
  LTopFloatToolbar& toolbar = Toolbar();
  LPane& popup = *toolbar.FindPaneByID(10000);
  const std::vector<std::string> items = popup.Items();
  const LMenu* fonts = TheMenuBar().FetchMenu(132);
  ASSERT_NE(fonts, nullptr);
  // One item more than the font menu: the blank one at the end, which shows when no listed font
  // fits.
  ASSERT_EQ(items.size(), static_cast<std::size_t>(fonts->CountItems()) + 1);
  EXPECT_EQ(items.back(), "  ");
  ASSERT_GE(items.size(), 2u);
  std::string shouted = items[0];
  // toupper is undefined for negative values, and char may be signed, so each byte passes through
  // unsigned char.
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  toolbar.SetFontIndex(shouted);
  EXPECT_EQ(popup.GetValue(), 1);
  toolbar.SetFontIndex(std::string("No Such Font"));
  // Values count from 1, so the number of items is also the value of the last one, the blank.
  EXPECT_EQ(popup.GetValue(), static_cast<int>(items.size()));
  // A style's face by its full name shows its family; a longer name that only
  // begins like a family does not.
  const struct {
    std::string name;
    // A family matches when a space and a style name follow it. Without the space, or with nothing
    // after the space, the blank item shows.
    int item;
  } faces[] = {{items[0] + " Italic", 1},
               {shouted + " Bold Italic", 1},
               {items[0] + "Italic", static_cast<int>(items.size())},
               {items[0] + " ", static_cast<int>(items.size())}};
  for (const auto& f : faces) {
    toolbar.SetFontIndex(f.name);
    EXPECT_EQ(popup.GetValue(), f.item) << f.name;
  }
  // The last case left the blank item showing, so number 1 goes in before the number that means no
  // font.
  toolbar.SetFontIndex(1UL);
  toolbar.SetFontIndex(268435455UL);
  EXPECT_EQ(popup.GetValue(), static_cast<int>(items.size())) << "no font: the blank item";
}

TEST_F(ToolWindows, TogglesShowAndHideTheirWindowsAndSetTheirFlags) {
  // The toggles act on windows that already exist; start-up makes them.
  app->StartingUp(false);
  LTopFloatToolbar& toolbar = Toolbar();
  const struct {
    PaneIDT message;
    FloatingWindow which;
    int flag;
  } cases[] = {{1010, FloatingWindow::MathClips, 2},
               {1011, FloatingWindow::UserToolbar, 1},
               {1020, FloatingWindow::Colour, 3},
               {1021, FloatingWindow::Nudge, 4}};
  for (const auto& c : cases) {
    LWindow* window = app->Floating().Get(c.which);
    ASSERT_NE(window, nullptr) << c.message;
    // Read instead of assumed, as the test checks that one press reverses the state and a second
    // restores it, whatever the start.
    const bool shown = window->IsVisible();
    toolbar.ListenToMessage(c.message, nullptr);
    EXPECT_EQ(window->IsVisible(), !shown) << c.message;
    EXPECT_EQ(CEqPref::sFloatWinState[c.flag], shown ? 0 : 1) << c.message;
    toolbar.ListenToMessage(c.message, nullptr);
    EXPECT_EQ(window->IsVisible(), shown) << c.message;
  }
  // No torn-off palettes: nothing to show, the flag says shown, the button is off.
  CEqPref::sFloatWinState[5] = 0;
  toolbar.ListenToMessage(1022, nullptr);
  EXPECT_EQ(CEqPref::sFloatWinState[5], 1);
  toolbar.UpdateButtons();
  EXPECT_FALSE(toolbar.FindPaneByID(1022)->IsEnabled());
}

TEST_F(ToolWindows, CloseBoxesHideTheWindowsAndClearTheirFlags) {
  app->StartingUp(false);
  const struct {
    LWindow* window;
    int flag;
  } cases[] = {{app->MainToolbar(), 0}, {app->NudgeWindow(), 4}, {app->SizeWindow(), 6}};
  for (const auto& c : cases) {
    ASSERT_NE(c.window, nullptr);
    // Shown first, so that the hiding below is the work of the close box.
    c.window->Show();
    c.window->AttemptClose();
    EXPECT_FALSE(c.window->IsVisible()) << c.flag;
    // Closing hides the window but does not destroy it, so pointers to it stay valid and it can be
    // shown again.
    EXPECT_TRUE(UDesktop::Contains(c.window)) << "kept for the rest of the run";
    EXPECT_EQ(CEqPref::sFloatWinState[c.flag], 0);
  }
}

TEST_F(ToolWindows, TheSpacingButtonShowsTheFrontEquationsLineSpacing) {
  LTopFloatToolbar& toolbar = Toolbar();
  toolbar.Show();
  CEqFrameWnd& window = Document();
  Edit(window).m_EqDefineSpaceTbl[55] = HUnit(kUnitPoint, 14.5f);
  // The table entry was written directly, which tells the toolbar nothing; activating the window
  // makes it read the spacing again.
  window.ActivateSelf();
  EXPECT_EQ(Text(toolbar, 1014), "14.5 pt");
}

TEST_F(ToolWindows, TornOffPalettesShowAndHideTogether) {
  app->StartingUp(false);
  LWindow* first = UReanimator::CreateWindow(2000, app.get());
  LWindow* second = UReanimator::CreateWindow(1802, app.get());
  ASSERT_TRUE(first && second);
  // The lists may contain null entries, which showing and hiding has to pass over.
  app->SetTearOffWindowSource([&] { return TearOffPaletteWindows{{first, nullptr}, {second}}; });
  // One visible palette is enough for the command below to hide them all; the second has not been
  // shown yet.
  first->Show();
  app->ObeyCommand(2217, nullptr);
  EXPECT_FALSE(first->IsVisible());
  EXPECT_FALSE(second->IsVisible());
  EXPECT_EQ(CEqPref::sFloatWinState[5], 0);
  Toolbar().ListenToMessage(1022, nullptr);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_TRUE(second->IsVisible());
  EXPECT_EQ(CEqPref::sFloatWinState[5], 1);
  Toolbar().UpdateButtons();
  // Once there are palettes to show, the button is on; without them it is off, as the toggle test
  // checks.
  EXPECT_TRUE(Toolbar().FindPaneByID(1022)->IsEnabled());
}

TEST_F(ToolWindows, WindowMenuTextsFollowTheWindows) {
  app->StartingUp(false);
  const auto name = [&](CommandT command) {
    CommandStatus status;
    app->FindCommandStatus(command, status);
    return status.name;
  };
  // SetUp flagged all windows as shown, so the menu offers to hide them. After each command the
  // same item offers the opposite.
  EXPECT_EQ(name(2212), "Hide Main Toolbar");
  EXPECT_EQ(name(2216), "Hide Nudge Window");
  EXPECT_EQ(name(2218), "Hide Size Window");
  app->ObeyCommand(2212, nullptr);
  app->ObeyCommand(2216, nullptr);
  app->ObeyCommand(2218, nullptr);
  EXPECT_EQ(name(2212), "Show Main Toolbar");
  EXPECT_EQ(name(2216), "Show Nudge Window");
  EXPECT_EQ(name(2218), "Show Size Window");
  EXPECT_EQ(CEqPref::sFloatWinState[0], 0);
  EXPECT_EQ(CEqPref::sFloatWinState[6], 0);
}

TEST_F(ToolWindows, SizeWindowShowsTheMeasurementsInTheChosenUnit) {
  CEqFrameWnd& window = Document("\\B{\\C(x+1)}");
  app->ObeyCommand(12305, nullptr);
  CSizeWindow& size = *app->SizeWindow();
  CEqEdit& edit = Edit(window);
  // Entries 59 and 57 appear in panes 11655 and 11656. In picas and points 1.75 reads 1p9, as 0.75
  // times 12 is 9; 1.3 gives 3.6 points, rounded to 1p4.
  edit.m_EqDefineSpaceTbl[59] = HUnit(kUnitPica, 1.75f);
  edit.m_EqDefineSpaceTbl[57] = HUnit(kUnitPica, 1.3f);
  // The equation's own width, as an export measures it.
  float points = 0;
  {
    // The equation is at the export rate only while this object lives. The block ends it before
    // the window is compared, so the equation has its own rate back.
    const ViewRateScope measuring(edit, kExportViewRate);
    HRect frame{}, bounds{};
    edit.eq_get_all_frame(frame, bounds);
    points = LayoutToPoints(frame.right - frame.left, kExportViewRate);
  }
  // With an empty measurement the comparisons below would prove little.
  ASSERT_GT(points, 0.0f);
  // Picas come last, because the checks after the loop expect that unit in the preference and in
  // the two spacing panes.
  const struct {
    int item;
    std::uint8_t unit;
  } units[] = {{1, kUnitPoint}, {4, kUnitInch}, {3, kUnitMillimetre}, {5, kUnitPica}};
  for (const auto& u : units) {
    size.FindPaneByID(11651)->SetValue(u.item);
    EXPECT_EQ(Text(size, 11652), MeasurementText(points, u.unit));
  }
  EXPECT_EQ(CEqPref::sPreferredSizeInfoUnit, kUnitPica) << "the unit is kept for the next start";
  EXPECT_EQ(Text(size, 11655), "1p9");
  EXPECT_EQ(Text(size, 11656), "1p4");
  size.FindPaneByID(11659)->SetValue(1);
  // The box at 11659 changes how width and height are shown, marked by a final B; the baseline
  // keeps its plain form.
  EXPECT_EQ(Text(size, 11652).back(), 'B');
  EXPECT_EQ(Text(size, 11653).back(), 'B');
  EXPECT_NE(Text(size, 11654).back(), 'B');
  size.FindPaneByID(11659)->SetValue(0);
  size.FindPaneByID(11651)->SetValue(1);
  // Whatever the zoom (0 is taken as 100), the same equation measures the
  // same: the window's whole-pixel layout never reaches the numbers.
  const std::string width = Text(size, 11652), height = Text(size, 11653), baseline = Text(size, 11654);
  // Rate 0 is written to the field directly, since it is a state to be tolerated and not a zoom to
  // lay out at.
  for (short rate : {100, 150, 200, 300, 800, 0}) {
    SCOPED_TRACE(rate);
    if (rate > 0)
      edit.eq_set_view_rate(rate);
    else
      edit.m_ViewRate = rate;
    size.UpdateSizeInfo();
    EXPECT_EQ(Text(size, 11652), width);
    EXPECT_EQ(Text(size, 11653), height);
    EXPECT_EQ(Text(size, 11654), baseline);
    EXPECT_EQ(edit.m_ViewRate, rate) << "the window's own layout is given back";
  }
  // The loop ended at rate 0, so a real zoom is set before the equation changes.
  edit.eq_set_view_rate(200);
  // Hidden, nothing changes.
  app->ObeyCommand(2218, nullptr);
  ASSERT_TRUE(window.View()->SetEquationText("\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{\\C(x+1+y+2)}}"));
  size.UpdateSizeInfo();
  // A hidden window skips the update and keeps the old width, although the equation is longer now.
  EXPECT_EQ(Text(size, 11652), width);
  // Shown again, it shows the equation as it is; the last document closed, blanks.
  app->ObeyCommand(2218, nullptr);
  EXPECT_NE(Text(size, 11652), width);
  // From here on the references to the document and its editor must not be used. The size window
  // lives on, and each of its panes shows a single space.
  window.DoClose();
  for (PaneIDT id : {11652, 11653, 11654, 11655, 11656, 11657, 11658}) EXPECT_EQ(Text(size, id), " ") << id;
}

TEST_F(ToolWindows, OnlyLayoutsOnTheWindowsOwnThreadRefreshTheSizeWindow) {
  CEqFrameWnd& window = Document("\\B{\\C(x+1)}");
  app->ObeyCommand(12305, nullptr);
  CSizeWindow& size = *app->SizeWindow();
  const std::string shown = Text(size, 11652);
  // A refresh would show the width in picas from now on.
  CEqPref::sPreferredSizeInfoUnit = kUnitPica;
  // An equation laid out on another thread, as a folder run lays out its own.
  std::thread elsewhere([] {
    CEqn equation;
    equation.eq_calc_all(equation.m_Root);
  });
  // Waiting for the thread first means that a refresh it caused would already show in the check
  // below.
  elsewhere.join();
  EXPECT_EQ(Text(size, 11652), shown);
  // The same call on this thread does refresh, which proves that the unchanged text above was not
  // just a refresh with equal output.
  Edit(window).eq_calc_all(Edit(window).m_Root);
  EXPECT_NE(Text(size, 11652), shown);
}

TEST_F(ToolWindows, NudgeButtonsMoveTheSelectionOneUndoStepEach) {
  CEqFrameWnd& window = Document();
  app->ObeyCommand(12304, nullptr);
  CNudgeWindow& nudge = *app->NudgeWindow();
  CEqEdit& edit = Edit(window);
  edit.m_ActionMgr.Clear();
  // Without a selection nothing moves.
  nudge.ListenToMessage(10002, nullptr);
  EXPECT_EQ(edit.m_ActionMgr.m_UndoCount, 0);
  window.ObeyCommand(16, nullptr);  // select all
  // Taken after the selection is made, in case selecting counts as a step itself.
  const int before = edit.m_ActionMgr.m_UndoCount;
  const struct {
    MessageT message;
    // Undo steps per press: one for each of 10001 to 10004 and two for each of 10006 to 10009, so
    // the whole table adds 12.
    int steps;
  } cases[] = {{10001, 1}, {10002, 1}, {10003, 1}, {10004, 1}, {10006, 2}, {10007, 2}, {10008, 2}, {10009, 2}};
  int expected = before;
  for (const auto& c : cases) {
    nudge.ListenToMessage(c.message, nullptr);
    expected += c.steps;
    EXPECT_EQ(edit.m_ActionMgr.m_UndoCount, expected) << c.message;
  }
  HPoint offset{};
  ASSERT_TRUE(edit.ed_get_block_nudge_offset(offset));
  // Kept for comparison, since the same variable is filled again after the typed offsets are
  // applied.
  const HPoint moved = offset;
  // Typed offsets: a text that is no number beeps and shows the last good value.
  auto& h = dynamic_cast<LEditText&>(*nudge.FindPaneByID(1020));
  auto& v = dynamic_cast<LEditText&>(*nudge.FindPaneByID(1021));
  h.SetText("3");
  v.SetText("-4");
  nudge.ListenToMessage(10000, nullptr);
  ASSERT_TRUE(edit.ed_get_block_nudge_offset(offset));
  EXPECT_NE(offset.x, moved.x);
  h.SetText("abc");
  nudge.ListenToMessage(10000, nullptr);
  EXPECT_EQ(BeepCount(), 1);
  // The 3 is the last value that was applied, so the field goes back to it.
  EXPECT_EQ(h.GetText(), "3");
  // Reset goes back to no offset whatever the fields hold.
  h.SetText("10");
  nudge.ListenToMessage(10005, nullptr);
  ASSERT_TRUE(edit.ed_get_block_nudge_offset(offset));
  EXPECT_EQ(offset.x, 0);
  EXPECT_EQ(offset.y, 0);
}

TEST_F(ToolWindows, NudgeItemsActiveWithASelectionAndInactiveWithout) {
  CEqFrameWnd& window = Document();
  app->ObeyCommand(12304, nullptr);
  CNudgeWindow& nudge = *app->NudgeWindow();
  nudge.Show();
  window.ObeyCommand(16, nullptr);
  CommandStatus status;
  // The status itself is not looked at. Answering the query is what brings the nudge window into
  // line with the selection.
  window.FindCommandStatus(10636, status);
  EXPECT_TRUE(nudge.FindPaneByID(1000)->IsEnabled());
  EXPECT_TRUE(nudge.FindPaneByID(1010)->IsActive());
  EXPECT_TRUE(nudge.FindPaneByID(1020)->IsEnabled());
  // Clearing the selection directly leaves the nudge window as it was until the next query.
  Edit(window).m_BlockOn = 0;
  window.FindCommandStatus(10636, status);
  EXPECT_FALSE(nudge.FindPaneByID(1000)->IsEnabled());
  EXPECT_FALSE(nudge.FindPaneByID(1010)->IsActive());
  EXPECT_FALSE(nudge.FindPaneByID(1021)->IsEnabled());
  // Without a selection the offset field returns to 0, so no value from an earlier selection stays
  // behind.
  EXPECT_EQ(dynamic_cast<LEditText&>(*nudge.FindPaneByID(1020)).GetText(), "0");
}

// Letters in the factory styles draw with a face of a program font, named
// by its full name: the pop-up shows that font's family, not its blank item.
TEST_F(ToolWindows, TheFontPopupShowsTheFamilyOfTheFaceTheStyleUses) {
  CEqFrameWnd& window = Document();
  LTopFloatToolbar& toolbar = RecordingToolbar();
  CEqEdit& edit = Edit(window);
  CaretAtEnd(edit);
  const LMenu* fonts = TheMenuBar().FetchMenu(132);
  ASSERT_NE(fonts, nullptr);
  ASSERT_GE(fonts->CountItems(), 1);
  CommandStatus status;
  // Asking for the status of a font item makes the document work out the current font and pass it
  // to the toolbar.
  window.FindCommandStatus(fonts->CommandFromIndex(1), status);
  const std::string used = edit.m_CurFontName.text() ? edit.m_CurFontName.text() : "";
  ASSERT_FALSE(used.empty());
  LPane& popup = *toolbar.FindPaneByID(10000);
  const int shown = popup.GetValue();
  ASSERT_GE(shown, 1);
  // The last item is the blank one, so a value equal to the number of items would mean that no
  // family was found.
  ASSERT_LT(shown, static_cast<int>(popup.Items().size())) << used << " shows the blank item";
  const std::string family = popup.Items()[static_cast<std::size_t>(shown - 1)];
  // Found at position 0, so the face's full name begins with the family shown.
  EXPECT_EQ(used.rfind(family, 0), 0u) << used << " shows " << family;
  EXPECT_TRUE(sent.empty()) << "keeping in step sends no command";
}

TEST_F(ToolWindows, DocumentWindowKeepsTheToolbarPopupsInStep) {
  CEqFrameWnd& window = Document();
  LTopFloatToolbar& toolbar = RecordingToolbar();
  window.ObeyCommand(16, nullptr);
  CEqEdit& edit = Edit(window);
  // Clearing these bits says that the selection has no single face or size, as when several are
  // mixed in it.
  edit.m_CurValid &= ~(kValidFace | kValidFontSize);
  CommandStatus status;
  window.FindCommandStatus(401, status);
  // Items 9 and 11 are the separators of their pop-ups, used here to show a mixed value.
  EXPECT_EQ(toolbar.FindPaneByID(10002)->GetValue(), 9) << "mixed faces";
  EXPECT_EQ(toolbar.FindPaneByID(10001)->GetValue(), 11) << "mixed sizes";
  // A flag left up would swallow the user's next choice.
  EXPECT_FALSE(toolbar.CommandVariable());
  EXPECT_TRUE(sent.empty()) << "keeping in step sends no command";
}

TEST_F(ToolWindows, TheSizePopupNamesAndAppliesSizesInTheDocumentsOwnUnit) {
  // The plain toolbar, without a recording sink, because the size chosen at the end must really
  // reach the document.
  LTopFloatToolbar& toolbar = Toolbar();
  // The factory size of 14 Q is 14 times 0.708661, or 9.92 points, and at a quarter of a
  // millimetre per Q it is 3.5 mm. In Q it is equal to the fourth item.
  const struct {
    HUnitCode unit;
    const char* fourth;   // the fourth size of the unit's menu
    float fourthPoints;   // that size in points
    const char* current;  // the factory full size (14 Q) as the pop-up shows it
  } cases[] = {
      {kUnitQ, "14 \u7D1A", 14 * 0.708661f, "14 \u7D1A"},
      {kUnitPoint, "14 pt", 14, "9.92 pt"},
      {kUnitMillimetre, "5 mm", 5 * 2.83465f, "3.5 mm"},
  };
  for (const auto& c : cases) {
    CEqFrameWnd& window = Document();
    CEqEdit& edit = Edit(window);
    edit.m_SizeUnit = c.unit;
    // The unit was changed directly; activation makes the toolbar list its sizes again in the new
    // unit.
    window.ActivateSelf();
    // The pop-up lists what the Size menu lists, in the same unit.
    const std::vector<std::string> items = toolbar.FindPaneByID(toolwindows::toolbar::kSizePopup)->Items();
    const LMenu* menu = TheMenuBar().FetchMenu(SizeMenuIDForUnit(c.unit));
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(items.size(), std::size_t{kShownSizeItem + 1});
    for (int i = 0; i < 10; ++i) {
      const MenuItem* item = nullptr;
      // Menu items are found by command, not by position: 10510 to 10519 match the first ten
      // entries of the pop-up.
      for (const MenuItem& m : menu->Items())
        if (m.command == 10510 + i) item = &m;
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(items[static_cast<std::size_t>(i)], item->text) << int(c.unit);
    }
    EXPECT_EQ(items[3], c.fourth);
    // The current size shows in that unit too.
    CommandStatus status;
    // All the size commands are asked, as an open menu would do, since the current size may match
    // a listed item or only the one for other sizes.
    for (CommandT command = 10510; command <= 10520; ++command) window.FindCommandStatus(command, status);
    const LPane& popup = *toolbar.FindPaneByID(toolwindows::toolbar::kSizePopup);
    EXPECT_EQ(popup.Items()[static_cast<std::size_t>(popup.GetValue() - 1)], c.current) << int(c.unit);
    // Choosing the fourth item gives the selection the size the item names.
    window.ObeyCommand(16, nullptr);
    Choose(toolbar, toolwindows::toolbar::kSizePopup, 4);
    // The size is held in points whatever the document's unit: the fourth item, 5 mm, must give
    // 14.17. The tolerance covers float rounding.
    EXPECT_NEAR(edit.m_CurFontSize, c.fourthPoints, 0.001) << c.fourth;
  }
}

}  // namespace
}  // namespace vorne
