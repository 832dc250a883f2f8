// The fence-type and horizontal-fence dialogs driven through Format > Fence
// Type and through the palette's fence items: what each dialog shows for a
// fence, how its buttons answer each other, and that what the user chose
// reaches the equation only on OK, in one undo step.
#include "app/application/PaletteDialogWindows.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/dialogs/CEqAdjustFenceHeight.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/dialogs/FenceTypeDialogs.h"
#include "app/dialogs/ShapeDialogIds.h"
#include "app/tests/ElementDialogTestSupport.h"
#include "app/tests/UndatedText.h"
#include "app/widgets/PictureViews.h"
#include "editor/PaletteGroups.h"
#include "foundation/TextIds.h"
#include "platform/ui/Alerts.h"

namespace vorne::test {
namespace {

using namespace dialogs;
using namespace palette_dialog;
using ui::kMessageCancel;
using ui::kMessageOK;

// A fence of ( and ] round y, after x.
constexpr const char kParenBracket[] = "\\B{\\C(x)\\T(0,3){\\B{\\C(y)}\\V(3)\\V(6)}}";
const std::vector<int> kInFence = {1, 0};

std::function<void(ui::LWindow&)> Check(ui::PaneIDT box, bool on) {
  return [box, on](ui::LWindow& d) { d.FindPaneByID(box)->SetValue(on ? 1 : 0); };
}
// The height dialog's level pop-up lists level 10 first.
DialogStep PickLevel(short level) {
  return Do(Pick(kLevelPopup, CEqAdjustFenceHeight::kLevelLimit + 1 - level), kMessageOK);
}

// What a fence dialog showed when the user first saw it.
struct Seen {
  std::vector<ui::PaneIDT> on;
  std::vector<ui::PaneIDT> disabled;
  int firstPicture = 0, secondPicture = 0;
  bool firstPictureShown = true, secondPictureShown = true;
  bool changeOn = false, changeEnabled = false, secondBox = false;
  std::string levelTitle;
};

int PictureOf(ui::LWindow& d, ui::PaneIDT id) {
  auto* view = dynamic_cast<widgets::HPictureView*>(d.FindPaneByID(id));
  return view ? view->BaseID() + view->ViewIndex() : -1;
}

std::function<void(ui::LWindow&)> Look(Seen& seen, int shapes) {
  return [&seen, shapes](ui::LWindow& d) {
    seen = {};
    for (ui::PaneIDT first : {kFirstLeftShapeButton, kFirstRightShapeButton})
      for (int i = 0; i < shapes; ++i) {
        ui::LPane* b = d.FindPaneByID(first + i);
        if (b->GetValue()) seen.on.push_back(first + i);
        if (!b->IsEnabled() && (i == 0)) seen.disabled.push_back(first);
      }
    seen.firstPicture = PictureOf(d, kFirstSidePicture);
    seen.secondPicture = PictureOf(d, kSecondSidePicture);
    seen.firstPictureShown = d.FindPaneByID(kFirstSidePicture)->IsVisible();
    seen.secondPictureShown = d.FindPaneByID(kSecondSidePicture)->IsVisible();
    seen.changeOn = d.FindPaneByID(kChangeFenceCheckBox)->GetValue() != 0;
    seen.changeEnabled = d.FindPaneByID(kChangeFenceCheckBox)->IsEnabled();
    seen.secondBox = d.FindPaneByID(kPairOrLabelCheckBox)->GetValue() != 0;
    seen.levelTitle = d.FindPaneByID(kLevelButton)->GetDescriptor();
  };
}

class FenceTypeDialogs : public ElementDialogTest {
 public:
  void SetUp() override {
    ElementDialogTest::SetUp();
    alerts.emplace();
  }
  void TearDown() override {
    alerts.reset();
    ElementDialogTest::TearDown();
  }
  std::string Text() { return ContentText(Edit()); }
  std::optional<ScopedHeadlessAlerts> alerts;
};

TEST_F(FenceTypeDialogs, VerticalDialogShowsTheFence) {
  struct Case {
    const char* name;
    const char* content;
    std::vector<int> box;
    std::vector<ui::PaneIDT> on;
    std::vector<ui::PaneIDT> disabled;
    int left, right;
    bool pair;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"( and ]", kParenBracket, kInFence, {1000, 1515}, {}, 3100, 3115, true},
      {"left only, a floor", "\\B{\\T(1,3){\\B{\\C(y)}\\V(11)}}", {0, 0}, {1007, 1528}, {1500}, 3107, 3128, false},
      {"right only, a bar", "\\B{\\T(2,3){\\B{\\C(y)}\\V(22)}}", {0, 0}, {1028, 1511}, {1000}, 3128, 3111, false},
      {"a slash is no shape of the dialog", "\\B{\\T(0,3){\\B{\\C(y)}\\V(21)\\V(4)}}", {0, 0}, {1028, 1514}, {}, 3128, 3114, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(c.content, c.box, 1);
    Seen seen;
    Run(kCmdFenceTypeDialog, {Do(Look(seen, kVerticalShapeCount), kMessageCancel)});
    ASSERT_EQ(script.shown.back(), kFenceTypeDialog);
    EXPECT_EQ(seen.on, c.on);
    EXPECT_EQ(seen.disabled, c.disabled);
    EXPECT_EQ(seen.firstPicture, c.left);
    EXPECT_EQ(seen.secondPicture, c.right);
    EXPECT_EQ(seen.secondBox, c.pair);
    // The window's command changes the fence it found, nothing else.
    EXPECT_TRUE(seen.changeOn);
    EXPECT_FALSE(seen.changeEnabled);
  }
}

TEST_F(FenceTypeDialogs, PairedSidesMirrorTheLeftChoice) {
  struct Case {
    const char* name;
    std::vector<std::function<void(ui::LWindow&)>> acts;
    std::vector<ui::PaneIDT> on;
    int right;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"left angle chooses right angle", {Choose(1003)}, {1003, 1517}, 3117},
      {"a double bar is its own mirror", {Choose(1012)}, {1012, 1512}, 3112},
      {"none on the left leaves the right", {Choose(1028)}, {1028, 1515}, 3115},
      {"a right choice never changes the left", {Choose(1520)}, {1000, 1520}, 3120},
      {"unpaired, the left goes alone", {Check(2011, false), Choose(1002)}, {1002, 1515}, 3115},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(kParenBracket, kInFence, 1);
    Seen seen;
    std::vector<DialogStep> steps;
    for (const auto& act : c.acts) steps.push_back(Do(act, 0));
    steps.push_back(Do(Look(seen, kVerticalShapeCount), kMessageCancel));
    Run(kCmdFenceTypeDialog, steps);
    EXPECT_EQ(seen.on, c.on);
    EXPECT_EQ(seen.secondPicture, c.right);
  }
  // Pairing a one-sided fence offers the other side again.
  OpenAt("\\B{\\T(1,3){\\B{\\C(y)}\\V(11)}}", {0, 0}, 1);
  Seen seen;
  Run(kCmdFenceTypeDialog, {Do(Check(2011, true), 0), Do(Look(seen, kVerticalShapeCount), kMessageCancel)});
  EXPECT_TRUE(seen.disabled.empty());
}

TEST_F(FenceTypeDialogs, TheLevelButtonTitleShowsTheLevel) {
  EXPECT_EQ(LevelButtonTitle("Height (+2)", -3), "Height (-3)");
  EXPECT_EQ(LevelButtonTitle("Height (-3)", 0), "Height");
  EXPECT_EQ(LevelButtonTitle(" (x)", 4), " (x) (+4)");  // a title is never cut at its first character
  OpenAt("\\B{\\T(0,3,-3){\\B{\\C(y)}\\V(3)\\V(4)}}", {0, 0}, 1);
  Seen before, after;
  Run(kCmdFenceTypeDialog, {Do(Look(before, kVerticalShapeCount), kLevelButton), PickLevel(0),
                            Do(Look(after, kVerticalShapeCount), kMessageCancel)});
  EXPECT_EQ(before.levelTitle, "Height\xE2\x80\xA6 (-3)");
  EXPECT_EQ(after.levelTitle, "Height\xE2\x80\xA6");
}

TEST_F(FenceTypeDialogs, OkChangesShapesAndLevelInOneStep) {
  OpenAt(kParenBracket, kInFence, 1);
  const std::string before = Text();
  Run(kCmdFenceTypeDialog, {Do(Choose(1002), kLevelButton), PickLevel(2), Say(kMessageOK)});
  EXPECT_EQ(Text(), "\\B{\\C(x)\\T(0,3,2){\\B{\\C(y)}\\V(7)\\V(8)}}");
  EXPECT_EQ(UndoSteps(), 1);
  Edit().m_ActionMgr.Undo();
  EXPECT_EQ(Text(), before);
}

TEST_F(FenceTypeDialogs, CancelAfterAHeightChangeLeavesEverything) {
  OpenAt(kParenBracket, kInFence, 1);
  const std::string before = vorne::test::WithoutSaveDate(WholeText(Edit()));
  Run(kCmdFenceTypeDialog, {Do(Choose(1001), kLevelButton), PickLevel(4), Say(kMessageCancel)});
  EXPECT_EQ(vorne::test::WithoutSaveDate(WholeText(Edit())), before);
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_FALSE(Modified());
}

TEST_F(FenceTypeDialogs, NoShapeOnEitherSideIsAskedAgain) {
  OpenAt(kParenBracket, kInFence, 1);
  const std::string before = Text();
  Run(kCmdFenceTypeDialog, {Do(Choose(1028), 0), Do(Choose(1528), kMessageOK), Say(kMessageCancel)});
  ASSERT_EQ((*alerts)->Shown().size(), 1U);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(FenceTypeDialogs, TheNearerFenceDecidesTheDialog) {
  struct Case {
    const char* name;
    const char* content;
    std::vector<int> box;
    ui::ResIDT dialog;
  };
  // A fence inside an under fence, and an under fence inside a fence.
  constexpr const char kFenceInUnder[] = "\\B{\\T(45){\\B{\\T(0,3){\\B{\\C(y)}\\V(3)\\V(4)}}\\V(16)}}";
  constexpr const char kUnderInFence[] = "\\B{\\T(0,3){\\B{\\T(45){\\B{\\C(y)}\\V(16)}}\\V(3)\\V(4)}}";
  // clang-format off
  const std::vector<Case> cases = {
      {"fence nearer", kFenceInUnder, {0, 0, 0, 0}, kFenceTypeDialog},
      {"only the under fence around", kFenceInUnder, {0, 0}, kHorizontalFenceDialog},
      {"under fence nearer", kUnderInFence, {0, 0, 0, 0}, kHorizontalFenceDialog},
      {"only the fence around", kUnderInFence, {0, 0}, kFenceTypeDialog},
      {"no fence at all", "\\B{\\C(x)}", {}, kHorizontalFenceDialog},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(c.content, c.box, 0);
    Run(kCmdFenceTypeDialog, {Say(kMessageCancel)});
    ASSERT_FALSE(script.shown.empty());
    EXPECT_EQ(script.shown.back(), c.dialog);
  }
}

TEST_F(FenceTypeDialogs, HorizontalDialogShowsAndChangesTheFence) {
  struct Case {
    const char* name;
    const char* content;
    std::vector<int> box;
    std::vector<ui::PaneIDT> on;
    int top, bottom;
    bool topShown, label;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"under with a brace", "\\B{\\T(45){\\B{\\C(y)}\\V(16)}}", {0, 0}, {1502}, 3199, 3202, false, false},
      {"over with a bracket", "\\B{\\T(46){\\B{\\C(y)}\\V(17)}}", {0, 0}, {1019}, 3219, 3199, true, false},
      {"labelled over", "\\B{\\T(3){\\B{\\C(u)}\\B{\\C(n)}\\V(15)}}", {0, 0}, {1020}, 3220, 3199, true, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(c.content, c.box, 1);
    Seen seen;
    Run(kCmdFenceTypeDialog, {Do(Look(seen, kHorizontalShapeCount), kMessageCancel)});
    ASSERT_EQ(script.shown.back(), kHorizontalFenceDialog);
    EXPECT_EQ(seen.on, c.on);
    EXPECT_EQ(seen.firstPicture, c.top);
    EXPECT_EQ(seen.secondPicture, c.bottom);
    EXPECT_EQ(seen.firstPictureShown, c.topShown);
    EXPECT_EQ(seen.secondPictureShown, !c.topShown);
    EXPECT_EQ(seen.secondBox, c.label);
  }
  // A top shape chosen: the under fence becomes an over fence, in one step.
  OpenAt("\\B{\\T(45){\\B{\\C(y)}\\V(16)}}", {0, 0}, 1);
  Run(kCmdFenceTypeDialog, {Do(Choose(1019), kMessageOK)});
  EXPECT_EQ(Text(), "\\B{\\T(46){\\B{\\C(y)}\\V(17)}}");
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(FenceTypeDialogs, WithoutAFenceTheHorizontalDialogChangesNothing) {
  OpenAt("\\B{\\C(x)}", {}, 1);
  Seen seen;
  Run(kCmdFenceTypeDialog, {Do(Look(seen, kHorizontalShapeCount), kMessageOK)});
  EXPECT_EQ(seen.on, (std::vector<ui::PaneIDT>{1500}));
  EXPECT_EQ(seen.secondPicture, 3200);
  EXPECT_FALSE(seen.changeOn);
  EXPECT_FALSE(seen.changeEnabled);
  EXPECT_EQ(Text(), "\\B{\\C(x)}");
  EXPECT_EQ(UndoSteps(), 0);
}

// The palette's fence items on the program's windows: the dialog reads the
// editor the item runs in, and OK inserts or changes.
class PaletteFenceItems : public FenceTypeDialogs {
 public:
  bool Item(short group, short item, std::vector<DialogStep> steps) {
    script.Play(std::move(steps));
    // The palette's items count from 1, its columns from 0.
    return Edit().ed_key_commands().ETemplate(group, static_cast<short>(item - 1)) != 0;
  }
  ScopedPaletteDialogWindows windows;
};

TEST_F(PaletteFenceItems, InsertOrChange) {
  struct Case {
    const char* name;
    const char* content;
    std::vector<int> box;
    int count;
    short group, item;
    std::vector<DialogStep> steps;
    const char* after;
    int undoSteps;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"new fence of [ and ]", "\\B{\\C(x)}", {}, 1, kGroupFence, 24,
       {Do(Choose(1001), kMessageOK)}, "\\B{\\C(x)\\T(0,3){\\B[,,,,,,,,,3,]{}\\V(5)\\V(6)}}", 1},
      {"new left-only fence", "\\B{\\C(x)}", {}, 1, kGroupFence, 24,
       {Do(Choose(1528), kMessageOK)}, "\\B{\\C(x)\\T(1,3){\\B[,,,,,,,,,3,]{}\\V(3)}}", 1},
      {"changed fence keeps one step with its level", kParenBracket, kInFence, 1, kGroupFence, 24,
       {Do(Choose(1002), kLevelButton), PickLevel(-1), Say(kMessageOK)}, "\\B{\\C(x)\\T(0,3,-1){\\B{\\C(y)}\\V(7)\\V(8)}}", 1},
      {"no side: the fence goes, its content stays", kParenBracket, kInFence, 1, kGroupFence, 24,
       {Do(Choose(1028), 0), Do(Choose(1528), kMessageOK)}, "\\B{\\C(xy)}", 1},
      {"new labelled under fence", "\\B{\\C(x)}", {}, 1, kGroupBar, 28,
       {Do(Choose(1502), 0), Do(Check(2011, true), kMessageOK)}, "\\B{\\C(x)\\T(4){\\B[,,,,,,,,,3,]{}\\B[,,,,,,,,,3,]{}\\V(16)}}", 1},
      {"Cancel", kParenBracket, kInFence, 1, kGroupFence, 24,
       {Do(Choose(1002), kLevelButton), PickLevel(3), Say(kMessageCancel)}, kParenBracket, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(c.content, c.box, c.count);
    Item(c.group, c.item, c.steps);
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(UndoSteps(), c.undoSteps);
    EXPECT_TRUE((*alerts)->Shown().empty());
  }
}

}  // namespace
}  // namespace vorne::test
