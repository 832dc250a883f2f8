// The document window's palette strips driven event by event: pop-ups opened
// by a click, a press and hold, or the keyboard; cells highlighted, chosen
// and registered; group switches, the right window edge, badges and hover.
#include "app/palettes/CPopButtonList.h"
#include "app/palettes/PaletteGeometry.h"
#include "app/palettes/PaletteRows.h"
#include "app/tests/DocumentWindowTestSupport.h"
#include "editor/CEqEdit.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/UiBackEnd.h"
#include "platform/ui/WindowResizing.h"

namespace vorne::test {
namespace {

using namespace vorne::palettes;

// An editor shown by a view, outside a test of its own.
struct EditorRun : EditorTest {
  // Test declares this pure virtual, so it must be defined before an EditorRun can be created. The
  // framework doesn't run such an object, so its users call SetUp and TearDown themselves.
  void TestBody() override {}
};

class PaletteStrip : public DocumentWindowTest {
 public:
  void SetUp() override {
    DocumentWindowTest::SetUp();
    // The user buttons are static and outlive a test; a cell registered earlier would upset the
    // counts, so they are cleared before and after.
    CEqEdit::m_EqButtonHotKey.Clear();
    CEqPref::sTolviShortcutKeyON = 1;
    ResetBeepCount();
    // A fatal failure here skips the test body, so no test runs against strips that have no
    // pictures.
    ASSERT_TRUE(PalettePictureSet::Program().Ready()) << PalettePictureSet::Program().Error();
    // The offscreen window stands for the back end's pop-up surface.
    Templates().SetPopUpSurface(true);
    Symbols().SetPopUpSurface(true);
  }
  void TearDown() override {
    CEqEdit::m_EqButtonHotKey.Clear();
    DocumentWindowTest::TearDown();
  }
  CPopButtonList& Strip(ui::PaneIDT row) {
    // The strip is the first sub-pane of its row and stays owned by the window, so the reference
    // is good only while the window lives.
    auto* strip = dynamic_cast<CPopButtonList*>(Window().FindPaneByID(row)->SubPanes().front().get());
    EXPECT_NE(strip, nullptr);
    return *strip;
  }
  CPopButtonList& Templates() { return Strip(kFirstPaletteRowID); }
  CPopButtonList& Symbols() { return Strip(kSecondPaletteRowID); }
  // The strip's own point of a window point.
  static Point Local(CPopButtonList& strip, Point window) {
    // Pop-up placements are in window coordinates, while the strip's events take points of its
    // own. Subtracting the row's top and left converts between them; Point takes v first.
    const Rect row = strip.GetSuperView()->Frame();
    return {static_cast<std::int16_t>(window.v - row.top), static_cast<std::int16_t>(window.h - row.left)};
  }
  static Point ButtonCentre(CPopButtonList& strip, int button) {
    const Rect& b = strip.ButtonRects()[button];
    return {static_cast<std::int16_t>((b.top + b.bottom) / 2), static_cast<std::int16_t>((b.left + b.right) / 2)};
  }
  // Only the press is sent. A test must add a release or let time pass to settle the pop-up's
  // mode.
  static void Press(CPopButtonList& strip, int button, std::uint16_t modifiers = 0, std::uint32_t when = 0) {
    strip.ClickSelf({ButtonCentre(strip, button), modifiers, 1, when});
  }
  // The pop-up must be open, since the cell's centre comes from its current placement.
  static void MoveToCell(CPopButtonList& strip, int cell, std::uint32_t when = 1) {
    strip.PointerMoved(Local(strip, CellCentre(strip.PopUp().Placement(), cell)), 0, when);
  }
  // Press and release on a cell of a pop-up that stays open.
  static void ClickCell(CPopButtonList& strip, int cell, std::uint16_t modifiers = 0) {
    // The point is worked out before the press, while the placement is surely that of the open
    // pop-up, and serves for both events.
    const Point at = Local(strip, CellCentre(strip.PopUp().Placement(), cell));
    strip.PopUpPressed(at, modifiers, 2);
    strip.PointerReleased(at, modifiers, 3);
  }
  // A click on a top button that leaves its pop-up open.
  static void OpenByClick(CPopButtonList& strip, int button) {
    // Press at time 0 and release at time 1 fall within the double-click time, so this counts as a
    // click and not as a hold.
    Press(strip, button);
    strip.PointerReleased(ButtonCentre(strip, button), 0, 1);
    ASSERT_EQ(strip.PopUp().Mode(), PopUpMode::kStayOpen);
  }
  // The content without the window's box settings (the "[...]" after a box).
  // Back to the window's empty equation.
  void UndoAll() {
    // Undo is repeated until it reports nothing left, so typed text goes as well as inserted
    // cells, and cases that share a window start alike.
    while (Edit().m_ActionMgr.Undo()) {
    }
  }
  std::string Content() { return WithoutBoxSettings(ContentText(Edit())); }
  // "\\B[1]{\\C(x)}" becomes "\\B{\\C(x)}". Brackets are not counted, so nested ones would end at
  // the first closing bracket: "a[b[c]d]" gives "ad]".
  static std::string WithoutBoxSettings(const std::string& text) {
    std::string out;
    bool inside = false;
    for (char c : text) {
      if (c == '[') inside = true;
      if (!inside) out += c;
      // The flag is cleared after the append above, so the closing bracket itself is dropped too.
      if (c == ']') inside = false;
    }
    return out;
  }
  // Comparing this count catches an edit that was recorded although the content reads the same.
  int UndoSteps() { return Edit().m_ActionMgr.m_UndoCount; }
};

// For keys that produce a character; Code below is for arrows, Return and Escape, which are known
// by key code only.
ui::KeyPress Key(char c, std::uint16_t modifiers = 0) {
  ui::KeyPress key;
  key.character = c;
  key.keyCode = ui::KeyCodeForCharacter(c);
  key.modifiers = modifiers;
  return key;
}
ui::KeyPress Code(std::uint16_t code, std::uint16_t modifiers = 0) {
  ui::KeyPress key;
  key.keyCode = code;
  key.modifiers = modifiers;
  return key;
}

TEST_F(PaletteStrip, EveryDocumentWindowHasBothStripsWithEighteenButtons) {
  EXPECT_EQ(Templates().GetButtonCount(), 18);
  EXPECT_EQ(Symbols().GetButtonCount(), 18);
  EXPECT_TRUE(Templates().IsTemplate());
  EXPECT_FALSE(Symbols().IsTemplate());
  EXPECT_NE(Window().FindPaneByID(kPaletteTabsID), nullptr);
  // Button numbers count from 0 within each strip, so this is the second button.
  EXPECT_EQ(Templates().TopButtonTip(1), "Fractions and slashes");
  EXPECT_EQ(Symbols().TopButtonTip(2), "Arrows");
}

TEST_F(PaletteStrip, AQuickClickStaysOpenMovingHighlightsAndAClickOnACellInsertsIt) {
  Type("x");
  const std::string before = Content();
  OpenByClick(Templates(), 0);
  MoveToCell(Templates(), 3);
  EXPECT_EQ(Templates().PopUp().HighlightedCell(), 3);
  MoveToCell(Templates(), 5);
  EXPECT_EQ(Templates().PopUp().HighlightedCell(), 5);
  EXPECT_EQ(Content(), before) << "moving chooses nothing";
  ClickCell(Templates(), 3);
  EXPECT_FALSE(Templates().PopUp().IsOpen());
  // Cell 1 of this group also gives \\T(0,3), but with \\V(5)\\V(6), so it is the \\V numbers that
  // show which cell was chosen.
  EXPECT_EQ(Content(), "\\B{\\C(x)\\T(0,3){\\B{}\\V(9)\\V(10)}}");
}

TEST_F(PaletteStrip, PressHoldAndReleaseOverACellInsertsIt) {
  // Cells are the palette item table's: symbol group 2 item 0 is the left arrow.
  struct Case {
    bool symbols;
    int button, cell;
    const char* expect;
  };
  const Case cases[] = {
      {false, 1, 0, "\\B{\\C(x)\\T(6){\\B{}\\B{}\\V(23)}}"},
      {false, 5, 0, "\\B{\\C(x)\\T(11,0){\\B{}\\V(0)}}"},
  };
  for (const Case& c : cases) {
    // The cases share one window, so each first returns it to the empty equation.
    UndoAll();
    Type("x");
    CPopButtonList& strip = c.symbols ? Symbols() : Templates();
    Press(strip, c.button, 0, 10);
    // One tick past the double-click time after the press at 10, with no release yet, turns the
    // press into a drag.
    strip.TimePassed(10 + ui::GetDblTime() + 1);
    EXPECT_EQ(strip.PopUp().Mode(), PopUpMode::kDrag);
    MoveToCell(strip, c.cell, 40);
    // In drag mode this single release chooses the cell; a pop-up that stays open needs a new
    // press and release.
    strip.PointerReleased(Local(strip, CellCentre(strip.PopUp().Placement(), c.cell)), 0, 41);
    EXPECT_EQ(Content(), c.expect);
  }
}

TEST_F(PaletteStrip, AReleaseOutsideChangesNothing) {
  Type("x");
  const std::string before = Content();
  const int steps = UndoSteps();
  // A drag released off the cells, and a stay-open pop-up clicked elsewhere.
  Press(Symbols(), 0);
  MoveToCell(Symbols(), 2);
  // The point is 300 down and 600 across, off the cells. In a drag the release alone closes the
  // pop-up.
  Symbols().PointerReleased({300, 600}, 0, 5);
  EXPECT_FALSE(Symbols().PopUp().IsOpen());
  OpenByClick(Symbols(), 0);
  // A stay-open pop-up gets a press and a release outside, as a real click would send.
  Symbols().PopUpPressed({300, 600}, 0, 6);
  Symbols().PointerReleased({300, 600}, 0, 7);
  EXPECT_FALSE(Symbols().PopUp().IsOpen());
  EXPECT_EQ(Content(), before);
  EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(PaletteStrip, MovingOntoAnotherTopButtonSwitchesGroup) {
  OpenByClick(Templates(), 0);
  MoveToCell(Templates(), 1);
  // A cell was highlighted first, so the test can see that the switch drops the highlight as well
  // as changing the group.
  Templates().PointerMoved(ButtonCentre(Templates(), 4), 0, 2);
  EXPECT_EQ(Templates().PopUp().Group(), 4);
  EXPECT_EQ(Templates().PopUp().HighlightedCell(), -1);
  // Elsewhere outside only the highlight goes.
  MoveToCell(Templates(), 2);
  // This point is on neither a cell nor a top button, so the group stays and the pop-up remains
  // open.
  Templates().PointerMoved({300, 620}, 0, 3);
  EXPECT_EQ(Templates().PopUp().Group(), 4);
  EXPECT_EQ(Templates().PopUp().HighlightedCell(), -1);
}

TEST_F(PaletteStrip, APopUpNearTheRightEdgeMovesInsideAndHitTestsThere) {
  OpenByClick(Symbols(), 17);
  const PopUpPlacement& p = Symbols().PopUp().Placement();
  const int windowWidth = Window().Frame().right - Window().Frame().left;
  // Button 17 is the last one; opened straight below it, the pop-up would pass the window's edge,
  // and a positive shift is how far it was moved back.
  EXPECT_GT(p.shift, 0);
  EXPECT_EQ(p.drawn.right, windowWidth - kWindowEdgeMargin);
  MoveToCell(Symbols(), 8);
  // The pointer was placed by the shifted placement, so a hit test that used the unshifted
  // position would find another cell or none.
  EXPECT_EQ(Symbols().PopUp().HighlightedCell(), 8);
  const Rect square = HighlightSquare(p, 8);
  // Columns are 30 pixels apart after a 1-pixel border: column 0 starts at 1, column 2 at 61.
  EXPECT_EQ(square.left, p.drawn.left + 1 + 30 * (8 % p.columns));
}

// The strips' white background spans the window however wide it is made,
// and a pop-up at the right keeps to the new edge.
TEST_F(PaletteStrip, ResizingTheWindowStretchesBothStripsAcrossIt) {
  // A copy, not a reference, so the original width is still known for the restore at the end.
  const Rect window = Window().Frame();
  const int height = window.bottom - window.top;
  // The widths grow and shrink, so a strip that only ever widened would fail. The last one, 1000,
  // stays in force for the pop-up check after the loop.
  for (const int width : {1400, 700, 640, 1000}) {
    SCOPED_TRACE(width);
    ui::ResizeWindow(Window(), width, height);
    ASSERT_EQ(Window().Frame().right - Window().Frame().left, width);
    for (ui::PaneIDT id : {kFirstPaletteRowID, kSecondPaletteRowID}) {
      const Rect row = Window().FindPaneByID(id)->Frame();
      EXPECT_EQ(row.left, 0);
      EXPECT_EQ(row.right, width);
      const Rect strip = Strip(id).Frame();
      EXPECT_EQ(strip.left, 0);
      EXPECT_EQ(strip.right, width);
    }
  }
  OpenByClick(Symbols(), 17);
  EXPECT_EQ(Symbols().PopUp().Placement().shift, 0) << "room enough at 1000 pixels";
  // The pop-up is closed before the window goes back to its old width, since its placement was
  // made for 1000 pixels.
  Symbols().PopUpPressed({300, 600}, 0, 6);
  Symbols().PointerReleased({300, 600}, 0, 7);
  EXPECT_FALSE(Symbols().PopUp().IsOpen());
  ui::ResizeWindow(Window(), window.right - window.left, height);
}

TEST_F(PaletteStrip, TheKeyboardOpensWithBadgesAndAKeyChoosesItsCell) {
  struct Case {
    const char* name;
    bool symbols;
    int button;
    ui::KeyPress key;
    int cell;  // -1: closes without a change
  };
  // A key's cell is its place less one, as badges count from 1: '5' is cell 4. Shift adds 36
  // places, so Shift+1 is place 37, cell 36, and Shift+a is 11 + 36 = 47, cell 46.
  const Case cases[] = {
      {"key 5", false, 0, Key('5'), 4},
      {"Shift+a: the 47th arrow", true, 2, Key('a', ui::kShiftKey), 46},
      {"Shift+1: the 37th arrow, as its badge says", true, 2, Key('1', ui::kShiftKey), 36},
      {"Control+key", false, 0, Key('5', ui::kControlKey), -1},
      {"an unmapped key", false, 0, Key('-'), -1},
      {"Escape", false, 0, Code(ui::kKeyCodeEscape), -1},
      {"a cell past the last item", false, 1, Key('z'), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoAll();
    const std::string before = Content();
    CPopButtonList& strip = c.symbols ? Symbols() : Templates();
    strip.DoPopButtonKey(ButtonCentre(strip, c.button));
    ASSERT_TRUE(strip.PopUp().IsOpen());
    EXPECT_TRUE(strip.PopUp().FromKeyboard());
    // Reports that no modifier is held, the state in which the cells show their badges.
    strip.ModifiersChanged(0);
    EXPECT_TRUE(strip.PopUp().CellBadgesShown());
    // The key goes to the window, not to the strip, so the test also covers the window handing
    // keys to an open pop-up.
    Window().HandleKeyPress(c.key);
    EXPECT_FALSE(strip.PopUp().IsOpen());
    // Refused keys still close the pop-up, which was checked above; what they must not do is edit.
    if (c.cell < 0) {
      EXPECT_EQ(Content(), before);
      continue;
    }
    // The expected content comes from giving the same command straight to a separate, empty
    // editor, so no equation text has to be written out for each case.
    EditorRun reference;
    reference.SetUp();
    CEqEdit& ed = reference.Open("");
    // The strip counts its buttons from 0, the editor counts groups across both strips: symbol
    // button 2 is group 20.
    const short group = static_cast<short>(strip.EngineGroup(c.button));
    c.symbols ? ed.ESymbol(group, static_cast<short>(c.cell)) : ed.ETemplate(group, static_cast<short>(c.cell));
    EXPECT_EQ(Content(), ContentText(ed));
    // Without this, two editors that both did nothing would pass as equal.
    EXPECT_NE(Content(), before);
    reference.TearDown();
  }
}

TEST_F(PaletteStrip, ControlAndADigitOpenTheFirstGroupFromTheWindow) {
  // The tracked key state and the modifiers of the press are separate, and the shortcut code reads
  // both, so the test sets both.
  SetKeyDown(ui::kKeyCodeControl, true);
  Window().HandleKeyPress(Key('1', ui::kControlKey));
  EXPECT_TRUE(Templates().PopUp().IsOpen());
  EXPECT_EQ(Templates().PopUp().Group(), 0);
  SetKeyDown(ui::kKeyCodeControl, false);
  Window().HandleKeyPress(Code(ui::kKeyCodeEscape));
  EXPECT_FALSE(Templates().PopUp().IsOpen());
}

TEST_F(PaletteStrip, ArrowKeysMoveTheHighlightAndReturnChoosesIt) {
  Type("x");
  Templates().DoPopButtonKey(ButtonCentre(Templates(), 0));
  for (std::uint16_t code : {ui::kKeyCodeRightArrow, ui::kKeyCodeRightArrow, ui::kKeyCodeDownArrow,
                             ui::kKeyCodeLeftArrow, ui::kKeyCodeUpArrow, ui::kKeyCodeRightArrow})
    Window().HandleKeyPress(Code(code));
  // Down and Up cancel out, and Left takes back one of the three Rights. Two Rights ending on cell
  // 1 means that the first went from no highlight to cell 0.
  EXPECT_EQ(Templates().PopUp().HighlightedCell(), 1);
  Window().HandleKeyPress(Code(ui::kKeyCodeReturn));
  EXPECT_EQ(Content(), "\\B{\\C(x)\\T(0,3){\\B{}\\V(5)\\V(6)}}");
}

TEST_F(PaletteStrip, WithoutAPopUpSurfaceNothingOpensAndKeysStillType) {
  // Undoes what SetUp arranged, for this strip only. Both ways of opening are then tried, by mouse
  // and by keyboard.
  Templates().SetPopUpSurface(false);
  Press(Templates(), 0);
  Templates().DoPopButtonKey(ButtonCentre(Templates(), 0));
  EXPECT_FALSE(Templates().PopUp().IsOpen());
  // Had the keyboard opening left the strip waiting for a cell key, this letter would not reach
  // the equation.
  Type("y");
  EXPECT_EQ(Content(), "\\B{\\C(y)}");
}

TEST_F(PaletteStrip, OptionWithALetterTypesItsCharacter) {
  EXPECT_NO_THROW(Window().HandleKeyPress(Key('a', ui::kOptionKey)));
  // Only that something was inserted is checked, not which character it is.
  EXPECT_NE(Content(), "\\B{}");
}

TEST_F(PaletteStrip, CommandReleasedOverACellRegistersItOnce) {
  ScopedHeadlessAlerts alerts;
  OpenByClick(Symbols(), 3);
  ClickCell(Symbols(), 3, ui::kCmdKey);
  ASSERT_EQ(CEqEdit::m_EqButtonHotKey.Count(), 1);
  // The buttons are looked up by the editor's group number: symbol button 3 is 18 + 3 = 21.
  EXPECT_TRUE(CEqEdit::m_EqButtonHotKey.searchWithTopAndSubIndex(21, 3)) << "symbol groups count from 18";
  EXPECT_FALSE(CEqEdit::m_EqButtonHotKey.Get(0)->picture.empty());
  EXPECT_EQ(Content(), "\\B{}") << "registering inserts nothing";
  // The same cell again: the note, nothing added.
  OpenByClick(Symbols(), 3);
  ClickCell(Symbols(), 3, ui::kCmdKey);
  EXPECT_EQ(CEqEdit::m_EqButtonHotKey.Count(), 1);
  // The count covers both attempts, so the first registration showed no alert and the repeat
  // showed exactly one.
  EXPECT_EQ(alerts->Shown().size(), 1u);
}

TEST_F(PaletteStrip, RefusedCellsAndAFullBarBeep) {
  ScopedHeadlessAlerts alerts;
  // Symbol group 1 item 31 is an empty cell.
  OpenByClick(Symbols(), 1);
  ClickCell(Symbols(), 31, ui::kCmdKey);
  EXPECT_EQ(CEqEdit::m_EqButtonHotKey.Count(), 0);
  EXPECT_EQ(BeepCount(), 1);
  // Do_Register takes the strip's own group number. These three refusals add a beep each to the
  // one from the click, which makes four.
  EXPECT_FALSE(Symbols().Do_Register(1, 31));
  EXPECT_FALSE(Templates().Do_Register(2, 8));
  EXPECT_FALSE(Templates().Do_Register(14, 1));
  EXPECT_EQ(BeepCount(), 4);
  // Items 0 to 89 come from group 2, then item 90 becomes group 3, item 0. A refusal ends the test
  // at once, so the loop can't spin on a count that no longer grows.
  for (short item = 0; CEqEdit::m_EqButtonHotKey.Count() < kMaxUserItems; item = static_cast<short>(item + 1))
    ASSERT_TRUE(Symbols().Do_Register(static_cast<short>(2 + item / 90), static_cast<short>(item % 90)));
  // The bar is full, so a cell is refused for lack of room and the fifth beep sounds.
  EXPECT_FALSE(Symbols().Do_Register(5, 0));
  EXPECT_EQ(CEqEdit::m_EqButtonHotKey.Count(), kMaxUserItems);
  EXPECT_EQ(BeepCount(), 5);
}

TEST_F(PaletteStrip, ACellInsideACharacterSelectionBeepsAndChangesNothing) {
  Type("x");
  CEqEdit& ed = Edit();
  // The selection is set up by hand: block mode on, the current node below the root, and its
  // parent's type changed for a moment to EQ_CHAR.
  ed.m_BlockOn = 1;
  ed.m_CurNode = ed.m_Root->m_Child;
  const std::string before = Content();
  CEq* parent = ed.m_CurNode->m_Parent;
  const std::int32_t kind = parent->m_Type;
  parent->m_Type = EQ_CHAR;
  const int steps = UndoSteps();
  // The refusal comes before an undo step is recorded, so the user has no empty step to undo.
  EXPECT_FALSE(Templates().Do(0, 3));
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(UndoSteps(), steps);
  // The type must be put back before the content is read, since the comparison is with text taken
  // from the unaltered tree.
  parent->m_Type = kind;
  ed.m_BlockOn = 0;
  EXPECT_EQ(Content(), before);
}

TEST_F(PaletteStrip, BadgeModeIgnoresClicksAndEndsWhenTheWindowGoesBack) {
  Templates().PopUpdateForToolTips(true, false);
  EXPECT_TRUE(Templates().TipsShown());
  Press(Templates(), 0);
  EXPECT_FALSE(Templates().PopUp().IsOpen());
  // Sending the window back ends badge mode by itself, with no call to hide the tips; otherwise
  // clicks would stay ignored after it returns.
  Window().DeactivateSelf();
  EXPECT_FALSE(Templates().TipsShown());
  Window().ActivateSelf();
  Press(Templates(), 0);
  EXPECT_TRUE(Templates().PopUp().IsOpen());
}

TEST_F(PaletteStrip, CommandOrControlClickTearsTheGroupOff) {
  Press(Symbols(), 2, ui::kCmdKey);
  Press(Templates(), 4, ui::kControlKey);
  EXPECT_FALSE(Symbols().PopUp().IsOpen());
  EXPECT_EQ(Symbols().Events().tearOffs, 1);
  // The torn-off group is reported in the editor's numbering, so symbol button 2 gives 18 + 2 =
  // 20, while template button 4 stays 4.
  EXPECT_EQ(Symbols().Events().lastTornGroup, 20);
  EXPECT_EQ(Templates().Events().lastTornGroup, 4);
}

TEST_F(PaletteStrip, HoverRaisesOneButtonAtATime) {
  Templates().PointerMoved(ButtonCentre(Templates(), 2), 0, 0);
  EXPECT_EQ(Templates().HoverIndex(), 2);
  // The pointer goes straight from one button to the next without leaving the strip, so the new
  // index has to replace the old one.
  Templates().PointerMoved(ButtonCentre(Templates(), 5), 0, 0);
  EXPECT_EQ(Templates().HoverIndex(), 5);
  Templates().PointerLeft();
  EXPECT_EQ(Templates().HoverIndex(), -1);
  Templates().PopUpdateForToolTips(true, false);
  Templates().PointerMoved(ButtonCentre(Templates(), 3), 0, 0);
  EXPECT_EQ(Templates().HoverIndex(), -1) << "nothing while badges show";
}

TEST_F(PaletteStrip, SymbolTopButtonThreeShowsGlyphTwentyOne) {
  CPopButtonList& strip = Symbols();
  strip.PopUpdateForToolTips(true, false);
  const Rect frame = strip.Frame();
  // The canvas has the strip's own size, so the button rectangles can be used directly as pixel
  // positions.
  CairoCanvas image(frame.right - frame.left, frame.bottom - frame.top);
  strip.DrawImage(image);
  const Rect& b = strip.ButtonRects()[3];
  const CairoCanvas* badges = strip.Pictures()->BadgeStrip();
  ASSERT_NE(badges, nullptr);
  for (int y = 0; y < kBadgeSide; ++y)
    for (int x = 0; x < kBadgeSide; ++x) {
      // The badge sits in the button's lower right corner. Its last column is b.right - 1, but the
      // + 1 puts its last row on b.bottom itself.
      const RGBColor drawn = image.GetPixel(b.right - kBadgeSide + x, b.bottom - kBadgeSide + 1 + y);
      // Symbol badges follow those of the 18 template buttons, so button 3 shows glyph 18 + 3 =
      // 21, which starts 21 pitches into the strip.
      const RGBColor glyph = badges->GetPixel(kBadgePitch * 21 + x, y);
      ASSERT_EQ(drawn.red, glyph.red) << x << "," << y;
    }
}

// One table of cells that cannot become user buttons: the cells whose
// handler changes nothing, and two that make sense only where they are.
TEST(UserButtonCells, TheRefusedCellsAreTheHandlerTablesEmptyOnesAndTwoMore) {
  // The handlers run without a document window here, so the equation tables are prepared once
  // before the first editor is opened.
  PrepareEquationTables();
  for (short group = 0; group < kPaletteGroupCount; ++group)
    for (short item = 0; item < kPaletteGroupItems[group]; ++item) {
      // Each cell gets a new editor, so what one handler inserts can't affect the next.
      EditorRun run;
      run.SetUp();
      ui::ScopedHeadlessDialogs dialogs;
      // Four OK answers are queued, so that a handler which opens a dialog can run to its end.
      dialogs->Script(std::vector<ui::ScriptedDialog>(4, ui::ScriptedDialog{{}, ui::kMessageOK}));
      CEqEdit& ed = run.Open("\\B{\\C(x)}");
      run.PlaceCaret({}, 1);
      const std::string before = ContentText(ed);
      // Groups are numbered across both strips here, and the symbol groups come after the template
      // groups.
      group < kFirstSymbolGroup ? ed.ETemplate(group, item) : ed.ESymbol(group, item);
      const bool doesNothing = ContentText(ed) == before;
      // These two do change the equation when chosen, so the comparison alone would accept them as
      // buttons; they are the template cells that Do_Register refuses above.
      const bool onlyInPlace = (group == 2 && item == 8) || (group == 14 && item == 1);
      EXPECT_EQ(CellCanBeButton(group, item), !doesNothing && !onlyInPlace) << group << "/" << item;
      run.TearDown();
    }
  // A negative group is refused, not used as an index into the tables.
  EXPECT_FALSE(CellCanBeButton(-1, 0));
  EXPECT_FALSE(CellCanBeButton(18, 28));
}

}  // namespace
}  // namespace vorne::test
