// The element dialogs' values: Set_Value and Get_Value of the alignment
// dialogs, the fence-height dialog's texts and fields, the loops of fence
// height, line spacing, the sizes and the style table, and the defaults in
// the preference file.
#include "app/application/WindowCommandNumbers.h"
#include "app/application/WindowCommandParts.h"
#include "app/dialogs/AlignmentDialogs.h"
#include "app/dialogs/CEqAdjustFenceHeight.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/tests/ElementDialogTestSupport.h"
#include "model/prefs/PreferenceResources.h"
#include "platform/core/PString.h"
#include "platform/fs/UserFolders.h"
#include "platform/res/ResourceManager.h"
#include "platform/tests/ScopedHome.h"
#include "platform/ui/Beep.h"

#include <memory>

namespace vorne::test {
namespace {

using namespace dialogs;
using ui::kMessageCancel;
using ui::kMessageOK;

class ElementDialogValues : public ElementDialogTest {
 public:
  template <typename Dialog>
  Dialog& Make(ui::ResIDT id) {
    auto* dialog = dynamic_cast<Dialog*>(ui::UReanimator::CreateWindow(id, nullptr));
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  static std::int32_t On(ui::LWindow& d, ui::PaneIDT id) { return d.FindPaneByID(id)->GetValue(); }
};

TEST_F(ElementDialogValues, AlignmentDialogsMapValuesToButtons) {
  auto& box = Make<CEqDlgBoxHeight>(kBoxHeightDialog);
  struct BoxCase {
    char set;
    ui::PaneIDT on;
    char got;
  };
  for (const BoxCase& c : {BoxCase{3, 1000, 3}, {1, 1001, 1}, {2, 1002, 2}, {0, 1003, 0}, {7, 1003, 0}}) {
    SCOPED_TRACE(int{c.set});
    box.Set_Value(c.set);
    EXPECT_EQ(On(box, c.on), 1);
    EXPECT_EQ(box.Get_Value(), c.got);
  }
  auto& fence = Make<CEqDlgFence>(kFenceAlignmentDialog);
  EXPECT_FALSE(fence.FindPaneByID(kBarFenceMark)->IsEnabled()) << "disabled when made";
  fence.Set_Value(9, false);
  for (ui::PaneIDT id = 1000; id <= 1005; ++id) EXPECT_EQ(On(fence, id), 0);
  EXPECT_EQ(fence.Get_Value(), 3);
  EXPECT_EQ(On(fence, kOrdinaryFenceMark), 1);
  fence.Set_Value(9, true);
  EXPECT_EQ(fence.Get_Value(), 0);
  EXPECT_EQ(On(fence, kBarFenceMark), 1);
  EXPECT_FALSE(fence.FindPaneByID(kOrdinaryFenceMark)->IsEnabled());
  fence.Set_Value(4, true);
  EXPECT_EQ(fence.Get_Value(), 4);
  // The large-operator window has no third choice: 2 shows as 0.
  auto& op = Make<CEqDlgSqrt>(kLargeOpAlignmentDialog);
  op.Set_Value(2);
  EXPECT_EQ(On(op, 1000), 1);
  EXPECT_EQ(op.Get_Value(), 0);
  auto& root = Make<CEqDlgSqrt>(kRootAlignmentDialog);
  root.Set_Value(2);
  EXPECT_EQ(root.Get_Value(), 2);
  auto& script = Make<CEqScriptBoxAlign>(kScriptAlignmentDialog);
  script.Set_Value(2, 9, -40);
  EXPECT_EQ(On(script, kScriptLevelPopup), 3);
  EXPECT_EQ(On(script, 1000), 1);
  EXPECT_EQ(script.Get_Value(), 0);
  EXPECT_EQ(script.Get_ShiftValue(), -40);
}

TEST_F(ElementDialogValues, TheScriptLevelIsShownAndTheShiftTakesAnyUnit) {
  auto& script = Make<CEqScriptBoxAlign>(kScriptAlignmentDialog);
  ui::LPane& level = *script.FindPaneByID(kScriptLevelPopup);
  EXPECT_TRUE(level.IsEnabled()) << "the menu opens to show every level";
  for (short shown = 0; shown < CEqScriptBoxAlign::kLevelItems; ++shown) {
    script.Set_Value(shown, 0, 20);
    for (int item = 1; item <= CEqScriptBoxAlign::kLevelItems; ++item)
      EXPECT_EQ(level.IsItemEnabled(item), item == shown + 1) << "level " << shown << ", item " << item;
    EXPECT_EQ(level.GetValue(), shown + 1);
  }
  // 20 % of a 10-point script is 2 points; written in points it comes back as 20 %.
  script.SetReferenceSize(10);
  script.Set_Value(0, 0, 20);
  ui::LPane& unit = *script.FindPaneByID(kScriptShiftUnit);
  EXPECT_TRUE(unit.IsEnabled());
  EXPECT_EQ(unit.GetValue(), kUnitPercent);
  unit.SetValue(kUnitPoint);
  auto& field = dynamic_cast<widgets::HUnitEditText&>(*script.FindPaneByID(kScriptShiftField));
  EXPECT_FLOAT_EQ(field.GetValueFromText(), 2);
  EXPECT_EQ(script.Get_ShiftValue(), 20);
  field.SetText("-3");
  EXPECT_EQ(script.Get_ShiftValue(), -30);
  // Shown again, the shift is in percent as the template keeps it.
  script.Set_Value(1, 0, 7);
  EXPECT_EQ(unit.GetValue(), kUnitPercent);
  EXPECT_EQ(script.Get_ShiftValue(), 7);
}

TEST_F(ElementDialogValues, FenceHeightTextsFollowLevelStepAndUnit) {
  struct TextCase {
    short level;
    HUnit step;
    char display;
    std::string half, change;
  };
  // clang-format off
  const std::vector<TextCase> cases = {
      {0, {kUnitPoint, 5}, kUnitPoint, "0", "0 pt"},
      {3, {kUnitPoint, 2}, kUnitPoint, "3", "+6 pt"},
      {6, {kUnitPoint, 2}, kUnitPica, "0.5", "+1 pc"},
      {-2, {kUnitPoint, 1.5f}, kUnitPoint, "-1.5", "-3 pt"},
  };
  // clang-format on
  auto& dialog = Make<CEqAdjustFenceHeight>(kFenceHeightDialog);
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.change);
    dialog.Set_Values(c.level, &c.step, 0);
    dialog.FindPaneByID(kDisplayUnitPopup)->SetValue(c.display);
    dialog.ShowAdjustedValue();
    EXPECT_EQ(dialog.FindPaneByID(kHalfChangeText)->GetDescriptor(), c.half);
    EXPECT_EQ(dialog.FindPaneByID(kChangeText)->GetDescriptor(), c.change);
  }
  // Item ↔ level.
  const HUnit two(kUnitPoint, 2);
  dialog.Set_Values(4, &two, 0);
  EXPECT_EQ(On(dialog, kLevelPopup), 7);
  EXPECT_EQ(dialog.Get_Value(), 4);
  // A new step unit rewrites only the field.
  dialog.FindPaneByID(kDisplayUnitPopup)->SetValue(kUnitPoint);
  dialog.FindPaneByID(kChangeStepBox)->SetValue(1);
  auto& field = dynamic_cast<ui::LEditText&>(*dialog.FindPaneByID(kStepField));
  field.UserEnteredText("6");
  EXPECT_EQ(dialog.FindPaneByID(kChangeText)->GetDescriptor(), "+24 pt") << "the texts follow typing";
  dialog.FindPaneByID(kStepUnitPopup)->SetValue(kUnitPica);
  EXPECT_EQ(field.GetText(), "0.5");
  EXPECT_EQ(dialog.FindPaneByID(kChangeText)->GetDescriptor(), "+24 pt");
  // An emptied field keeps the step shown last; a step beyond 72 points is refused.
  field.UserEnteredText("");
  HUnit step;
  dialog.Get_Value(&step);
  EXPECT_EQ(step.m_Unit, kUnitPica);
  EXPECT_FLOAT_EQ(float{step.m_Value}, 0.5f);
  dialog.FindPaneByID(kStepUnitPopup)->SetValue(kUnitPoint);
  EXPECT_FALSE(field.UserEnteredText("5000"));
  // Off, the group disables the step.
  dialog.FindPaneByID(kChangeStepBox)->SetValue(0);
  EXPECT_FALSE(field.IsEnabled());
}

// A fence round y inside an over box (kind 46) with its content.
constexpr const char kFences[] = "\\B{\\T(46){\\B{\\T(0,3){\\B{\\C(y)}\\V(3)\\V(4)}}\\V(15)}}";

TEST_F(ElementDialogValues, FenceHeightChangesLevelAndStepAsOneStep) {
  OpenAt(kFences, {0, 0, 0, 0}, 1);
  const HUnit stepBefore = Edit().eq_spacing(SpacingEntry::kFenceHeightStep);
  Run(kCmdFenceHeightDialog, {Do(Pick(kChangeStepBox, 1), kMsgApply),
                              Do(
                                  [](ui::LWindow& d) {
                                    d.FindPaneByID(kLevelPopup)->SetValue(8);  // level 3
                                    dynamic_cast<ui::LEditText&>(*d.FindPaneByID(kStepField)).UserEnteredText("4");
                                  },
                                  kMessageOK)});
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.titles.back(), "Fence Height: Left Right Fence") << "the nearer fence is the vertical one";
  CEq* fence = Node({0, 0, 0});
  EXPECT_EQ(fence->GetTemplateInfo()->m_TempFlag, 3);
  EXPECT_FLOAT_EQ(float{Edit().eq_spacing(SpacingEntry::kFenceHeightStep).m_Value}, 4);
  EXPECT_EQ(UndoSteps(), 1);
  Edit().m_ActionMgr.Undo();
  EXPECT_EQ(fence->GetTemplateInfo()->m_TempFlag, 0);
  EXPECT_FLOAT_EQ(float{Edit().eq_spacing(SpacingEntry::kFenceHeightStep).m_Value}, float{stepBefore.m_Value});
  // Cancel after Apply puts both back in one further step; Cancel alone adds nothing.
  OpenAt(kFences, {0, 0, 0, 0}, 1);
  Run(kCmdFenceHeightDialog, {Do(
                                  [](ui::LWindow& d) {
                                    d.FindPaneByID(kChangeStepBox)->SetValue(1);
                                    d.FindPaneByID(kLevelPopup)->SetValue(9);
                                    dynamic_cast<ui::LEditText&>(*d.FindPaneByID(kStepField)).UserEnteredText("3");
                                  },
                                  kMsgApply),
                              Say(kMessageCancel)});
  EXPECT_EQ(Node({0, 0, 0})->GetTemplateInfo()->m_TempFlag, 0);
  EXPECT_FLOAT_EQ(float{Edit().eq_spacing(SpacingEntry::kFenceHeightStep).m_Value}, float{stepBefore.m_Value});
  EXPECT_EQ(UndoSteps(), 2);
  OpenAt(kFences, {0, 0, 0, 0}, 1);
  Run(kCmdFenceHeightDialog, {Do(Pick(kLevelPopup, 1), kMessageCancel)});
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_FALSE(Modified());
  // In the over box's content but outside the fence: the horizontal fence's dialog.
  OpenAt(kFences, {0, 0}, 0);
  Run(kCmdFenceHeightDialog, {Do(Pick(kLevelPopup, 9), kMessageOK)});
  EXPECT_EQ(script.shown.back(), kShapeWidthDialog);
  EXPECT_EQ(Node({0})->GetTemplateInfo()->m_TempFlag, 2);
}

// Three lines: a, b and c.
constexpr const char kThreeLines[] = "\\M(1,3){\\B{\\C(a)}\\B{\\C(b)}\\B{\\C(c)}}";

TEST_F(ElementDialogValues, LineSpacing) {
  struct SpaceCase {
    const char* name;
    int line;
    std::string above;
    float applied;
  };
  // clang-format off
  const std::vector<SpaceCase> cases = {
      {"negative above the first line: 0", 0, "-3", 0},
      {"negative above a later line: kept", 1, "-3", -3},
      {"positive above the first line", 0, "5", 5},
  };
  // clang-format on
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(kThreeLines, {c.line}, 1);
    Run(kCmdLineSpacing,
        {Do([&](ui::LWindow& d) { d.FindPaneByID(kSpaceAboveField + 1)->SetValue(kUnitPoint); }, kSpaceAboveField + 1),
         Do(Enter(kSpaceAboveField, c.above), kMessageOK)});
    const HUnit& above = Node({c.line})->GetBoxInfo()->m_LineSpace1;
    EXPECT_EQ(above.m_Unit, kUnitPoint);
    EXPECT_FLOAT_EQ(float{above.m_Value}, c.applied);
  }
  // Undo and redo of the OK restore the exact measurements and the gap.
  OpenAt(kThreeLines, {1}, 1);
  CEq* line = Node({1});
  const HUnit before1 = line->GetBoxInfo()->m_LineSpace1, before2 = line->GetBoxInfo()->m_LineSpace2;
  const HUnit gapBefore = Edit().eq_spacing(SpacingEntry::kLineClearance);
  Run(kCmdLineSpacing, {Do(
                           [](ui::LWindow& d) {
                             Enter(kSpaceAboveField, "7")(d);
                             Enter(kSpaceBelowField, "2")(d);
                             Enter(kLineGapField, "9")(d);
                           },
                           kMessageOK)});
  EXPECT_EQ(UndoSteps(), 1);
  const HUnit after1 = line->GetBoxInfo()->m_LineSpace1;
  const HUnit gapAfter = Edit().eq_spacing(SpacingEntry::kLineClearance);
  Edit().m_ActionMgr.Undo();
  EXPECT_EQ(float{line->GetBoxInfo()->m_LineSpace1.m_Value}, float{before1.m_Value});
  EXPECT_EQ(float{line->GetBoxInfo()->m_LineSpace2.m_Value}, float{before2.m_Value});
  EXPECT_EQ(float{Edit().eq_spacing(SpacingEntry::kLineClearance).m_Value}, float{gapBefore.m_Value});
  Edit().m_ActionMgr.Redo();
  EXPECT_EQ(float{line->GetBoxInfo()->m_LineSpace1.m_Value}, float{after1.m_Value});
  EXPECT_EQ(float{Edit().eq_spacing(SpacingEntry::kLineClearance).m_Value}, float{gapAfter.m_Value});
  // Cancel after Apply restores the measurements and the gap; Cancel alone adds nothing.
  OpenAt(kThreeLines, {1}, 1);
  Run(kCmdLineSpacing, {Do(Enter(kLineGapField, "8"), kMsgApplyOrRemember), Say(kMessageCancel)});
  EXPECT_EQ(float{Edit().eq_spacing(SpacingEntry::kLineClearance).m_Value}, float{gapBefore.m_Value});
  EXPECT_EQ(UndoSteps(), 2);
  OpenAt(kThreeLines, {1}, 1);
  Run(kCmdLineSpacing, {Do(Enter(kLineGapField, "8"), kMessageCancel)});
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_FALSE(Modified());
}

TEST_F(ElementDialogValues, OtherSizeAndSizeUnit) {
  OpenAt("\\B{\\C(a)\\C(b)}", {}, 2);
  Edit().m_SizeUnit = kUnitPoint;
  Window().ObeyCommand(kCmdSelectAll, nullptr);
  std::string shown;
  ResetBeepCount();
  // Percent is refused with a beep; an empty field on OK too; 18 points then go.
  Run(kCmdOtherSize, {Do([&](ui::LWindow& d) { shown = d.FindPaneByID(kSizeField)->GetDescriptor(); }, 0),
                      Do(Pick(kSizeUnitPopup, kUnitPercent), kSizeUnitPopup), Do(Enter(kSizeField, ""), kMessageOK),
                      Do(Enter(kSizeField, "18"), kMessageOK)});
  EXPECT_EQ(shown, "9.9213") << "the default size, 14 Q, in points";
  EXPECT_EQ(BeepCount(), 2);
  float size = 0;
  Edit().ed_block_get_style_font_size(size);
  EXPECT_FLOAT_EQ(size, 18);
  // Size unit: the remember button changes the preferred unit, not the equation's until OK.
  CEqPref::sPreferredFontSizeUnit = kUnitPoint;
  Run(kCmdSizeUnit, {Do(Pick(kSizeUnitPopup, kUnitMillimetre), kSizeUnitPopup), Say(kMsgApplyOrRemember),
                     Do([&](ui::LWindow&) { EXPECT_EQ(Edit().m_SizeUnit, kUnitPoint); }, kMessageCancel)});
  EXPECT_EQ(CEqPref::sPreferredFontSizeUnit, kUnitMillimetre);
  EXPECT_EQ(Edit().m_SizeUnit, kUnitPoint);
  Run(kCmdSizeUnit, {Do(Pick(kSizeUnitPopup, kUnitQ), kSizeUnitPopup), Say(kMessageOK)});
  EXPECT_EQ(Edit().m_SizeUnit, kUnitQ);
}

TEST_F(ElementDialogValues, TheStyleDialogListsTheStyleTable) {
  OpenAt("\\B{\\C(a)}", {}, 1);
  std::vector<std::string> items;
  Run(kCmdStyleDialog, {Do([&](ui::LWindow& d) { items = d.FindPaneByID(kStyleList)->Items(); }, kMessageOK)});
  ASSERT_EQ(items.size(), static_cast<std::size_t>(kStyleCount));
  EXPECT_EQ(items[1].rfind("Function Style: ", 0), 0u) << items[1];
  EXPECT_EQ(UndoSteps(), 0);
}

// The defaults the dialogs remember, through a real preference file.
class ElementDialogDefaults : public ElementDialogValues {
 public:
  void SetUp() override {
    ElementDialogValues::SetUp();
    PStringFromText(kPreferenceFileName, name_);
    pref_ = std::make_unique<CEqPref>(name_, kProgramCreator);
    Window().SetPreferenceFile(pref_.get());
  }
  void TearDown() override {
    Window().SetPreferenceFile(nullptr);
    pref_.reset();
    ElementDialogValues::TearDown();
  }
  std::string FileBytes() { return ReadBytes(JoinPath(ProgramConfigFolder(), kPreferenceFileName)); }
  // The stored byte and name of a default, or -1 when it is not stored.
  std::pair<int, std::string> Stored(const char* type) {
    ScopedCurrentResFile keep(pref_->GetRefNum());
    Handle h = Get1Resource(FourCharCodeFromText(type), prefres::kPrefID);
    if (!h) return {-1, ""};
    ResID id = 0;
    ResType t = 0;
    Str255 name = {};
    GetResInfo(h, &id, &t, name);
    const int value = GetHandleSize(h) == 1 ? static_cast<std::uint8_t>(**h) : -2;
    ReleaseResource(h);
    return {value, std::string(reinterpret_cast<const char*>(name + 1), name[0])};
  }

  ScopedHome home_;
  unsigned char name_[256] = {};
  std::unique_ptr<CEqPref> pref_;
};

TEST_F(ElementDialogDefaults, FenceRootAndOperatorDefaultsAreWrittenAtOnce) {
  OpenAt("\\B{\\T(0,0){\\B{\\C(y)}\\V(22)\\V(22)}}", {0, 0}, 1);
  Run(kCmdFenceAlignmentDialog, {Do(Choose(1002), kMsgSetDefault), Say(kMessageCancel)});
  EXPECT_EQ(Stored("fncV"), (std::pair<int, std::string>{2, "VLine fence default alignment"}));
  const std::string once = FileBytes();
  Run(kCmdFenceAlignmentDialog, {Do(Choose(1002), kMsgSetDefault), Say(kMessageCancel)});
  EXPECT_EQ(FileBytes(), once) << "the same value again writes nothing";
  Run(kCmdFenceAlignmentDialog, {Do(Choose(1004), kMsgSetDefault), Say(kMessageCancel)});
  EXPECT_EQ(Stored("fncV"), (std::pair<int, std::string>{4, "fence default alignment VLine"}));
  OpenAt("\\B{\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}}", {0, 0}, 1);
  Run(kCmdTemplateAlignmentDialog, {Do(Choose(1001), kMsgSetDefault), Say(kMessageCancel)});
  EXPECT_EQ(Stored("sqrt"), (std::pair<int, std::string>{1, "sqrt default alignment"}));
  OpenAt("\\B{\\T(30){\\B{\\C(f)}\\I(0,2)}}", {0, 0}, 1);
  Run(kCmdLargeOpAlignmentDialog, {Do(Choose(1001), kMsgSetDefault), Say(kMessageCancel)});
  EXPECT_EQ(Stored("lgOP"), (std::pair<int, std::string>{1, "Large OP default alignment"}));
  // Cancel in a dialog leaves the file as it was.
  const std::string before = FileBytes();
  OpenAt("\\B{\\C(x)\\T(0,3){\\B{\\C(y)}\\V(3)\\V(4)}}", {1, 0}, 1);
  Run(kCmdFenceAlignmentDialog, {Do(Choose(1001), kMsgApply), Say(kMessageCancel)});
  Run(kCmdBoxHeightDialog, {Do(Choose(1001), kMessageCancel)});
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(ElementDialogDefaults, DefaultsRoundTripThroughTheFile) {
  OpenAt("\\B{\\C(x)\\T(0,3){\\B{\\C(y)}\\V(3)\\V(4)}}", {1, 0}, 1);
  Run(kCmdFenceAlignmentDialog, {Do(Choose(1005), kMsgSetDefault), Say(kMessageCancel)});
  Run(kCmdBoxHeightDialog, {Do(Choose(1001), kMsgSetDefault), Say(kMessageCancel)});
  OpenAt("\\B{\\C(x)\\T(16){\\B{\\C(i)\\T(16){\\B{\\C(j)}}}}}", {1, 0, 1, 0}, 1);
  Run(kCmdScriptAlignmentDialog,
      {Do(Choose(1002), kMsgSetDefault), Do(Enter(kScriptShiftField, "-9"), kMsgSetDefault), Say(kMessageCancel)});
  const std::uint8_t fence = CEqPref::sFenceAlignDefault, box = CEqPref::sMinBoxHeight,
                     script = CEqPref::sScriptBoxAlignDefault[1];
  const std::int16_t shift = CEqPref::sScriptBoxBaseShiftDefaultValueSub[1];
  Window().SetPreferenceFile(nullptr);
  pref_.reset();  // the quit-time write
  CEqPref::ResetModelDefaults();
  CEqPref::ResetPreferenceFileDefaults();
  pref_ = std::make_unique<CEqPref>(name_, kProgramCreator);
  EXPECT_EQ(CEqPref::sFenceAlignDefault, fence);
  EXPECT_EQ(CEqPref::sMinBoxHeight, box);
  EXPECT_EQ(CEqPref::sScriptBoxAlignDefault[1], script);
  EXPECT_EQ(CEqPref::sScriptBoxBaseShiftDefaultValueSub[1], shift);
  EXPECT_EQ(fence, 5);
  EXPECT_EQ(box, 1);
  EXPECT_EQ(script, 2);
  EXPECT_EQ(shift, -9);
}

}  // namespace
}  // namespace vorne::test
