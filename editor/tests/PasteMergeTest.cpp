// Equation text merged at the caret: one line joins the caret's line; several
// lines split it, the first joining the part before the caret and the last
// the part after.
#include "editor/tests/EditorTestSupport.h"
#include "platform/ui/Beep.h"

namespace vorne::test {
namespace {

// ed_paste takes a whole equation text, so the bare content of a case is wrapped in a version
// header and a content block.
std::string Text(const std::string& content) { return "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{" + content + "}"; }

struct PasteCase {
  const char* name;
  std::string content;
  std::vector<int> box;
  int count;
  std::string pasted;
  std::string expected;
  std::vector<int> caretBox;  // where the caret ends
  int caretCount;
};

// These cases call ed_paste directly, without clipboard or undo step, and look at the block record
// it fills as well as at the text.
class PasteMerge : public EditorTest {};

TEST_F(PasteMerge, TextJoinsOrSplitsTheCaretsLine) {
  // clang-format off
  const std::vector<PasteCase> cases = {
      {"one line between x and y", "\\B{\\C(xy)}", {}, 1, "\\B{\\C(ab)}", "\\B{\\C(xaby)}", {}, 3},
      {"two lines between x and y", "\\B{\\C(xy)}", {}, 1, "\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}",
       "\\M(1,2){\\B{\\C(xa)}\\B{\\C(by)}}", {1}, 1},
      {"a line and an empty one", "\\B{\\C(xy)}", {}, 1, "\\M(1,2){\\B{\\C(a)}\\B{}}",
       "\\M(1,2){\\B{\\C(xa)}\\B{\\C(y)}}", {1}, 0},
      {"three lines into the middle of three", "\\M(1,2){\\B{\\C(p)}\\B{\\C(xy)}\\B{\\C(q)}}", {1}, 1,
       "\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}\\B{\\C(c)}}",
       "\\M(1,2){\\B{\\C(p)}\\B{\\C(xa)}\\B{\\C(b)}\\B{\\C(cy)}\\B{\\C(q)}}", {3}, 1},
      {"into an empty box", "", {}, 0, "\\B{\\C(ab)}", "\\B{\\C(ab)}", {}, 2},
  };
  // clang-format on
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.content);
    PlaceCaret(c.box, c.count);
    CEqEdit& ed = Editor();
    ed_block_t record;
    ASSERT_TRUE(ed.ed_paste(Text(c.pasted).c_str(), &record));
    // Layout and refresh are called here after the merge, since the checks below look at the
    // finished layout as well as the text.
    ed.ed_layout_after_edit();
    ed.ed_refresh_after_change();
    EXPECT_EQ(ContentText(ed), c.expected);
    // The path is followed in the tree as it is after the paste. A one-line root turns into a
    // multi-line one when lines are added, so {1} would name something else in the old tree.
    EXPECT_EQ(ed.m_CurBox, NodeAt(ed.m_Root, c.caretBox));
    EXPECT_EQ(ed.m_CurNode, AfterCount(ed.m_CurBox, c.caretCount));
    EXPECT_EQ(record.end_box, ed.m_CurBox);
    EXPECT_NE(record.first_node, nullptr);
    EXPECT_TRUE(LayoutIsFull());
  }
}

TEST_F(PasteMerge, OneLineRecordsTheBoxTwice) {
  Open("\\B{\\C(xy)}");
  PlaceCaret({}, 1);
  ed_block_t record;
  ASSERT_TRUE(Editor().ed_paste(Text("\\B{\\C(ab)}").c_str(), &record));
  // Nothing was split, so the pasted nodes begin and end in the same box, and the first and last
  // node enclose just a and b.
  EXPECT_EQ(record.start_box, record.end_box);
  EXPECT_EQ(record.first_node->m_Code, 'a');
  EXPECT_EQ(record.last_node->m_Code, 'b');
}

TEST_F(PasteMerge, TextInAScriptSlotTakesTheSlotsSize) {
  Open("\\B{\\C(x)\\T(17){\\B{}}}");
  // Child 1 of the root is the script template after x, and child 0 of that is its empty slot.
  PlaceCaret({1, 0}, 0);
  CEqEdit& ed = Editor();
  const std::int32_t slotSize = ed.m_CurBox->m_Size;
  // If the slot had the full size, the comparison below would pass even for nodes that were never
  // resized.
  ASSERT_NE(slotSize, EQSIZE_FULL);
  ed_block_t record;
  ASSERT_TRUE(ed.ed_paste(Text("\\B{\\C(a)}").c_str(), &record));
  EXPECT_EQ(record.first_node->m_Size, slotSize);
}

TEST_F(PasteMerge, RefusalsLeaveTheEquationAsItWas) {
  Open("\\B{\\C(xy)}");
  CEqEdit& ed = Editor();
  const std::string before = ContentText(ed);
  ed_block_t record;
  PlaceCaret({}, 1);
  EXPECT_FALSE(ed.ed_paste(nullptr, &record));
  EXPECT_FALSE(ed.ed_paste(Text("\\B{}").c_str(), &record)) << "nothing to paste";
  // The caret cases come first, because from here on a selection is active. EPaste replaces a
  // selection, but ed_paste refuses to work on one.
  Select({}, 0, {}, 1);
  vorne::ResetBeepCount();
  EXPECT_FALSE(ed.ed_paste(Text("\\B{\\C(a)}").c_str(), &record));
  EXPECT_EQ(vorne::BeepCount(), 1) << "a selection is refused with a beep";
  EXPECT_EQ(ContentText(ed), before);
}

}  // namespace
}  // namespace vorne::test
