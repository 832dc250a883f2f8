// The caret and selection model: a new editor, replacing the content, the
// current attributes, the caret geometry, select-all and the blinking caret.
#include "editor/EditorHooks.h"
#include "editor/tests/EditorTestSupport.h"

namespace vorne::test {
namespace {

// A view that counts what the editor asks it to draw.
class CountingView : public CEqView {
 public:
  CountingView(Canvas* pane, CEqn* eqn) : CEqView(pane, eqn) {}
  int eq_draw_caret(HRect&, HRect&, long) override { return ++carets; }
  int eq_draw_block() override { return ++highlights; }
  int carets = 0;
  int highlights = 0;
};

class ManualClock : public EditorClock {
 public:
  std::uint32_t TickCount() override { return now; }
  std::uint32_t CaretTime() override { return 30; }
  std::uint32_t now = 1000;
};

class CaretModel : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    previousClock_ = ed_set_clock(&clock_);
  }
  void TearDown() override {
    ed_set_clock(previousClock_);
    counting_.reset();
    EditorTest::TearDown();
  }
  // An editor of `content` shown by a counting view.
  CEqEdit& OpenCounted(const std::string& content) {
    CEqEdit& ed = Open(content);
    view_.reset();  // the counting view shows the editor instead
    counting_ = std::make_unique<CountingView>(pane_.get(), &ed);
    return ed;
  }

  ManualClock clock_;
  EditorClock* previousClock_ = nullptr;
  std::unique_ptr<CountingView> counting_;
};

TEST_F(CaretModel, ANewEditorStandsAtTheStartOfItsEmptyRoot) {
  CEqEdit ed;
  EXPECT_EQ(ed.m_CurBox, ed.m_Root);
  EXPECT_EQ(ed.m_CurNode, nullptr);
  EXPECT_EQ(ed.m_CurNodeIndex, -1);
  EXPECT_EQ(ed.m_BlockOn, 0);
  EXPECT_EQ(ed.m_Status & kStatusRestyle, 0);
  // Read from the root box itself; it stands in no lines, so no alignment.
  EXPECT_EQ(ed.m_CurValid, 0x7Fu);
  EXPECT_EQ(ed.m_ActionMgr.m_Limit, static_cast<std::uint32_t>(kDefaultUndoLevels));
}

TEST_F(CaretModel, SetContentPutsTheCaretAtTheFirstLineAndRefusesNothing) {
  CEqEdit& ed = Open("\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}}");
  EXPECT_EQ(ed.m_CurBox, ed.m_Root->m_Child);
  EXPECT_EQ(ed.m_CurNode, nullptr);
  EXPECT_EQ(ed.m_CurValid, 0x1FFu);  // a line of a multibox has both alignments
  CEq* root = ed.m_Root;
  EXPECT_FALSE(ed.SetContent(nullptr, 1));
  EXPECT_EQ(ed.m_Root, root);
  EXPECT_EQ(ed.m_CurBox, root->m_Child);
}

TEST_F(CaretModel, AttributesComeFromTheNodeBeforeTheCaretOrTheEmptyBox) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  PlaceCaret({}, 1);
  const CEq* a = ed.m_Root->m_Child;
  EXPECT_EQ(ed.m_CurStyle, a->m_Style);
  EXPECT_EQ(ed.m_CurSize, a->m_Size);
  EXPECT_GT(ed.m_CurFontSize, 0.0f);
  EXPECT_FALSE(ed.m_CurFontName.is_empty());
  EXPECT_EQ(ed.m_CurValid & kValidFromCaretNode, kValidFromCaretNode);

  Open("\\B{}");
  CEqEdit& empty = Editor();
  EXPECT_EQ(empty.m_CurSize, empty.m_Root->m_Size);
  EXPECT_EQ(empty.m_CurStyle, empty.m_Root->m_Style);
}

TEST_F(CaretModel, SelectionAttributesAreTheCommonValuesOrUndecided) {
  Open("\\B{\\C(ab)\\S(378)}");
  CEqEdit& ed = Editor();
  Select({}, 0, {}, 2);  // two letters of one style
  EXPECT_TRUE(ed.m_CurValid & kValidStyle);
  EXPECT_EQ(ed.m_CurStyle, ed.m_Root->m_Child->m_Style);
  Select({}, 0, {}, 3);  // letters and a symbol
  EXPECT_FALSE(ed.m_CurValid & kValidFontName);
  EXPECT_TRUE(ed.m_CurFontName.is_empty());
  EXPECT_GT(ed.m_CurFontSize, 0.0f);
}

TEST_F(CaretModel, CaretXIsTheRightEdgeOfTheNodeBeforeTheCaretLessOne) {
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  PlaceCaret({}, 1);
  EXPECT_EQ(ed.m_CaretX, ed.m_Root->m_Child->m_Frame.right - 1);
  ed.m_Root->m_Child->m_Frame = HRect{0, 0, 0, 10};
  ed.ed_set_caret_pos();
  EXPECT_EQ(ed.m_CaretX, -1);
  PlaceCaret({}, 0);
  EXPECT_EQ(ed.m_CaretX, 0);
}

TEST_F(CaretModel, SelectAllKeepsTheCaretBoxAndSelectsTheRoot) {
  CEqEdit& ed = Open("\\B{\\C(a)\\T(6){\\B{\\C(c)}\\B{\\C(d)}\\V(23)}}");
  PlaceCaret({1, 0}, 1);
  CEq* slot = ed.m_CurBox;
  EXPECT_TRUE(ed.ESelect_All());
  EXPECT_EQ(ed.m_CurBox, slot);
  EXPECT_EQ(ed.m_BlockBox1, ed.m_Root);
  EXPECT_EQ(ed.m_BlockBox2, ed.m_Root);
  EXPECT_EQ(ed.m_BlockNode1, nullptr);
  EXPECT_EQ(ed.m_CurNode, nullptr);
  EXPECT_EQ(ed.m_BlockOn, 1);
}

TEST_F(CaretModel, TheCaretBlinksOnceTheCaretTimeHasPassed) {
  CEqEdit& ed = OpenCounted("\\B{\\C(ab)}");
  ed.ed_show_caret();
  const int shown = counting_->carets;
  clock_.now += 30;  // not more than the caret time
  ed.ed_caret();
  EXPECT_EQ(counting_->carets, shown);
  clock_.now += 1;
  ed.ed_caret();
  EXPECT_EQ(counting_->carets, shown + 1);
  EXPECT_EQ(ed.m_CaretDrawn, 0);
  clock_.now += 31;
  ed.ed_caret();
  EXPECT_EQ(ed.m_CaretDrawn, 1);
}

TEST_F(CaretModel, WithoutBlinkingTheCaretGoesOutAfterOneAndAHalfCaretTimes) {
  CEqPref::sShowCursor = 0;
  CEqEdit& ed = OpenCounted("\\B{\\C(ab)}");
  ed.ed_hide_caret();
  PlaceCaret({}, 2);
  ed.EBackDelete();  // an edit shows the caret
  EXPECT_EQ(ed.m_CaretDrawn, 1);
  clock_.now += 45;  // 1.5 caret times: not yet
  ed.ed_caret();
  EXPECT_EQ(ed.m_CaretDrawn, 1);
  clock_.now += 1;
  ed.ed_caret();
  EXPECT_EQ(ed.m_CaretDrawn, 0);
  clock_.now += 1000;
  ed.ed_caret();
  EXPECT_EQ(ed.m_CaretDrawn, 0);  // and it does not come back
}

TEST_F(CaretModel, HidingInBlockModeOnlyForgetsTheHighlight) {
  CEqEdit& ed = OpenCounted("\\B{\\C(ab)}");
  Select({}, 0, {}, 1);
  const int highlights = counting_->highlights;
  EXPECT_EQ(ed.m_BlockDrawn, 1);
  ed.ed_hide_caret();
  EXPECT_EQ(ed.m_BlockDrawn, 0);
  EXPECT_EQ(counting_->highlights, highlights);
  ed.ed_show_caret();
  EXPECT_EQ(counting_->highlights, highlights + 1);
  ed.ed_show_caret();
  EXPECT_EQ(counting_->highlights, highlights + 1);
}

}  // namespace
}  // namespace vorne::test
