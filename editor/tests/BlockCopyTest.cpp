// Deep copies of the selection, the attribute exchange that undoes and redoes
// attribute changes, node swapping, and the plain deletion of the selection.
#include "editor/tests/EditorTestSupport.h"
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "platform/ui/Beep.h"

namespace vorne::test {
namespace {

class BlockCopy : public EditorTest {
 protected:
  // The content text of a kept copy's box.
  std::string CopyText(CEq* box) {
    CEqEdit scratch;
    CEq* copy = Editor().ed_copy_node(box);
    scratch.SetContent(copy, 0);
    return ContentText(scratch);
  }
};

TEST_F(BlockCopy, EachSelectionShapeGivesItsKindAndCopies) {
  struct Case {
    std::string what, content;
    std::vector<int> fromBox;
    int from;
    std::vector<int> toBox;
    int to;
    BlockCopyKind kind;
    std::string copied;  // the first copied box as text
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"range from the box start", "\\B{\\C(abc)}", {}, 0, {}, 2, kCopyRange, "\\B{\\C(ab)}"},
      {"range given backwards", "\\B{\\C(abc)}", {}, 3, {}, 1, kCopyRange, "\\B{\\C(bc)}"},
      {"whole box", "\\B{\\C(abc)}", {}, 0, {}, 0, kCopyWholeBox, "\\B{\\C(abc)}"},
      {"lines", "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}\\B{\\C(ef)}}", {0}, 1, {2}, 1, kCopyLines, "\\B{\\C(b)}"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.content);
    Select(c.fromBox, c.from, c.toBox, c.to);
    ed_block_copy_t record;
    ASSERT_TRUE(Editor().ed_block_copy(&record));
    EXPECT_EQ(record.kind, c.kind);
    EXPECT_EQ(CopyText(record.copy_box_first), c.copied);
    if (c.kind == kCopyLines) {
      EXPECT_EQ(CopyText(record.copy_box_first->m_Next), "\\B{\\C(cd)}");
      EXPECT_EQ(record.copy_box_first->m_Next->m_Next, record.copy_box_last);
      EXPECT_EQ(CopyText(record.copy_box_last), "\\B{\\C(e)}");
    }
    Editor().ed_dispose_block_copy(&record);
    EXPECT_EQ(record.copy_box_first, nullptr);
  }
}

TEST_F(BlockCopy, AnEmptySelectedBoxIsNotCopied) {
  CEqEdit ed;  // its root is an empty box
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_Root;
  ed.m_BlockOn = 1;
  ed_block_copy_t record;
  EXPECT_FALSE(ed.ed_block_copy(&record));
  EXPECT_EQ(record.kind, kCopyNone);
  EXPECT_EQ(record.copy_box_first, nullptr);
  ed.m_BlockOn = 0;
  EXPECT_FALSE(ed.ed_block_copy(&record));
}

TEST_F(BlockCopy, ACharacterKeepsItsAccentsInTheirPlaces) {
  CEqEdit& ed = Open("\\B{\\C(xy)}");
  CEq* x = ed.m_Root->m_Child;
  // A character without accents is copied without accent lists.
  CEq* plainCopy = ed.ed_copy_node(x->m_Next);
  ASSERT_NE(plainCopy, nullptr);
  EXPECT_FALSE(plainCopy->HasAccentRecord());
  eq_dispose_all(plainCopy);

  eq_set_left_accent(x, eq_create_node(EQACCENT_LEFT, 3));
  eq_set_lower_accent(x, eq_create_node(EQACCENT_LOWER, 4));
  eq_set_through_accent(x, eq_create_node(EQACCENT_THROUGH, 5));
  CEq* copy = ed.ed_copy_node(x);
  ASSERT_NE(copy, nullptr);
  const EQ_ACCENT_INFO* accents = copy->GetAccentInfo();
  ASSERT_NE(accents->m_LeftAccent, nullptr);
  ASSERT_NE(accents->m_LowerAccent, nullptr);
  ASSERT_NE(accents->m_ThroughAccent, nullptr);
  EXPECT_EQ(accents->m_LeftAccent->m_Data.m_AccentKind, 3);
  EXPECT_EQ(accents->m_LowerAccent->m_Data.m_AccentKind, 4);
  EXPECT_EQ(accents->m_ThroughAccent->m_Data.m_AccentKind, 5);
  EXPECT_EQ(accents->m_UpperAccent, nullptr);
  EXPECT_NE(accents->m_LeftAccent, x->GetAccentInfo()->m_LeftAccent);
  EXPECT_EQ(accents->m_LeftAccent->m_Parent, copy);
  // The copy's lists are its own: the original's accents outlive the copy.
  eq_dispose_all(copy);
  ASSERT_NE(x->GetAccentInfo()->m_LeftAccent, nullptr);
  EXPECT_EQ(x->GetAccentInfo()->m_LeftAccent->m_Parent, x);
  EXPECT_EQ(x->GetAccentInfo()->m_LeftAccent->m_Data.m_AccentKind, 3);
}

TEST_F(BlockCopy, AMatrixCopyHasItsOwnGridAndRules) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  CEq* matrix = eq_make_matrix(3, 2, static_cast<EQALIGN_H>(1), static_cast<EQALIGN_V>(2));
  ASSERT_NE(matrix, nullptr);
  EQ_MATRIX_INFO* grid = matrix->GetMatrixInfo();
  grid->m_Options[0] = kMatrixEqualColumnWidths;
  grid->m_HLines[1] = {0, 2, eq_create_node(EQVAR_hline, 0)};
  grid->m_VLines[2] = {1, 1, eq_create_node(EQVAR_vline, 0)};
  grid->m_HLines[1].m_Line->m_Parent = grid->m_VLines[2].m_Line->m_Parent = matrix;

  CEq* copy = ed.ed_copy_node(matrix);
  ASSERT_NE(copy, nullptr);
  const EQ_MATRIX_INFO* copied = copy->GetMatrixInfo();
  EXPECT_NE(copied, grid);
  EXPECT_EQ(copied->m_Rows, 2);
  EXPECT_EQ(copied->m_Cols, 3);
  EXPECT_EQ(copied->m_AlignH, 1);
  EXPECT_EQ(copied->m_AlignV, 2);
  EXPECT_EQ(copied->m_Options[0], kMatrixEqualColumnWidths);
  for (const auto& [line, original] :
       {std::pair{copied->m_HLines[1], grid->m_HLines[1]}, std::pair{copied->m_VLines[2], grid->m_VLines[2]}}) {
    EXPECT_EQ(line.m_From, original.m_From);
    EXPECT_EQ(line.m_To, original.m_To);
    ASSERT_NE(line.m_Line, nullptr);
    EXPECT_NE(line.m_Line, original.m_Line);
    EXPECT_EQ(line.m_Line->m_SubType, original.m_Line->m_SubType);
    EXPECT_EQ(line.m_Line->m_Parent, copy);
  }
  EXPECT_EQ(copied->m_HLines[0].m_Line, nullptr);
  eq_dispose_all(matrix);  // the copy's rules are its own
  EXPECT_EQ(copy->GetMatrixInfo()->m_HLines[1].m_Line->m_Parent, copy);
  eq_dispose_all(copy);
}

TEST_F(BlockCopy, ExchangingTwiceGivesEveryAttributeBack) {
  CEqEdit& ed = Open("\\B{\\C(ab)\\C(c)}");
  Select({}, 0, {}, 2);
  const std::string before = WholeText(ed);
  ed_block_copy_t record;
  ASSERT_TRUE(ed.ed_block_copy(&record));
  for (CEq* n = ed.m_Root->m_Child; n != ed.m_Root->m_Child->m_Next->m_Next; n = n->m_Next) {
    n->m_Color = 3;
    n->m_Style = EQSTYLE_TEXT;
    n->m_CharInfo.m_FontName = "QXa Greek";
    n->m_Flags |= EQF_COLOR | EQF_STYLE | EQF_FONT;
  }
  const std::string changed = WholeText(ed);
  ASSERT_NE(changed, before);
  EXPECT_TRUE(ed.ed_block_exchange(&record));
  EXPECT_TRUE(WholeText(ed) == before);
  EXPECT_TRUE(ed.ed_block_exchange(&record));
  EXPECT_TRUE(WholeText(ed) == changed);
  ed.ed_dispose_block_copy(&record);
}

TEST_F(BlockCopy, SwapPutsTheNewNodeInTheOldOnesPlace) {
  CEqEdit& ed = Open("\\B{\\C(abc)}");
  CEq* b = ed.m_Root->m_Child->m_Next;
  CEq* x = eq_create_node(EQCHAR_SINGLE, 'x');
  EXPECT_FALSE(ed.ed_swap_node(b, nullptr));
  CEq* box = eq_create_node(EQBOX_NORMAL);
  EXPECT_FALSE(ed.ed_swap_node(b, box));  // kinds differ
  eq_dispose_all(box);
  ASSERT_TRUE(ed.ed_swap_node(b, x));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(axc)}");
  EXPECT_EQ(b->m_Parent, nullptr);
  EXPECT_EQ(ed.m_Root->GetIndexedChildCount(), 3u);
  eq_dispose_all(b);
}

TEST_F(BlockCopy, PlainDeletionOfTheSelection) {
  struct Case {
    std::string what, content;
    std::vector<int> fromBox;
    int from;
    std::vector<int> toBox;
    int to;
    std::string after;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"a run", "\\B{\\C(abcd)}", {}, 1, {}, 3, "\\B{\\C(ad)}"},
      {"two lines ending in the last", "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}}", {0}, 1, {1}, 1, "\\B{\\C(ad)}"},
      {"two of three lines", "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}\\B{\\C(ef)}}", {0}, 1, {1}, 2,
       "\\M(1,2){\\B{\\C(a)}\\B{\\C(ef)}}"},
      {"the whole multi-line root", "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}}", {}, 0, {}, 0, "\\B{}"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CEqEdit& ed = Open(c.content);
    Select(c.fromBox, c.from, c.toBox, c.to);
    EXPECT_TRUE(ed.ed_block_delete());
    EXPECT_EQ(ContentText(ed), c.after);
    EXPECT_EQ(ed.m_BlockOn, 0);
    EXPECT_EQ(ed.m_CurBox->m_Type, EQ_BOX);
  }
}

TEST_F(BlockCopy, ASelectedTemplatePartIsNotDeleted) {
  CEqEdit& ed = Open("\\B{\\T(6){\\B{\\C(c)}\\B{\\C(d)}\\V(23)}}");
  CEq* fraction = ed.m_Root->m_Child;
  ed.m_BlockOn = 1;
  ed.m_CurBox = ed.m_Root;
  ed.m_CurNode = fraction->m_Child->m_Next->m_Next;  // the fraction rule
  ResetBeepCount();
  EXPECT_FALSE(ed.ed_block_delete());
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_FALSE(ed.EBlockDelete());
  EXPECT_EQ(ContentText(ed), "\\B{\\T(6){\\B{\\C(c)}\\B{\\C(d)}\\V(23)}}");
}

}  // namespace
}  // namespace vorne::test
