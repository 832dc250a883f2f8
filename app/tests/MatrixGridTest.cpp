// The matrix dialog's grid record: the picture's geometry for the counts,
// the strip and cell under the mouse, what a click and a drag do to the
// lines, the drawing on a recording canvas, and the matrix built from the
// record and loaded back.
#include "app/dialogs/MatrixGrid.h"
#include "editor/tests/EditorTestSupport.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "platform/gfx/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <array>

namespace vorne::test {
namespace {

using namespace dialogs;

MatrixGridRecord Grid(short rows, short columns) {
  MatrixGridRecord grid;
  EXPECT_TRUE(Set_Gap_Rect(grid, rows, columns));
  return grid;
}

TEST(MatrixGrid, GeometryFollowsTheCounts) {
  struct Case {
    short rows, columns;
    short gap, cellWidth, cellHeight, left, top;
  };
  // clang-format off
  const Case cases[] = {
      {4, 4, 7, 55, 55, 4, 4},
      {1, 31, 5, 3, 4, 3, 123},   // one row: cells half as high again
      {31, 31, 5, 3, 3, 3, 3},
      {1, 27, 7, 2, 3, 7, 123},   // the widest gap that leaves cells wider than one pixel
      {1, 28, 5, 3, 4, 15, 123},
      {32, 32, 5, 2, 2, 15, 15},  // the model's largest matrix
      {3, 2, 7, 114, 76, 7, 4},   // more rows: cells wider than high
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
    const MatrixGridRecord g = Grid(c.rows, c.columns);
    EXPECT_EQ(g.columnGap, c.gap);
    EXPECT_EQ(g.rowGap, c.gap);
    EXPECT_EQ(g.cellWidth, c.cellWidth);
    EXPECT_EQ(g.cellHeight, c.cellHeight);
    EXPECT_EQ(g.gridLeft, c.left);
    EXPECT_EQ(g.gridTop, c.top);
  }
  const MatrixGridRecord g = Grid(4, 4);
  EXPECT_EQ(g.rowLines[0].strip, (Rect{59, 4, 66, 245}));
  EXPECT_EQ(g.columnLines[3].strip, (Rect{4, 245, 245, 252}));  // right of the last column
}

TEST(MatrixGrid, CountsOutOfRangeChangeNothing) {
  MatrixGridRecord g = Grid(4, 4);
  g.rowLines[1].on = true;
  for (auto [rows, columns] : {std::pair<short, short>{0, 4}, {4, 33}, {-1, -1}}) {
    EXPECT_FALSE(Set_Gap_Rect(g, rows, columns));
    EXPECT_EQ(g.rows, 4);
    EXPECT_EQ(g.cellWidth, 55);
    EXPECT_TRUE(g.rowLines[1].on);
  }
}

TEST(MatrixGrid, FewerCountsSwitchLinesOffForGood) {
  MatrixGridRecord g = Grid(5, 4);
  g.rowLines[3] = {true, 0, 3};
  g.rowLines[4] = {true, 1, 2};
  g.columnLines[0] = {true, 1, 4};  // reaches below row 2
  g.columnLines[1] = {true, 3, 4};  // wholly below row 2
  g.columnLines[2] = {true, 4, 0};  // ends crossed by a drag
  ASSERT_TRUE(Set_Gap_Rect(g, 3, 4));
  EXPECT_FALSE(g.rowLines[3].on);
  EXPECT_FALSE(g.rowLines[4].on);
  EXPECT_TRUE(g.columnLines[0].on);
  EXPECT_EQ(g.columnLines[0].to, 2);
  EXPECT_FALSE(g.columnLines[1].on);
  EXPECT_EQ(g.columnLines[2].from, 0);
  EXPECT_EQ(g.columnLines[2].to, 2);
  ASSERT_TRUE(Set_Gap_Rect(g, 5, 4));
  EXPECT_FALSE(g.rowLines[3].on);
}

TEST(MatrixGrid, ClicksAndDrags) {
  struct Step {
    bool drag;
    Point where;  // v, h
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool rowLine;
    int index;
    bool on;
    short from, to;
  };
  // 4 x 4: cells 55, gap 7, grid from 4; strips at 59-66, 121-128, 183-190, 245-252.
  // clang-format off
  const std::vector<Case> cases = {
      {"click between rows 0 and 1", {{false, {62, 100}}}, true, 0, true, 1, 1},
      {"drag past the right end", {{false, {62, 100}}, {true, {62, 249}}}, true, 0, true, 1, 3},
      {"drag left of the grid", {{false, {62, 200}}, {true, {62, 1}}}, true, 0, true, 3, 0},
      {"column line started in the top row", {{false, {20, 62}}}, false, 0, true, 0, 0},
      {"column line dragged down", {{false, {20, 62}}, {true, {130, 62}}}, false, 0, true, 0, 2},
      {"a second click switches it off", {{false, {62, 100}}, {false, {62, 10}}}, true, 0, false, 0, 0},
      {"the strip below the last row", {{false, {248, 30}}}, true, 3, true, 0, 0},
      {"the strip right of the last column, low down", {{false, {240, 248}}}, false, 3, true, 3, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixGridRecord g = Grid(4, 4);
    std::optional<StripHit> line;
    for (const Step& s : c.steps) {
      if (s.drag) {
        ASSERT_TRUE(line.has_value());
        DragGrid(g, *line, s.where);
      } else {
        line = ClickGrid(g, s.where);
      }
    }
    const MatrixLineRecord& record = c.rowLine ? g.rowLines[c.index] : g.columnLines[c.index];
    EXPECT_EQ(record.on, c.on);
    EXPECT_EQ(record.from, c.from);
    EXPECT_EQ(record.to, c.to);
  }
}

TEST(MatrixGrid, ClicksOnCellsOrOutsideChangeNothing) {
  for (Point p : {Point{30, 30}, Point{-1, 62}, Point{62, 250}, Point{300, 300}}) {
    MatrixGridRecord g = Grid(4, 4);
    EXPECT_FALSE(ClickGrid(g, p).has_value());
    for (const MatrixLineRecord& r : g.rowLines) EXPECT_FALSE(r.on);
    for (const MatrixLineRecord& r : g.columnLines) EXPECT_FALSE(r.on);
  }
}

TEST(MatrixGrid, DrawsCellsStripsAndChosenLines) {
  MatrixGridRecord g = Grid(2, 2);  // cells 118, gap 7, grid from 3
  g.rowLines[0] = {true, 1, 1};
  g.columnLines[1] = {true, 0, 1};  // right of the last column
  RecordingCanvas canvas(kMatrixPictureSide, kMatrixPictureSide);
  DrawMatrixGrid(canvas, g);
  std::vector<Rect> cells;
  using Ends = std::array<int, 4>;  // from h, v, to h, v
  std::vector<Ends> black, guides;
  for (const DrawOp& op : canvas.Ops()) {
    if (op.kind == DrawOp::kShape && op.verb == ShapeVerb::kPaint) cells.push_back(op.rect);
    if (op.kind == DrawOp::kLine)
      (op.fore.red == 0 ? black : guides).push_back({op.from.h, op.from.v, op.to.h, op.to.v});
  }
  EXPECT_EQ(cells, (std::vector<Rect>{{3, 3, 121, 121}, {3, 128, 121, 246}, {128, 3, 246, 121}, {128, 128, 246, 246}}));
  // Every strip has its guide, the ones after the last row and column too.
  EXPECT_EQ(guides.size(), 4U);
  // A line from one pixel before the middle of the gap ahead of its first
  // cell to one pixel before the middle of the gap after its last.
  EXPECT_EQ(black, (std::vector<Ends>{{124, 124, 249, 124}, {249, 2, 249, 249}}));
}

TEST(MatrixGrid, NothingButTheSquareForCountsOutOfRange) {
  MatrixGridRecord g;
  g.rows = 0;
  RecordingCanvas canvas(kMatrixPictureSide, kMatrixPictureSide);
  DrawMatrixGrid(canvas, g);
  for (const DrawOp& op : canvas.Ops()) EXPECT_EQ(op.verb, ShapeVerb::kErase);
}

class MatrixFromGrid : public EditorTest {};

TEST_F(MatrixFromGrid, BuildsCountsAlignmentsFlagsAndLines) {
  MatrixGridRecord g = Grid(3, 2);
  g.horizontalAlignment = 2;
  g.verticalAlignment = 1;
  g.equalWidth = true;
  g.secondFlag = true;
  g.rowLines[0] = {true, 1, 0, 5};  // crossed ends are put in order
  g.rowLines[2] = {true, 0, 1};     // below the last row
  g.columnLines[0] = {true, 2, 2, 3};
  g.columnLines[1] = {true, 3, 3};  // wholly past the rows: no line
  CEq* matrix = MakeMatrixFromGrid(g);
  ASSERT_NE(matrix, nullptr);
  const EQ_MATRIX_INFO* m = matrix->GetMatrixInfo();
  EXPECT_EQ(m->m_Rows, 3);
  EXPECT_EQ(m->m_Cols, 2);
  EXPECT_EQ(m->m_AlignH, 2);
  EXPECT_EQ(m->m_AlignV, 1);
  EXPECT_EQ(m->m_Options[0], kMatrixEqualColumnWidths);
  EXPECT_EQ(m->m_Options[1], 1);
  ASSERT_NE(m->m_HLines[0].m_Line, nullptr);
  EXPECT_EQ(m->m_HLines[0].m_From, 0);
  EXPECT_EQ(m->m_HLines[0].m_To, 1);
  EXPECT_EQ(m->m_HLines[0].m_Line->m_Color, 5);
  EXPECT_EQ(m->m_HLines[0].m_Line->m_SubType, EQVAR_hline);
  EXPECT_EQ(m->m_HLines[0].m_Line->m_Parent, matrix);
  EXPECT_EQ(m->m_HLines[1].m_Line, nullptr);
  ASSERT_NE(m->m_HLines[2].m_Line, nullptr);
  ASSERT_NE(m->m_VLines[0].m_Line, nullptr);
  EXPECT_EQ(m->m_VLines[0].m_Line->m_SubType, EQVAR_vline);
  EXPECT_EQ(m->m_VLines[0].m_Line->m_Color, 3);
  EXPECT_EQ(m->m_VLines[1].m_Line, nullptr);

  // Loaded back, the record is the same.
  MatrixGridRecord loaded;
  ASSERT_TRUE(LoadGridFromMatrix(loaded, matrix));
  EXPECT_EQ(loaded.rows, 3);
  EXPECT_EQ(loaded.columns, 2);
  EXPECT_EQ(loaded.horizontalAlignment, 2);
  EXPECT_TRUE(loaded.equalWidth);
  EXPECT_TRUE(loaded.secondFlag);
  EXPECT_TRUE(loaded.rowLines[0].on);
  EXPECT_EQ(loaded.rowLines[0].colour, 5);
  EXPECT_TRUE(loaded.rowLines[2].on);
  EXPECT_FALSE(loaded.rowLines[1].on);
  EXPECT_TRUE(loaded.columnLines[0].on);
  EXPECT_FALSE(loaded.columnLines[1].on);
  eq_dispose_all(matrix);
}

TEST_F(MatrixFromGrid, LoadedLineEndsStayWithinTheMatrix) {
  CEq* matrix = MakeMatrixFromGrid(Grid(2, 3));
  ASSERT_NE(matrix, nullptr);
  EQ_MATRIX_INFO* m = matrix->GetMatrixInfo();
  // As an opened file may have them: one end past the last column, one
  // line lying wholly past it.
  m->m_HLines[0] = {1, 7, eq_create_node(EQVAR_hline, 0)};
  m->m_VLines[0] = {5, 9, eq_create_node(EQVAR_vline, 0)};
  MatrixGridRecord g;
  ASSERT_TRUE(LoadGridFromMatrix(g, matrix));
  EXPECT_TRUE(g.rowLines[0].on);
  EXPECT_EQ(g.rowLines[0].to, 2);
  EXPECT_FALSE(g.columnLines[0].on);
  eq_dispose_all(matrix);
}

TEST_F(MatrixFromGrid, RefusesWhatIsNoMatrix) {
  MatrixGridRecord g = Grid(4, 4);
  CEq* shape = eq_create_node(EQVAR_hline, 0);
  EXPECT_FALSE(LoadGridFromMatrix(g, shape));
  EXPECT_FALSE(LoadGridFromMatrix(g, nullptr));
  EXPECT_EQ(g.rows, 4);
  eq_dispose_all(shape);
}

}  // namespace
}  // namespace vorne::test
