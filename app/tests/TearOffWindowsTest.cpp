// Palette groups torn off into windows of their own, without a desktop:
// tearing off and tearing off again, clicks and drags of their cells, the
// close box, the stored lists and their restoring, keys, and the
// application's commands over them.
#include "DocumentWindowTestSupport.h"
#include "app/application/CEqApp.h"
#include "app/application/DropRecords.h"
#include "app/palettes/CPopButtonList.h"
#include "app/palettes/PaletteGeometry.h"
#include "app/palettes/PaletteRows.h"
#include "app/palettes/TearOffWindows.h"
#include "editor/tests/ScriptedMouse.h"
#include "foundation/ResourceFlippers.h"
#include "platform/ui/Drag.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Screens.h"
#include "platform/ui/UiBackEnd.h"

namespace vorne::test {
namespace {

using palettes::CTearOffWindow;
using palettes::PalettePictureSet;
using palettes::TearOffWindows;

// Palette groups are torn off into floating windows, and the tests follow what reaches the
// document, the drag back end and the window lists. Most tests share a fixture holding one
// document window and one TearOffWindows object; clicks are fed to a cell pane with a scripted
// mouse, and drags end in a recording back end. Stored records go the other way: they are written
// into the preference tables first and then turned into windows. The last tests build a whole
// application instead and send its menu commands to the lists it owns.
constexpr std::uint16_t kAltKeyCode = 0x3A;
constexpr std::uint16_t kShiftKeyCode = 0x38;

// Drags end nowhere; the back end keeps what they carried.
class RecordDrags : public ui::UiBackEnd {
 public:
  // Becomes the program's back end for as long as the object lives. The destructor sets null
  // instead of an earlier back end, so two of these must not be nested.
  RecordDrags() { ui::SetUiBackEnd(this); }
  ~RecordDrags() override { ui::SetUiBackEnd(nullptr); }
  ui::DragEnd TrackDrag(ui::LPane&, const ui::DragItem& item) override {
    // Kept as a copy, so the test can still read the record after the drag has ended.
    button = item.FlavorData(ui::kFlavorButton);
    ++drags;
    return ui::DragEnd::kRefused;
  }
  int drags = 0;
  std::optional<ui::FlavorBytes> button;
};

// Sets up one large screen and a fresh set of tear-off lists for each test. The lists go first in
// the teardown, before the screens are reset and the stored tables emptied.
class TearOffWindowsTest : public DocumentWindowTest {
 public:
  void SetUp() override {
    DocumentWindowTest::SetUp();
    ASSERT_TRUE(PalettePictureSet::Program().Ready()) << PalettePictureSet::Program().Error();
    // Rectangles run top, left, bottom, right: this screen is 1000 high and 1600 wide, with room
    // for every place the tests use.
    SetScreenRects({{0, 0, 1000, 1600}});
    lists_ = std::make_unique<TearOffWindows>(nullptr, PalettePictureSet::Program());
  }
  void TearDown() override {
    lists_.reset();
    ResetScreenRects();
    // The tables are static and would carry one test's records into the next, so each entry is set
    // back to an empty record.
    for (TEAR_OFF_ENTRY* table : {CEqPref::sTemTOWinList, CEqPref::sSymTOWinList})
      std::fill(table, table + kTearOffEntryCount, TEAR_OFF_ENTRY{});
    DocumentWindowTest::TearDown();
  }
  palettes::CPopButtonList& Strip(bool isTemplate) { return *palettes::FindStrip(Window(), isTemplate); }
  // Presses a cell's point of a tear-off, the pointer then moving `moved` pixels across.
  void Press(CTearOffWindow& window, Point at, int moved, std::uint16_t modifiers = 0) {
    ui::PaneClick click;
    click.where = at;
    click.modifiers = modifiers;
    // The pointer starts on the pressed point and moves only sideways, so `moved` is the whole
    // distance that decides between a click and a drag.
    ScriptedMouse mouse({HPoint{at.h, at.v}, HPoint{static_cast<short>(at.h + moved), at.v}});
    window.Cells()->ClickSelf(click);
  }
  // Builds a record in its stored form: bounds in big-endian byte order and the group raised by
  // one, so that 0 marks an empty record. Group 3 is stored as 4, and group -1 as 0.
  static TEAR_OFF_ENTRY Stored(Rect bounds, int group, std::int16_t kind) {
    TEAR_OFF_ENTRY entry{};
    entry.m_BigEndianBounds = bounds;
    SwapByte::Swap_NtoB(entry.m_BigEndianBounds);
    entry.m_GroupPlusOne = static_cast<std::int16_t>(group + 1);
    entry.m_Kind = kind;
    return entry;
  }
  std::unique_ptr<TearOffWindows> lists_;
};

TEST_F(TearOffWindowsTest, TearingOffAGroupAgainMovesItsWindow) {
  // A Control-click on a top button (no place) and a drag by the strip (a place in the window).
  Strip(true).TearOff(2, {});
  ASSERT_EQ(lists_->TemplateTearOffs().size(), 1u);
  CTearOffWindow* window = lists_->WindowOf(true, 2);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Kind(), ui::WindowKind::Floating);
  // Template groups have the same number in the manifest as in their palette; symbol groups do
  // not, as the tests below show.
  const palettes::PaletteGroupPictures& grid = PalettePictureSet::Program().Manifest().groups[2];
  const Rect f = window->GlobalBounds();
  EXPECT_EQ(f.right - f.left, palettes::GridWidth(grid.columns));
  EXPECT_EQ(f.bottom - f.top, palettes::GridHeight(grid.rows));
  EXPECT_EQ(window->Cells()->Cells().size(), static_cast<std::size_t>(grid.columns * grid.rows));
  EXPECT_FALSE(grid.name.empty());
  EXPECT_EQ(window->GetDescriptor(), grid.name) << "titled with its group's name";
  const Rect w = Window().GlobalBounds();
  // The place is relative to the document window, so top 100 and left 200 are added to that
  // window's own global corner. Only the corner is checked, as the size comes from the pictures.
  Strip(true).TearOff(2, {100, 200, 150, 260});
  EXPECT_EQ(lists_->WindowOf(true, 2), window);
  EXPECT_EQ(lists_->TemplateTearOffs().size(), 1u);
  EXPECT_EQ(window->GlobalBounds().top, w.top + 100);
  EXPECT_EQ(window->GlobalBounds().left, w.left + 200);
  // The list reports the window's new place, not the one it was first opened at.
  EXPECT_EQ(lists_->TemplateTearOffs()[0].bounds.left, w.left + 200);
  EXPECT_TRUE(lists_->SymbolTearOffs().empty());
}

TEST_F(TearOffWindowsTest, ACellClickPerformsTheEngineGroupAndAMovePastTwoPixelsDragsIt) {
  Open("\\B{}");
  CTearOffWindow* window = lists_->TearOff(false, 3, {300, 300});
  ASSERT_NE(window, nullptr);
  const std::string before = Content();
  RecordDrags drags;
  const Point inFirstCell{15, 15};
  // Two pixels of movement still count as a click; the press below with three pixels is the
  // smallest one that drags.
  Press(*window, inFirstCell, 2);
  EXPECT_EQ(drags.drags, 0);
  const std::string clicked = Content();
  EXPECT_NE(clicked, before);
  // The symbol palette's group 3 is the engine's group 21: the same as the window's own strip.
  ASSERT_TRUE(Edit().m_ActionMgr.Undo());
  // Does the same through the document's own strip, starting from the same content because the
  // click was undone, so the two results can be compared directly.
  ASSERT_TRUE(Strip(false).Do(3, 0));
  EXPECT_EQ(Content(), clicked);
  ASSERT_TRUE(Edit().m_ActionMgr.Undo());

  Press(*window, inFirstCell, 3);
  EXPECT_EQ(Content(), before) << "a drag performs nothing";
  ASSERT_EQ(drags.drags, 1);
  ASSERT_TRUE(drags.button);
  const std::optional<ButtonRecord> record = ReadButtonRecord(*drags.button, [](int) { return 1; });
  ASSERT_TRUE(record);
  // The record carries the engine's number, 21, not the palette's own 3, while the palette field 0
  // stands for symbols.
  EXPECT_EQ(record->group, 21);
  EXPECT_EQ(record->item, 0);
  EXPECT_EQ(record->kind, kButtonKindPalette);
  EXPECT_EQ(record->palette, 0);

  // A press on the window's edge, outside every cell, does nothing.
  Press(*window, {0, 0}, 10);
  EXPECT_EQ(drags.drags, 1);
  EXPECT_EQ(Content(), before);
}

TEST_F(TearOffWindowsTest, AButtonDroppedOnATearOffIsTakenAndChangesNothing) {
  Open("\\B{}");
  CTearOffWindow* window = lists_->TearOff(true, 2, {300, 300});
  ASSERT_NE(window, nullptr);
  const std::string before = Content();
  const std::int32_t undo = Edit().m_ActionMgr.m_UndoCount;
  // Names group 2, the very group that is torn off, so the drop brings back one of the window's
  // own cells.
  const ui::FlavorBytes button = ButtonRecordBytes({2, 0, kButtonKindPalette, 1});
  struct Case {
    const char* name;
    ui::DragFlavor flavor;
    bool fromThisProgram;
    bool taken;
  };
  // clang-format off
  const Case cases[] = {
      {"a cell of this program",                ui::kFlavorButton,            true,  true},
      {"the same record from another program",  ui::kFlavorButton,            false, false},
      {"text",                                  FourCharCodeFromText("utf8"), false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The data source returns the button bytes whichever flavor is asked for. The first two cases
    // differ only in the origin flag, so that flag alone decides between taken and refused.
    const ui::DropData data(
        {c.flavor}, [&button](ui::DragFlavor) { return button; }, c.fromThisProgram);
    EXPECT_EQ(ui::DropOnto(*window->Cells(), data, {{15, 15}, 0, false}), c.taken);
    EXPECT_EQ(Content(), before);
    // The undo count is compared as well, since an action that leaves the text the same could
    // still have been recorded.
    EXPECT_EQ(Edit().m_ActionMgr.m_UndoCount, undo);
  }
}

TEST_F(TearOffWindowsTest, KeysTypedInATearOffReachTheFrontDocument) {
  Open("\\B{}");
  CTearOffWindow* window = lists_->TearOff(true, 0, {300, 300});
  ASSERT_NE(window, nullptr);
  ui::KeyPress key;
  key.character = 'x';
  key.keyCode = ui::KeyCodeForCharacter('x');
  const std::string before = Content();
  // True means that the window took the key, although the change happens in the document behind
  // it.
  EXPECT_TRUE(window->HandleKeyPress(key));
  const std::string forwarded = Content();
  EXPECT_NE(forwarded, before);
  // The same as the key typed into the document itself.
  ASSERT_TRUE(Edit().m_ActionMgr.Undo());
  EXPECT_EQ(Content(), before);
  Type("x");
  EXPECT_EQ(Content(), forwarded);
}

TEST_F(TearOffWindowsTest, TheCloseBoxClosesOneAndWithAltAloneAll) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> held;
    std::size_t left;
  };
  // clang-format off
  const Case cases[] = {
      {"no key",       {},                           2},
      {"Alt alone",    {kAltKeyCode},                0},
      {"Alt and Shift", {kAltKeyCode, kShiftKeyCode}, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one set of lists, so windows left open by the previous case are closed
    // before three new ones are opened.
    lists_->CloseAll();
    lists_->TearOff(true, 1, {300, 300});
    lists_->TearOff(true, 4, {300, 400});
    lists_->TearOff(false, 5, {400, 300});
    // The keys are set as held in the key state, because AttemptClose takes no modifiers as an
    // argument.
    for (std::uint16_t code : c.held) SetKeyDown(code, true);
    lists_->WindowOf(true, 1)->AttemptClose();
    // Released right after the close, so that the next case starts with no key held.
    ReleaseAllKeys();
    // Of three windows, a plain close leaves two and Alt alone leaves none. Alt with Shift acts
    // like a plain close, so the other modifiers matter too.
    EXPECT_EQ(lists_->TemplateTearOffs().size() + lists_->SymbolTearOffs().size(), c.left);
    EXPECT_EQ(lists_->WindowOf(true, 1), nullptr);
  }
}

TEST_F(TearOffWindowsTest, StoredRecordsComeBackSizedByTheirPicturesAndBadOnesAreSkipped) {
  const Rect place{100, 120, 130, 150};
  const Rect huge{50, 60, 800, 700};  // over 699 high: still recorded now
  // clang-format off
  CEqPref::sSymTOWinList[0] = Stored(place, 3, 0);
  CEqPref::sSymTOWinList[1] = Stored(place, 3, 0);    // the same group again
  CEqPref::sSymTOWinList[2] = Stored(place, 7, 1);    // a template record in the symbol table
  CEqPref::sSymTOWinList[3] = Stored(place, 18, 0);   // beyond the palette's groups
  CEqPref::sSymTOWinList[4] = Stored(place, -1, 0);   // an empty record: later ones still count
  CEqPref::sSymTOWinList[5] = Stored(huge, 9, 0);
  CEqPref::sTemTOWinList[0] = Stored(place, 2, 1);
  CEqPref::sTemTOWinList[1] = Stored(place, 5, 0);    // a symbol record in the template table
  // clang-format on
  lists_->GenerateToolWindowSym();
  lists_->GenerateToolWindowTem();
  const std::vector<TearOffWindowLists::Window> symbols = lists_->SymbolTearOffs();
  // Of the six symbol records only the first and the last become windows. The empty one in between
  // does not end the reading.
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[0].group, 3);
  EXPECT_EQ(symbols[0].kind, 0);
  EXPECT_EQ(symbols[0].bounds.top, 100);
  EXPECT_EQ(symbols[0].bounds.left, 120);
  // The symbol palette's group 3 has its pictures at 21 in the manifest, which is also the group
  // number a dragged cell carries.
  const palettes::PaletteGroupPictures& grid = PalettePictureSet::Program().Manifest().groups[21];
  // The stored rectangle is only 30 wide; the window takes the width of its grid and keeps just
  // the stored top and left.
  EXPECT_EQ(symbols[0].bounds.right - symbols[0].bounds.left, palettes::GridWidth(grid.columns));
  EXPECT_EQ(symbols[1].group, 9);
  // The record is 750 high, but the restored window gets its height from the pictures and so comes
  // out lower than 699.
  EXPECT_LT(symbols[1].bounds.bottom - symbols[1].bounds.top, 699);
  const std::vector<TearOffWindowLists::Window> templates = lists_->TemplateTearOffs();
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_EQ(templates[0].group, 2);
  EXPECT_EQ(templates[0].kind, 1);
}

// The application's commands over its own lists.
class TearOffCommandsTest : public ::testing::Test {
 protected:
  class TestApp : public CEqApp {
   public:
    TestApp() { MakeMenuBar(); }
  };
  void SetUp() override {
    // Set before the application is built, so that it is already in force while the constructor
    // runs.
    CEqPref::sFloatWinState[kFloatStateTearOffs] = 1;
    app = std::make_unique<TestApp>();
  }
  void TearDown() override { app.reset(); }
  // Asks the application for a command's state as a menu would, starting from a default status
  // that FindCommandStatus fills in.
  ui::CommandStatus Status(ui::CommandT command) {
    ui::CommandStatus status;
    app->FindCommandStatus(command, status);
    return status;
  }
  std::unique_ptr<TestApp> app;
};

TEST_F(TearOffCommandsTest, ShowHideAndCloseAllActOnEveryTearOff) {
  EXPECT_EQ(CEqPref::sTearOffWindows, &app->TearOffs());
  // With no tear-off open, both the show-or-hide command (2217) and the close-all command (2222)
  // are disabled.
  EXPECT_FALSE(Status(2217).enabled);
  EXPECT_FALSE(Status(2222).enabled);
  CTearOffWindow* templates = app->TearOffs().TearOff(true, 0, {300, 300});
  CTearOffWindow* symbols = app->TearOffs().TearOff(false, 0, {300, 400});
  ASSERT_TRUE(templates && symbols);
  EXPECT_TRUE(Status(2217).enabled);
  EXPECT_TRUE(Status(2222).enabled);
  app->ObeyCommand(2217, nullptr);
  EXPECT_FALSE(templates->IsVisible());
  EXPECT_FALSE(symbols->IsVisible());
  // The same command works as a switch: the first call hid both windows without closing them, and
  // this one shows them again.
  app->ObeyCommand(2217, nullptr);
  EXPECT_TRUE(templates->IsVisible());
  EXPECT_TRUE(app->ObeyCommand(12299, nullptr));
  app->ObeyCommand(2222, nullptr);
  EXPECT_FALSE(app->TearOffs().AnyOpen());
  EXPECT_FALSE(ui::UDesktop::Contains(templates));
  EXPECT_FALSE(Status(2222).enabled);
}

}  // namespace
}  // namespace vorne::test
