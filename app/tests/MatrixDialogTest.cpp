// The matrix dialog driven through Format > New Matrix (the palette's
// matrix item) and Format > Change Matrix: the count fields, the lines drawn
// with the mouse on the grid picture, and the matrix inserted or replaced
// in one undo step.
#include "app/application/PaletteDialogWindows.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/dialogs/MatrixDialog.h"
#include "app/dialogs/ShapeDialogIds.h"
#include "app/tests/ElementDialogTestSupport.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"

namespace vorne::test {
namespace {

using namespace dialogs;
using namespace palette_dialog;
using ui::kMessageCancel;
using ui::kMessageOK;

std::function<void(ui::LWindow&)> Check(ui::PaneIDT box) {
  return [box](ui::LWindow& d) { d.FindPaneByID(box)->SetValue(1); };
}

CEqPictureMatrix& PictureIn(ui::LWindow& d) {
  return dynamic_cast<CEqPictureMatrix&>(*d.FindPaneByID(kMatrixPicturePane));
}

// A click at (v, h) on the grid picture, dragged on to the further points.
std::function<void(ui::LWindow&)> Stroke(std::vector<Point> points) {
  return [points](ui::LWindow& d) {
    CEqPictureMatrix& picture = PictureIn(d);
    ui::PaneClick click;
    click.where = points.front();
    picture.ClickSelf(click);
    for (std::size_t i = 1; i < points.size(); ++i) {
      click.where = points[i];
      picture.DragSelf(click);
    }
  };
}

std::function<void(ui::LWindow&)> Key(ui::PaneIDT field, std::uint16_t code) {
  return [field, code](ui::LWindow& d) {
    ui::KeyPress key;
    key.keyCode = code;
    dynamic_cast<ui::LEditText&>(*d.FindPaneByID(field)).HandleKeyPress(key);
  };
}

std::function<void(ui::LWindow&)> Remember(MatrixGridRecord& grid, std::string& rows) {
  return [&grid, &rows](ui::LWindow& d) {
    grid = dynamic_cast<CEqDlgMatrix&>(d).Grid();
    rows = d.FindPaneByID(kMatrixRowsField)->GetDescriptor();
  };
}

class MatrixDialogs : public ElementDialogTest {
 public:
  std::string Text() { return ContentText(Edit()); }
  ScopedPaletteDialogWindows windows;
};

TEST_F(MatrixDialogs, CountFieldsTakeWhatIsTyped) {
  struct Case {
    const char* name;
    std::vector<DialogStep> acts;
    short rows;
    const char* shown;
    long beeps;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"typed 12 is 12", {Do(Enter(kMatrixRowsField, "1")), Do(Enter(kMatrixRowsField, "12"))}, 12, "12", 0},
      {"the model's largest count", {Do(Enter(kMatrixRowsField, "32"))}, 32, "32", 0},
      {"a count past it is refused", {Do(Enter(kMatrixRowsField, "33"))}, 4, "4", 1},
      {"no count of none", {Do(Enter(kMatrixRowsField, "0"))}, 4, "4", 1},
      {"letters are refused", {Do(Enter(kMatrixRowsField, "4a"))}, 4, "4", 1},
      {"Up steps", {Do(Key(kMatrixRowsField, ui::kKeyCodeUpArrow))}, 5, "5", 0},
      {"Down stops at one", {Do(Enter(kMatrixRowsField, "1")), Do(Key(kMatrixRowsField, ui::kKeyCodeDownArrow))}, 1, "1", 1},
      {"the arrows set the field", {Do(Pick(kMatrixRowsArrows, 9))}, 9, "9", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt("\\B{\\C(x)}", {}, 1);
    ResetBeepCount();
    MatrixGridRecord grid;
    std::string shown;
    std::vector<DialogStep> steps = c.acts;
    steps.push_back(Do(Remember(grid, shown), kMessageCancel));
    Run(kCmdNewMatrix, steps);
    EXPECT_EQ(grid.rows, c.rows);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(BeepCount(), c.beeps);
    EXPECT_EQ(Text(), "\\B{\\C(x)}");
  }
}

TEST_F(MatrixDialogs, OkWaitsForACountTheUserSees) {
  OpenAt("\\B{\\C(x)}", {}, 1);
  ResetBeepCount();
  Run(kCmdNewMatrix, {Do(Enter(kMatrixColumnsField, ""), kMessageOK), Say(kMessageCancel)});
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(Text(), "\\B{\\C(x)}");
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(MatrixDialogs, NewMatrixWithLinesDrawnOnTheGrid) {
  OpenAt("\\B{\\C(x)}", {}, 1);
  // 2 x 3: a line below row 0 over columns 1 and 2, a column line right of
  // column 0 over both rows, and one right of the last column.
  Run(kCmdNewMatrix,
      {Do(Enter(kMatrixRowsField, "2")), Do(Enter(kMatrixColumnsField, "3")), Do(Choose(1013)), Do(Choose(1021)),
       Do(Check(kEqualWidthBox)), Do(Stroke({{0, 0}})),  // a click off every strip does nothing
       Do(
           [](ui::LWindow& d) {
             const MatrixGridRecord& g = dynamic_cast<CEqDlgMatrix&>(d).Grid();
             const Rect row0 = g.rowLines[0].strip, column0 = g.columnLines[0].strip, column2 = g.columnLines[2].strip;
             const auto mid = [](short a, short b) { return static_cast<short>((a + b) / 2); };
             Stroke({{mid(row0.top, row0.bottom), static_cast<short>(column0.right + 3)},
                     {mid(row0.top, row0.bottom), 249}})(d);
             Stroke({{static_cast<short>(column0.top + 2), mid(column0.left, column0.right)},
                     {249, mid(column0.left, column0.right)}})(d);
             Stroke({{static_cast<short>(column2.top + 2), mid(column2.left, column2.right)}})(d);
           },
           kMessageOK)});
  EXPECT_EQ(Text(),
            "\\B{\\C(x)\\T(47,2,3,1,2,2){\\HL(23,0,1,2)\\VL(22,0,0,1)\\VL(22,2,0,0)"
            "\\R(1,2){\\B[,,,,,,,,,3,]{}\\B[,,,,,,,,,3,]{}}\\R(1,2){\\B[,,,,,,,,,3,]{}\\B[,,,,,,,,,3,]{}}"
            "\\R(1,2){\\B[,,,,,,,,,3,]{}\\B[,,,,,,,,,3,]{}}}}");
  EXPECT_EQ(UndoSteps(), 1);
  // The caret waits in the first cell.
  EXPECT_EQ(Edit().m_CurBox, NodeAt(Edit().m_Root, {1, 0, 0}));
}

TEST_F(MatrixDialogs, ChangeMatrixUntouchedKeepsTheMatrix) {
  constexpr const char kMatrix[] =
      "\\B{\\T(47,2,2,0,1){\\HL(23,0,1,1,5)\\VL(22,0,0,0,3)\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}"
      "\\R(0,1){\\B{\\C(c)}\\B{\\C(d)}}}}";
  OpenAt(kMatrix, {0, 0, 0}, 1);
  const std::string before = Text();
  Run(kCmdChangeMatrix, {Say(kMessageOK)});
  EXPECT_EQ(script.shown.back(), kMatrixDialog);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(UndoSteps(), 1);
  // Cancel changes nothing and adds no step.
  Edit().m_ActionMgr.Clear();
  Run(kCmdChangeMatrix, {Do(Enter(kMatrixRowsField, "3"), kMessageCancel)});
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(MatrixDialogs, FewerRowsDropTheirLinesForGoodAndOneUndoRestores) {
  constexpr const char kMatrix[] =
      "\\B{\\T(47,5,1,0,1){\\HL(23,3,0,0)\\VL(22,0,1,4)\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}\\B{\\C(c)}\\B{\\C(d)}"
      "\\B{\\C(e)}}}}";
  OpenAt(kMatrix, {0, 0, 0}, 1);
  const std::string before = Text();
  Run(kCmdChangeMatrix, {Do(Enter(kMatrixRowsField, "3")), Do(Enter(kMatrixRowsField, "5"), kMessageOK)});
  EXPECT_EQ(Text(),
            "\\B{\\T(47,5,1,0,1){\\VL(22,0,1,2)\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}\\B{\\C(c)}\\B{\\C(d)}"
            "\\B{\\C(e)}}}}");
  EXPECT_EQ(UndoSteps(), 1);
  Edit().m_ActionMgr.Undo();
  EXPECT_EQ(Text(), before);
}

}  // namespace
}  // namespace vorne::test
