// Replacing an equation's definition tables: each action puts the given
// tables in, lays the equation out again, and undo and redo bring back the
// exact setting block on either side.
#include "editor/DefineActions.h"
#include "editor/MainToolbarHooks.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/core/FrameworkException.h"

#include <algorithm>
#include <iterator>

namespace vorne::test {
namespace {

std::string SettingBlock(CEqn& eqn) {
  HString out;
  qxf::QxfWriter(eqn).eq_save_setting(out, qxf::kColorSaveNone);
  return std::string(out.text(), out.length());
}

struct ToolbarRecorder : MainToolbarHooks {
  int updates = 0;
  std::vector<HUnit> lineSpacings;
  void UpdateAll() override { ++updates; }
  void SetLineSpacingButtonValue(const HUnit& spacing) override { lineSpacings.push_back(spacing); }
};

class DefineActionsTest : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    previous_ = ed_set_main_toolbar(&toolbar_);
  }
  void TearDown() override {
    ed_set_main_toolbar(previous_);
    EditorTest::TearDown();
  }
  // Tables unlike the equation's in every part.
  void MakeOtherTables(CEqEdit& ed) {
    std::copy(std::begin(ed.m_EqDefineSizeTbl), std::end(ed.m_EqDefineSizeTbl), sizes_);
    std::copy(std::begin(ed.m_EqDefineSpaceTbl), std::end(ed.m_EqDefineSpaceTbl), spacings_);
    std::copy(std::begin(ed.m_EqDefineStyleTbl), std::end(ed.m_EqDefineStyleTbl), styles_);
    std::memcpy(switches_, ed.m_EqRelationTbl, sizeof switches_);
    sizes_[EQSIZE_FULL] = HUnit(kUnitPoint, 24.0f);
    spacings_[SpacingIndex(SpacingEntry::kLineSpacing)] = HUnit(kUnitPercent, 175.0f);
    styles_[5].m_Face = kRowFaceBold;
    switches_[3] = static_cast<char>(switches_[3] + 1);
  }

  ToolbarRecorder toolbar_;
  MainToolbarHooks* previous_ = nullptr;
  HUnit sizes_[kSizeCount];
  HUnit spacings_[kSpaceEntryCount];
  STYLE_TABLE styles_[kStyleCount];
  char switches_[kRelationRows * kRelationCols];
};

TEST_F(DefineActionsTest, AStyleSetIsUndoneAndRedoneToTheExactSettingBlock) {
  CEqEdit& ed = Open("\\B{\\C(x)\\S(378)\\C(y)}");
  const std::string before = SettingBlock(ed);
  const std::int32_t widthBefore = ed.m_Root->m_Frame.right - ed.m_Root->m_Frame.left;
  MakeOtherTables(ed);
  ASSERT_TRUE(ed.EDefine_StyleSet(sizes_, spacings_, styles_, switches_));
  const std::string after = SettingBlock(ed);
  EXPECT_NE(after, before);
  EXPECT_GT(ed.m_Root->m_Frame.right - ed.m_Root->m_Frame.left, widthBefore) << "laid out at the new size";
  EXPECT_EQ(ed.m_Status & kStatusEdited, kStatusEdited);
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 1);

  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(SettingBlock(ed), before);
  EXPECT_EQ(ed.m_Root->m_Frame.right - ed.m_Root->m_Frame.left, widthBefore);
  ASSERT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_EQ(SettingBlock(ed), after);
  EXPECT_EQ(toolbar_.updates, 2);
  EXPECT_TRUE(LayoutIsFull());
}

TEST_F(DefineActionsTest, EachKindSwapsOnlyItsOwnTables) {
  struct Case {
    const char* kind;
    std::function<unsigned char(DefineActionsTest&, CEqEdit&)> define;
    bool sizes, spacings, styles, switches;
  };
  // clang-format off
    const std::vector<Case> cases = {
        {"size", [](DefineActionsTest& t, CEqEdit& ed) { return ed.EDefine_Size(t.sizes_); }, true, false, false, false},
        {"spacing", [](DefineActionsTest& t, CEqEdit& ed) { return ed.EDefine_Spacing(t.spacings_, t.switches_); },
         false, true, false, true},
        {"style", [](DefineActionsTest& t, CEqEdit& ed) { return ed.EDefine_Style(t.styles_); }, false, false, true, false},
        {"style set without sizes and styles",
         [](DefineActionsTest& t, CEqEdit& ed) { return ed.EDefine_StyleSet(nullptr, t.spacings_, nullptr, t.switches_); },
         false, true, false, true},
    };
  // clang-format on
  for (const Case& c : cases) {
    CEqEdit& ed = Open("\\B{\\C(a)}");
    const std::string before = SettingBlock(ed);
    MakeOtherTables(ed);
    ASSERT_TRUE(c.define(*this, ed)) << c.kind;
    const float size = ed.m_EqDefineSizeTbl[EQSIZE_FULL].m_Value;
    const float lineSpacing = ed.eq_spacing(SpacingEntry::kLineSpacing).m_Value;
    EXPECT_EQ(size == 24.0f, c.sizes) << c.kind;
    EXPECT_EQ(lineSpacing == 175.0f, c.spacings) << c.kind;
    EXPECT_EQ(ed.m_EqDefineStyleTbl[5].m_Face == kRowFaceBold, c.styles) << c.kind;
    EXPECT_EQ(ed.m_EqRelationTbl[0][3] == switches_[3], c.switches) << c.kind;
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(SettingBlock(ed), before) << c.kind;
  }
}

TEST_F(DefineActionsTest, SpacingUndoShowsTheOldLineSpacingOnTheToolbar) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  const HUnit old = ed.eq_spacing(SpacingEntry::kLineSpacing);
  MakeOtherTables(ed);
  ASSERT_TRUE(ed.EDefine_Spacing(spacings_, switches_));
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  ASSERT_EQ(toolbar_.lineSpacings.size(), 1u);
  EXPECT_EQ(toolbar_.lineSpacings[0].m_Unit, old.m_Unit);
  const float shown = toolbar_.lineSpacings[0].m_Value;
  const float oldValue = old.m_Value;
  EXPECT_EQ(shown, oldValue);
  EXPECT_EQ(toolbar_.updates, 0);
}

TEST_F(DefineActionsTest, RefusedAndEmptyDefinitions) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  MakeOtherTables(ed);
  EXPECT_FALSE(ed.EDefine_Spacing(nullptr, switches_));
  EXPECT_FALSE(ed.EDefine_Spacing(spacings_, nullptr));
  EXPECT_FALSE(ed.EDefine_Style(nullptr));
  EXPECT_FALSE(ed.EDefine_StyleSet(sizes_, spacings_, styles_, nullptr));
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 0);
  const std::string before = SettingBlock(ed);
  EXPECT_TRUE(ed.EDefine_Size(nullptr)) << "a size definition without a table is still a step";
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 1);
  EXPECT_EQ(SettingBlock(ed), before);
}

TEST_F(DefineActionsTest, OutOfOrderUndoAndRedoAreInternalErrors) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  MakeOtherTables(ed);
  CAction_Define_StyleSet styleSet(&ed);
  EXPECT_THROW(styleSet.UnDo(), FrameworkException);
  EXPECT_THROW(styleSet.Do(), FrameworkException);
  ASSERT_TRUE(styleSet.Do(sizes_, spacings_, styles_, switches_));
  EXPECT_THROW(styleSet.Do(sizes_, spacings_, styles_, switches_), FrameworkException) << "done only once";
  EXPECT_THROW(styleSet.ReDo(), FrameworkException);
  CAction_Define_Size size(&ed);
  ASSERT_TRUE(size.Do(sizes_));
  EXPECT_THROW(size.ReDo(), FrameworkException);
  EXPECT_TRUE(size.UnDo());
  CAction_Define_Spacing spacing(&ed);
  EXPECT_FALSE(spacing.Do());
}

}  // namespace
}  // namespace vorne::test
