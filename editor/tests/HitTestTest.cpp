// Clicks, double and triple clicks, Shift-clicks and drags over a laid-out
// equation at two view rates. Points are taken from where layout put the
// nodes; every hit test leaves the frames as layout left them.
#include "editor/EditorMouse.h"
#include "editor/tests/ScriptedMouse.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/ui/Events.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"

#include <functional>

namespace vorne::test {
namespace {

// a b (x over y) c
const std::string kEquation = "\\B{\\C(ab)\\T(6){\\B{\\C(x)}\\B{\\C(y)}\\V(23)}\\C(c)}";
// Each path is a list of child indexes from the root box. The characters a and b are separate
// nodes 0 and 1, the fraction is node 2 and c is node 3. Inside the fraction, child 0 holds x,
// child 1 holds y and child 2 is the rule, so any change to kEquation means recounting these
// paths.
const std::vector<int> kANode{0}, kBNode{1}, kFractionNode{2}, kCNode{3};
const std::vector<int> kLowerSlot{2, 0}, kUpperSlot{2, 1}, kRule{2, 2};

// A view that records the automatic scrolling asked of it.
class RecordingView : public CEqView {
 public:
  using CEqView::CEqView;
  // The request is noted first and then passed to the base class, so the scrolling still happens
  // and its result is returned.
  int eq_offset_scroll(long dx, long dy) override {
    m_Scrolls.emplace_back(dx, dy);
    return CEqView::eq_offset_scroll(dx, dy);
  }
  std::vector<std::pair<long, long>> m_Scrolls;
};

// The parameter is the view rate handed to Open. Each test runs at 100 and at 200, so a test must
// derive its points from the rectangles after Open and never hard-code them.
class HitTesting : public EditorTest, public ::testing::WithParamInterface<short> {
 public:
  // Key state lives outside the editor, and one test ends with Option still held. Without the
  // release here, that key would stay down for later tests.
  void TearDown() override {
    vorne::ReleaseAllKeys();
    EditorTest::TearDown();
  }

  // The absolute rectangle of the node at `path`.
  HRect Rect(const std::vector<int>& path) {
    HRect frame, bounds;
    Editor().eq_get_rect(NodeAt(Editor().m_Root, path), frame, bounds);
    return frame;
  }
  // A point at fractions of a node's rectangle.
  HPoint At(const std::vector<int>& path, double fx, double fy) {
    const HRect r = Rect(path);
    // Offsets are cut to whole units: a node from 100 to 120 with fx 0.15 gives x = 103.
    return HPoint{r.left + static_cast<std::int32_t>((r.right - r.left) * fx),
                  r.top + static_cast<std::int32_t>((r.bottom - r.top) * fy)};
  }

  std::vector<HRect> Frames() {
    std::vector<HRect> frames;
    // Walks siblings in the loop and children by recursion, parents first. It is a std::function
    // because the lambda has to call itself. Since the list follows tree order, comparing two
    // lists also catches an added or removed node.
    std::function<void(CEq*)> collect = [&](CEq* n) {
      for (; n; n = n->m_Next) {
        frames.push_back(n->m_Frame);
        collect(n->m_Child);
      }
    };
    collect(Editor().m_Root);
    return frames;
  }

  ::testing::AssertionResult CaretAt(const std::vector<int>& box, int count) {
    CEqEdit& ed = Editor();
    CEq* expectedBox = NodeAt(ed.m_Root, box);
    // The selection is ruled out first because m_CurBox and m_CurNode are also set while one is
    // shown, where they mark its moving end. Position alone would not tell a caret from a
    // selection.
    if (ed.m_BlockOn) return ::testing::AssertionFailure() << "a selection is shown";
    if (ed.m_CurBox != expectedBox || ed.m_CurNode != AfterCount(expectedBox, count))
      return ::testing::AssertionFailure() << "caret elsewhere";
    return ::testing::AssertionSuccess();
  }
};

TEST_P(HitTesting, ClicksPlaceTheCaretWhereTheyFall) {
  Open(kEquation, GetParam());
  struct ClickCase {
    const char* name;
    // Kept as a function so that the point is worked out when its case runs, from the frames as
    // they stand after the clicks before it.
    std::function<HPoint()> point;
    std::vector<int> box;
    int count;
  };
  // clang-format off
  const std::vector<ClickCase> cases = {
      {"left third of b: before it", [&] { return At(kBNode, 0.15, 0.5); }, {}, 1},
      {"right two thirds of b: after it", [&] { return At(kBNode, 0.7, 0.5); }, {}, 2},
      {"in the left third of the first node: box start", [&] { return At(kANode, 0.1, 0.5); }, {}, 0},
      {"on x in its slot", [&] { return At(kLowerSlot, 0.9, 0.5); }, kLowerSlot, 1},
      {"on y in its slot", [&] { return At(kUpperSlot, 0.9, 0.5); }, kUpperSlot, 1},
      {"right of everything: the root box end",
       [&] { return HPoint{Rect({}).right + 40, At(kCNode, 0, 0.5).y}; }, {}, 4},
      {"below everything: still the root box", [&] { return HPoint{At(kANode, 0.9, 0).x, Rect({}).bottom + 30}; }, {}, 1},
  };
  // clang-format on
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<HRect> before = Frames();
    ASSERT_TRUE(Editor().ed_do_click(c.point()));
    EXPECT_TRUE(CaretAt(c.box, c.count));
    EXPECT_EQ(Frames(), before) << "a hit test moved a frame";
    // A plain click also moves the anchor into the caret's box, which is where a later drag or
    // Shift-click starts from.
    EXPECT_EQ(Editor().m_AnchorBox, Editor().m_CurBox);
  }
}

TEST_P(HitTesting, AQuickClickOnARuleSelectsItAndOptionSelectsAWholeBox) {
  Open(kEquation, GetParam());
  CEqEdit& ed = Editor();
  CEq* rule = NodeAt(ed.m_Root, kRule);
  {
    // An empty script stands for a button already let go, which makes this a quick click. Each
    // script has its own block so that it is destroyed before the next one is made.
    ScriptedMouse released({});
    ASSERT_TRUE(ed.ed_do_click(At(kRule, 0.5, 0.5)));
  }
  EXPECT_TRUE(ed.m_BlockOn);
  EXPECT_EQ(ed.m_CurNode, rule);
  // This state differs from an ordinary selection: the current node is the rule itself, a child of
  // the template, and no position in a box.
  EXPECT_TRUE(ed.ed_template_child_selected());
  {
    // Held and moved: the caret goes to the place instead.
    const HPoint on = At(kRule, 0.5, 0.5);
    ScriptedMouse moved({on, HPoint{on.x + 5, on.y}});
    ASSERT_TRUE(ed.ed_do_click(on));
    EXPECT_FALSE(ed.m_BlockOn);
  }
  // ed_do_click takes only a point, so Option has to reach it through the key state.
  vorne::SetKeyDown(vorne::ui::kKeyCodeOption, true);
  ASSERT_TRUE(ed.ed_do_click(At(kUpperSlot, 0.5, 0.5)));
  EXPECT_TRUE(ed.m_BlockOn);
  EXPECT_EQ(ed.m_BlockBox1, NodeAt(ed.m_Root, kUpperSlot));
  EXPECT_EQ(ed.m_BlockBox2, ed.m_BlockBox1);
  // A whole box is marked by the same box at both ends and null for both nodes. A triple click
  // differs: it names the last node as its end.
  EXPECT_EQ(ed.m_BlockNode1, nullptr);
  EXPECT_EQ(ed.m_BlockNode2, nullptr);
}

TEST_P(HitTesting, ShiftMovementFromASelectedRuleSelectsTheWholeTemplate) {
  struct ExtendCase {
    const char* name;
    std::uint8_t key;
    std::vector<int> anchor, reached;
  };
  constexpr std::uint8_t kLeftKey = 123, kRightKey = 124;
  // clang-format off
  const std::vector<ExtendCase> cases = {
      {"right: from before the fraction over it", kRightKey, kBNode, kFractionNode},
      {"left: from after the fraction back over it", kLeftKey, kFractionNode, kBNode},
  };
  // clang-format on
  Open(kEquation, GetParam());
  CEqEdit& ed = Editor();
  for (const ExtendCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The case before leaves the whole template selected, so the rule is selected afresh each
      // time.
      ScriptedMouse released({});
      ASSERT_TRUE(ed.ed_do_click(At(kRule, 0.5, 0.5)));
    }
    ASSERT_TRUE(ed.ed_template_child_selected());
    vorne::ui::EventRecord event = vorne::ui::MakeKeyEvent(c.key, 0, vorne::ui::kShiftKey);
    ed.ed_do_key(&event);
    EXPECT_TRUE(ed.m_BlockOn);
    EXPECT_FALSE(ed.ed_template_child_selected());
    EXPECT_EQ(ed.m_CurBox, ed.m_Root);
    EXPECT_EQ(ed.m_CurNode, NodeAt(ed.m_Root, c.reached)) << "the caret stands in its box";
    EXPECT_EQ(ed.m_BlockBox1, ed.m_Root);
    EXPECT_EQ(ed.m_BlockBox2, ed.m_Root);
    // Block 1 is the fixed end and block 2 the moving one, whichever is further left. For Left the
    // anchor is the fraction, meaning after it, and the moving end is b, meaning just before the
    // fraction.
    EXPECT_EQ(ed.m_BlockNode1, NodeAt(ed.m_Root, c.anchor));
    EXPECT_EQ(ed.m_BlockNode2, NodeAt(ed.m_Root, c.reached));
  }
}

TEST_P(HitTesting, DoubleAndTripleClicksSelectARunAndTheBox) {
  Open(kEquation, GetParam());
  CEqEdit& ed = Editor();
  ASSERT_TRUE(ed.ed_do_click(At(kANode, 0.8, 0.5)));
  // The double and triple click take no point and build on what the click before them set, so the
  // order of these three calls matters. The run stops at b because the fraction follows it.
  ASSERT_TRUE(ed.ed_do_dbl_click());
  EXPECT_TRUE(ed.m_BlockOn);
  EXPECT_EQ(ed.m_BlockNode1, nullptr);
  EXPECT_EQ(ed.m_BlockNode2, NodeAt(ed.m_Root, kBNode)) << "the run of characters a b";
  ASSERT_TRUE(ed.ed_do_triple_click());
  EXPECT_EQ(ed.m_BlockNode1, nullptr);
  EXPECT_EQ(ed.m_BlockNode2, NodeAt(ed.m_Root, kCNode));
  EXPECT_EQ(ed.m_AnchorBox, ed.m_Root);
}

TEST_P(HitTesting, DragsSelectFromTheAnchorAndScrollThroughTheView) {
  Open(kEquation, GetParam());
  CEqEdit& ed = Editor();
  RecordingView view(pane_.get(), nullptr);
  // Editor and view point at each other, so both links are set before the first drag.
  view.m_Eqn = &ed;
  ed.m_Draw = &view;

  ASSERT_TRUE(ed.ed_do_click(At(kANode, 0.1, 0.5)));
  const HPoint start = At(kANode, 0.1, 0.5);
  const HPoint pastC = At(kCNode, 0.9, 0.5);
  {
    ScriptedMouse drag({start, pastC});
    ASSERT_TRUE(ed.ed_do_drag());
  }
  EXPECT_TRUE(ed.m_BlockOn);
  EXPECT_EQ(ed.m_BlockBox1, ed.m_Root);
  EXPECT_EQ(ed.m_BlockNode1, nullptr);
  EXPECT_EQ(ed.m_BlockNode2, NodeAt(ed.m_Root, kCNode));
  EXPECT_EQ(ed.m_CurNode, ed.m_BlockNode2) << "the caret ends at the moving end";

  // Back onto the anchor: caret mode where the drag began.
  ASSERT_TRUE(ed.ed_do_click(start));
  {
    // Passing over c first opens a selection. Returning to the start has to end it and leave a
    // plain caret, which CaretAt checks through m_BlockOn.
    ScriptedMouse drag({pastC, start});
    ASSERT_TRUE(ed.ed_do_drag());
  }
  EXPECT_TRUE(CaretAt({}, 0));

  // From inside a slot out of the fraction: the selection starts at the fraction.
  ASSERT_TRUE(ed.ed_do_click(At(kLowerSlot, 0.9, 0.5)));
  {
    ScriptedMouse drag({pastC});
    ASSERT_TRUE(ed.ed_do_drag());
  }
  EXPECT_EQ(ed.m_BlockBox1, ed.m_Root) << "the anchor end never goes deeper than the box that holds the pointer";
  EXPECT_EQ(ed.m_BlockBox2, ed.m_Root);
  CEq* fraction = NodeAt(ed.m_Root, kFractionNode);
  // Either side of the fraction is accepted for the lifted anchor: the fraction node itself, or b
  // just before it.
  EXPECT_TRUE(ed.m_BlockNode1 == fraction || ed.m_BlockNode1 == fraction->m_Prev);

  // Shift-click extends from the caret; a pointer left of the view scrolls it.
  ASSERT_TRUE(ed.ed_do_click(At(kANode, 0.1, 0.5)));
  // The drags above used the same view, so whatever they recorded is dropped first.
  view.m_Scrolls.clear();
  {
    ScriptedMouse drag({HPoint{-60, pastC.y}, HPoint{-120, pastC.y}, HPoint{-10, pastC.y}});
    ASSERT_TRUE(ed.ed_do_shift_click());
  }
  // The step grows with the distance outside the view: x = -10 scrolls by 5, -60 by 10 and -120 by
  // 15.
  const std::vector<std::pair<long, long>> expected = {{-10, 0}, {-15, 0}, {-5, 0}};
  EXPECT_EQ(view.m_Scrolls, expected);
  EXPECT_EQ(ed.m_Extending, 0);

  // The recording view is a local, so the editor gets the fixture's view back before that local is
  // destroyed.
  ed.m_Draw = view_.get();
}

INSTANTIATE_TEST_SUITE_P(ViewRates, HitTesting, ::testing::Values<short>(100, 200));

}  // namespace
}  // namespace vorne::test
