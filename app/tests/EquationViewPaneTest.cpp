// The equation pane of a document window: what counts as a double and a
// triple click, the context click, the context menu, the view rate a new
// pane takes from the preferences, and its saved place.
#include "app/application/WindowCommandNumbers.h"
#include "app/tests/DocumentWindowTestSupport.h"
#include "editor/EditorMouse.h"
#include "editor/tests/ScriptedMouse.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/UiBackEnd.h"

#include <algorithm>

namespace vorne::test {
namespace {

// a b (x over y) c
const std::string kEquation = "\\B{\\C(ab)\\T(6){\\B{\\C(x)}\\B{\\C(y)}\\V(23)}\\C(c)}";

class EquationViewPaneTest : public DocumentWindowTest {
 public:
  void SetUp() override {
    DocumentWindowTest::SetUp();
    SharedViewClicks() = ViewClickMemory{};
    Open(kEquation);
  }
  CEq* Node(int index) {
    CEq* n = Edit().m_Root->m_Child;
    for (int i = 0; n && i < index; ++i) n = n->m_Next;
    return n;
  }
  // A point at fractions of a node's rectangle, in pane coordinates.
  Point At(CEq* node, double fx, double fy) {
    HRect frame, bounds;
    Edit().eq_get_rect(node, frame, bounds);
    return Point{static_cast<std::int16_t>(frame.top + (frame.bottom - frame.top) * fy - View().OffsetY()),
                 static_cast<std::int16_t>(frame.left + (frame.right - frame.left) * fx - View().OffsetX())};
  }
  void Click(Point where, std::uint32_t when, std::uint16_t modifiers = 0) {
    ui::PaneClick click;
    click.where = where;
    click.when = when;
    click.modifiers = modifiers;
    View().ClickSelf(click);
  }
};

// Well apart in time, and well within a double-click time.
constexpr std::uint32_t kLater = 1000;
constexpr std::uint32_t kQuick = 5;

TEST_F(EquationViewPaneTest, TwoQuickClicksWithinFourPixelsAreADoubleClickAndAThirdATripleClick) {
  struct Case {
    const char* name;
    int apart;     // pixels between the two clicks
    bool doubled;  // a double click
  };
  for (const Case& c : {Case{"4 pixels apart", 4, true}, Case{"5 pixels apart", 5, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const Point first = At(Node(0), 0.3, 0.5);
    const Point second{first.v, static_cast<std::int16_t>(first.h + c.apart)};
    Click(first, kLater);
    Click(second, kLater + kQuick);
    CEqEdit& ed = Edit();
    if (c.doubled) {
      EXPECT_TRUE(ed.m_BlockOn);
      EXPECT_EQ(ed.m_BlockNode2, Node(1)) << "the run a b";
      EXPECT_NE(View().Drawer()->m_DragRgn, nullptr) << "the selection is shown";
      Click(second, kLater + 2 * kQuick);
      EXPECT_EQ(ed.m_BlockNode2, Node(3)) << "a third quick click selects the box";
      Click(second, kLater + 3 * kQuick);
      EXPECT_EQ(ed.m_BlockNode2, Node(3)) << "and a fourth stays a triple click";
    } else {
      EXPECT_FALSE(ed.m_BlockOn) << "two single clicks; the second starts a drag that went nowhere";
    }
  }
}

TEST_F(EquationViewPaneTest, AQuickClickOutsideTheCaretBoxSelectsNothing) {
  // Right of everything: the caret goes to the end of the root box, and the
  // point lies outside the box's ink, so the second quick click selects nothing.
  HRect frame, bounds;
  Edit().eq_get_rect(Edit().m_Root, frame, bounds);
  const Point right{At(Node(3), 0.5, 0.5).v,
                    static_cast<std::int16_t>(frame.left + bounds.right + 2 - View().OffsetX())};
  Click(right, kLater);
  ASSERT_EQ(Edit().m_CurNode, Node(3));
  Click(Point{right.v, static_cast<std::int16_t>(right.h + 3)}, kLater + kQuick);
  EXPECT_FALSE(Edit().m_BlockOn);
  // Inside the box the same two clicks select the run.
  Click(At(Node(3), 0.5, 0.5), 2 * kLater);
  Click(At(Node(3), 0.5, 0.5), 2 * kLater + kQuick);
  EXPECT_TRUE(Edit().m_BlockOn);
}

TEST_F(EquationViewPaneTest, TheContextClickKeepsASelectionItFallsInAndMovesTheCaretOtherwise) {
  // Select a b by a double click, then Control-click on b (the headless desktop chooses nothing).
  Click(At(Node(0), 0.8, 0.5), kLater);
  Click(At(Node(0), 0.8, 0.5), kLater + kQuick);
  ASSERT_TRUE(Edit().m_BlockOn);
  Click(At(Node(1), 0.5, 0.5), 2 * kLater, ui::kControlKey);
  EXPECT_TRUE(Edit().m_BlockOn) << "inside the selection it stays";
  EXPECT_NE(View().Drawer()->m_DragRgn, nullptr);
  Click(At(Node(3), 0.7, 0.5), 3 * kLater, ui::kControlKey);
  EXPECT_FALSE(Edit().m_BlockOn) << "outside it the caret moves first";
  EXPECT_EQ(Edit().m_CurNode, Node(3));
  // With Option or Shift held it is no context click.
  Click(At(Node(0), 0.8, 0.5), 4 * kLater, ui::kControlKey | ui::kOptionKey);
  EXPECT_EQ(Edit().m_CurNode, Node(0)) << "Control-Option is an ordinary click";
  {
    const Point onB = At(Node(1), 0.9, 0.5);
    ScriptedMouse held({HPoint{onB.h, onB.v}});
    Click(onB, 5 * kLater, ui::kControlKey | ui::kShiftKey);
  }
  EXPECT_TRUE(Edit().m_BlockOn) << "Control-Shift extends like a Shift-click";
}

TEST_F(EquationViewPaneTest, TheContextMenuCopiesTheMenuBarsItemsWithTheirCommands) {
  Type("d");
  const EquationContextMenu menu = View().BuildContextMenu();
  ASSERT_TRUE(menu.made);
  std::vector<ui::CommandT> main;
  for (const ui::MenuItem& item : menu.main.Items()) main.push_back(item.command);
  const std::vector<ui::CommandT> expected = {10212, 10213, 0,     12, 13,    14, 10131, 0,     0,    32136,
                                              10139, 10140, 10100, 0,  10630, 0,  0,     10112, 10620};
  EXPECT_EQ(main, expected);
  EXPECT_EQ(menu.main.Item(9)->submenu, kContextCopyAsMenuID);
  EXPECT_EQ(menu.main.Item(15)->submenu, kContextNudgeMenuID);
  EXPECT_EQ(menu.main.Item(15)->text, menu.nudge.Title()) << "named for the submenu it opens";
  EXPECT_EQ(menu.main.Item(16)->submenu, kContextAlignmentMenuID);
  EXPECT_TRUE(menu.main.Item(1)->enabled) << "undo carries its current state";
  EXPECT_FALSE(menu.main.Item(4)->enabled) << "cut without a selection";
  std::vector<ui::CommandT> copyAs, alignment;
  for (const ui::MenuItem& item : menu.copyAs.Items()) copyAs.push_back(item.command);
  for (const ui::MenuItem& item : menu.alignment.Items()) alignment.push_back(item.command);
  EXPECT_EQ(copyAs, (std::vector<ui::CommandT>{10134, 10125, 10127, 10126, 10123, 10128, 10132, 10133, 10135, 10137}));
  EXPECT_EQ(alignment, (std::vector<ui::CommandT>{10661, 10663, 10665, 10672, 10673, 10670}));
  for (const auto& [index, command] : {std::pair{1, 10631}, {2, 10632}, {3, 10633}, {4, 10634}, {6, 10636}, {8, 2216}})
    EXPECT_EQ(menu.nudge.Item(index)->command, command) << index;
}

TEST_F(EquationViewPaneTest, TheContextMenusSubmenusAreEnabledOnlyWithSomethingToChooseInThem) {
  // Every Copy As item needs a selection; the other submenus follow their items too.
  struct Case {
    const char* name;
    bool selectAll;
    bool copyAs;
  };
  for (const Case& c : {Case{"caret only", false, false}, Case{"all selected", true, true}}) {
    SCOPED_TRACE(c.name);
    if (c.selectAll) Window().ObeyCommand(16, nullptr);
    const EquationContextMenu menu = View().BuildContextMenu();
    ASSERT_TRUE(menu.made);
    const auto anyEnabled = [](const ui::LMenu& sub) {
      return std::any_of(sub.Items().begin(), sub.Items().end(), [](const ui::MenuItem& item) { return item.enabled; });
    };
    EXPECT_EQ(menu.main.Item(9)->enabled, c.copyAs);
    EXPECT_EQ(anyEnabled(menu.copyAs), c.copyAs);
    EXPECT_EQ(menu.main.Item(15)->enabled, anyEnabled(menu.nudge));
    EXPECT_EQ(menu.main.Item(16)->enabled, anyEnabled(menu.alignment));
  }
}

TEST_F(EquationViewPaneTest, ANewPaneTakesItsViewRateFromThePreference) {
  struct Case {
    int status;
    short rate;
  };
  for (const Case& c :
       {Case{0, 300}, Case{1, 100}, Case{2, 150}, Case{4, 300}, Case{9, 1600}, Case{10, 3200}, Case{11, 300}}) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(ViewRateOfPreference(c.status), c.rate);
    CEqPref::sViewRateStatus = static_cast<std::uint8_t>(c.status);
    ui::PaneDescription d;
    d.frame = {0, 0, 100, 100};
    EquationViewPane pane(d);
    EXPECT_EQ(pane.ViewRate(), c.rate);
  }
}

TEST_F(EquationViewPaneTest, ThePlaceSavedIsTheImageSizeRestoredExactly) {
  std::vector<std::uint8_t> place = {0xAB};  // what the toolkit wrote before
  View().ResizeImageTo(70000, -3);
  View().SavePlace(place);
  ASSERT_EQ(place.size(), 9u);
  EXPECT_EQ(place[1], 0x00);
  EXPECT_EQ(place[3], 0x11);  // 70000 = 0x00011170, most significant byte first
  View().ResizeImageTo(1, 1);
  ASSERT_TRUE(View().RestorePlace(place, 1));
  EXPECT_EQ(View().ImageWidth(), 70000);
  EXPECT_EQ(View().ImageHeight(), -3);
  EXPECT_FALSE(View().RestorePlace(place, 2)) << "seven bytes are too few";
}

TEST_F(EquationViewPaneTest, TheDirtyMarkIsTheWindowsModifiedMark) {
  View().SetDirty(true);
  EXPECT_TRUE(View().IsDirty());
  EXPECT_TRUE(Window().IsModified());
  View().SetDirty(false);
  EXPECT_FALSE(Window().IsModified());
}

}  // namespace
}  // namespace vorne::test
