// Alignment and template-property actions from a table: where each starts,
// the text it makes, and the same text again after undo and redo.
#include "editor/tests/EditorTestSupport.h"
#include "platform/ui/Beep.h"

#include <functional>

namespace vorne::test {
namespace {

using Operation = std::function<unsigned char(CEqEdit&)>;

// `caretBox` and `caret` give the caret as a child path and a node count. Some operations find
// their target from there, others are handed a node. `start` must be written just as ContentText
// writes it, because the text after undo is compared with it literally.
struct PropertyCase {
  std::string name;
  std::string start;
  std::vector<int> caretBox;
  int caret;
  Operation op;
  std::string expect;
};

// A table of operations runs through one loop that checks the change, its undo and its redo; a
// second table holds calls that must be refused without a trace. In EAlignment the first argument
// picks the direction: 1 sets the horizontal value, 2 the vertical, 3 both and 0 is refused. So
// direction 1 with values 3 and 0 turns \M(1,2) into \M(3,2). A matrix lists the vertical value
// first: horizontal 2 and vertical 1 give \T(47,2,2,1,2).
class PropertyActions : public EditorTest {};

// clang-format off
const std::vector<PropertyCase> kCases = {
    {"line alignment, horizontal only", "\\M(1,2){\\B{\\C(a)}\\B{\\C(bc)}}", {1}, 1,
     [](CEqEdit& e) { return e.EAlignment(1, EQALIGN_H{3}, EQALIGN_V{0}); }, "\\M(3,2){\\B{\\C(a)}\\B{\\C(bc)}}"},
    {"line alignment, vertical only", "\\M(1,2){\\B{\\C(a)}\\B{\\C(bc)}}", {0}, 0,
     [](CEqEdit& e) { return e.EAlignment(2, EQALIGN_H{0}, EQALIGN_V{1}); }, "\\M(1,1){\\B{\\C(a)}\\B{\\C(bc)}}"},
    {"matrix alignment from a cell", "\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}\\R(0,1){\\B{\\C(c)}\\B{\\C(d)}}}}",
     {0, 1, 0}, 1, [](CEqEdit& e) { return e.EAlignment(3, EQALIGN_H{2}, EQALIGN_V{1}); }, "\\B{\\T(47,2,2,1,2){\\R(1,2){\\B{\\C(a)}\\B{\\C(b)}}\\R(1,2){\\B{\\C(c)}\\B{\\C(d)}}}}"},
    {"fence alignment", "\\B{\\T(0,3){\\B{\\T(6){\\B{\\C(1)}\\B{\\C(x)}\\V(23)}}\\V(3)\\V(4)}}", {0, 0, 0, 1}, 1,
     [](CEqEdit& e) { return e.EFence_Alignment(1); }, "\\B{\\T(0,1){\\B{\\T(6){\\B{\\C(1)}\\B{\\C(x)}\\V(23)}}\\V(3)\\V(4)}}"},
    {"root alignment", "\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}}", {0, 0}, 1, [](CEqEdit& e) { return e.ERoot_Alignment(1); },
     "\\B{\\T(11,1){\\B{\\C(x)}\\V(0)}}"},
    {"large-operator alignment", "\\B{\\T(30,0){\\B{\\C(x)}\\I(0,1)}}", {0, 0}, 1,
     [](CEqEdit& e) { return e.ELargeOP_Alignment(1); }, "\\B{\\T(30,1){\\B{\\C(x)}\\I(0,1)}}"},
    {"script-box alignment", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}", {}, 2,
     [](CEqEdit& e) { return e.EScriptBox_Alignment(e.m_Root->m_Child->m_Next, 5, -20); }, "\\B{\\C(x)\\T(17,5,-20){\\B{\\C(2)}}}"},
    {"fence height", "\\B{\\T(0,3){\\B{\\C(x)}\\V(3)\\V(4)}}", {0, 0}, 1,
     [](CEqEdit& e) { return e.EFence_Height(e.m_Root->m_Child, 2); }, "\\B{\\T(0,3,2){\\B{\\C(x)}\\V(3)\\V(4)}}"},
    {"box height", "\\B{\\T(6){\\B{\\C(1)}\\B{\\C(x)}\\V(23)}}", {0, 1}, 1, [](CEqEdit& e) { return e.EBoxHeight(3); },
     "\\B{\\T(6){\\B{\\C(1)}\\B[,,,,,,,,,3,]{\\C(x)}\\V(23)}}"},
    {"box underline", "\\B{\\T(6){\\B{\\C(1)}\\B{\\C(x)}\\V(23)}}", {0, 1}, 1,
     [](CEqEdit& e) { return e.EBoxUnderline(e.m_CurBox, 8); }, "\\B{\\T(6){\\B{\\C(1)}\\B[,,,,,,,,,8,]{\\C(x)}\\V(23)}}"},
    {"frame style from a slot", "\\B{\\T(57){\\B{\\C(x)}\\V(38,3)}}", {0, 0}, 1,
     [](CEqEdit& e) { return e.EChange_Frame_Type(5); }, "\\B{\\T(57){\\B{\\C(x)}\\V(38,5)}}"},
    {"large-operator symbol", "\\B{\\T(35,0){\\B{\\C(x)}\\L(450,1)}}", {0, 0}, 1,
     [](CEqEdit& e) { return e.EChange_LargeOpSymbol(e.m_Root->m_Child->m_Child->m_Next, 515); }, "\\B{\\T(35,0){\\B{\\C(x)}\\L(389,1)}}"},
    {"limits above and below", "\\B{\\T(24){\\B{\\C(x)}\\B{}\\B{}}}", {0, 0}, 1,
     [](CEqEdit& e) { return e.ELimit_Position(); }, "\\B{\\T(27){\\B{\\C(x)}\\B{}\\B{}}}"},
    {"integral limits beside", "\\B{\\T(34,0){\\B{\\C(f)}\\B{}\\B{}\\I(0,2)}}", {0, 0}, 1,
     [](CEqEdit& e) { return e.ELimit_Position(); }, "\\B{\\T(32,0){\\B{\\C(f)}\\B{}\\B{}\\I(0,2)}}"},
    {"stretchy contour integral turns fixed", "\\B{\\T(32,0){\\B{\\C(f)}\\B{}\\B{}\\V(2,3)}}", {0, 0}, 1,
     [](CEqEdit& e) { return e.EChange_Variable_Integral(); }, "\\B{\\T(32,0){\\B{\\C(f)}\\B{}\\B{}\\I(1,3)}}"},
    {"fixed integral turns stretchy", "\\B{\\T(30,0){\\B{\\C(f)}\\I(1,2)}}", {0, 0}, 1,
     [](CEqEdit& e) { return e.EChange_Variable_Integral(); }, "\\B{\\T(30,0){\\B{\\C(f)}\\V(2,2)}}"},
};
// clang-format on

TEST_F(PropertyActions, EachChangeUndoesAndRedoes) {
  for (const PropertyCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open(c.start);
    PlaceCaret(c.caretBox, c.caret);
    // Kept as pointers: after undo the caret must stand on these same objects, so an undo that
    // rebuilt equal nodes would fail.
    CEq* caretBox = ed.m_CurBox;
    CEq* caretNode = ed.m_CurNode;
    // The result must be nonzero for a change. In the fence case the caret is in a fraction inside
    // the fence, and the alignment still reaches the fence around it.
    ASSERT_TRUE(c.op(ed));
    EXPECT_EQ(ContentText(ed), c.expect);
    EXPECT_TRUE(LayoutIsFull());
    EXPECT_TRUE(RedrawIsFull());
    // The second round undoes a step that was itself redone, which shows that redo leaves the
    // action ready to be undone again.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(ed.m_ActionMgr.Undo());
      EXPECT_EQ(ContentText(ed), c.start);
      EXPECT_EQ(ed.m_CurBox, caretBox);
      EXPECT_EQ(ed.m_CurNode, caretNode);
      EXPECT_TRUE(LayoutIsFull());
      ASSERT_TRUE(ed.m_ActionMgr.Redo());
      EXPECT_EQ(ContentText(ed), c.expect);
    }
  }
}

// An operation is refused for different reasons: the caret is not inside a fitting template, the
// value is the one already set, it is out of range, or the node is null or of the wrong kind. Box
// height 3 is accepted in the table above, while 4 is refused here.
TEST_F(PropertyActions, NothingToChangeRegistersNothing) {
  struct Case {
    std::string name;
    std::string start;
    std::vector<int> caretBox;
    int caret;
    Operation op;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"limit position of an int_box", "\\B{\\T(30,0){\\B{\\C(x)}\\I(0,1)}}", {0, 0}, 1,
       [](CEqEdit& e) { return e.ELimit_Position(); }},
      {"limit position of an op_box", "\\B{\\T(35,0){\\B{\\C(x)}\\L(450,1)}}", {0, 0}, 1,
       [](CEqEdit& e) { return e.ELimit_Position(); }},
      {"line alignment outside lines", "\\B{\\C(x)}", {}, 1,
       [](CEqEdit& e) { return e.EAlignment(1, EQALIGN_H{2}, EQALIGN_V{0}); }},
      {"alignment without a direction", "\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}", {0}, 1,
       [](CEqEdit& e) { return e.EAlignment(0, EQALIGN_H{2}, EQALIGN_V{0}); }},
      {"fence alignment outside a fence", "\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}}", {0, 0}, 1,
       [](CEqEdit& e) { return e.EFence_Alignment(1); }},
      {"the box height it has", "\\B{\\C(x)}", {}, 1, [](CEqEdit& e) { return e.EBoxHeight(0); }},
      {"a box height beyond the modes", "\\B{\\C(x)}", {}, 1, [](CEqEdit& e) { return e.EBoxHeight(4); }},
      {"the underline it has", "\\B[,,,,,,,,,4,]{\\C(x)}", {}, 1,
       [](CEqEdit& e) { return e.EBoxUnderline(e.m_CurBox, 4); }},
      {"frame style outside a frame", "\\B{\\C(x)}", {}, 1, [](CEqEdit& e) { return e.EChange_Frame_Type(2); }},
      {"symbol of a node that is no operator", "\\B{\\C(x)}", {}, 1,
       [](CEqEdit& e) { return e.EChange_LargeOpSymbol(e.m_Root->m_Child, 515); }},
      {"integral form outside an integral", "\\B{\\T(35,0){\\B{\\C(x)}\\L(450,1)}}", {0, 0}, 1,
       [](CEqEdit& e) { return e.EChange_Variable_Integral(); }},
      {"script box of no template", "\\B{\\C(x)}", {}, 1,
       [](CEqEdit& e) { return e.EScriptBox_Alignment(nullptr, 1, 0); }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open(c.start);
    PlaceCaret(c.caretBox, c.caret);
    // Refusal is reported by a zero result, and the text must stay the same as well.
    EXPECT_FALSE(c.op(ed));
    EXPECT_EQ(ContentText(ed), c.start);
    // Each case opens its equation anew, so the count is expected to be zero and not merely
    // unchanged.
    EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 0);
  }
}

TEST_F(PropertyActions, AnUnderlineReplacesTheOther) {
  const std::string start = "\\B[,,,,,,,,,4,]{\\C(x)}";
  CEqEdit& ed = Open(start);
  PlaceCaret({}, 1);
  // The number 8 takes the place of the 4; combining the two would have given 12. Box height is
  // written at the same place in the brackets, as the box height case shows with 3.
  ASSERT_TRUE(ed.EBoxUnderline(ed.m_CurBox, 8));
  EXPECT_EQ(ContentText(ed), "\\B[,,,,,,,,,8,]{\\C(x)}");
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), start);
}

TEST_F(PropertyActions, ASelectionAlignsEveryMultilineSlot) {
  const std::string start =
      "\\B{\\T(6){\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}\\M(0,0){\\B{\\C(c)}\\B{\\C(d)}}\\V(23)}\\T(6){\\M(2,2){\\B{\\C(e)}"
      "\\B{\\C(f)}}\\B{\\C(g)}\\V(23)}}";
  CEqEdit& ed = Open(start);
  unsigned char found = 0;
  // Starts at zero, so the 2 expected below has to be written by the call.
  EQALIGN_H h{};
  ed.ESelect_All();
  // The first fraction holds two different alignments and is passed over.
  ASSERT_TRUE(ed.ed_get_block_align_h(found, h));
  EXPECT_EQ(h, EQALIGN_H{2});
  // Only the horizontal value changes, in both fractions: \M(1,2), \M(0,0) and \M(2,2) become
  // \M(3,2), \M(3,0) and \M(3,2), each keeping its vertical value. The slot holding just g has one
  // line and stays a plain box.
  ASSERT_TRUE(ed.EAlignment(1, EQALIGN_H{3}, EQALIGN_V{0}));
  const std::string aligned =
      "\\B{\\T(6){\\M(3,2){\\B{\\C(a)}\\B{\\C(b)}}\\M(3,0){\\B{\\C(c)}\\B{\\C(d)}}\\V(23)}\\T(6){\\M(3,2){\\B{\\C(e)}"
      "\\B{\\C(f)}}\\B{\\C(g)}\\V(23)}}";
  EXPECT_EQ(ContentText(ed), aligned);
  // All multi-line slots now agree, so the query answers with the new value.
  EXPECT_TRUE(ed.ed_get_block_align_h(found, h));
  EXPECT_EQ(h, EQALIGN_H{3});
  EXPECT_TRUE(LayoutIsFull());
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), start);
  // Undo brings back the selection along with the text.
  EXPECT_EQ(ed.m_BlockOn, 1);
  ASSERT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_EQ(ContentText(ed), aligned);
}

// The rows carry the numbers 0 and 1, the matrix 2 and 4. The expected answer, horizontal 4 and
// vertical 2, can therefore come only from the matrix, whose last two numbers are vertical and
// then horizontal.
TEST_F(PropertyActions, AMatrixAnswersItsOwnAlignmentInACell) {
  CEqEdit& ed = Open("\\B{\\T(47,1,2,2,4){\\R(0,1){\\B{\\C(a)}}\\R(0,1){\\B{\\C(b)}}}}");
  // The path leads through the template to its second row and the only cell there, the one holding
  // b.
  PlaceCaret({0, 1, 0}, 1);
  EQALIGN_H h{};
  EQALIGN_V v{};
  ASSERT_TRUE(ed.ed_get_normal_align_h(h));
  ASSERT_TRUE(ed.ed_get_normal_align_v(v));
  EXPECT_EQ(h, EQALIGN_H{4});
  EXPECT_EQ(v, EQALIGN_V{2});
}

TEST_F(PropertyActions, ASelectedTemplatePartIsNotAligned) {
  CEqEdit& ed = Open("\\B{\\T(6){\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}\\B{\\C(c)}\\V(23)}}");
  // The selection is set up by hand: box and block ends are the root, but the current node is the
  // fraction's first slot, one level deeper than a child of the root.
  ed.m_BlockOn = 1;
  ed.m_CurBox = ed.m_Root;
  ed.m_CurNode = ed.m_Root->m_Child->m_Child;
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_Root;
  ResetBeepCount();
  // Refused with one beep, unlike EPaste, which turns down a selected template part silently.
  EXPECT_FALSE(ed.ed_set_block_align(1, EQALIGN_H{3}, EQALIGN_V{0}));
  EXPECT_EQ(BeepCount(), 1);
}

}  // namespace
}  // namespace vorne::test
