// The element dialogs' loops driven through the document window's commands:
// per loop a table of (messages in order) against the element's value after,
// the undo steps added, the modified mark and the defaults.
#include "app/application/WindowCommandNumbers.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/tests/ElementDialogTestSupport.h"
#include "app/application/WindowCommandParts.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Beep.h"

namespace vorne::test {
namespace {

using namespace dialogs;
using ui::kMessageCancel;
using ui::kMessageOK;

// x, then a fence round y of alignment 3 (ordinary delimiters).
constexpr const char kFence[] = "\\B{\\C(x)\\T(0,3){\\B{\\C(y)}\\V(3)\\V(4)}}";
// x, then a mid fence (y | z) of alignment 3.
constexpr const char kMidFence[] = "\\B{\\C(x)\\T(5,3){\\B{\\C(y)}\\B{\\C(z)}\\V(22)}}";
// A fence whose delimiters are bars.
constexpr const char kBarFence[] = "\\B{\\T(0,0){\\B{\\C(y)}\\V(22)\\V(22)}}";
// A fraction (a root-like template) and an integral box.
constexpr const char kFraction[] = "\\B{\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}}";
constexpr const char kIntegral[] = "\\B{\\T(30){\\B{\\C(f)}\\I(0,2)}}";
// x with a subscript i that has a subscript j of its own (script level 1), and a superscript.
constexpr const char kScripts[] = "\\B{\\C(x)\\T(16){\\B{\\C(i)\\T(16){\\B{\\C(j)}}}}\\T(17){\\B{\\C(2)}}}";
// x with three nested subscripts: the innermost is at script level 2.
constexpr const char kDeepScripts[] = "\\B{\\C(x)\\T(16){\\B{\\C(i)\\T(16){\\B{\\C(j)\\T(16){\\B{\\C(k)}}}}}}}";
// Paths count children from 0, starting in the root box and alternating between a node and a box
// within it. In {1, 0, 1, 0, 1, 0} the first 1 is the subscript after x, the 0 its box, the next 1
// the subscript after i, and so on down to the box that holds k. Dropping the last 0 gives the
// script template itself.
const std::vector<int> kDeepestScriptBox = {1, 0, 1, 0, 1, 0};
const std::vector<int> kDeepestScript = {1, 0, 1, 0, 1};
const std::vector<int> kInnerScriptBox = {1, 0, 1, 0};
const std::vector<int> kInnerScript = {1, 0, 1};
// The superscript is the third child of the root box, after x and its subscript.
const std::vector<int> kSuperscriptBox = {2, 0};

// One row: the messages sent to the dialog in order, the element's value once it has closed, the
// undo steps the whole run added, and whether the document counts as modified.
struct LoopCase {
  const char* name;
  std::vector<DialogStep> steps;
  std::int32_t after;
  int stepsAdded;
  bool modified;
};

class ElementDialogLoops : public ElementDialogTest {};

// Choice 1000 + n stands for alignment n, and the fence starts at 3. Each Apply that changes the
// value adds an undo step, and Cancel adds one more to put 3 back, so two Applies and a Cancel
// make 3 steps and leave the document modified. OK adds nothing when the value is already in
// place, as after the Apply of 2 or the factory default of 3.
TEST_F(ElementDialogLoops, FenceAlignment) {
  // clang-format off
  const std::vector<LoopCase> cases = {
      {"OK with another choice", {Do(Choose(1001), kMessageOK)}, 1, 1, true},
      {"OK with the same choice", {Say(kMessageOK)}, 3, 0, false},
      {"Cancel without Apply", {Do(Choose(1001), kMessageCancel)}, 3, 0, false},
      {"Cancel after two Applies", {Do(Choose(1001), kMsgApply), Do(Choose(1005), kMsgApply), Say(kMessageCancel)}, 3, 3, true},
      {"Apply, then OK as applied", {Do(Choose(1002), kMsgApply), Say(kMessageOK)}, 2, 1, true},
      {"factory default of an ordinary fence", {Do(Choose(1000), kMsgFactoryDefault), Say(kMessageOK)}, 3, 0, false},
      {"the stored default", {Say(kMsgRevertDefault), Say(kMessageOK)}, 5, 1, true},
  };
  // clang-format on
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, and to 5 because that differs from both the factory value and the
    // fence's own 3; the two default buttons can then be told apart.
    CEqPref::sFenceAlignDefault = 5;
    // The path for the cursor leads into the fence's first box, while {1} below names the fence
    // itself.
    OpenAt(kFence, {1, 0}, 1);
    Run(kCmdFenceAlignmentDialog, c.steps);
    EXPECT_EQ(AlignmentAt({1}), c.after);
    EXPECT_EQ(UndoSteps(), c.stepsAdded);
    EXPECT_EQ(Modified(), c.modified);
  }
  // The title names the kind of fence the dialog was opened for.
  EXPECT_EQ(script.titles.back(), "Fence Alignment: Left Right Fence");
}

// The same accounting as for an ordinary fence: one Apply and the Cancel that takes it back make
// two steps.
TEST_F(ElementDialogLoops, FenceAlignmentOfAMidFence) {
  // clang-format off
  const std::vector<LoopCase> cases = {
      {"OK with another choice", {Do(Choose(1001), kMessageOK)}, 1, 1, true},
      {"Cancel without Apply", {Do(Choose(1001), kMessageCancel)}, 3, 0, false},
      {"Cancel after Apply", {Do(Choose(1004), kMsgApply), Say(kMessageCancel)}, 3, 2, true},
  };
  // clang-format on
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(kMidFence, {1, 0}, 1);
    Run(kCmdFenceAlignmentDialog, c.steps);
    EXPECT_EQ(AlignmentAt({1}), c.after);
    EXPECT_EQ(UndoSteps(), c.stepsAdded);
    EXPECT_EQ(Modified(), c.modified);
  }
}

// Setting a default writes the preference at once and leaves the element alone, so it survives the
// Cancel that follows. Fences with bars have a preference of their own: storing 2 for them leaves
// the ordinary 3 in place, and their factory value is 0 instead of 3.
TEST_F(ElementDialogLoops, FenceDefaultsAreKeptPerKindOfFence) {
  struct DefaultCase {
    const char* name;
    const char* content;
    std::vector<DialogStep> steps;
    std::int32_t after, ordinaryDefault, barDefault;
  };
  // clang-format off
  const std::vector<DefaultCase> cases = {
      {"ordinary: set as default", kFence, {Do(Choose(1004), kMsgSetDefault), Say(kMessageCancel)}, 3, 4, 0},
      {"bar: set as default", kBarFence, {Do(Choose(1002), kMsgSetDefault), Say(kMessageCancel)}, 0, 3, 2},
      {"bar: factory default", kBarFence, {Do(Choose(1004), kMsgFactoryDefault), Say(kMessageOK)}, 0, 3, 0},
      {"bar: no choice on gives the bar's factory value", kBarFence, {Do([](ui::LWindow& d) { d.FindPaneByID(1000)->SetValue(0); }, kMessageOK)}, 0, 3, 0},
  };
  // clang-format on
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEqPref::sFenceAlignDefault = 3;
    CEqPref::sFenceAlignDefaultVLine = 0;
    // Comparing pointers is enough, as the table holds the address of this same array. The bar
    // fence has no x before it, so it is child 0 where the ordinary one is child 1.
    const bool bar = c.content == kBarFence;
    OpenAt(c.content, bar ? std::vector<int>{0, 0} : std::vector<int>{1, 0}, 1);
    Run(kCmdFenceAlignmentDialog, c.steps);
    EXPECT_EQ(AlignmentAt({bar ? 0 : 1}), c.after);
    EXPECT_EQ(CEqPref::sFenceAlignDefault, c.ordinaryDefault);
    EXPECT_EQ(CEqPref::sFenceAlignDefaultVLine, c.barDefault);
  }
}

// Both templates start at alignment 0, which is also the factory value for the root, so that case
// adds no step. The operator dialog has no choice 1002, and asking for it leaves 0 in place.
TEST_F(ElementDialogLoops, RootAndOperatorAlignment) {
  struct TemplateCase {
    const char* name;
    const char* content;
    ui::CommandT command;
    std::vector<DialogStep> steps;
    std::int32_t after;
    int stepsAdded;
  };
  // clang-format off
  const std::vector<TemplateCase> cases = {
      {"root: OK", kFraction, kCmdTemplateAlignmentDialog, {Do(Choose(1002), kMessageOK)}, 2, 1},
      {"root: Cancel after Apply", kFraction, kCmdTemplateAlignmentDialog, {Do(Choose(1001), kMsgApply), Say(kMessageCancel)}, 0, 2},
      {"root: Cancel alone", kFraction, kCmdTemplateAlignmentDialog, {Do(Choose(1001), kMessageCancel)}, 0, 0},
      {"root: factory", kFraction, kCmdTemplateAlignmentDialog, {Do(Choose(1002), kMsgFactoryDefault), Say(kMessageOK)}, 0, 0},
      {"operator: OK", kIntegral, kCmdLargeOpAlignmentDialog, {Do(Choose(1001), kMessageOK)}, 1, 1},
      {"operator: no third choice", kIntegral, kCmdLargeOpAlignmentDialog, {Do(Choose(1002), kMessageOK)}, 0, 0},
  };
  // clang-format on
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(c.content, {0, 0}, 1);
    Run(c.command, c.steps);
    EXPECT_EQ(AlignmentAt({0}), c.after);
    EXPECT_EQ(UndoSteps(), c.stepsAdded);
  }
  // Cancel closes both dialogs here, yet the stored defaults remain, one for roots and another for
  // large operators.
  OpenAt(kFraction, {0, 0}, 1);
  Run(kCmdTemplateAlignmentDialog, {Do(Choose(1001), kMsgSetDefault), Say(kMessageCancel)});
  EXPECT_EQ(CEqPref::sRootAlignDefault, 1);
  OpenAt(kIntegral, {0, 0}, 1);
  Run(kCmdLargeOpAlignmentDialog, {Do(Choose(1001), kMsgSetDefault), Say(kMessageCancel)});
  EXPECT_EQ(CEqPref::sLargeOpAlignDefault, 1);
}

// The choices are not numbered by value in this dialog: 1001 gives mode 1, but 1000 stores 3 as
// the default.
TEST_F(ElementDialogLoops, BoxHeight) {
  // clang-format off
  const std::vector<LoopCase> cases = {
      {"OK: ascent only", {Do(Choose(1001), kMessageOK)}, 1, 1, true},
      {"Cancel without a change adds nothing", {Do(Choose(1002), kMessageCancel)}, 0, 0, false},
      {"Cancel after two Applies", {Do(Choose(1001), kMsgApply), Do(Choose(1002), kMsgApply), Say(kMessageCancel)}, 0, 3, true},
      {"factory default", {Do(Choose(1001), kMsgFactoryDefault), Say(kMessageOK)}, 3, 1, true},
      {"the stored default", {Say(kMsgRevertDefault), Say(kMessageOK)}, 2, 1, true},
  };
  // clang-format on
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEqPref::sMinBoxHeight = 2;
    OpenAt("\\B{\\C(a)}", {}, 1);
    // Changed directly in the box, outside the undo record, so that each case starts from mode 0
    // with no steps counted.
    Edit().m_CurBox->m_Flags &= ~(0x40000u | 0x80000u);  // neither minimum
    Run(kCmdBoxHeightDialog, c.steps);
    EXPECT_EQ(BoxHeightMode(Edit().m_CurBox), c.after);
    EXPECT_EQ(UndoSteps(), c.stepsAdded);
    EXPECT_EQ(Modified(), c.modified);
  }
  // Runs on the document left by the last case; just the stored default matters here.
  Run(kCmdBoxHeightDialog, {Do(Choose(1000), kMsgSetDefault), Say(kMessageCancel)});
  EXPECT_EQ(CEqPref::sMinBoxHeight, 3);
}

// The cursor is placed in box, while alignment and shift are read from script, the template around
// it. In the first case Apply sets alignment 3 and OK adds the shift of -12, hence two steps. The
// factory shift depends on the kind of script, 20 below and 7 above. The 999 is refused as a
// whole: no change and no step.
TEST_F(ElementDialogLoops, ScriptBox) {
  struct ScriptCase {
    const char* name;
    std::vector<int> box;
    std::vector<int> script;
    std::vector<DialogStep> steps;
    std::int32_t alignment;
    short shift;
    int stepsAdded;
  };
  // clang-format off
  const std::vector<ScriptCase> cases = {
      {"OK with alignment and shift", kInnerScriptBox, kInnerScript, {Do(Choose(1003), kMsgApply), Do(Enter(kScriptShiftField, "-12"), kMessageOK)}, 3, -12, 2},
      {"Cancel without a change adds nothing", kInnerScriptBox, kInnerScript, {Do(Choose(1003), kMessageCancel)}, 0, 0, 0},
      {"Cancel after Apply: one step back", kInnerScriptBox, kInnerScript, {Do(Choose(1004), kMsgApply), Say(kMessageCancel)}, 0, 0, 2},
      {"factory default in a subscript: shift 20", kInnerScriptBox, kInnerScript, {Say(kMsgFactoryDefault), Say(kMessageOK)}, 0, 20, 1},
      {"factory default in a superscript: shift 7", kSuperscriptBox, {2}, {Say(kMsgFactoryDefault), Say(kMessageOK)}, 0, 7, 1},
      {"a shift beyond 100 is refused", kInnerScriptBox, kInnerScript, {Do(Enter(kScriptShiftField, "999"), kMessageOK)}, 0, 0, 0},
  };
  // clang-format on
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(kScripts, c.box, 1);
    Run(kCmdScriptAlignmentDialog, c.steps);
    EXPECT_EQ(AlignmentAt(c.script), c.alignment);
    // The shift of a script is kept in this field of its template.
    EXPECT_EQ(Node(c.script)->GetTemplateInfo()->m_TempFlag, c.shift);
    EXPECT_EQ(UndoSteps(), c.stepsAdded);
  }
  // The level shows in the dialog; set-as-default changes that level's
  // alignment and the subscript shift only.
  CEqPref::sScriptBoxBaseShiftDefaultValueSuper[1] = 7;
  OpenAt(kScripts, kInnerScriptBox, 1);
  // Filled in by the first step while the dialog is open, as that is when its controls can be
  // read.
  std::int32_t levelShown = 0;
  Run(kCmdScriptAlignmentDialog,
      {Do([&](ui::LWindow& d) { levelShown = d.FindPaneByID(kScriptLevelPopup)->GetValue(); }, kMsgApply),
       Do(Choose(1005), kMsgApply), Do(Enter(kScriptShiftField, "30"), kMsgSetDefault), Say(kMessageCancel)});
  // The popup counts from 1 and the level from 0: script level 1 shows as 2, and its defaults are
  // at index 1 of the arrays.
  EXPECT_EQ(levelShown, 2);
  EXPECT_EQ(CEqPref::sScriptBoxAlignDefault[1], 5);
  EXPECT_EQ(CEqPref::sScriptBoxBaseShiftDefaultValueSub[1], 30);
  EXPECT_EQ(CEqPref::sScriptBoxBaseShiftDefaultValueSuper[1], 7);

  // The second script level has defaults of its own.
  CEqPref::sScriptBoxAlignDefault[1] = 0;
  OpenAt(kDeepScripts, kDeepestScriptBox, 1);
  Run(kCmdScriptAlignmentDialog,
      {Do([&](ui::LWindow& d) { levelShown = d.FindPaneByID(kScriptLevelPopup)->GetValue(); }, kMsgApply),
       Do(Choose(1002), kMsgApply), Do(Enter(kScriptShiftField, "-15"), kMsgSetDefault), Say(kMessageOK)});
  // Level 2 shows as 3 and uses index 2. This run ends with OK, so the applied alignment of 2
  // stays on the element as well as in the defaults.
  EXPECT_EQ(levelShown, 3);
  EXPECT_EQ(AlignmentAt(kDeepestScript), 2);
  EXPECT_EQ(CEqPref::sScriptBoxAlignDefault[2], 2);
  EXPECT_EQ(CEqPref::sScriptBoxBaseShiftDefaultValueSub[2], -15);
  EXPECT_EQ(CEqPref::sScriptBoxAlignDefault[1], 0);
}

// The cursor stands in a plain box outside any fence, script or other template, so these commands
// have nothing to work on. The scripted OK is there in case a dialog did open; the empty list of
// shown dialogs proves that it was not used.
TEST_F(ElementDialogLoops, NoTargetOpensNoDialog) {
  OpenAt("\\B{\\C(a)}", {}, 1);
  for (ui::CommandT command : {kCmdFenceAlignmentDialog, kCmdScriptAlignmentDialog, kCmdTemplateAlignmentDialog,
                               kCmdLargeOpAlignmentDialog, kCmdFenceHeightDialog, kCmdScriptAlignmentCycle}) {
    SCOPED_TRACE(command);
    EXPECT_NO_THROW(Run(command, {Say(kMessageOK)}));
  }
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(ElementDialogLoops, ADialogMissingAControlIsReportedAndChangesNothing) {
  // Installed before the command runs, so that the report is collected and can be counted.
  ScopedHeadlessAlerts alerts;
  // A copy is taken, and the registered description changes when the copy is registered under the
  // same id, after its second child has been removed.
  ui::WindowDescription broken = *ui::UReanimator::FindWindowDescription(kBoxHeightDialog);
  broken.root.children.erase(broken.root.children.begin() + 1);  // the choices
  ui::UReanimator::RegisterWindowDescription(broken);
  OpenAt("\\B{\\C(a)}", {}, 1);
  Run(kCmdBoxHeightDialog, {Do(Choose(1001), kMessageOK)});
  // The dialog is given up before the script sees it, so the choice of 1001 is not made; one alert
  // is the sole result.
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(alerts->Shown().size(), 1u);
}

}  // namespace
}  // namespace vorne::test
