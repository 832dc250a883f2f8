#pragma once
// 'EDMX', window 1500: the matrix dialog. The user sets the numbers of rows
// and columns (fields tied to little arrows), the cells' alignment, the
// matrix's vertical alignment, its two flags, and draws the lines between
// rows and columns in the grid picture 'EDPM', which edits the dialog's grid
// record. On OK the caller builds the matrix from the record (Make_Matrix).
#include "app/dialogs/MatrixGrid.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Window.h"

#include <array>
#include <optional>

namespace vorne::dialogs {

// A count field: digits only, a number from 1 to 32 or nothing while the
// user types; anything else is refused with a beep. Up and Down step it.
// Every change the user makes is told to the dialog (the value message,
// with the field as parameter).
class MatrixCountField : public ui::LEditText {
 public:
  using LEditText::LEditText;
  bool AcceptsUserText(const std::string& before, const std::string& after) const override;
  void UserChangedText() override;
  bool HandleKeyPress(const ui::KeyPress& key) override;
  // The count the field shows, none while it is empty.
  std::optional<short> Count() const;
  void ShowCount(short count);
};

// The grid picture: draws the dialog's grid record and edits its lines with
// the mouse: a click switches the line under it, a drag sets its last cell.
class CEqPictureMatrix : public ui::LPane {
 public:
  explicit CEqPictureMatrix(const ui::PaneDescription& description) : LPane(description) {}
  void SetGrid(MatrixGridRecord* grid) { m_Grid = grid; }
  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;
  void ClickSelf(const ui::PaneClick& click) override;
  void DragSelf(const ui::PaneClick& drag) override;

 private:
  MatrixGridRecord* m_Grid = nullptr;
  std::optional<StripHit> m_Dragged;
};

class CEqDlgMatrix : public ui::LWindow, public ui::LListener {
 public:
  using LWindow::LWindow;
  void FinishCreateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;

  void Set_Row_Column(short rows, short columns);
  // The dialog set from an existing matrix template; other nodes change nothing.
  void SetValues(CEq* matrix);
  // A new matrix from the dialog (the caller owns it), or null.
  CEq* Make_Matrix() const;
  // Whether both fields show the counts the matrix would be built with.
  bool CountsShown() const;

  const MatrixGridRecord& Grid() const { return m_Grid; }
  MatrixGridRecord& Grid() { return m_Grid; }

 private:
  void ShowAlignments();
  void CountTyped(MatrixCountField& field);

  MatrixGridRecord m_Grid;
  MatrixCountField* m_RowsField = nullptr;
  MatrixCountField* m_ColumnsField = nullptr;
  ui::LPane* m_RowsArrows = nullptr;
  ui::LPane* m_ColumnsArrows = nullptr;
  std::array<ui::LPane*, 7> m_CellAlign{};
  std::array<ui::LPane*, 3> m_MatrixAlign{};
  ui::LPane* m_SecondFlag = nullptr;
  ui::LPane* m_EqualWidth = nullptr;
  CEqPictureMatrix* m_Picture = nullptr;
  bool m_Filling = false;
};

}  // namespace vorne::dialogs
