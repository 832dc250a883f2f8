// Attribute changes of a selection: each applied, undone and redone to the
// exact equation text, and the common values the selection reports.
#include "editor/tests/EditorTestSupport.h"
#include "platform/core/FrameworkException.h"

#include <functional>

namespace vorne::test {
namespace {

using Operation = std::function<unsigned char(CEqEdit&)>;

// One change and the text it must leave. The two ends of the selection are caret positions, each a
// box and an index between that box's nodes: in abc, 1 to 3 selects b and c.
struct AttributeCase {
  const char* name;
  std::string content;
  // Path of child indexes from the root, empty for the root itself. In the colour case {0}, 1 to
  // {2}, 1 runs from after a in the first line, through the whole second line, to after e in the
  // third.
  std::vector<int> fromBox;
  int from;
  std::vector<int> toBox;
  int to;
  Operation operation;
  std::string expected;  // the content afterwards
};

class SelectionAttributes : public EditorTest {};

// A change to part of a run splits it, so the expected texts show both the new attributes and the
// untouched rest: abc with b and c resized becomes a plain run (a) and an attributed run (bc). A
// template inside the selection passes the change on to its slots and their characters.
TEST_F(SelectionAttributes, EachChangeUndoesAndRedoesToTheExactText) {
  HString times("Times");
  // clang-format off
  const std::vector<AttributeCase> cases = {
      {"size level of a range", "\\B{\\C(abc)}", {}, 1, {}, 3,
       [](CEqEdit& e) { return e.EEq_Size(EQSIZE_SUB); }, "\\B{\\C(a)\\C[,,1,,,,,,,](bc)}"},
      {"size level of mixed sizes", "\\B{\\C(a)\\T(17){\\B{\\C(2)}}\\C(b)}", {}, 0, {}, 3,
       [](CEqEdit& e) { return e.EEq_Size(EQSIZE_USER1); }, "\\B{\\C[,,5,,,,,,,](a)\\T[,,5,,,,,,,](17){\\B[,,5,,,,,,,,]{\\C[,,5,,,,,,,](2)}}\\C[,,5,,,,,,,](b)}"},
      {"style 34 changes capitals only", "\\B{\\C(Ab)}", {}, 0, {}, 2,
       [](CEqEdit& e) { return e.EEq_Style(EQSTYLE_CALLIGRAPHIC); }, "\\B{\\C[,,,34,,,,,,](A)\\C(b)}"},
      {"bold added", "\\B{\\C(xy)}", {}, 0, {}, 2, [](CEqEdit& e) { return e.EFont_Face(1, 1, false); }, "\\B{\\C[,,,,,,,2,,](xy)}"},
      {"plain first, then italic", "\\B{\\C(xy)}", {}, 0, {}, 1,
       [](CEqEdit& e) { return e.EFont_Face(2, 1, true); }, "\\B{\\C[,,,,,,,4,,](x)\\C(y)}"},
      {"font name", "\\B{\\C(x+y)}", {}, 0, {}, 3, [&times](CEqEdit& e) { return e.EFont_Name(times); }, "\\B{\\C[,,,,,0,,,,](x)\\S[,,,,,0,,,,](378)\\C[,,,,,0,,,,](y)}"},
      {"absolute point size", "\\B{\\C(xy)}", {}, 0, {}, 1, [](CEqEdit& e) { return e.EFont_Size(18, false); }, "\\B{\\C[,,,,,,18,,,](x)\\C(y)}"},
      {"relative point size", "\\B{\\C(xy)}", {}, 0, {}, 2, [](CEqEdit& e) { return e.EFont_Size(-2, true); }, "\\B{\\C[,,,,,,7.9213,,,](xy)}"},
      {"colour over two lines", "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}\\B{\\C(ef)}}", {0}, 1, {2}, 1,
       [](CEqEdit& e) { return e.EEq_Color(2); }, "\\M(1,2){\\B[,,,,,,,,2,,]{\\C(a)\\C[,,,,,,,,2,](b)}\\B[,,,,,,,,2,,]{\\C[,,,,,,,,2,](cd)}\\B{\\C[,,,,,,,,2,](e)\\C(f)}}"},
      {"default style after a style", "\\B{\\C[,,,7,,,,,,](ab)}", {}, 0, {}, 2,
       [](CEqEdit& e) { return e.EDefault_Style(); }, "\\B{\\C(ab)}"},
  };
  // clang-format on
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.content);
    Select(c.fromBox, c.from, c.toBox, c.to);
    const std::string before = WholeText(Editor());
    const std::string contentBefore = ContentText(Editor());
    // A refused operation would leave Undo and Redo nothing to work on, so the whole test stops
    // here, the remaining cases included.
    ASSERT_TRUE(c.operation(Editor()));
    const std::string after = ContentText(Editor());
    EXPECT_EQ(after, c.expected);
    const std::string changed = WholeText(Editor());
    EXPECT_TRUE(LayoutIsFull());
    ASSERT_TRUE(Editor().m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(Editor()), contentBefore);
    // Compared inside EXPECT_TRUE so that a failure prints this short message and not both
    // complete texts; the content comparison above shows the readable difference.
    EXPECT_TRUE(WholeText(Editor()) == before) << "the whole text differs after undo";
    EXPECT_TRUE(LayoutIsFull());
    ASSERT_TRUE(Editor().m_ActionMgr.Redo());
    EXPECT_EQ(ContentText(Editor()), after);
    EXPECT_TRUE(WholeText(Editor()) == changed) << "the whole text differs after redo";
    EXPECT_TRUE(LayoutIsFull());
  }
}

// The root holds A, b and a template, so 0 to 2 selects both letters, 0 to 1 only A, and 2 to 3
// only the template. A query answers true only when it can give one value for the whole selection.
TEST_F(SelectionAttributes, QueriesReportOneCommonValueOrNone) {
  Open("\\B{\\C(Ab)\\T(6){\\B{\\C(x)}\\B{\\C(y)}\\V(23)}}");
  CEqEdit& ed = Editor();
  Select({}, 0, {}, 2);
  ed.ed_block_set_style(EQSTYLE_CALLIGRAPHIC);
  EQSTYLE style{};
  EXPECT_FALSE(ed.ed_block_get_style(style)) << "A took the style, b kept its own";
  Select({}, 0, {}, 1);
  ASSERT_TRUE(ed.ed_block_get_style(style));
  EXPECT_EQ(style, EQSTYLE_CALLIGRAPHIC);

  // A selected template is no leaf: no common font; its colour is asked all the same.
  Select({}, 2, {}, 3);
  HString name;
  EXPECT_FALSE(ed.ed_block_get_style_font_name(name));
  // Starts at a value the query must overwrite, so that the 0 expected below cannot be a leftover.
  unsigned int colour = 99;
  ASSERT_TRUE(ed.ed_block_get_color(colour));
  EXPECT_EQ(colour, 0u);
  ed.ed_block_set_color(3);
  ASSERT_TRUE(ed.ed_block_get_color(colour));
  EXPECT_EQ(colour, 3u);

  // Bold removed from a bold selection, then plain.
  Select({}, 0, {}, 2);
  // The first argument picks the face bits and the second sets or clears them: (1, 1) turns bit 1
  // on, (1, 0) turns it off again.
  ed.ed_block_set_style_font_face(1, 1);
  short face = 0;
  ASSERT_TRUE(ed.ed_block_get_style_font_face(face));
  EXPECT_EQ(face & 1, 1);
  ed.ed_block_set_style_font_face(1, 0);
  ASSERT_TRUE(ed.ed_block_get_style_font_face(face));
  EXPECT_EQ(face & 1, 0);

  // Outside block mode nothing answers.
  PlaceCaret({}, 1);
  EXPECT_FALSE(ed.ed_block_get_color(colour));
}

// The change is one more than the size itself: from 10 points it would be -11 and come out at -1.
// Such a result is not stored; the old size stays, but it now counts as the character's own.
TEST_F(SelectionAttributes, RelativeSizeThatComesOutAtNothingKeepsTheSize) {
  Open("\\B{\\C(x)}");
  Select({}, 0, {}, 1);
  CEqEdit& ed = Editor();
  float before = 0;
  ASSERT_TRUE(ed.ed_block_get_style_font_size(before));
  ed.ed_block_set_style_font_size(-(before + 1), true);
  CEq* x = ed.m_Root->m_Child;
  EXPECT_EQ(x->m_CharInfo.m_PointSize, before);
  EXPECT_TRUE(x->m_Flags & EQF_FONTSIZE) << "the own size is in force all the same";
}

// The alert count is taken after the size command and again after the other two, so the unchanged
// 1 shows that those added none. A refusal must not record an undo step either.
TEST_F(SelectionAttributes, CommandsWithoutASelectionChangeNothing) {
  Open("\\B{\\C(ab)}");
  PlaceCaret({}, 1);
  CEqEdit& ed = Editor();
  HString name("Times");
  EXPECT_FALSE(ed.EEq_Size(EQSIZE_SUB));
  EXPECT_EQ(alerts_->Shown().size(), 1u) << "size asks for a selection";
  EXPECT_FALSE(ed.EFont_Name(name));
  EXPECT_FALSE(ed.EEq_Color(2));
  EXPECT_EQ(alerts_->Shown().size(), 1u) << "font name and colour refuse silently";
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 0);
}

// This command takes its box as an argument and needs no selection. Undo has to clear the flag as
// well as restore the text.
TEST_F(SelectionAttributes, BackgroundColourOfABoxUndoesToTheExactText) {
  Open("\\B{\\C(ab)}");
  CEqEdit& ed = Editor();
  const std::string before = ContentText(ed);
  ASSERT_TRUE(ed.EEq_BackColor(2, ed.m_Root));
  EXPECT_TRUE(ed.m_Root->m_Flags & EQF_BACKCOLOR);
  const std::string after = ContentText(ed);
  EXPECT_NE(after, before);
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), before);
  EXPECT_FALSE(ed.m_Root->m_Flags & EQF_BACKCOLOR);
  ASSERT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_EQ(ContentText(ed), after);
}

TEST_F(SelectionAttributes, InsertedNodeTakesTheCurrentAttributesBelowItself) {
  Open("\\B{\\T(17){\\B{}}}");
  CEqEdit& ed = Editor();
  PlaceCaret({0, 0}, 0);
  ed.m_CurSize = EQSIZE_SUB;
  CEq* templ = eq_create_node(EQTEMP_superscript, false);
  CEq* slot = eq_create_node(EQBOX_NORMAL);
  eq_set_leaf(templ, slot);
  slot->m_Parent = templ;
  // Differs from the current size set above; otherwise the change made by the insertion could not
  // be seen.
  slot->m_Size = EQSIZE_FULL;
  const std::int32_t ownSize = templ->m_Size;
  EXPECT_EQ(ed.ed_insert_eq(templ), templ);
  EXPECT_EQ(ed.m_CurBox->m_Child, templ) << "the only child of the empty box";
  EXPECT_EQ(CEqEdit::ed_get_node_index(ed.m_CurBox, templ), 0);
  EXPECT_EQ(slot->m_Size, EQSIZE_SUB);
  EXPECT_EQ(templ->m_Size, ownSize) << "the node itself keeps its size";
  Select({}, 0, {}, 1);
  // The second call comes with a range selected and the node already in the tree; it must throw
  // and not link the node in again.
  EXPECT_THROW(ed.ed_insert_eq(templ), vorne::FrameworkException);
}

}  // namespace
}  // namespace vorne::test
