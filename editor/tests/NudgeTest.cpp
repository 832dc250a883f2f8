// Nudging by the arrow steps and by value: the offsets, the limit, the
// equation's list of nudged nodes, and undo giving back exactly the offsets
// the nodes had, whatever mix of steps and values came before.
#include "editor/FenceChangeActions.h"
#include "editor/MatrixActions.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/ui/Beep.h"

#include <algorithm>
#include <functional>
#include <set>

namespace vorne::test {
namespace {

class Nudging : public EditorTest {
 protected:
  std::vector<HPoint> Offsets(CEq* box) {
    std::vector<HPoint> out;
    for (CEq* node = box->m_Child; node; node = node->m_Next) out.push_back(node->m_Nudge);
    return out;
  }
};

bool Same(const std::vector<HPoint>& a, const std::vector<HPoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

TEST_F(Nudging, StepsAndValuesUndoAndRedo) {
  struct Case {
    std::string name;
    short rate;
    std::function<unsigned char(CEqEdit&)> op;
    HPoint expect;  // the offset of each selected node afterwards
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"right at 100 %", 100, [](CEqEdit& e) { return e.ENudge_Right(); }, {32, 0}},
      {"left at 300 %", 300, [](CEqEdit& e) { return e.ENudge_Left(); }, {-11, 0}},
      {"up at 3200 %", 3200, [](CEqEdit& e) { return e.ENudge_Up(); }, {0, -1}},
      {"down at 100 %", 100, [](CEqEdit& e) { return e.ENudge_Down(); }, {0, 32}},
      {"set by value", 100, [](CEqEdit& e) { return e.ENudge_Set(-40, 12); }, {-40, 12}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string start = "\\B{\\C(abc)}";
    CEqEdit& ed = Open(start, c.rate);
    Select({}, 1, {}, 3);
    ASSERT_TRUE(c.op(ed));
    const std::string moved = ContentText(ed);
    EXPECT_NE(moved, start);
    EXPECT_TRUE(Same(Offsets(ed.m_Root), {HPoint{}, c.expect, c.expect}));
    EXPECT_TRUE(LayoutIsFull());
    EXPECT_TRUE(RedrawIsFull());
    EXPECT_EQ(ed.m_NudgeList.Contains(ed.m_Root->m_Child->m_Next), true);
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(ed.m_ActionMgr.Undo());
      EXPECT_EQ(ContentText(ed), start);
      EXPECT_TRUE(LayoutIsFull());
      EXPECT_EQ(ed.m_NudgeList.First(), nullptr);
      ASSERT_TRUE(ed.m_ActionMgr.Redo());
      EXPECT_EQ(ContentText(ed), moved);
    }
  }
}

TEST_F(Nudging, FourStepsAt300PercentMove44) {
  CEqEdit& ed = Open("\\B{\\C(ab)}", 300);
  Select({}, 0, {}, 1);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(ed.ENudge_Right());
  EXPECT_EQ(ed.m_Root->m_Child->m_Nudge.x, 44);
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 4);
}

TEST_F(Nudging, TheLimitStopsAStepOnItsAxis) {
  CEqEdit& ed = Open("\\B{\\C(ab)}", 300);
  Select({}, 0, {}, 1);
  ASSERT_TRUE(ed.ENudge_Set(3190, 5));
  ResetBeepCount();
  // Nothing moved: a beep, and no undo step.
  EXPECT_FALSE(ed.ENudge_Right());
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(ed.m_Root->m_Child->m_Nudge.x, 3190);
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 1);
  ASSERT_TRUE(ed.ENudge_Left());
  EXPECT_EQ(ed.m_Root->m_Child->m_Nudge.x, 3179);
  // A value beyond the limit is clamped to it.
  ResetBeepCount();
  ASSERT_TRUE(ed.ENudge_Set(-5000, 0));
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(ed.m_Root->m_Child->m_Nudge.x, -3200);
}

TEST_F(Nudging, UndoGivesBackEachNodesOwnOffset) {
  CEqEdit& ed = Open("\\B{\\C(abc)}");
  Select({}, 0, {}, 1);
  ASSERT_TRUE(ed.ENudge_Set(3190, 0));
  Select({}, 1, {}, 2);
  ASSERT_TRUE(ed.ENudge_Down());
  // The three nodes now have three different offsets.
  const std::string mixed = ContentText(ed);
  const std::vector<HPoint> before = Offsets(ed.m_Root);
  Select({}, 0, {}, 3);
  ASSERT_TRUE(ed.ENudge_Set(100, 100));
  ASSERT_TRUE(ed.ENudge_Right());  // a is held at the limit: only b and c move
  ASSERT_TRUE(ed.ENudge_Set(3195, -7));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), mixed);
  EXPECT_TRUE(Same(Offsets(ed.m_Root), before));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_TRUE(Same(Offsets(ed.m_Root), {HPoint{3195, -7}, HPoint{3195, -7}, HPoint{3195, -7}}));
  EXPECT_TRUE(LayoutIsFull());
}

TEST_F(Nudging, UndoRestoresTheSelectionCaretAndAnchor) {
  CEqEdit& ed = Open("\\B{\\C(abc)}");
  Select({}, 1, {}, 3);
  ed.m_AnchorBox = ed.m_Root;
  ed.m_AnchorNode = ed.m_Root->m_Child;
  ASSERT_TRUE(ed.ENudge_Up());
  PlaceCaret({}, 0);
  ed.m_AnchorBox = ed.m_AnchorNode = nullptr;
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ed.m_BlockOn, 1);
  EXPECT_EQ(ed.m_BlockNode1, ed.m_Root->m_Child);
  EXPECT_EQ(ed.m_BlockNode2, ed.m_Root->m_Child->m_Next->m_Next);
  EXPECT_EQ(ed.m_AnchorBox, ed.m_Root);
  EXPECT_EQ(ed.m_AnchorNode, ed.m_Root->m_Child);
}

TEST_F(Nudging, TheListFollowsTheOffsets) {
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  CEq* a = ed.m_Root->m_Child;
  ed.ed_nudge_offset_move(a, 5, 0);
  ed.ed_nudge_offset_move(a, 5, 0);
  EXPECT_TRUE(ed.m_NudgeList.Contains(a));
  EXPECT_EQ(ed.m_NudgeList.Next(ed.m_NudgeList.First()), nullptr);  // in the list once
  ed.ed_nudge_offset_move(a, -10, 0);
  EXPECT_FALSE(ed.m_NudgeList.Contains(a));
  ed.ed_nudge_move(a, 0, 3);
  EXPECT_TRUE(ed.m_NudgeList.Contains(a));
  ed.ed_nudge_move(a, 0, 0);
  EXPECT_FALSE(ed.m_NudgeList.Contains(a));
  // Nudged nodes of a subtree come into the list and leave it together.
  ed.ed_nudge_move(a, 1, 1);
  ed.m_NudgeList.Delete_All();
  ed.ed_adjust_register_nudge(ed.m_Root, 1);
  EXPECT_TRUE(ed.m_NudgeList.Contains(a));
  ed.ed_adjust_register_nudge(ed.m_Root, 0);
  EXPECT_FALSE(ed.m_NudgeList.Contains(a));
}

// A removed node leaves the list of nudged nodes at once, the others stay in
// it, and undo and redo bring it back and take it out again.
TEST_F(Nudging, AKeyDeletionTakesItsNodeOutOfTheList) {
  struct Case {
    const char* name;
    int caret;  // nodes before the caret
    bool forward;
  };
  for (const Case& c : {Case{"Backspace", 2, false}, Case{"Delete", 1, true}}) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open("\\B{\\C(abc)}");
    CEq* a = ed.m_Root->m_Child;
    CEq* b = a->m_Next;
    ed.ed_nudge_offset_move(a, 5, 0);
    ed.ed_nudge_offset_move(b, 0, 7);
    PlaceCaret({}, c.caret);
    ASSERT_TRUE(c.forward ? ed.EDel() : ed.EBackDelete());
    EXPECT_EQ(ed.m_Root->m_Child->m_Next->m_Code, 'c');
    EXPECT_FALSE(ed.m_NudgeList.Contains(b));
    EXPECT_TRUE(ed.m_NudgeList.Contains(a));
    EXPECT_EQ(ed.m_NudgeList.Next(ed.m_NudgeList.First()), nullptr);
    EXPECT_TRUE(LayoutIsFull());
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_TRUE(ed.m_NudgeList.Contains(b));
    EXPECT_TRUE(ed.m_NudgeList.Contains(a));
    ASSERT_TRUE(ed.m_ActionMgr.Redo());
    EXPECT_FALSE(ed.m_NudgeList.Contains(b));
    EXPECT_TRUE(ed.m_NudgeList.Contains(a));
  }
}

// The nudged nodes of a tree, as the list made anew from it holds them.
void CollectNudged(CEq* node, std::set<CEq*>& out) {
  if (!node) return;
  if (node->m_Nudge != HPoint{}) out.insert(node);
  if (node->m_Type == EQ_CHAR) {
    for (CEq* accent = node->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent)
      if (accent->m_Nudge != HPoint{}) out.insert(accent);
  } else if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
    EQ_MATRIX_INFO* matrix = node->GetMatrixInfo();
    for (int i = 0; i < std::clamp<int>(matrix->m_Rows, 0, kMatrixLineCount); ++i)
      if (CEq* line = matrix->m_HLines[i].m_Line; line && line->m_Nudge != HPoint{}) out.insert(line);
    for (int i = 0; i < std::clamp<int>(matrix->m_Cols, 0, kMatrixLineCount); ++i)
      if (CEq* line = matrix->m_VLines[i].m_Line; line && line->m_Nudge != HPoint{}) out.insert(line);
  }
  for (CEq* child = node->m_Child; child; child = child->m_Next) CollectNudged(child, out);
}

// Whether the equation's list holds exactly the tree's nudged nodes.
bool ListInStep(CEqEdit& ed) {
  std::set<CEq*> inTree;
  CollectNudged(ed.m_Root, inTree);
  std::set<CEq*> listed;
  for (CEqNudgeNode* item = ed.m_NudgeList.First(); item; item = ed.m_NudgeList.Next(item)) listed.insert(item->m_Eq);
  return !inTree.empty() && listed == inTree;
}

#define NUDGE_ITEM(call) [](CEqEdit* e, do_info_t* i) { return e->call; }

// Actions that remove nudged nodes, bring them back or put copies of them in
// their place keep the list of nudged nodes in step with the tree, and so do
// their undo and redo: the list holds the nudged nodes in the tree, and not
// the ones an action keeps aside.
TEST_F(Nudging, TheListStaysInStepThroughActionsUndoAndRedo) {
  struct Case {
    std::string name;
    std::string start;
    std::vector<std::vector<int>> nudged;
    std::function<void()> before;
    std::function<unsigned char(CEqEdit&)> op;
  };
  auto caret = [this](std::vector<int> box, int count) { return [this, box, count] { PlaceCaret(box, count); }; };
  auto firstTwo = [this] { Select({}, 0, {}, 2); };
  const std::string fence = "\\B{\\C(a)\\T(0,3){\\B{\\C(xyz)}\\V(3)\\V(4)}\\C(b)}";
  const std::string matrix = "\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}\\R(0,1){\\B{\\C(c)}\\B{\\C(d)}}}}";
  // clang-format off
  const std::vector<Case> cases = {
      {"typing beside a nudged node", "\\B{\\C(abc)}", {{0}}, caret({}, 3),
       [](CEqEdit& e) { return e.EChar('z'); }},
      {"Backspace over a nudged node", "\\B{\\C(abc)}", {{0}, {1}}, caret({}, 2),
       [](CEqEdit& e) { return e.EBackDelete(); }},
      {"deleting a selection", "\\B{\\C(abc)}", {{0}, {2}}, firstTwo,
       [](CEqEdit& e) { return e.EBlockDelete(); }},
      {"typing over a selection", "\\B{\\C(abc)}", {{1}, {2}}, firstTwo,
       [](CEqEdit& e) { return e.EChar('z'); }},
      {"a row added to a matrix", matrix, {{0, 0, 0, 0}, {0, 1, 1, 0}}, caret({0, 0, 0}, 1),
       [](CEqEdit& e) { return e.EMatrix_Add(EQMATRIX_ROW, 0); }},
      {"a fence removed", fence, {{1, 0, 1}, {2}}, caret({1, 0}, 0),
       [](CEqEdit& e) { return e.EChange_Fence_Type(kNoDelimiter, kNoDelimiter); }},
      {"a template wrapped in an accent", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}", {{1}, {1, 0, 0}}, caret({}, 2),
       [](CEqEdit& e) { return e.ETemplate(NUDGE_ITEM(ed_make_temp_upper_accent(i, ACCENT_bar))); }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open(c.start);
    for (const std::vector<int>& path : c.nudged) {
      ASSERT_NE(NodeAt(ed.m_Root, path), nullptr);
      ed.ed_nudge_move(NodeAt(ed.m_Root, path), 3, 4);
    }
    c.before();
    ASSERT_TRUE(c.op(ed));
    EXPECT_TRUE(ListInStep(ed)) << "after the action";
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(ed.m_ActionMgr.Undo());
      EXPECT_TRUE(ListInStep(ed)) << "after undo " << round;
      ASSERT_TRUE(ed.m_ActionMgr.Redo());
      EXPECT_TRUE(ListInStep(ed)) << "after redo " << round;
    }
  }
}

TEST_F(Nudging, TheCommonOffsetSeesNudgesInside) {
  CEqEdit& ed = Open("\\B{\\T(6){\\B{\\C(1)}\\B{\\C(x)}\\V(23)}\\C(y)}");
  Select({}, 0, {}, 2);
  ASSERT_TRUE(ed.ENudge_Set(7, 7));
  HPoint common{};
  ASSERT_TRUE(ed.ed_get_block_nudge_offset(common));
  EXPECT_EQ(common, (HPoint{7, 7}));
  // A nudged node inside the selected fraction makes the offsets differ.
  ed.ed_nudge_move(NodeAt(ed.m_Root, {0, 1, 0}), 2, 0);
  common = HPoint{};
  EXPECT_FALSE(ed.ed_get_block_nudge_offset(common));
  EXPECT_EQ(common, HPoint{});
}

TEST_F(Nudging, ASelectionOverThreeLinesMovesTheLineBetweenWhole) {
  CEqEdit& ed = Open("\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}\\B{\\C(ef)}}");
  Select({0}, 1, {2}, 1);
  ASSERT_TRUE(ed.ENudge_Right());
  const HPoint step{32, 0};
  EXPECT_EQ(NodeAt(ed.m_Root, {0, 0})->m_Nudge, HPoint{});
  EXPECT_EQ(NodeAt(ed.m_Root, {0, 1})->m_Nudge, step);
  EXPECT_EQ(NodeAt(ed.m_Root, {1})->m_Nudge, step);
  EXPECT_EQ(NodeAt(ed.m_Root, {1, 0})->m_Nudge, HPoint{});
  EXPECT_EQ(NodeAt(ed.m_Root, {2, 0})->m_Nudge, step);
  EXPECT_EQ(NodeAt(ed.m_Root, {2, 1})->m_Nudge, HPoint{});
  EXPECT_TRUE(LayoutIsFull());
}

TEST_F(Nudging, WithoutASelectionNothingMoves) {
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  PlaceCaret({}, 1);
  EXPECT_FALSE(ed.ENudge_Right());
  EXPECT_FALSE(ed.ENudge_Set(5, 5));
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 0);
}

}  // namespace
}  // namespace vorne::test
