// The host command functions and the baseline shift of inline equations.
#include "LayoutFixture.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/ProcessCmdUtils.h"
#include "QX_Mac/QXSuite.h"

#include <cmath>
#include <limits>

namespace vorne::qxplugin::test {
namespace {

using HostCommands = LayoutTest;

TEST_F(HostCommands, ABaselineShiftMovesOnlyAnchoredEquations) {
  const auto before = Snapshot();
  // A frame that is not anchored in text is no error: the call returns 0 and the layout stays as
  // it was.
  EXPECT_EQ(ProcessShiftBaseline(context, freeEq, 3.5), 0);
  EXPECT_TRUE(Snapshot() == before);

  EXPECT_EQ(ProcessShiftBaseline(context, inlineEq, 3.5), 0);
  // The host's value has the opposite sign, so a shift of 3.5 is stored as -3.5.
  EXPECT_EQ(host.BaselineShift(inlineEq), -3.5);
  EXPECT_EQ(host.LayoutSelection(), std::vector<pagehost::ItemRef>{inlineEq});
  // The limit itself is still accepted. The new shift replaces the old one: the result is the full
  // limit, not the limit less the 3.5 set before.
  EXPECT_EQ(ProcessShiftBaseline(context, inlineEq, -kMaxBaselineShiftPoints), 0);
  EXPECT_EQ(host.BaselineShift(inlineEq), kMaxBaselineShiftPoints);
}

TEST_F(HostCommands, ShiftsBeyondTheHostsRangeOrNotFiniteAreRefused) {
  const double refused[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), kMaxBaselineShiftPoints + 0.5, -1001};
  // Each refusal returns 1 and leaves the shift at 0, so the value is checked before anything is
  // sent to the host.
  for (double shift : refused) {
    SCOPED_TRACE(shift);
    EXPECT_EQ(ProcessShiftBaseline(context, inlineEq, shift), 1);
    EXPECT_EQ(host.BaselineShift(inlineEq), 0.0);
  }
  // An invalid item is refused even when the shift is in range.
  EXPECT_EQ(ProcessShiftBaseline(context, {}, 1), 1);
}

TEST_F(HostCommands, FixBaseLineSetsEachEquationsOwnBaselineOnTheText) {
  ASSERT_EQ(ProcessAbababa(context, inlineEq), 0);  // the frame takes the EPS's size
  pagehost::PageRect box;
  float baseline = 0;
  bool flag = false;
  GetBaselineInfo(std::string_view(ReadBytes(eq2)), box, baseline, flag);
  const double height = box.bottom - box.top;
  ASSERT_GT(height, 0);
  EXPECT_EQ(host.Bounds(inlineEq)->bottom - host.Bounds(inlineEq)->top, height);

  // The text frame is selected, not the equation, so FixBaseLine has to find the equations
  // anchored in the text by itself.
  host.SelectItems({textFrame});
  QXSuiteASB suite(context);
  EXPECT_EQ(suite.FixBaseLine(), 0);
  // The shift is the baseline less the height of the box, both read from the EPS. A box 30 high
  // with its baseline at 22 would give -8.
  EXPECT_DOUBLE_EQ(*host.BaselineShift(inlineEq), baseline - height);
  // The list has this one entry, so the resizing at the start left no undo step of its own.
  EXPECT_EQ(host.UndoNames(doc), std::vector<std::string>{"Shift Baseline"});
  host.SelectItems({});
  EXPECT_EQ(suite.FixBaseLine(), 1);  // nothing selected
}

TEST_F(HostCommands, EmbeddingFollowsThePreferenceAndHappensOnce) {
  const pagehost::ItemRef graphic = GraphicOf(freeEq);
  context.pref.embedEquations = 0;
  // With the preference off the call still succeeds, but the graphic stays linked.
  EXPECT_EQ(ProcessEmbedLink(context, freeEq), 0);
  EXPECT_EQ(host.LinkOf(graphic)->state, pagehost::LinkState::kLinked);
  context.pref.embedEquations = 1;
  EXPECT_EQ(ProcessEmbedLink(context, freeEq), 0);
  EXPECT_EQ(host.LinkOf(graphic)->state, pagehost::LinkState::kEmbedded);
  const int steps = host.HostSteps();
  EXPECT_EQ(ProcessEmbedLink(context, freeEq), 0);
  EXPECT_EQ(host.HostSteps(), steps);  // already embedded: no command
  // A frame with two children is refused.
  EXPECT_EQ(ProcessEmbedLink(context, twoChildren), 1);
}

TEST_F(HostCommands, AnImportGivesItsItemOrLeavesTheOutputAlone) {
  pagehost::ItemRef made;
  EXPECT_EQ(ProcessImportFile(context, doc, eq1, made), 0);
  EXPECT_EQ(GetItemType(host, made), kItemEquation);
  // Holds the item of the good import, to show that the failed one does not clear or replace it.
  const pagehost::ItemRef kept = made;
  EXPECT_EQ(ProcessImportFile(context, doc, folder + "/missing.eps", made), 1);
  EXPECT_EQ(made, kept);
  // This import gives no item back; it is found on the place gun, where it stays until it is
  // cleared.
  EXPECT_EQ(ProcessImportAndLoadPlaceGun(context, doc, eq1), 0);
  EXPECT_TRUE(host.PlaceGunItem(doc).IsValid());
  EXPECT_EQ(ProcessClearPlaceGun(context, doc), 0);
  EXPECT_FALSE(host.PlaceGunItem(doc).IsValid());
}

TEST_F(HostCommands, TheShiftBaselineCommandNeedsItems) {
  // Without items the command fails when it is run, not when it is made, and the error code tells
  // of it afterwards.
  ShiftBaselineCmd empty({}, 2);
  EXPECT_FALSE(empty.Do());
  EXPECT_EQ(empty.ErrorCode(), 1);
  ShiftBaselineCmd some({inlineEq}, 2);
  EXPECT_TRUE(some.Do());
  EXPECT_EQ(some.ErrorCode(), 0);
  // The name is a string key, which becomes readable only through the host's translation.
  EXPECT_EQ(some.CreateName(), "0x7D200kShiftBaselineCmdStringKey");
  EXPECT_EQ(host.Translate(some.CreateName()), "Shift Baseline");
  EXPECT_FALSE(some.LowMemIsOK());
}

}  // namespace
}  // namespace vorne::qxplugin::test
