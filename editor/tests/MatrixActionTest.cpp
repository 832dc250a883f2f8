// Rows and columns of a matrix added, deleted and the whole matrix replaced:
// each change undone and redone to the exact text, with the caret where it
// stood, and the refusals that keep a matrix within its rule tables.
#include "editor/tests/EditorTestSupport.h"
#include "editor/MatrixActions.h"
#include "model/EqBuild.h"
#include "platform/ui/Beep.h"

namespace vorne::test {
namespace {

// A matrix whose cell in column c and row r holds the letter 'a' + c * rows + r,
// with rule lines `rules` written before its columns.
std::string MatrixText(int rows, int columns, const std::string& rules = "") {
  std::string text = "\\B{\\T(47," + std::to_string(rows) + "," + std::to_string(columns) + ",0,1){" + rules;
  for (int c = 0; c < columns; ++c) {
    text += "\\R(0,1){";
    for (int r = 0; r < rows; ++r)
      text += "\\B{\\C(" + std::string(1, static_cast<char>('a' + (c * rows + r) % 26)) + ")}";
    text += "}";
  }
  return text + "}}";
}

struct Cell {
  int column;
  int row;
};

class MatrixActions : public EditorTest {
 protected:
  CEq* CellAt(Cell cell) { return NodeAt(Editor().m_Root, {0, cell.column, cell.row}); }
  void CaretIn(Cell cell) { PlaceCaret({0, cell.column, cell.row}, 0); }
};

TEST_F(MatrixActions, EachChangeUndoesAndRedoesToTheSameText) {
  struct Case {
    std::string name;
    std::string start;
    Cell caret;
    bool add;
    EQMATRIX_ROW_COL which;
    unsigned char before;
    std::string expect;
    Cell caretAfter;
    bool afterFirstNode;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"row after the last row", MatrixText(2, 2), {1, 1}, true, EQMATRIX_ROW, 0,
       "\\B{\\T(47,3,2,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}\\B{}}\\R(0,1){\\B{\\C(c)}\\B{\\C(d)}\\B{}}}}", {1, 2}, false},
      {"row before the first row", MatrixText(2, 2), {0, 0}, true, EQMATRIX_ROW, 1,
       "\\B{\\T(47,3,2,0,1){\\R(0,1){\\B{}\\B{\\C(a)}\\B{\\C(b)}}\\R(0,1){\\B{}\\B{\\C(c)}\\B{\\C(d)}}}}", {0, 0}, false},
      {"column before the first column", MatrixText(2, 2), {0, 1}, true, EQMATRIX_COLUMN, 1,
       "\\B{\\T(47,2,3,0,1){\\R(0,1){\\B{}\\B{}}\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}\\R(0,1){\\B{\\C(c)}\\B{\\C(d)}}}}", {0, 1},
       false},
      {"column after the first column", MatrixText(1, 2), {0, 0}, true, EQMATRIX_COLUMN, 0,
       "\\B{\\T(47,1,3,0,1){\\R(0,1){\\B{\\C(a)}}\\R(0,1){\\B{}}\\R(0,1){\\B{\\C(b)}}}}", {1, 0}, false},
      // A column line over rows 1 to 2 moves with them past a row added after row 0 ...
      {"column line moves down", MatrixText(3, 2, "\\VL(22,0,1,2)"), {0, 0}, true, EQMATRIX_ROW, 0,
       "\\B{\\T(47,4,2,0,1){\\VL(22,0,2,3)\\R(0,1){\\B{\\C(a)}\\B{}\\B{\\C(b)}\\B{\\C(c)}}"
       "\\R(0,1){\\B{\\C(d)}\\B{}\\B{\\C(e)}\\B{\\C(f)}}}}",
       {0, 1}, false},
      // ... and grows over a row added after row 1, inside its span.
      {"column line grows", MatrixText(3, 2, "\\VL(22,0,1,2)"), {0, 1}, true, EQMATRIX_ROW, 0,
       "\\B{\\T(47,4,2,0,1){\\VL(22,0,1,3)\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}\\B{}\\B{\\C(c)}}"
       "\\R(0,1){\\B{\\C(d)}\\B{\\C(e)}\\B{}\\B{\\C(f)}}}}",
       {0, 2}, false},
      {"last row of three deleted", MatrixText(3, 3), {1, 2}, false, EQMATRIX_ROW, 0,
       "\\B{\\T(47,2,3,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}\\R(0,1){\\B{\\C(d)}\\B{\\C(e)}}"
       "\\R(0,1){\\B{\\C(g)}\\B{\\C(h)}}}}",
       {1, 1}, true},
      {"middle column deleted", MatrixText(1, 3), {1, 0}, false, EQMATRIX_COLUMN, 0,
       "\\B{\\T(47,1,2,0,1){\\R(0,1){\\B{\\C(a)}}\\R(0,1){\\B{\\C(c)}}}}", {1, 0}, true},
      // A row line over column 1 alone goes with the column, and so does the
      // column rule on its right; a row line over all three columns shrinks.
      {"row line of a deleted column", MatrixText(2, 3, "\\HL(23,0,1,1)\\HL(23,1,0,2)\\VL(22,0,0,1)\\VL(22,1,0,1)"),
       {1, 1}, false, EQMATRIX_COLUMN, 0,
       "\\B{\\T(47,2,2,0,1){\\HL(23,1,0,1)\\VL(22,0,0,1)\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}\\R(0,1){\\B{\\C(e)}\\B{\\C(f)}}}}",
       {1, 1}, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open(c.start);
    CaretIn(c.caret);
    CEq* caretBox = ed.m_CurBox;
    ASSERT_TRUE(c.add ? ed.EMatrix_Add(c.which, c.before) : ed.EMatrix_Del(c.which));
    EXPECT_EQ(ContentText(ed), c.expect);
    CEq* cell = CellAt(c.caretAfter);
    EXPECT_EQ(ed.m_CurBox, cell);
    EXPECT_EQ(ed.m_CurNode, c.afterFirstNode ? cell->m_Child : nullptr);
    EXPECT_TRUE(LayoutIsFull());
    EXPECT_TRUE(RedrawIsFull());
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(ed.m_ActionMgr.Undo());
      EXPECT_EQ(ContentText(ed), c.start);
      EXPECT_EQ(ed.m_CurBox, caretBox);
      EXPECT_EQ(ed.m_CurNode, nullptr);
      ASSERT_TRUE(ed.m_ActionMgr.Redo());
      EXPECT_EQ(ContentText(ed), c.expect);
      EXPECT_EQ(ed.m_CurBox, CellAt(c.caretAfter));
    }
  }
}

TEST_F(MatrixActions, ReturnInACellMakesLinesThatTheActionsKeep) {
  const std::string start = MatrixText(2, 1);
  CEqEdit& ed = Open(start);
  PlaceCaret({0, 0, 0}, 1);
  ASSERT_TRUE(ed.EReturn());
  ed.EReturn();  // merged into the first
  const std::string lines = "\\B{\\T(47,2,1,0,1){\\R(0,1){\\M(0,0){\\B{\\C(a)}\\B{}\\B{}}\\B{\\C(b)}}}}";
  EXPECT_EQ(ContentText(ed), lines);
  EXPECT_TRUE(LayoutIsFull());
  // The caret stands in the last new line, inside the cell that now holds lines.
  ASSERT_TRUE(ed.EMatrix_Add(EQMATRIX_ROW, 1));
  EXPECT_EQ(ContentText(ed), "\\B{\\T(47,3,1,0,1){\\R(0,1){\\B{}\\M(0,0){\\B{\\C(a)}\\B{}\\B{}}\\B{\\C(b)}}}}");
  ASSERT_TRUE(ed.EMatrix_Del(EQMATRIX_ROW));
  EXPECT_EQ(ContentText(ed), lines);
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), lines);
  ASSERT_TRUE(ed.m_ActionMgr.Undo());  // both Returns in one step
  EXPECT_EQ(ContentText(ed), start);
}

TEST_F(MatrixActions, AFullMatrixRefusesAnotherRowOrColumn) {
  struct Case {
    std::string name;
    int rows;
    int columns;
    EQMATRIX_ROW_COL which;
    bool refused;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"32 rows", kMatrixLineCount, 1, EQMATRIX_ROW, true},
      {"32 columns", 1, kMatrixLineCount, EQMATRIX_COLUMN, true},
      {"31 rows take a 32nd", kMatrixLineCount - 1, 1, EQMATRIX_ROW, false},
      {"32 rows take a column", kMatrixLineCount, 1, EQMATRIX_COLUMN, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string start = MatrixText(c.rows, c.columns);
    CEqEdit& ed = Open(start);
    CaretIn({c.columns - 1, c.rows - 1});
    ResetBeepCount();
    EXPECT_EQ(ed.EMatrix_Add(c.which, 0), !c.refused);
    if (c.refused) {
      EXPECT_EQ(BeepCount(), 1);
      EXPECT_EQ(ContentText(ed), start);
      EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 0);
      continue;
    }
    const std::string grown = ContentText(ed);
    EXPECT_NE(grown, start);
    // What was written reads back as the same matrix.
    CEqEdit& reread = Open(grown);
    EXPECT_EQ(ContentText(reread), grown);
  }
}

TEST_F(MatrixActions, TheLastRowOrColumnStays) {
  for (EQMATRIX_ROW_COL which : {EQMATRIX_ROW, EQMATRIX_COLUMN}) {
    const std::string start = MatrixText(1, 1);
    CEqEdit& ed = Open(start);
    CaretIn({0, 0});
    ResetBeepCount();
    EXPECT_FALSE(ed.EMatrix_Del(which));
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(ContentText(ed), start);
  }
}

TEST_F(MatrixActions, OutsideAMatrixNothingHappens) {
  CEqEdit& ed = Open("\\B{\\C(x)\\T(47,1,1,0,1){\\R(0,1){\\B{}}}}");
  PlaceCaret({}, 1);
  EXPECT_FALSE(ed.EMatrix_Add(EQMATRIX_ROW, 0));
  EXPECT_FALSE(ed.EMatrix_Del(EQMATRIX_COLUMN));
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 0);
}

TEST_F(MatrixActions, ANestedMatrixIsTheOneChanged) {
  CEqEdit& ed = Open("\\B{\\T(47,1,1,0,1){\\R(0,1){\\B{\\T(47,1,1,0,1){\\R(0,1){\\B{\\C(x)}}}}}}}");
  PlaceCaret({0, 0, 0, 0, 0, 0}, 1);
  ASSERT_TRUE(ed.EMatrix_Add(EQMATRIX_COLUMN, 0));
  EXPECT_EQ(ContentText(ed),
            "\\B{\\T(47,1,1,0,1){\\R(0,1){\\B{\\T(47,1,2,0,1){\\R(0,1){\\B{\\C(x)}}\\R(0,1){\\B{}}}}}}}");
}

TEST_F(MatrixActions, TheDialogsMatrixTakesTheSharedCells) {
  const std::string start = MatrixText(3, 3);
  CEqEdit& ed = Open(start);
  CaretIn({2, 2});
  CEq* caretBox = ed.m_CurBox;
  // Two rows and four columns, column 3 holding what the dialog put there.
  CEq* changed = eq_make_matrix(4, 2, EQALIGN_H{2}, EQALIGN_V{1});
  ASSERT_NE(changed, nullptr);
  CEq* dialogCell = ed_matrix_cell(ed_matrix_column(changed, 3), 0);
  eq_set_leaf(dialogCell, eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('z')));
  ASSERT_TRUE(ed.EMatrix_Change(ed.m_Root->m_Child, changed));
  const std::string expect =
      "\\B{\\T(47,2,4,1,2){\\R(1,2){\\B{\\C(a)}\\B{\\C(b)}}\\R(1,2){\\B{\\C(d)}\\B{\\C(e)}}"
      "\\R(1,2){\\B{\\C(g)}\\B{\\C(h)}}\\R(1,2){\\B{\\C(z)}\\B{}}}}";
  EXPECT_EQ(ContentText(ed), expect);
  EXPECT_EQ(ed.m_CurBox, CellAt({0, 0}));
  EXPECT_EQ(ed.m_CurNode, CellAt({0, 0})->m_Child);
  EXPECT_TRUE(LayoutIsFull());
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed), start);
    EXPECT_EQ(ed.m_CurBox, caretBox);
    ASSERT_TRUE(ed.m_ActionMgr.Redo());
    EXPECT_EQ(ContentText(ed), expect);
  }
}

TEST_F(MatrixActions, AChangeWithoutTwoMatricesIsRefused) {
  CEqEdit& ed = Open(MatrixText(2, 2));
  CEq* matrix = ed.m_Root->m_Child;
  EXPECT_FALSE(ed.EMatrix_Change(matrix, nullptr));
  EXPECT_FALSE(ed.EMatrix_Change(nullptr, matrix));
  EXPECT_FALSE(ed.EMatrix_Change(matrix, matrix));          // the equation's own node is never taken over
  EXPECT_FALSE(ed.EMatrix_Change(matrix, eq_make_sqrt()));  // taken over and freed
  EXPECT_EQ(ContentText(ed), MatrixText(2, 2));
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 0);
}

}  // namespace
}  // namespace vorne::test
