// The preference window through the document window's commands: where it
// opens and with which focus, what Apply, OK, Cancel and the other buttons
// give the equation, its undo history and the application, and the general
// options it changes at once.
#include "app/tests/PreferenceWindowSupport.h"
#include "app/dialogs/CEqPrefSpaceAddition.h"
#include "app/dialogs/StylePositionDialog.h"
#include "app/tests/UndatedText.h"
#include "model/CPref.h"
#include "model/EqNames.h"
#include "model/EqTables.h"
#include "platform/core/PString.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fs/UserFolders.h"
#include "platform/tests/ScopedHome.h"
#include "platform/ui/Screens.h"

#include <algorithm>
#include <cstring>

namespace vorne::test {
namespace {

using namespace dialogs;
using namespace dialogs::prefpane;

// The fields of a stored length, copied out of the packed record.
float V(const HUnit& u) { return u.m_Value; }
// An int, so that units compare directly with pop-up values and print as numbers.
int U(const HUnit& u) { return u.m_Unit; }

// Values are gathered inside the window's script and compared after it has closed, since the panes
// are gone by then.
TEST_F(PreferenceWindowTest, EachCommandOpensItsPanelWithItsFieldFocusedAndSelected) {
  struct Case {
    ui::CommandT command;
    int tab;
    ui::PaneIDT focused;  // 0: none
  };
  const Case cases[] = {
      {kCmdSpacingDialog, kTabSpacing, 1000}, {kCmdDefineStyles, kTabStyles, 0}, {kCmdDefineSizes, kTabSizes, 4005}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    int tab = 0;
    ui::LCommander* target = nullptr;
    // The two start out unequal, so the comparison below fails if the step never ran.
    std::size_t selected = 0, length = 1;
    RunOn(c.command, {Do([&](ui::LWindow& w) {
                        tab = w.FindPaneByID(kTabs)->GetValue();
                        target = ui::LCommander::GetTarget();
                        if (c.focused) {
                          // The whole text counts as selected when the distance from start to end
                          // equals its length.
                          selected = FieldOf(w, c.focused).SelectionEnd() - FieldOf(w, c.focused).SelectionStart();
                          length = FieldOf(w, c.focused).GetText().size();
                        }
                      }),
                      Say(ui::kMessageCancel)});
    EXPECT_EQ(tab, c.tab);
    if (c.focused) {
      EXPECT_EQ(selected, length);
      // An empty field would make the comparison above hold with nothing selected.
      EXPECT_GT(length, 0u);
    }
    // The panel is remembered even though the window was left by Cancel.
    EXPECT_EQ(CEqPref::sPrefWinTab, c.tab);
  }
}

// Each part puts a saved place into CEqPref, opens the window and reads where it really is. The
// screen is set to a known size first, so the results do not depend on the machine.
TEST_F(PreferenceWindowTest, TheWindowOpensWhereItWasAndOnScreen) {
  // Rectangles are top, left, bottom, right: a single screen 1920 wide and 1080 high.
  SetScreenRects({{0, 0, 1080, 1920}});
  // An empty rectangle means that no place was saved, and the window then opens at 200 across and
  // 100 down.
  CEqPref::sPrefWinLocation = {0, 0, 0, 0};
  Rect first{};
  RunOnSpacing({Do([&](ui::LWindow& w) { first = w.GlobalBounds(); }), Say(ui::kMessageCancel)});
  EXPECT_EQ(first.left, 200);
  EXPECT_EQ(first.top, 100);
  // Closing the window writes its place back, by Cancel too.
  EXPECT_EQ(CEqPref::sPrefWinLocation.left, 200);
  // Partly off the right and bottom edges: pulled back inside.
  CEqPref::sPrefWinLocation = {900, 1700, 1400, 2400};
  // The saved place runs to 2400 across and 1400 down, 480 and 320 beyond the screen.
  Rect pulled{};
  RunOnSpacing({Do([&](ui::LWindow& w) { pulled = w.GlobalBounds(); }), Say(ui::kMessageCancel)});
  EXPECT_LE(pulled.right, 1920);
  EXPECT_LE(pulled.bottom, 1080);
  // Pulling the window up must not push it too high: its top stays at 25 or lower on the screen.
  EXPECT_GE(pulled.top, 25);
  // On a screen no longer attached: onto the document window's screen.
  CEqPref::sPrefWinLocation = {100, 3000, 660, 3760};
  // The saved left edge, 3000, lies wholly beyond the one screen there is.
  Rect moved{};
  RunOnSpacing({Do([&](ui::LWindow& w) { moved = w.GlobalBounds(); }), Say(ui::kMessageCancel)});
  EXPECT_LE(moved.right, 1920);
  // The screen list is shared by the process. The checks above are EXPECTs, which do not leave the
  // test, so this line is reached even when one fails.
  ResetScreenRects();
}

TEST_F(PreferenceWindowTest, OKWithNothingChangedAddsNoUndoStep) {
  // The save date is taken out of the text, as it may differ between two otherwise equal
  // equations.
  const std::string before = vorne::test::WithoutSaveDate(View().EquationText());
  RunOnSpacing({Say(ui::kMessageOK)});
  // Shows that the window really came up; without it the test would pass if the command did
  // nothing.
  ASSERT_EQ(script.shown, std::vector<ui::ResIDT>{kPreferenceDialogID});
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(vorne::test::WithoutSaveDate(View().EquationText()), before);
}

TEST_F(PreferenceWindowTest, ApplyTwiceIsOneStepAndCancelAfterApplyPutsEverythingBack) {
  const std::string before = vorne::test::WithoutSaveDate(View().EquationText());
  // The look is compared besides the text, so a change of settings that the text might not show is
  // caught as well.
  const EquationLook look = EquationLook::Of(Edit());
  RunOnSpacing({Do([](ui::LWindow& w) {
                  FieldOf(w, 1000).UserEnteredText("33");
                  w.FindPaneByID(kSumSymbol)->SetValue(3);
                  // The style is chosen before the step button is pressed, because the buttons
                  // depend on it: with a shipped style the first one is disabled.
                  w.FindPaneByID(kArrowStyle)->SetValue(1);
                  w.FindPaneByID(4550)->BroadcastMessage(4550);
                }),
                Do(Press(kApply)), Do(Press(kApply)), Do([&](ui::LWindow&) {
                  // Two presses of Apply leave a single entry, so the second one neither repeats
                  // nor adds to the first.
                  EXPECT_EQ(UndoKinds(), std::vector<int>{kActionDefineStyleSet});
                  // The checks run while the window is still open: Apply writes to the equation at
                  // once and does not wait for the window to close.
                  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[0]), 33);
                  EXPECT_EQ(Edit().m_SumSymbolIdx, 3);
                }),
                Say(ui::kMessageCancel)});
  // Cancel redefines the spacing back, and the equation is as it was.
  EXPECT_EQ(UndoKinds(), (std::vector<int>{kActionDefineStyleSet, kActionDefineSpacing}));
  EXPECT_TRUE(EquationLook::Of(Edit()) == look);
  EXPECT_EQ(vorne::test::WithoutSaveDate(View().EquationText()), before);
}

// Cancel after Apply takes back each table the window changed with the
// redefinition of that table, in the order sizes, styles, spacing; the
// relation switches go back with the spacing.
TEST_F(PreferenceWindowTest, CancelRedefinesBackEachChangedTable) {
  const auto sizes = [](ui::LWindow& w) { FieldOf(w, 4006).SetText("9"); };
  // The box is turned to the opposite of what it shows, so the edit is a real change whatever the
  // style was.
  const auto styles = [](ui::LWindow& w) {
    ui::LPane& bold = *w.FindPaneByID(kFirstRowBold + 2);
    bold.SetValue(1 - bold.GetValue());
  };
  const auto spacing = [](ui::LWindow& w) { FieldOf(w, 1000).UserEnteredText("33"); };
  // Flipped for the same reason: writing back the value already there would change nothing and
  // give no step to look for.
  const auto relation = [](ui::LWindow& w) {
    ui::LPane& large = *w.FindPaneByID(kLargeSizes);
    large.SetValue(1 - large.GetValue());
  };
  struct Case {
    const char* name;
    // Carried out one after the other in one script step, ahead of the single Apply.
    std::vector<std::function<void(ui::LWindow&)>> edits;
    bool applied;
    // The steps expected from Cancel alone; the one made by Apply is put in front of them later.
    std::vector<int> cancelSteps;
  };
  // The last case edits in the order spacing, relation, styles, sizes but expects sizes, styles,
  // spacing. The order therefore comes from the window and not from the user's edits. Spacing is
  // listed once there, although both the spacing and the switches were changed.
  const Case cases[] = {
      {"nothing applied", {sizes, spacing}, false, {}},
      {"sizes", {sizes}, true, {kActionDefineSize}},
      {"styles", {styles}, true, {kActionDefineStyle}},
      {"spacing", {spacing}, true, {kActionDefineSpacing}},
      {"relation switches", {relation}, true, {kActionDefineSpacing}},
      {"every table",
       {spacing, relation, styles, sizes},
       true,
       {kActionDefineSize, kActionDefineStyle, kActionDefineSpacing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one equation. Emptying its history makes the kinds found below those of this
    // case only.
    Edit().m_ActionMgr.Clear();
    // Taken anew for each case, which has to end where it began.
    const EquationLook look = EquationLook::Of(Edit());
    std::vector<DialogStep> steps = {Do([&](ui::LWindow& w) {
      for (const auto& edit : c.edits) edit(w);
    })};
    // Without Apply the edits never leave the window, so Cancel has nothing to redefine and the
    // history stays empty.
    if (c.applied) steps.push_back(Do(Press(kApply)));
    steps.push_back(Say(ui::kMessageCancel));
    RunOnSpacing(std::move(steps));
    std::vector<int> expected = c.cancelSteps;
    // Apply's step is the older one and comes first. For "sizes" the whole list is the style set,
    // then the size redefinition.
    if (c.applied) expected.insert(expected.begin(), kActionDefineStyleSet);
    EXPECT_EQ(UndoKinds(), expected);
    EXPECT_TRUE(EquationLook::Of(Edit()) == look);
  }
}

// Undo after OK takes back the style-set redefinition: the four tables. The
// fonts, arrowheads and switches the window wrote stay, and the document
// is left to be saved.
TEST_F(PreferenceWindowTest, UndoAfterOKTakesBackTheTables) {
  const EquationLook look = EquationLook::Of(Edit());
  Edit().m_Status &= static_cast<std::uint8_t>(~kStatusModified);
  // Only the spacing field belongs to one of the tables. The symbol, the two switches and the
  // arrow step are there to show what undo leaves alone.
  RunOnSpacing({Do([](ui::LWindow& w) {
                  FieldOf(w, 1001).UserEnteredText("20");
                  w.FindPaneByID(kIntegralSymbol)->SetValue(2);
                  w.FindPaneByID(kGlyphAccents)->SetValue(0);
                  w.FindPaneByID(kUprightWords)->SetValue(1);
                  w.FindPaneByID(4559)->BroadcastMessage(4559);
                }),
                Say(ui::kMessageOK)});
  // The five edits still make one step, because OK records the tables together.
  EXPECT_EQ(UndoKinds(), std::vector<int>{kActionDefineStyleSet});
  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[1]), 20);
  // Undo goes through the window's command, the way the user would reach it.
  Window().ObeyCommand(kCmdUndoEdit, nullptr);
  const EquationLook after = EquationLook::Of(Edit());
  // The comparison has two halves: the tables must match the look from before the window, while
  // the rest must differ from it.
  EXPECT_TRUE(after.SameTables(look));
  EXPECT_EQ(Edit().m_IntSymbolIdx, 2);
  EXPECT_EQ(Edit().m_UseGlyphVectorAccent, 0);
  EXPECT_EQ(Edit().m_noUCVariableForWord, 1);
  EXPECT_FALSE(after.SameRest(look));
}

// Fonts, arrowheads or switches alone make no undo step, yet the document
// is changed.
TEST_F(PreferenceWindowTest, OKWithOnlyASwitchChangedMarksTheDocument) {
  // The bit is cleared first, or the last check could be met by an earlier change, such as
  // building the equation.
  Edit().m_Status &= static_cast<std::uint8_t>(~kStatusModified);
  RunOnSpacing({Do([](ui::LWindow& w) { w.FindPaneByID(kUprightWords)->SetValue(1); }), Say(ui::kMessageOK)});
  // This is why the modified bit has to be set separately: there is no undo step from which the
  // change could be seen.
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(Edit().m_noUCVariableForWord, 1);
  EXPECT_NE(Edit().m_Status & kStatusModified, 0);
}

// Works from the table of fields, so a field added there is tested without a change here. The
// first walk only moves the focus, the second fills in numbers, and after Apply each entry is read
// back.
TEST_F(PreferenceWindowTest, EverySpacingFieldShowsItsIllustrationAndReachesItsEntry) {
  RunOnSpacing({Do([&](ui::LWindow& w) {
                  CEqPreferenceDialog& d = Prefs(w);
                  for (const SpacingField& f : SpacingFields()) {
                    SCOPED_TRACE(f.field);
                    // The illustration follows the focused field, so each field is focused before
                    // the picture is asked for.
                    d.FocusSpacingField(f.field);
                    EXPECT_EQ(d.SpacingIllustration(), f.illustration);
                  }
                  // A loop of its own, after the walk: moving the focus can rewrite a linked
                  // field, as with 1124 and 1125 in the next test.
                  for (const SpacingField& f : SpacingFields()) FieldOf(w, f.field).SetText("30");
                }),
                Do(Press(kApply)), Do([&](ui::LWindow& w) {
                  for (const SpacingField& f : SpacingFields()) {
                    SCOPED_TRACE(f.field);
                    EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[f.spacing]), 30);
                    // The stored unit must be the one the field's pop-up shows, found at the
                    // field's number plus 1000.
                    EXPECT_EQ(U(Edit().m_EqDefineSpaceTbl[f.spacing]), w.FindPaneByID(f.field + 1000)->GetValue());
                  }
                }),
                Say(ui::kMessageCancel)});
}

// The steps inside the window follow one another on the same panes, so their order matters. Two
// results are looked at only after Apply: the last accepted number and the field left empty.
TEST_F(PreferenceWindowTest, SpacingFieldsKeepTheirLimitsConvertUnitsAndFallBackToFactory) {
  // A known full size, so that the conversion between points and percent has a definite answer.
  Edit().m_EqDefineSizeTbl[0] = HUnit(kUnitPoint, 12);
  RunOnSpacing({Do([&](ui::LWindow& w) {
                  // Beyond the limits: refused.
                  EXPECT_FALSE(FieldOf(w, 1000).UserEnteredText("-60"));
                  // Accepted, and still there after Apply. The refused -60 before it has left
                  // nothing behind.
                  EXPECT_TRUE(FieldOf(w, 1000).UserEnteredText("-40"));
                  EXPECT_FALSE(FieldOf(w, 1124).UserEnteredText("60"));
                  // LimitsOf has no entry for 1003, yet a negative number is refused there too.
                  EXPECT_FALSE(FieldOf(w, 1003).UserEnteredText("-1"));
                  // 6 points are 50 % of a 12-point full size.
                  w.FindPaneByID(2001)->SetValue(kUnitPoint);
                  // The unit was switched to points before this text was set, so the 6 is meant as
                  // points and is converted only by the next line: 6 / 12 = 50 %.
                  FieldOf(w, 1001).SetText("6");
                  w.FindPaneByID(2001)->SetValue(kUnitPercent);
                  EXPECT_EQ(FieldOf(w, 1001).GetText(), "50");
                  // The linked percent fields: 40 and 70 give 60.
                  FieldOf(w, 1124).SetText("40");
                  FieldOf(w, 1125).SetText("70");
                  // Bringing the focus to 1124 makes its number the leading one, and 1125 becomes
                  // what is left of 100: 100 - 40 = 60. The 70 typed there is lost.
                  Prefs(w).FocusSpacingField(1124);
                  EXPECT_EQ(FieldOf(w, 1125).GetText(), "60");
                  // Empty is not zero: at Apply such a field takes the factory value of its entry,
                  // checked below.
                  FieldOf(w, 1002).SetText("");
                }),
                Do(Press(kApply)), Do([&](ui::LWindow&) {
                  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[2]), V(CEqn::m_FactoryEqDefineSpaceTbl[2]));
                  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[0]), -40);
                }),
                Say(ui::kMessageCancel)});
}

// These entries have no spacing field. Each is written from a switch or a pop-up, and the numbers
// below tie the control to its place in the table.
TEST_F(PreferenceWindowTest, SwitchControlsWriteTheirSpacingEntries) {
  RunOnSpacing({Do([&](ui::LWindow& w) {
                  w.FindPaneByID(kLineGapSwitch)->SetValue(1);
                  // The switch governs a field and its unit pop-up together, and both follow it at
                  // once, without Apply.
                  EXPECT_TRUE(w.FindPaneByID(1007)->IsEnabled());
                  EXPECT_TRUE(w.FindPaneByID(2007)->IsEnabled());
                  w.FindPaneByID(kLineGapSwitch)->SetValue(0);
                  EXPECT_FALSE(w.FindPaneByID(1007)->IsEnabled());
                  // Switched on again, because entry 133 is expected to hold 1 in the end.
                  w.FindPaneByID(kLineGapSwitch)->SetValue(1);
                  w.FindPaneByID(kTightSwitch)->SetValue(1);
                  w.FindPaneByID(kNoDivideSwitch)->SetValue(1);
                  // The count is stored one lower than the item, so item 4 gives 3 in entry 145.
                  // The gap pop-up is stored as it is, so item 2 gives 2.
                  w.FindPaneByID(kCountPopup)->SetValue(4);
                  w.FindPaneByID(kGapPopup)->SetValue(2);
                }),
                Do(Press(kApply)), Do([&](ui::LWindow&) {
                  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[133]), 1);
                  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[143]), 1);
                  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[123]), 1);
                  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[145]), 3);
                  // The count is a bare number and carries unit 0.
                  EXPECT_EQ(U(Edit().m_EqDefineSpaceTbl[145]), 0);
                  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[121]), 2);
                }),
                Say(ui::kMessageCancel)});
}

TEST_F(PreferenceWindowTest, RelationCellsAndTheirRowsStayInTheTable) {
  // A reference into the equation, so the checks after Apply see the new cells without fetching
  // the table again.
  auto& relation = Edit().m_EqRelationTbl;
  // The old flags are kept in order to see later that only one bit of this cell was touched.
  const std::int8_t flags = relation[11][10];
  RunOnSpacing({Do([&](ui::LWindow& w) {
                  // Page 18 is the relation table, reached here directly and not by way of the
                  // grid.
                  Prefs(w).SwitchTargetFromOutside(18);
                  EXPECT_TRUE(Prefs(w).FindPaneByID(kRelationPicture)->IsVisible());
                  // The classes are joined to begin with, so that the refusals of the higher rows
                  // can be tried before they are allowed.
                  w.FindPaneByID(kRelationApart)->SetValue(0);
                  // Rows 10 and 11 (classes 9 and 10) only while they are kept apart; no row 12.
                  ResetBeepCount();
                  w.FindPaneByID(kRelationRow)->SetValue(11);
                  // A refused row does not stay in the pop-up: it goes back to 1, and one beep
                  // tells the user.
                  EXPECT_EQ(w.FindPaneByID(kRelationRow)->GetValue(), 1);
                  EXPECT_EQ(BeepCount(), 1);
                  w.FindPaneByID(kRelationRow)->SetValue(12);
                  EXPECT_EQ(w.FindPaneByID(kRelationRow)->GetValue(), 1);
                  w.FindPaneByID(kRelationApart)->SetValue(1);
                  w.FindPaneByID(kRelationRow)->SetValue(11);
                  EXPECT_EQ(w.FindPaneByID(kRelationRow)->GetValue(), 11);
                  // The picture's number is 96 plus the row, here 107.
                  EXPECT_EQ(Prefs(w).SpacingIllustration(), 96 + 11);
                  w.FindPaneByID(kRelationColumn)->SetValue(3);
                  // Item 21 stands for kind 0. Pop-up items count from 1 and the table from 0, so
                  // row 11 and column 3 are the cell [10][2].
                  w.FindPaneByID(kRelationKind)->SetValue(21);
                  Prefs(w).SwitchTargetFromOutside(2);
                  EXPECT_FALSE(Prefs(w).FindPaneByID(kRelationPicture)->IsVisible());
                }),
                Do(Press(kApply)), Do([&](ui::LWindow&) {
                  EXPECT_EQ(relation[10][2], 0);  // row 10, column 2: kind 0 (item 21)
                  // Whether classes 9 and 10 are kept apart is bit 2 of this cell, which lies
                  // outside the rows and columns the pop-ups can choose.
                  EXPECT_EQ(relation[11][10] & 2, 2);
                  // The cell holds other flags as well, so the bit has to be merged in and the
                  // cell never overwritten.
                  EXPECT_EQ(relation[11][10] & ~2, flags & ~2);
                }),
                Say(ui::kMessageCancel)});
}

// Odd numbers are put in with SetText and corrected only at Apply. A full size of 0 becomes 1
// point, and one of 5000 is brought down to 127.99 points or less.
TEST_F(PreferenceWindowTest, SizesKeepAPointFullSizeWithinBounds) {
  RunOn(kCmdDefineSizes, {Do([&](ui::LWindow& w) {
                            ResetBeepCount();
                            // The other sizes can be percentages of the full size, so the full
                            // size cannot be a percentage itself. The choice is refused with a
                            // beep and the pop-up does not keep it.
                            w.FindPaneByID(4000)->SetValue(kUnitPercent);
                            EXPECT_EQ(BeepCount(), 1);
                            EXPECT_NE(w.FindPaneByID(4000)->GetValue(), kUnitPercent);
                            // The info line is blank, a single space, until a field such as 4006
                            // that has something to tell gets the focus.
                            EXPECT_EQ(w.FindPaneByID(kSizeInfo)->GetDescriptor(), " ");
                            w.FindPaneByID(kLargeSizes)->SetValue(0);
                            // The switch takes the controls of the large sizes with it in both
                            // directions; the fields 4018 and 4019 belong to them.
                            EXPECT_FALSE(w.FindPaneByID(4018)->IsEnabled());
                            EXPECT_FALSE(w.FindPaneByID(4017)->IsEnabled());
                            w.FindPaneByID(kLargeSizes)->SetValue(1);
                            EXPECT_TRUE(w.FindPaneByID(4019)->IsEnabled());
                            FieldOf(w, 4006).BecomeTarget();
                            // The second size row shows figure 1, the illustration listed for it
                            // in SizeRows.
                            EXPECT_EQ(Prefs(w).SizesIllustration(), 1);
                            EXPECT_NE(w.FindPaneByID(kSizeInfo)->GetDescriptor(), " ");
                            FieldOf(w, 4005).SetText("0");
                            FieldOf(w, 4006).SetText("-5");
                          }),
                          Do(Press(kApply)), Do([&](ui::LWindow&) {
                            // A full size of nothing becomes the smallest one; a size below nothing the factory one.
                            EXPECT_FLOAT_EQ(Edit().m_EqDefineSizeTbl[0].to_point(0), 1);
                            EXPECT_GT(V(Edit().m_EqDefineSizeTbl[1]), 0);
                          }),
                          Do([](ui::LWindow& w) { FieldOf(w, 4005).SetText("5000"); }), Do(Press(kApply)),
                          Do([&](ui::LWindow&) { EXPECT_LE(Edit().m_EqDefineSizeTbl[0].to_point(0), 127.99f); }),
                          Say(ui::kMessageCancel)});
}

TEST_F(PreferenceWindowTest, StyleGroupsAndFontsTheMenuLacks) {
  // A font no menu lists stays through Apply, with its face.
  STYLE_TABLE& row = Edit().m_EqDefineStyleTbl[27];
  const std::string unlisted = "No Such Font Family";
  // The name is stored with its length first. The slot is overwritten by hand because no menu
  // could supply this font.
  row.m_FontName[0] = static_cast<unsigned char>(unlisted.size());
  std::memcpy(row.m_FontName + 1, unlisted.data(), unlisted.size());
  row.m_Face = kRowFaceBold;
  // A copy, since row refers to the entry in the equation and would change along with it.
  const STYLE_TABLE kept = row;
  RunOn(kCmdDefineStyles, {Do([&](ui::LWindow& w) {
                             w.FindPaneByID(kStyleGroup)->SetValue(3);
                             // The pop-up counts groups from 1 and the window from 0. Entry 27 is
                             // in the third group, where panes 3005 and 3025 show its font and its
                             // bold box.
                             EXPECT_EQ(Prefs(w).StyleGroup(), 2);
                             ui::LPane& font = *w.FindPaneByID(3005);
                             // Items count from 1, so a value equal to their number is the last
                             // one. That is the blank item, which stands for a font the menu does
                             // not have.
                             EXPECT_EQ(font.GetValue(), static_cast<std::int32_t>(font.Items().size()));
                             EXPECT_EQ(font.Items().back(), "  ");
                             EXPECT_EQ(w.FindPaneByID(3025)->GetValue(), 1);
                           }),
                           Do(Press(kApply)), Say(ui::kMessageOK)});
  // The whole entry is compared byte for byte after both Apply and OK. The blank item must not be
  // written back as a font name, nor the face be lost with it.
  EXPECT_EQ(std::memcmp(&Edit().m_EqDefineStyleTbl[27], &kept, sizeof kept), 0);
}

// Every row of the factory styles shows its font, the program's faces as
// their family with the face in the boxes and the Japanese font under the
// name of the font that draws it; bold and italic can be changed on every
// row, and a row shown under another name keeps its own.
TEST_F(PreferenceWindowTest, EveryStyleRowShowsItsFontAndTakesBoldAndItalic) {
  auto nameOf = [](const STYLE_TABLE& entry) { return PStringToString(entry.m_FontName); };
  // Gives the item's number as the pop-up counts it, from 1. A text that is not there gives one
  // more than the number of items, which is no item.
  auto itemOf = [](const ui::LPane& popup, const std::string& text) {
    const auto& items = popup.Items();
    return static_cast<std::int32_t>(std::find(items.begin(), items.end(), text) - items.begin()) + 1;
  };
  // Starts from the factory table, since the expectations below are the fonts of its rows.
  std::memcpy(Edit().m_EqDefineStyleTbl, CEqn::m_FactoryEqDefineStyleTbl, sizeof Edit().m_EqDefineStyleTbl);
  constexpr int kTextRow = 0, kVariableRow = 2, kGreekRow = 3, kNumberRow = 7, kExtra2Row = 9, kExtra3Row = 10;
  // Read from the table rather than spelled out. Row 9 is later expected to hold the same name.
  const std::string mincho = nameOf(CEqn::m_FactoryEqDefineStyleTbl[kNumberRow]);
  // The Japanese name draws with a Noto font where one is installed, else with none the menu lists.
  const bool minchoDrawn = FontRegistry::Instance().FamilyFromName(mincho) != kNoFontFamily;
  // Gives the text of the chosen item, or an empty text when the value is outside the menu, so a
  // bad value fails a comparison and is not used as an index.
  auto shown = [](ui::LWindow& w, int row) {
    const ui::LPane& font = *w.FindPaneByID(kFirstRowFont + row);
    const std::int32_t item = font.GetValue();
    return item >= 1 && item <= static_cast<std::int32_t>(font.Items().size()) ? font.Items()[item - 1] : "";
  };
  RunOn(kCmdDefineStyles, {Do([&](ui::LWindow& w) {
                             for (int row = 0; row < kStyleRows; ++row) {
                               SCOPED_TRACE(row);
                               // Only the two rows with the Japanese font depend on what is
                               // installed. The other rows use fonts that must be listed on any
                               // machine running the test.
                               const bool listed = (row != kNumberRow && row != kExtra2Row) || minchoDrawn;
                               EXPECT_EQ(shown(w, row) != "  ", listed) << shown(w, row);
                               // A row on the blank item has no family whose faces could be
                               // offered, so its boxes are disabled together.
                               EXPECT_EQ(w.FindPaneByID(kFirstRowBold + row)->IsEnabled(), listed);
                               EXPECT_EQ(w.FindPaneByID(kFirstRowItalic + row)->IsEnabled(), listed);
                             }
                             EXPECT_EQ(shown(w, kTextRow), "QXa Century");
                             // The face is split off the name: the pop-up shows the bare family
                             // and the italic box is on.
                             EXPECT_EQ(shown(w, kVariableRow), "QXa CenturyB");
                             EXPECT_EQ(w.FindPaneByID(kFirstRowItalic + kVariableRow)->GetValue(), 1);
                             EXPECT_EQ(w.FindPaneByID(kFirstRowBold + kVariableRow)->GetValue(), 0);
                             if (minchoDrawn) {
                               // rfind with position 0 looks only at the start of the text, so a
                               // result of 0 means that the name begins with these words.
                               EXPECT_EQ(shown(w, kNumberRow).rfind("Noto Serif CJK", 0), 0u) << shown(w, kNumberRow);
                             }
                             // One row gains a face and one exchanges italic for bold. Greek and
                             // the second extra row are left alone as a check on rows nobody
                             // touched.
                             w.FindPaneByID(kFirstRowBold + kTextRow)->SetValue(1);
                             w.FindPaneByID(kFirstRowItalic + kVariableRow)->SetValue(0);
                             w.FindPaneByID(kFirstRowBold + kVariableRow)->SetValue(1);
                             // Only where the font can be drawn, since the box is disabled
                             // otherwise.
                             if (minchoDrawn) w.FindPaneByID(kFirstRowItalic + kNumberRow)->SetValue(1);
                             // A font chosen on a row is named as the menu names it.
                             ui::LPane& extra3 = *w.FindPaneByID(kFirstRowFont + kExtra3Row);
                             extra3.SetValue(itemOf(extra3, "QXa CenturyS"));
                           }),
                           Say(ui::kMessageOK)});
  const STYLE_TABLE* styles = Edit().m_EqDefineStyleTbl;
  // Name and face are checked together, because a face may be kept in either of them.
  auto expect = [&](int row, const std::string& name, std::int16_t face) {
    SCOPED_TRACE(row);
    EXPECT_EQ(nameOf(styles[row]), name);
    EXPECT_EQ(styles[row].m_Face, face);
  };
  expect(kTextRow, "QXa Century", kRowFaceBold);
  // Italic has left the entry and bold is in the face number, with the bare family as the name.
  expect(kVariableRow, "QXa CenturyB", kRowFaceBold);
  // An untouched row of the program's fonts comes back with its italic in the name and a face of
  // 0.
  expect(kGreekRow, "QXa GreekB Italic", 0);
  // The row was shown under the Noto name but is stored under its own. Only the face records the
  // change, and it stays 0 where the box could not be used.
  expect(kNumberRow, mincho, minchoDrawn ? kRowFaceItalic : 0);
  expect(kExtra2Row, mincho, 0);
  expect(kExtra3Row, "QXa CenturyS", 0);
}

// Each row of the Styles panel is labelled with the style it edits: its
// Italic box changes that style and no other.
TEST_F(PreferenceWindowTest, EachStyleRowIsLabelledWithTheStyleItsBoxesChange) {
  // The factory table as the window writes it back unchanged (faces of the
  // program's fonts go into their names).
  std::memcpy(Edit().m_EqDefineStyleTbl, CEqn::m_FactoryEqDefineStyleTbl, sizeof Edit().m_EqDefineStyleTbl);
  // The window rewrites some rows even when nothing is changed, so the table to compare with is
  // taken after one such pass.
  RunOn(kCmdDefineStyles, {Say(ui::kMessageOK)});
  // A face goes into the name of a font of the program's, else into the face.
  auto look = [](const STYLE_TABLE& entry) {
    // Name and face are joined into one text, so that a face which moves into the name still
    // counts as a change.
    return PStringToString(entry.m_FontName) + "/" + std::to_string(entry.m_Face);
  };
  std::vector<std::string> unchanged;
  // Had the raw factory table been kept here, rows that are merely rewritten would look changed in
  // the loop below.
  for (int style = 0; style < kStyleRows; ++style) unchanged.push_back(look(Edit().m_EqDefineStyleTbl[style]));
  for (int row = 0; row < kStyleRows; ++row) {
    // Each round begins with the factory table again, so the change of the previous row is gone.
    std::memcpy(Edit().m_EqDefineStyleTbl, CEqn::m_FactoryEqDefineStyleTbl, sizeof Edit().m_EqDefineStyleTbl);
    SCOPED_TRACE(eq_style_label(row));
    std::string label;
    bool enabled = false;
    RunOn(kCmdDefineStyles, {Do([&](ui::LWindow& w) {
                               const ui::LPane& font = *w.FindPaneByID(kFirstRowFont + row);
                               // The label is found by its place: a caption in the same view, at
                               // the same height as the font pop-up and to the left of it. Moving
                               // one of them without the other in the layout makes this search
                               // miss.
                               for (const auto& pane : font.GetSuperView()->SubPanes())
                                 if (pane->GetClassID() == ui::kClassCaption && pane->Frame().top == font.Frame().top &&
                                     pane->Frame().left < font.Frame().left)
                                   label = pane->GetDescriptor();
                               ui::LPane& italic = *w.FindPaneByID(kFirstRowItalic + row);
                               // Remembered for use after the window has closed. The box is
                               // flipped, so the change is real whether it was on or off.
                               enabled = italic.IsEnabled();
                               if (enabled) italic.SetValue(italic.GetValue() ? 0 : 1);
                             }),
                             Say(ui::kMessageOK)});
    // Checked before the early exit, so rows that cannot be changed still have their label tested.
    EXPECT_EQ(label, eq_style_label(row));
    if (!enabled) continue;  // a font drawn by no installed family has no faces to change
    // Each style must differ from the untouched table exactly when it is the row's own. This
    // catches a box that changes nothing as well as one that changes a second style.
    for (int style = 0; style < kStyleRows; ++style)
      EXPECT_EQ(look(Edit().m_EqDefineStyleTbl[style]) != unchanged[style], style == row) << eq_style_label(style);
  }
}

TEST_F(PreferenceWindowTest, OnlyEtcFontsAndNoBlankItemCanBeChosen) {
  RunOn(kCmdDefineStyles, {Do([](ui::LWindow& w) {
                             const ui::LPane& etc = *w.FindPaneByID(kEtcFont);
                             int enabled = 0;
                             for (std::size_t i = 0; i < etc.Items().size(); ++i) {
                               const bool isEtc = etc.Items()[i].find("Etc") != std::string::npos;
                               // Positions in the list count from 0 and items from 1, hence the
                               // added one.
                               EXPECT_EQ(etc.IsItemEnabled(static_cast<int>(i) + 1), isEtc) << etc.Items()[i];
                               enabled += isEtc ? 1 : 0;
                             }
                             // If no Etc font were listed, the loop would pass with the whole menu
                             // disabled.
                             EXPECT_GT(enabled, 0) << "the program's Etc fonts are listed";
                             for (int row = 0; row < kStyleRows; ++row) {
                               const ui::LPane& font = *w.FindPaneByID(kFirstRowFont + row);
                               // The last item is the blank one. The window may show it for an
                               // unknown font, but the user cannot pick it.
                               EXPECT_FALSE(font.IsItemEnabled(static_cast<int>(font.Items().size())));
                               EXPECT_TRUE(font.IsItemEnabled(1));
                             }
                           }),
                           Say(ui::kMessageCancel)});
}

TEST_F(PreferenceWindowTest, ClassesNineAndTenAreItemsOnlyWhileKeptApart) {
  RunOnSpacing({Do([](ui::LWindow& w) {
                  Prefs(w).SwitchTargetFromOutside(18);
                  // Off, on and off again: the second off shows that the items are disabled once
                  // more, not merely disabled from the start.
                  for (const bool apart : {false, true, false}) {
                    w.FindPaneByID(kRelationApart)->SetValue(apart ? 1 : 0);
                    for (ui::PaneIDT popup : {kRelationRow, kRelationColumn}) {
                      // Item 9 stands for the classes when they are joined, so it stays available
                      // either way.
                      EXPECT_TRUE(w.FindPaneByID(popup)->IsItemEnabled(9));
                      EXPECT_EQ(w.FindPaneByID(popup)->IsItemEnabled(10), apart);
                      EXPECT_EQ(w.FindPaneByID(popup)->IsItemEnabled(11), apart);
                    }
                  }
                }),
                Say(ui::kMessageCancel)});
}

// A second dialog edits the styles on a copy owned by the preference window. It is opened three
// times: Cancel must drop the copy, OK must hand it to the window, and the factory button must
// start it afresh. At the end the outer Cancel leaves the equation untouched.
TEST_F(PreferenceWindowTest, SizeAndPositionEditsACopyOfTheStyleTable) {
  constexpr int kRow = 2;  // group 1, row 2: style entry 2
  // A copy for the comparison at the end; the factory entry on the next line is constant and needs
  // only a reference.
  const STYLE_TABLE before = Edit().m_EqDefineStyleTbl[kRow];
  const STYLE_TABLE& factory = CEqn::m_FactoryEqDefineStyleTbl[kRow];
  // Copies of the numbers: the table's entries are packed, their fields unaligned.
  auto size = [](ui::LWindow& w) -> float { return Prefs(w).Get_Style_Value()[kRow].m_SizeChange.m_Value; };
  // These helpers read the table the preference window works on, not the equation's, so they show
  // what the second dialog gave back before anything is applied.
  auto shift = [](ui::LWindow& w) -> float { return Prefs(w).Get_Style_Value()[kRow].m_BaseShift.m_Value; };
  auto shiftUnit = [](ui::LWindow& w) -> int { return Prefs(w).Get_Style_Value()[kRow].m_BaseShift.m_Unit; };
  const float beforeSize = before.m_SizeChange.m_Value;
  const float factorySize = factory.m_SizeChange.m_Value, factoryShift = factory.m_BaseShift.m_Value;
  // Pressing the button opens the second dialog within the same run. The step after it is
  // therefore played in that dialog, and the message given with the step closes it.
  RunOn(kCmdDefineStyles, {Do(Press(kFirstRowPosition + kRow)),
                           // Cancel drops the copy, even after switching entries stored the shown values into it.
                           Do(
                               [](ui::LWindow& d) {
                                 // The dialog opens on the row whose button was pressed, counted
                                 // from 1: row 2 is item 3.
                                 EXPECT_EQ(d.FindPaneByID(kStyleEntryPopup)->GetValue(), kRow + 1);
                                 EXPECT_TRUE(d.FindPaneByID(kBaseShiftField)->IsEnabled());
                                 FieldOf(d, kSizeAdjustField).SetText("10");
                                 // Leaving an entry stores its shown values in the copy. The 10 is
                                 // therefore in the copy, and not only in the field, when Cancel
                                 // drops it.
                                 d.FindPaneByID(kStyleEntryPopup)->SetValue(kStyleEntryItems);
                                 EXPECT_FALSE(d.FindPaneByID(kBaseShiftField)->IsEnabled())
                                     << "the other fonts keep the baseline";
                               },
                               ui::kMessageCancel),
                           Do([&](ui::LWindow& w) {
                             // Back in the preference window, whose table must still have the size
                             // from before.
                             EXPECT_EQ(size(w), beforeSize);
                             Press(kFirstRowPosition + kRow)(w);
                           }),
                           // Switching entries keeps what was typed; OK hands the copy back.
                           Do(
                               [](ui::LWindow& d) {
                                 FieldOf(d, kSizeAdjustField).SetText("10");
                                 // The unit is set ahead of the number, so that the -5 typed next
                                 // is meant in points.
                                 d.FindPaneByID(kBaseShiftUnit)->SetValue(kUnitPoint);
                                 FieldOf(d, kBaseShiftField).SetText("-5");
                                 // Going to another entry and back replaces both fields twice. The
                                 // numbers can return only if they were stored on the way out.
                                 d.FindPaneByID(kStyleEntryPopup)->SetValue(1);
                                 d.FindPaneByID(kStyleEntryPopup)->SetValue(kRow + 1);
                                 EXPECT_FLOAT_EQ(FieldOf(d, kSizeAdjustField).GetValueFromText(), 10);
                                 EXPECT_FLOAT_EQ(FieldOf(d, kBaseShiftField).GetValueFromText(), -5);
                                 EXPECT_NE(d.FindPaneByID(kResultSampleText)->GetDescriptor(), " ");
                               },
                               ui::kMessageOK),
                           Do([&](ui::LWindow& w) {
                             // The numbers have reached the window's table by OK alone, with no
                             // Apply in the outer window.
                             EXPECT_FLOAT_EQ(size(w), 10);
                             EXPECT_FLOAT_EQ(shift(w), -5);
                             EXPECT_EQ(shiftUnit(w), kUnitPoint);
                             const ui::LPane& button = *w.FindPaneByID(kFirstRowPosition + kRow);
                             // The button sums up its row: the text starts with the size, 10, and
                             // ends in " -B" for the negative baseline shift. Its value of 1 marks
                             // a row that has such settings.
                             EXPECT_EQ(button.GetDescriptor().rfind("10", 0), 0u) << button.GetDescriptor();
                             EXPECT_EQ(button.GetDescriptor().substr(button.GetDescriptor().size() - 3), " -B");
                             EXPECT_EQ(button.GetValue(), 1);
                             Press(kFirstRowPosition + kRow)(w);
                           }),
                           // The factory button starts the copy again from the factory table.
                           Do(Press(kStyleFactoryButton), ui::kMessageOK), Do([&](ui::LWindow& w) {
                             // The numbers typed in the second visit are gone, since the factory
                             // button replaced the copy they were in.
                             EXPECT_FLOAT_EQ(size(w), factorySize);
                             EXPECT_FLOAT_EQ(shift(w), factoryShift);
                           }),
                           Say(ui::kMessageCancel)});
  // None of the visits may write to the equation itself, which only Apply or OK of the outer
  // window does.
  EXPECT_EQ(std::memcmp(&Edit().m_EqDefineStyleTbl[kRow], &before, sizeof before), 0);
}

TEST_F(PreferenceWindowTest, TheGridChoosesPagesByMouseAndKeys) {
  RunOnSpacing({Do([&](ui::LWindow& w) {
                  auto& grid = dynamic_cast<CEqPrefSpaceAddition&>(*w.FindPaneByID(kSpaceAddition));
                  // Button 10 is page 11, whose first field is 1080. Choosing a page moves the
                  // focus there.
                  grid.ClickSelf({{40, 44 + 5}});  // button 10, page 11
                  EXPECT_TRUE(FieldOf(w, 1080).IsTarget());
                  grid.ClickSelf({{5, 43}});
                  // A click between two buttons changes neither the choice nor the page.
                  EXPECT_EQ(grid.ChosenIndex(), 10);
                  // Seven columns on from button 10 is button 17, the last one, which has the
                  // relation table instead of spacing fields.
                  grid.MoveChoice(7, 0);  // to the last button: the relations
                  EXPECT_TRUE(w.FindPaneByID(kRelationPicture)->IsVisible());
                  // One column further leaves the second row at its end and comes back at its
                  // start: button 9, which is page 10, with 1070 as its first field.
                  grid.MoveChoice(1, 0);  // round to the first of the row: page 10
                  EXPECT_TRUE(FieldOf(w, 1070).IsTarget());
                }),
                Say(ui::kMessageCancel)});
}

// The fifteen general options: a control and how it shows in its static.
struct GeneralCase {
  const char* name;
  // Works the control as the user would, in the open window.
  std::function<void(ui::LWindow&)> change;
  // Looks at the stored option, not at the control, and is meant to be called after change.
  std::function<bool()> changed;
};

// The list must be built before any option is changed, because the boxes note their starting
// values while it is being built.
std::vector<GeneralCase> GeneralCases() {
  // Keeps a reference to the option and a copy of its value from now. The box is flipped by the
  // first and the change is judged against the second, so the test does not care which way the
  // option stood.
  auto box = [](const char* name, ui::PaneIDT pane, std::uint8_t& value) {
    return GeneralCase{name, [pane, &value](ui::LWindow& w) { w.FindPaneByID(pane)->SetValue(value ? 0 : 1); },
                       [&value, was = value] { return value != was; }};
  };
  // Item 21 is kind 0, so the three pop-ups are judged by a fixed result and need no starting
  // value.
  auto kind = [](const char* name, ui::PaneIDT pane, std::int8_t& value) {
    return GeneralCase{name, [pane](ui::LWindow& w) { w.FindPaneByID(pane)->SetValue(21); },
                       [&value] { return value == 0; }};
  };
  // Thirteen options with a control are listed. The group buttons and the toolbar make up the
  // fifteen and are changed in the test below by the factory button.
  return {
      kind("space", kSpaceKind, CEqPref::sKindOfSpace),
      kind("shift space", kSpaceKindShift, CEqPref::sKindOfSpace_Shift),
      kind("ctrl space", kSpaceKindCtrl, CEqPref::sKindOfSpace_Ctrl),
      {"view scale", [](ui::LWindow& w) { w.FindPaneByID(kViewScale)->SetValue(7); },
       [] { return CEqPref::sViewRateStatus == 7; }},
      box("recovery", kAutoRecovery, CEqPref::sAutoRecoveryON),
      {"caret", [](ui::LWindow& w) { ui::TurnRadioButtonOn(*w.FindPaneByID(kCaretIntoSlot)); },
       [] { return CEqPref::sCursorMove == 1; }},
      box("keep selection", kKeepSelection, CEqPref::sKeepSelection),
      box("format alert", kAlertFormat, CEqPref::sAlertDifferentFormat),
      box("missing fonts", kMissingFonts, CEqPref::sCheckMissingFonts),
      box("save on suspend", kSaveOnSuspend, CEqPref::sAutoSaveWhenSuspended),
      box("update check", kCheckUpdate, CEqPref::sCheckUpdate),
      box("anti-aliasing", kAntiAliasOff, CEqPref::sTurnOffAntiAlias),
      {"font size unit", [](ui::LWindow& w) { w.FindPaneByID(4000)->SetValue(kUnitMillimetre); },
       [] { return CEqPref::sPreferredFontSizeUnit == kUnitMillimetre; }},
  };
}

TEST_F(PreferenceWindowTest, GeneralOptionsChangeAtOnceAndCancelRestoresAllFifteen) {
  // These two start as the opposite of what the factory button sets, 1 and 0, so that its effect
  // can be seen. The caret option starts at 2 because its case changes it to 1.
  CEqPref::sGroupButtonsStatus = 0;
  CEqPref::sToolbarStatus = 1;
  CEqPref::sCursorMove = 2;
  unsigned char before[15];
  // Collects the options into plain bytes, so that before and after can be compared in one go. An
  // option added to the window should be added here too, or Cancel would not be tested for it.
  const auto snapshot = [](unsigned char* out) {
    const unsigned char values[15] = {static_cast<unsigned char>(CEqPref::sKindOfSpace),
                                      static_cast<unsigned char>(CEqPref::sKindOfSpace_Shift),
                                      static_cast<unsigned char>(CEqPref::sKindOfSpace_Ctrl),
                                      CEqPref::sViewRateStatus,
                                      CEqPref::sGroupButtonsStatus,
                                      CEqPref::sToolbarStatus,
                                      CEqPref::sAutoRecoveryON,
                                      CEqPref::sCursorMove,
                                      CEqPref::sPreferredFontSizeUnit,
                                      CEqPref::sKeepSelection,
                                      CEqPref::sAlertDifferentFormat,
                                      CEqPref::sCheckMissingFonts,
                                      CEqPref::sAutoSaveWhenSuspended,
                                      CEqPref::sCheckUpdate,
                                      CEqPref::sTurnOffAntiAlias};
    std::memcpy(out, values, 15);
  };
  snapshot(before);
  RunOnSpacing({Do([&](ui::LWindow& w) {
                  // The cases pile up: no option is put back before the next is changed, so Cancel
                  // later has to restore them all together.
                  for (const GeneralCase& c : GeneralCases()) {
                    SCOPED_TRACE(c.name);
                    c.change(w);
                    EXPECT_TRUE(c.changed());
                  }
                  // The option took effect at once, in the drawing as well as in the stored
                  // setting.
                  EXPECT_FALSE(AntiAliasedTextEnabled());
                  // The factory settings switch smoothing on again and set the others.
                  w.FindPaneByID(kFactory)->BroadcastMessage(kFactory);
                  EXPECT_TRUE(AntiAliasedTextEnabled());
                  EXPECT_EQ(CEqPref::sGroupButtonsStatus, 1);
                  EXPECT_EQ(CEqPref::sToolbarStatus, 0);
                }),
                Say(ui::kMessageCancel)});
  unsigned char after[15];
  snapshot(after);
  // Cancel has to go back to the state at opening, past both the single changes and the factory
  // settings.
  EXPECT_EQ(std::memcmp(before, after, 15), 0);
  // Putting the stored byte back is not enough; the smoothing itself has to be on again.
  EXPECT_TRUE(AntiAliasedTextEnabled());
}

TEST_F(PreferenceWindowTest, TheGeneralPanelDisablesTheDefaultButtons) {
  RunOnSpacing({Do([&](ui::LWindow& w) {
                  // The panel is changed by its tab control, and the buttons follow immediately.
                  // The Symbols panel then shows that they are enabled again.
                  w.FindPaneByID(kTabs)->SetValue(kTabGeneral);
                  EXPECT_FALSE(w.FindPaneByID(kSetAsDefault)->IsEnabled());
                  EXPECT_FALSE(w.FindPaneByID(kUseDefaults)->IsEnabled());
                  w.FindPaneByID(kTabs)->SetValue(kTabSymbols);
                  EXPECT_TRUE(w.FindPaneByID(kSetAsDefault)->IsEnabled());
                  EXPECT_TRUE(w.FindPaneByID(kUseDefaults)->IsEnabled());
                }),
                Say(ui::kMessageCancel)});
  // The panel remembered is the one last shown, not the one the command opened.
  EXPECT_EQ(CEqPref::sPrefWinTab, kTabSymbols);
}

// Two windows: the first stores its fields as defaults and is cancelled, the second takes them
// into the equation by OK.
TEST_F(PreferenceWindowTest, SetAsDefaultChangesTheDefaultsNotTheEquationAndUseDefaultsBringsThemBack) {
  const std::string before = vorne::test::WithoutSaveDate(View().EquationText());
  RunOnSpacing({Do([&](ui::LWindow& w) {
                  FieldOf(w, 1000).SetText("44");
                  w.FindPaneByID(kSumSymbol)->SetValue(2);
                  w.FindPaneByID(kSetAsDefault)->BroadcastMessage(kSetAsDefault);
                }),
                Say(ui::kMessageCancel)});
  // The defaults belong to CEqn as a whole and not to one equation, and Cancel does not take them
  // back.
  EXPECT_EQ(V(CEqn::m_DefaultEqDefineSpaceTbl[0]), 44);
  EXPECT_EQ(CEqn::m_DefaultSumSymbolIdx, 2);
  EXPECT_EQ(vorne::test::WithoutSaveDate(View().EquationText()), before);
  // Setting defaults is no edit of the document, so there is nothing to undo.
  EXPECT_EQ(UndoSteps(), 0);
  RunOnSpacing({Do(Press(kUseDefaults)), Say(ui::kMessageOK)});
  EXPECT_EQ(V(Edit().m_EqDefineSpaceTbl[0]), 44);
  EXPECT_EQ(Edit().m_SumSymbolIdx, 2);
  // The defaults reach the equation by the ordinary way of OK and are one step, however many
  // settings they bring.
  EXPECT_EQ(UndoSteps(), 1);
}

// For tests that write the preference file. The scoped home is a member, so it is in place before
// SetUp and until after TearDown, and the whole test runs inside it.
class PreferenceFileTest : public PreferenceWindowTest {
 public:
  // Reads the raw bytes afresh from the configuration folder at each call, so that the file itself
  // is compared and not the options in memory.
  std::string FileBytes() { return ReadBytes(JoinPath(ProgramConfigFolder(), kPreferenceFileName)); }
  ScopedHome home_;
};

TEST_F(PreferenceFileTest, DefaultsAndOptionsSurviveTheFileAndCancelLeavesItAlone) {
  // CEqPref takes the file's name with its length in front, so the text is converted once for all
  // the blocks below.
  unsigned char name[256] = {};
  PStringFromText(kPreferenceFileName, name);
  // The window's place and panel are kept in the file too: first as they
  // will be, and the file as it stays from one run to the next.
  for (int run = 0; run < 2; ++run) {
    // The object lives for one pass only and is gone before the file is read. The test calls no
    // save of its own, so the order of blocks and reads has to stay as it is.
    CEqPref written(name, kProgramCreator);
    RunOnSpacing({Say(ui::kMessageCancel)});
  }
  const std::string untouched = FileBytes();
  {
    CEqPref file(name, kProgramCreator);
    // The window is given the file for this part, so that changing an option has somewhere to go
    // if the window writes it at once.
    Window().SetPreferenceFile(&file);
    RunOnSpacing({Do([](ui::LWindow& w) { w.FindPaneByID(kCheckUpdate)->SetValue(0); }), Say(ui::kMessageCancel)});
    // Taken back before the block ends, since the window would otherwise keep a pointer to an
    // object that no longer exists.
    Window().SetPreferenceFile(nullptr);
  }
  const std::string after = FileBytes();
  // The sizes are settled first; only then is it right to use one index for both texts.
  ASSERT_EQ(after.size(), untouched.size());
  // Comparing byte by byte names the first place that differs, which a comparison of the whole
  // texts would not.
  for (std::size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], untouched[i]) << "at " << i;
  {
    CEqPref file(name, kProgramCreator);
    // This time the window is left by OK, with a default and two options changed, so that both
    // kinds of setting have to get into the file.
    RunOnSpacing({Do([](ui::LWindow& w) {
                    FieldOf(w, 1000).SetText("17");
                    w.FindPaneByID(kCheckUpdate)->SetValue(0);
                    w.FindPaneByID(kViewScale)->SetValue(6);
                    w.FindPaneByID(kSetAsDefault)->BroadcastMessage(kSetAsDefault);
                  }),
                  Say(ui::kMessageOK)});
  }
  // The defaults in memory are put back to the factory's, so the 17 expected at the end can come
  // only from the file.
  CEqPref::ResetModelDefaults();
  CEqn::eq_set_factory_defaults();
  // Creating the object is enough to read the file; the checks below look at the shared settings
  // and not at the object.
  CEqPref readBack(name, kProgramCreator);
  EXPECT_EQ(CEqPref::sCheckUpdate, 0);
  EXPECT_EQ(CEqPref::sViewRateStatus, 6);
  EXPECT_EQ(V(CEqn::m_DefaultEqDefineSpaceTbl[0]), 17);
}

}  // namespace
}  // namespace vorne::test
