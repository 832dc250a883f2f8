// Caret movement over one fixed equation: a fraction with a superscript in a
// fence on the first line, a 2x2 matrix on the second. Each row starts the
// caret somewhere, runs one movement and names where it must land.
#include "editor/tests/EditorTestSupport.h"
#include "platform/core/FrameworkException.h"

#include <functional>

namespace vorne::test {
namespace {

// Line 0: x ( b over a^2 ) y      Line 1: [p q; r s] z
// (the first slot of a vertical fraction is laid out below the rule)
const std::string kEquation =
    "\\M(1,2){"
    "\\B{\\C(x)\\T(0,0){\\B{\\T(6){\\B{\\C(a)\\T(17){\\B{\\C(2)}}}\\B{\\C(b)}\\V(23)}}\\V(3)\\V(4)}\\C(y)}"
    "\\B{\\T(47,2,2,1,2,2){\\R(1,2){\\B{\\C(p)}\\B{\\C(r)}}\\R(1,2){\\B{\\C(q)}\\B{\\C(s)}}}\\C(z)}"
    "}";

using Path = std::vector<int>;
const Path kLine0{0}, kLine1{1};
const Path kFence{0, 1, 0};
const Path kLowerSlot{0, 1, 0, 0, 0};
const Path kSuperscript{0, 1, 0, 0, 0, 1, 0};
const Path kUpperSlot{0, 1, 0, 0, 1};
const Path kP{1, 0, 0, 0}, kR{1, 0, 0, 1}, kQ{1, 0, 1, 0}, kS{1, 0, 1, 1};

struct Place {
  Path box;
  // 0 is the start of the box; in the lower slot, which holds a and its superscript, 2 is the end.
  int count;  // nodes before the caret
};

using Move = std::function<void(CEqEdit&)>;
const Move kLeft = [](CEqEdit& e) { e.ELeft(); };
const Move kRight = [](CEqEdit& e) { e.ERight(); };
const Move kUp = [](CEqEdit& e) { e.EUp(); };
const Move kDown = [](CEqEdit& e) { e.EDown(); };
const Move kHome = [](CEqEdit& e) { e.EHome(); };
const Move kEnd = [](CEqEdit& e) { e.EEnd(); };
const Move kTop = [](CEqEdit& e) { e.ETop(); };
const Move kBottom = [](CEqEdit& e) { e.EBottom(); };
const Move kTab = [](CEqEdit& e) { e.ETab(); };
const Move kBackTab = [](CEqEdit& e) { e.EBackTab(); };

struct MoveCase {
  const char* name;
  Place from;
  Move move;
  Place to;
};

class CaretMovement : public EditorTest {
 public:
  // The base runs first, so that the preference set here is the one that stands when a test
  // starts.
  void SetUp() override {
    EditorTest::SetUp();
    // The tables walk a fraction from its lower slot.
    CEqPref::sCursorMove = kCursorMoveLowerSlotFirst;
  }

  // Where the caret stands, as a path and a count.
  ::testing::AssertionResult CaretIs(const Place& expected) {
    CEqEdit& ed = Editor();
    CEq* box = NodeAt(ed.m_Root, expected.box);
    // Count 0 has to give null here, because m_CurNode is null when the caret stands before the
    // first node.
    CEq* node = AfterCount(box, expected.count);
    // Checked before the position, so a move that lands in the right place but leaves the
    // selection on still fails.
    if (ed.m_BlockOn) return ::testing::AssertionFailure() << "a selection is shown";
    if (ed.m_CurBox != box || ed.m_CurNode != node)
      return ::testing::AssertionFailure()
             << "caret in " << Describe(ed.m_CurBox) << " after " << Describe(ed.m_CurNode);
    return ::testing::AssertionSuccess();
  }

  // Builds the path from the node upwards, putting each parent's index in front, so kQ reads
  // 1.0.1.0. The walk stops at the node without a parent, which makes the root an empty path.
  static std::string Describe(CEq* node) {
    if (!node) return "nothing";
    std::string path;
    for (CEq* n = node; n->m_Parent; n = n->m_Parent)
      path = std::to_string(CEqEdit::ed_get_node_index(n->m_Parent, n)) + (path.empty() ? "" : "." + path);
    return "[" + path + "] kind " + std::to_string(node->m_Type);
  }
};

// The rows share one document, since the moves leave its content alone, and each row places the
// caret anew, so their order does not matter. Left and right treat the matrix by rows: right from
// the end of p goes to q, and right from the end of s leaves the matrix.
TEST_F(CaretMovement, OneStepFromEachPlace) {
  // clang-format off
  const std::vector<MoveCase> cases = {
      {"right enters the fence", {kLine0, 1}, kRight, {kFence, 0}},
      {"right enters the fraction at its first slot", {kFence, 0}, kRight, {kLowerSlot, 0}},
      {"right enters the superscript", {kLowerSlot, 1}, kRight, {kSuperscript, 0}},
      {"right leaves the superscript", {kSuperscript, 1}, kRight, {kLowerSlot, 2}},
      {"right leaves the fraction from its first slot", {kLowerSlot, 2}, kRight, {kFence, 1}},
      {"right leaves the fence", {kFence, 1}, kRight, {kLine0, 2}},
      {"left enters the fence at its end", {kLine0, 2}, kLeft, {kFence, 1}},
      {"left enters the fraction at the end of its first slot", {kFence, 1}, kLeft, {kLowerSlot, 2}},
      {"left from a slot start goes before the template", {kLowerSlot, 0}, kLeft, {kFence, 0}},
      {"left at the start of the first line stays", {kLine0, 0}, kLeft, {kLine0, 0}},
      {"left at a line start goes to the end of the line above", {kLine1, 0}, kLeft, {kLine0, 3}},
      {"right at a line end goes to the next line", {kLine0, 3}, kRight, {kLine1, 0}},
      {"right at the end of the last line stays", {kLine1, 2}, kRight, {kLine1, 2}},
      {"right enters a matrix at its top left cell", {kLine1, 0}, kRight, {kP, 0}},
      {"left enters a matrix at the top cell of its last column", {kLine1, 1}, kLeft, {kQ, 1}},
      {"right at a cell end goes to the cell beside it", {kP, 1}, kRight, {kQ, 0}},
      {"left at a cell start goes to the cell beside it", {kQ, 0}, kLeft, {kP, 1}},
      {"left in the first column leaves the matrix", {kP, 0}, kLeft, {kLine1, 0}},
      {"right in the last column leaves the matrix", {kS, 1}, kRight, {kLine1, 1}},
      {"up in a column lands after the node that reaches the reference x", {kR, 1}, kUp, {kP, 1}},
      {"down in a column goes to the cell below", {kP, 0}, kDown, {kR, 0}},
      {"up from the top cell goes before the matrix", {kP, 0}, kUp, {kLine1, 0}},
      {"down from the bottom cell goes after the matrix", {kS, 0}, kDown, {kLine1, 1}},
      {"up from the lower slot goes to the upper one", {kLowerSlot, 0}, kUp, {kUpperSlot, 0}},
      {"down from the upper slot goes to the lower one", {kUpperSlot, 0}, kDown, {kLowerSlot, 0}},
      {"down from the lower slot stays", {kLowerSlot, 2}, kDown, {kLowerSlot, 2}},
      {"up from the start of the upper slot leaves the fraction", {kUpperSlot, 0}, kUp, {kFence, 0}},
      {"up with nothing above is a step left", {kUpperSlot, 1}, kUp, {kUpperSlot, 0}},
      {"down from the start of the first line lands at the start of the next", {kLine0, 0}, kDown, {kLine1, 0}},
      {"home goes to the box start", {kLowerSlot, 2}, kHome, {kLowerSlot, 0}},
      {"end goes to the box end", {kLowerSlot, 0}, kEnd, {kLowerSlot, 2}},
      {"top goes to the start of the first line", {kS, 1}, kTop, {kLine0, 0}},
      {"bottom goes to the end of the last line", {kLowerSlot, 1}, kBottom, {kLine1, 2}},
      {"shift-tab at the start of the root wraps to its end", {kLine0, 0}, kBackTab, {kLine1, 2}},
      {"shift-tab after a template enters its last slot at the end", {kLine0, 2}, kBackTab, {kFence, 1}},
      {"tab with no template after the caret goes to the box end", {kLine0, 2}, kTab, {kLine0, 3}},
  };
  // clang-format on
  Open(kEquation);
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceCaret(c.from.box, c.from.count);
    c.move(Editor());
    EXPECT_TRUE(CaretIs(c.to));
  }
}

// Tab stops at both ends of a slot and skips the letters between. It takes the matrix by columns,
// p, r, q, s, unlike the right arrow. The list closes with its first place, so the last of the 22
// tabs checks the wrap.
TEST_F(CaretMovement, TabVisitsEverySlotInOrderAndWraps) {
  // clang-format off
  const std::vector<Place> stops = {
      {kLine0, 0},       {kFence, 0},  {kLowerSlot, 0}, {kSuperscript, 0}, {kSuperscript, 1},
      {kLowerSlot, 2},   {kUpperSlot, 0}, {kUpperSlot, 1}, {kFence, 1}, {kLine0, 2},
      {kLine0, 3},       {kLine1, 0},  {kP, 0},         {kP, 1},           {kR, 0},
      {kR, 1},           {kQ, 0},      {kQ, 1},         {kS, 0},           {kS, 1},
      {kLine1, 1},       {kLine1, 2},  {kLine0, 0},
  };
  // clang-format on
  Open(kEquation);
  PlaceCaret(stops[0].box, stops[0].count);
  for (size_t i = 1; i < stops.size(); ++i) {
    SCOPED_TRACE("tab " + std::to_string(i));
    Editor().ETab();
    // Each tab starts where the previous one landed, so after one wrong stop the rest would mean
    // nothing.
    ASSERT_TRUE(CaretIs(stops[i]));
  }
}

TEST_F(CaretMovement, TheFactoryPreferenceEntersAtTheUpperSlot) {
  // Overrides the lower-slot preference from SetUp. Tab then follows the same order as the entry:
  // upper slot, lower slot, and out behind the fraction.
  CEqPref::sCursorMove = 2;
  Open("\\B{\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}}");
  PlaceCaret({}, 0);
  Editor().ERight();
  EXPECT_TRUE(CaretIs({{0, 1}, 0})) << "entered at the upper slot";
  const std::vector<Place> stops = {{{0, 1}, 1}, {{0, 0}, 0}, {{0, 0}, 1}, {{}, 1}};
  for (const Place& stop : stops) {
    Editor().ETab();
    EXPECT_TRUE(CaretIs(stop));
  }
}

// With b and c selected, the caret goes to an edge of the selection, not of the box: home gives 1
// and not 0, end gives 3 and not 4. Top and bottom are tried on a full selection.
TEST_F(CaretMovement, ASelectionCollapsesToItsBeginOrEnd) {
  struct Collapse {
    const char* name;
    Move move;
    int count;
  };
  // clang-format off
  const std::vector<Collapse> cases = {
      {"left", kLeft, 1},   {"home", kHome, 1}, {"up", kUp, 1},         {"shift-tab", kBackTab, 1},
      {"right", kRight, 3}, {"end", kEnd, 3},   {"down", kDown, 3},     {"tab", kTab, 3},
  };
  // clang-format on
  Open("\\B{\\C(abcd)}");
  for (const Collapse& c : cases) {
    SCOPED_TRACE(c.name);
    // Selected again for each row, because the move before it has ended the selection.
    Select({}, 1, {}, 3);
    c.move(Editor());
    EXPECT_TRUE(CaretIs({{}, c.count}));
  }
  Editor().ESelect_All();
  Editor().ETop();
  EXPECT_TRUE(CaretIs({{}, 0}));
  Editor().ESelect_All();
  Editor().EBottom();
  EXPECT_TRUE(CaretIs({{}, 4}));
}

// While a selection is being extended, a move sideways from a cell leaves the matrix: right from
// the end of p lands behind it and not in q, left from the start of q lands before it and not in
// p.
TEST_F(CaretMovement, ExtendingLeavesTheMatrixInsteadOfChangingColumn) {
  Open(kEquation);
  PlaceCaret(kP, 1);
  CEqEdit& ed = Editor();
  ed.m_Extending = 1;
  ed.ed_right();
  EXPECT_TRUE(CaretIs({kLine1, 1}));
  PlaceCaret(kQ, 0);
  ed.m_Extending = 1;
  ed.ed_left();
  EXPECT_TRUE(CaretIs({kLine1, 0}));
  ed.m_Extending = 0;
}

// The inner ed_ moves raise an error when a selection is on and m_Extending is not set; the E
// moves collapse the selection instead, as tested above.
TEST_F(CaretMovement, GuardedMovesRefuseASelectionThatIsNotBeingExtended) {
  Open("\\B{\\C(ab)}");
  Select({}, 0, {}, 1);
  CEqEdit& ed = Editor();
  EXPECT_THROW(ed.ed_top(), vorne::FrameworkException);
  EXPECT_THROW(ed.ed_tab(), vorne::FrameworkException);
  EXPECT_THROW(ed.ed_up(0), vorne::FrameworkException);
  // The reverse condition: going to the begin of a selection needs one, so clearing the flag makes
  // the call raise.
  ed.m_BlockOn = 0;
  EXPECT_THROW(ed.ed_goto_block_begin(), vorne::FrameworkException);
}

// Both limits belong to the range: 100 and 3200 are accepted and stored, 99 and 3201 are refused.
TEST_F(CaretMovement, ViewRateOutsideTheRangeIsRefused) {
  Open("\\B{\\C(ab)}");
  EXPECT_FALSE(Editor().EView(99));
  EXPECT_FALSE(Editor().EView(3201));
  EXPECT_TRUE(Editor().EView(3200));
  EXPECT_EQ(Editor().m_ViewRate, 3200);
  EXPECT_TRUE(Editor().EView(100));
  EXPECT_EQ(Editor().m_ViewRate, 100);
}

}  // namespace
}  // namespace vorne::test
