// The palette items that ask in a dialog: what each dialog is shown with,
// what OK with the user's choices does, and that Cancel changes nothing and
// leaves no undo step.
#include "editor/tests/PaletteTestSupport.h"
#include "editor/PaletteDialogPanes.h"

namespace vorne::test {
namespace {

using namespace palette_dialog;

// Pairs a palette item with the resource id of the dialog it must ask. Two tests run the whole
// table, so a new item that asks in a dialog belongs here as well as in the table of template
// items.
struct DialogItem {
  short group;
  short item;
  ui::ResIDT dialog;
};

// clang-format off
const DialogItem kDialogItems[] = {
    {kGroupFence, 24, kFenceTypeDialog},         {kGroupLargeOp, 41, kLargeOperatorDialog},
    {kGroupLargeOp, 42, kLargeOperatorDialog},   {kGroupLargeOp, 43, kLargeOperatorDialog},
    {kGroupLargeOp, 44, kLargeOperatorDialog},   {kGroupLargeOp, 45, kLargeOperatorDialog},
    {kGroupBar, 28, kHorizontalFenceDialog},     {kGroupMatrix, 10, kMatrixDialog},
    {kGroupMatrix, 11, kMatrixDialog},           {kGroupMatrix, 12, kMatrixDialog},
    {kGroupBox, 10, kFrameStyleDialog},
};
// clang-format on

// A back end that ends every dialog with one fixed answer, whatever it was shown.
class FixedAnswer : public ui::DialogBackEnd {
 public:
  // The object registers its own address, so it must outlive each Run that should get its answer.
  // The destructor clears the back end and does not put an earlier one back. Because Run ignores
  // the request, the answer may hold combinations that do not depend on what the dialog offered.
  explicit FixedAnswer(ui::DialogAnswer answer) : m_Answer(std::move(answer)) { ui::SetDialogBackEnd(this); }
  ~FixedAnswer() override { ui::SetDialogBackEnd(nullptr); }
  ui::DialogAnswer Run(const ui::DialogRequest&) override { return m_Answer; }

 private:
  ui::DialogAnswer m_Answer;
};

class PaletteDialogs : public PaletteItemTest {};

TEST_F(PaletteDialogs, CancelChangesNothingAndLeavesNoUndoStep) {
  // The caret goes into the root box after its first node, so the three starts put it after a
  // plain letter, just after a sum, and just after a frame. The last two give the large operator
  // and frame dialogs something nearby that they could have changed.
  const char* starts[] = {"\\B{\\C(x)}", "\\B{\\T(35,0){\\B{\\C(a)}\\L(450,1)}}", "\\B{\\T(57){\\B{\\C(a)}\\V(38,5)}}"};
  for (const char* start : starts) {
    for (const DialogItem& item : kDialogItems) {
      SCOPED_TRACE(testing::Message() << start << " group " << item.group << " item " << item.item);
      CEqEdit& ed = Open(start);
      PlaceCaret({}, 1);
      // Choices made before Cancel count for nothing.
      AnswerCancel({{kFirstChoiceButton + 2, 1}, {kChangeCheckBox, 0}, {kFirstRightShapeButton + 3, 1}});
      EXPECT_FALSE(Run(item.group, item.item));
      EXPECT_EQ(LastDialog().descriptionId, item.dialog);
      EXPECT_EQ(ContentText(ed), start);
      EXPECT_EQ(UndoSteps(), 0);
      EXPECT_EQ(BeepCount(), 0);
    }
  }
}

TEST_F(PaletteDialogs, ADialogThatCannotBeMadeInsertsNothing) {
  // This answer is neither OK nor Cancel and carries no controls. Items must take it as no answer
  // and leave both the text and the undo list as they were.
  FixedAnswer missing(ui::DialogAnswer{ui::kMessageNothing, {}});
  for (const DialogItem& item : kDialogItems) {
    SCOPED_TRACE(testing::Message() << "group " << item.group << " item " << item.item);
    CEqEdit& ed = Open("\\B{\\C(x)}");
    PlaceCaret({}, 1);
    EXPECT_FALSE(Run(item.group, item.item));
    EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
    EXPECT_EQ(UndoSteps(), 0);
  }
}

TEST_F(PaletteDialogs, FenceTypeOffersNoChangeWithoutAFence) {
  Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  AnswerCancel();
  Run(kGroupFence, 24);
  // The right-hand shapes are numbered in step with the left-hand ones but start 14 later: left
  // button +0 and right button +14 are the two halves of one pair.
  EXPECT_EQ(Shown(kFirstLeftShapeButton)->value, 1);        // parenthesis
  EXPECT_EQ(Shown(kFirstRightShapeButton + 14)->value, 1);  // closing parenthesis
  EXPECT_FALSE(Shown(kChangeFenceCheckBox)->enabled);
  EXPECT_EQ(Shown(kChangeFenceCheckBox)->value, 0);
  EXPECT_EQ(Shown(kPairOrLabelCheckBox)->value, 1);
}

TEST_F(PaletteDialogs, FenceTypeInsertsALeftFenceWithTheChosenHeight) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  // Controls not named here keep the values the dialog opened with, so the left side is still the
  // parenthesis. Turning the right side off makes the result a left-only fence, and level 2 comes
  // back as m_TempFlag and as the last number in \T(1,3,2).
  AnswerOK({{kFirstRightShapeButton + kNoVerticalShape, 1}, {kLevelButton, 2}});
  ASSERT_TRUE(Run(kGroupFence, 24));
  CEq* fence = ed.m_Root->m_Child->m_Next;
  ASSERT_NE(fence, nullptr);
  EXPECT_EQ(fence->m_SubType, EQTEMP_left);
  EXPECT_EQ(fence->GetTemplateInfo()->m_TempFlag, 2);
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)\\T(1,3,2){\\B{}\\V(3)}}");
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(LayoutIsFull());
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
}

TEST_F(PaletteDialogs, FenceTypeWithNoSideInsertsNothing) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  AnswerOK({{kFirstLeftShapeButton + kNoVerticalShape, 1}, {kFirstRightShapeButton + kNoVerticalShape, 1}});
  EXPECT_FALSE(Run(kGroupFence, 24));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(PaletteDialogs, FenceTypeChangesTheFenceAroundTheCaret) {
  CEqEdit& ed = Open("\\B{\\T(0,3){\\B{\\C(a)}\\V(3)\\V(4)}}");
  PlaceCaret({0, 0}, 1);
  // The second shape of each side, +1 and +15, turns \V(3) and \V(4) into \V(5) and \V(6).
  AnswerOK({{kFirstLeftShapeButton + 1, 1}, {kFirstRightShapeButton + 15, 1}});
  // Run reports an insertion, not a change: it returns false here although the fence gets new
  // shapes and an undo step is made.
  EXPECT_FALSE(Run(kGroupFence, 24));
  EXPECT_TRUE(Shown(kChangeFenceCheckBox)->enabled);
  EXPECT_EQ(Shown(kChangeFenceCheckBox)->value, 1);
  EXPECT_EQ(ContentText(ed), "\\B{\\T(0,3){\\B{\\C(a)}\\V(5)\\V(6)}}");
  // The change is the fence operation's own undo step.
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\T(0,3){\\B{\\C(a)}\\V(3)\\V(4)}}");
}

TEST_F(PaletteDialogs, HorizontalFenceShowsTheFirstBottomShapeWithoutAFence) {
  Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  AnswerCancel();
  Run(kGroupBar, 28);
  EXPECT_EQ(Shown(kFirstRightShapeButton)->value, 1);
  // Adding up the radio values over both rows of shapes gives the number that are on. A sum of 1,
  // together with the bottom shape checked above, proves that no top shape is preset.
  int on = 0;
  for (const ui::DialogControl& control : LastDialog().controls)
    if (control.radioGroup) on += control.value;
  EXPECT_EQ(on, 1);
  EXPECT_FALSE(Shown(kChangeFenceCheckBox)->enabled);
}

TEST_F(PaletteDialogs, HorizontalFenceWithALabelSlotInsertsTheLabelledTemplate) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  // The label box picks the template with a second slot: \T(3) with two boxes, where the plain
  // overbrace item of the palette leaves \T(46) with one. Both carry the same shape, \V(15).
  AnswerOK({{kFirstLeftShapeButton + HorizontalShapeIndex(EQVAR_overbrace), 1}, {kPairOrLabelCheckBox, 1}});
  ASSERT_TRUE(Run(kGroupBar, 28));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)\\T(3){\\B{}\\B{}\\V(15)}}");
  EXPECT_TRUE(LayoutIsFull());
}

TEST_F(PaletteDialogs, HorizontalFenceWithBothShapesTakesTheOneAbove) {
  // The answer is built by hand to have a shape on in both rows at once, and FixedAnswer returns
  // it as it stands. The level of -1 must reach m_TempFlag with its sign.
  ui::DialogAnswer answer{ui::kMessageOK, {}};
  answer.controls.push_back({kFirstLeftShapeButton + HorizontalShapeIndex(EQVAR_overparen), 1});
  answer.controls.push_back({kFirstRightShapeButton + HorizontalShapeIndex(EQVAR_underbrace), 1});
  answer.controls.push_back({kLevelButton, -1});
  FixedAnswer both(answer);
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  ASSERT_TRUE(Run(kGroupBar, 28));
  CEq* over = ed.m_Root->m_Child->m_Next;
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->m_SubType, EQTEMP_over);
  EXPECT_EQ(over->GetTemplateInfo()->m_TempFlag, -1);
  // \V(16) is the underbrace shape, so its absence shows that the lower choice was dropped and not
  // inserted as well.
  EXPECT_EQ(ContentText(ed).find("\\V(16)"), std::string::npos);
}

TEST_F(PaletteDialogs, LargeOperatorInsideASumChangesItsSymbol) {
  const std::string sum = "\\B{\\T(35,0){\\B{\\C(a)}\\L(450,1)}}";
  CEqEdit& ed = Open(sum);
  PlaceCaret({0, 0}, 1);
  AnswerOK({{kFirstChoiceButton + 3, 1}});  // "\prod"
  EXPECT_FALSE(Run(kGroupLargeOp, 41));
  // Shown gives the value a control had when the dialog opened, not the answer. It is therefore
  // the sum's button that is on here, although the answer picked the one after it.
  EXPECT_EQ(Shown(kFirstChoiceButton + 2)->value, 1);  // "\sum" preset
  EXPECT_TRUE(Shown(kChangeCheckBox)->enabled);
  EXPECT_EQ(Shown(kChangeCheckBox)->value, 1);
  // The path {0, 1} leads to the root's first node and then to its second child, which follows the
  // operand box. That child is the operator, and its m_SubType carries the chosen symbol.
  CEq* op = NodeAt(ed.m_Root, {0, 1});
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->m_SubType, 515);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), sum);
}

TEST_F(PaletteDialogs, LargeOperatorSameSymbolWithChangeDoesNothingButUncheckedInserts) {
  const std::string sum = "\\B{\\T(35,0){\\B{\\C(a)}\\L(450,1)}}";
  CEqEdit& ed = Open(sum);
  PlaceCaret({0, 0}, 1);
  // A bare OK accepts the presets: the sum's own symbol with the change box on. That asks for a
  // change to what is already there, so no undo step may appear. The second run clears only the
  // change box, and the same symbol then goes in as a new sum inside the operand.
  AnswerOK();
  EXPECT_FALSE(Run(kGroupLargeOp, 41));
  EXPECT_EQ(ContentText(ed), sum);
  EXPECT_EQ(UndoSteps(), 0);
  AnswerOK({{kChangeCheckBox, 0}});
  EXPECT_TRUE(Run(kGroupLargeOp, 41));
  EXPECT_EQ(ContentText(ed), "\\B{\\T(35,0){\\B{\\C(a)\\T(35,0){\\B{}\\L(450,1)}}\\L(450,1)}}");
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PaletteDialogs, LargeOperatorRightAfterTheTemplateInsertsANewOne) {
  CEqEdit& ed = Open("\\B{\\T(35,0){\\B{\\C(a)}\\L(450,1)}}");
  PlaceCaret({}, 1);
  AnswerOK({{kFirstChoiceButton + 4, 1}});  // "\coprod"
  EXPECT_TRUE(Run(kGroupLargeOp, 42));
  // Just after the template the change box can be used but starts off, while inside the operand it
  // starts on. A plain OK here therefore inserts.
  EXPECT_EQ(Shown(kChangeCheckBox)->value, 0);
  EXPECT_TRUE(Shown(kChangeCheckBox)->enabled);
  CEq* inserted = ed.m_Root->m_Child->m_Next;
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(inserted->m_SubType, EQTEMP_op_under_box);
  // This template has two boxes before its operator, so the operator is the third child, at {1,
  // 2}.
  EXPECT_EQ(NodeAt(ed.m_Root, {1, 2})->m_SubType, 171);
}

TEST_F(PaletteDialogs, NothingAroundTheCaretPresetsTheDefaultChoices) {
  Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  AnswerCancel();
  Run(kGroupLargeOp, 43);
  EXPECT_EQ(Shown(kFirstChoiceButton + kDefaultLargeOperatorChoice)->value, 1);
  EXPECT_FALSE(Shown(kChangeCheckBox)->enabled);
  AnswerCancel();
  Run(kGroupBox, 10);
  EXPECT_EQ(Shown(kFirstChoiceButton + kDefaultFrameStyle)->value, 1);
  EXPECT_FALSE(Shown(kChangeCheckBox)->enabled);
  EXPECT_EQ(Shown(kChangeCheckBox)->value, 0);
}

TEST_F(PaletteDialogs, FrameStyleInsideAFrame) {
  const std::string framed = "\\B{\\T(57){\\B{\\C(a)}\\V(38,5)}}";
  CEqEdit& ed = Open(framed);
  PlaceCaret({0, 0}, 1);
  AnswerOK();
  EXPECT_FALSE(Run(kGroupBox, 10));
  // The button offset equals the second number of \V(38,n): the frame with 5 presets button +5,
  // and choosing +2 rewrites it to \V(38,2).
  EXPECT_EQ(Shown(kFirstChoiceButton + 5)->value, 1);
  EXPECT_EQ(Shown(kChangeCheckBox)->value, 1);
  EXPECT_EQ(ContentText(ed), framed);
  EXPECT_EQ(UndoSteps(), 0);
  AnswerOK({{kFirstChoiceButton + 2, 1}});
  EXPECT_FALSE(Run(kGroupBox, 10));
  EXPECT_EQ(ContentText(ed), "\\B{\\T(57){\\B{\\C(a)}\\V(38,2)}}");
  EXPECT_EQ(UndoSteps(), 1);
  // With the change box off, the new frame goes in at the caret, inside the existing one, which
  // keeps style 2 from the run before.
  AnswerOK({{kFirstChoiceButton + 9, 1}, {kChangeCheckBox, 0}});
  EXPECT_TRUE(Run(kGroupBox, 10));
  EXPECT_EQ(ContentText(ed), "\\B{\\T(57){\\B{\\C(a)\\T(57){\\B{}\\V(38,9)}}\\V(38,2)}}");
}

TEST_F(PaletteDialogs, RowVectorReplacesTheSelection) {
  CEqEdit& ed = Open("\\B{\\C(a)\\C(b)\\C(c)}");
  Select({}, 1, {}, 3);
  AnswerOK();
  ASSERT_TRUE(Run(kGroupMatrix, 10));
  EXPECT_EQ(Shown(kMatrixRowsField)->value, 1);
  EXPECT_EQ(Shown(kMatrixColumnsField)->value, kMatrixDialogStartCount);
  // The first two numbers after 47 are rows and columns, and each \R holds the cells of one
  // column. One row and four columns therefore give four \R groups with a single box each.
  EXPECT_EQ(ContentText(ed),
            "\\B{\\C(a)\\T(47,1,4,0,1){\\R(0,1){\\B{}}\\R(0,1){\\B{}}\\R(0,1){\\B{}}\\R(0,1){\\B{}}}}");
  EXPECT_FALSE(ed.m_BlockOn);
  // The caret lands in the first cell, reached by matrix, column and cell. A null m_CurNode puts
  // it at the start of that box.
  EXPECT_EQ(ed.m_CurBox, NodeAt(ed.m_Root, {1, 0, 0}));
  EXPECT_EQ(ed.m_CurNode, nullptr);
  EXPECT_TRUE(LayoutIsFull());
  // One undo takes the matrix out and brings the selection back.
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  // Neighbouring letters are written as one run, so the three separate \C groups of the start text
  // read back as \C(abc).
  EXPECT_EQ(ContentText(ed), "\\B{\\C(abc)}");
  EXPECT_TRUE(ed.m_ActionMgr.Redo());
  // The 27 characters reach as far as the first column's opening, enough to show that the same 1
  // by 4 matrix is back.
  EXPECT_EQ(ContentText(ed).substr(0, 27), "\\B{\\C(a)\\T(47,1,4,0,1){\\R(0");
}

TEST_F(PaletteDialogs, FreeMatrixTakesTheDialogsCountsAndAlignments) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  AnswerOK({{kMatrixRowsField, 2},
            {kMatrixColumnsField, 3},
            {kFirstCellAlignButton + 2, 1},
            {kMatrixAlignButtons[0], 1},
            {kEqualWidthBox, 1}});
  ASSERT_TRUE(Run(kGroupMatrix, 12));
  // The field opened with 4 rows. The 2 from the answer shows up only in the matrix made from it.
  EXPECT_EQ(Shown(kMatrixRowsField)->value, 4);
  CEq* matrix = ed.m_Root->m_Child->m_Next;
  ASSERT_NE(matrix, nullptr);
  const EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  EXPECT_EQ(info->m_Rows, 2);
  EXPECT_EQ(info->m_Cols, 3);
  EXPECT_EQ(info->m_AlignH, 2);
  EXPECT_EQ(info->m_AlignV, 1);
  EXPECT_EQ(info->m_Options[0], kMatrixEqualColumnWidths);
  EXPECT_TRUE(LayoutIsFull());
}

TEST_F(PaletteDialogs, MatrixCountsOutsideTheDialogsRangeInsertNothing) {
  // Zero and a negative count lie below the range and 32 lies above it. Only the row count is
  // replaced, so the column count keeps its preset and the refusal comes from the rows alone.
  for (int count : {0, 32, -3}) {
    CEqEdit& ed = Open("\\B{\\C(a)\\C(b)}");
    Select({}, 1, {}, 2);
    AnswerOK({{kMatrixRowsField, count}});
    EXPECT_FALSE(Run(kGroupMatrix, 12));
    // The selection is still there: nothing was taken before the matrix could be made.
    EXPECT_EQ(ContentText(ed), "\\B{\\C(ab)}");
    EXPECT_TRUE(ed.m_BlockOn);
  }
}

TEST_F(PaletteDialogs, ColumnVectorInAMatrixCell) {
  CEqEdit& ed = Open("\\B{\\T(47,2,1,0,1){\\R(0,1){\\B{\\C(p)}\\B{}}}}");
  PlaceCaret({0, 0, 0}, 1);
  AnswerOK();
  ASSERT_TRUE(Run(kGroupMatrix, 11));
  EXPECT_EQ(Shown(kMatrixColumnsField)->value, 1);
  EXPECT_EQ(ContentText(ed),
            "\\B{\\T(47,2,1,0,1){\\R(0,1){\\B{\\C(p)\\T(47,4,1,0,1){\\R(0,1){\\B{}\\B{}\\B{}\\B{}}}}\\B{}}}}");
  EXPECT_TRUE(LayoutIsFull());
}

}  // namespace
}  // namespace vorne::test
