/*
 * Runs the matrix dialog around one grid record, m_Grid, which the picture pane edits through a
 * pointer. The count fields and arrows report to ListenToMessage, which passes new counts to
 * Set_Row_Column; that lays the grid out again and brings both controls into step. Buttons and
 * check boxes write their values straight into the record. While code fills the controls,
 * m_Filling makes the listener ignore their messages. The panes must be found in FinishCreateSelf
 * before any other method uses them.
 */
#include "app/dialogs/MatrixDialog.h"

#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/ShapeDialogIds.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"

#include <charconv>

namespace vorne::dialogs {

namespace {

using namespace palette_dialog;

// "32" is the longest count.
constexpr std::size_t kCountDigits = 2;

// The whole text must be the number: "12" gives 12 and "07" gives 7, while "0", "33", "-1" and
// "3x" give none.
std::optional<short> ParseCount(const std::string& text) {
  if (text.empty() || text.size() > kCountDigits) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !IsMatrixCount(value)) return std::nullopt;
  return static_cast<short>(value);
}

bool MatrixTurnedOn(void* param) { return param && *static_cast<const std::int32_t*>(param) != 0; }

}  // namespace

// ---- The count fields ----

bool MatrixCountField::AcceptsUserText(const std::string&, const std::string& after) const {
  // The text is judged as it would stand after each edit, so a leading "0" is refused at once,
  // before a second digit could make it valid.
  return after.empty() || ParseCount(after).has_value();
}

void MatrixCountField::UserChangedText() { BroadcastMessage(GetValueMessage(), this); }

bool MatrixCountField::HandleKeyPress(const ui::KeyPress& key) {
  const int step = key.keyCode == ui::kKeyCodeUpArrow ? 1 : key.keyCode == ui::kKeyCodeDownArrow ? -1 : 0;
  if (step == 0) return LEditText::HandleKeyPress(key);
  // An empty field steps as if it showed the least count: Up gives 2, and Down would give 0, so it
  // beeps.
  const int next = Count().value_or(kMinMatrixCount) + step;
  if (!IsMatrixCount(next)) {
    SysBeep();
    return true;
  }
  ShowCount(static_cast<short>(next));
  // The dialog learns of the step by the same message as for typing.
  UserChangedText();
  return true;
}

std::optional<short> MatrixCountField::Count() const { return ParseCount(GetText()); }

void MatrixCountField::ShowCount(short count) {
  SetText(std::to_string(count));
  // With everything selected, the next digit typed replaces the count instead of being added to
  // it.
  SelectAll();
}

// ---- The grid picture ----

void CEqPictureMatrix::DrawImage(CairoCanvas& image) {
  if (m_Grid) DrawMatrixGrid(image, *m_Grid);
}

void CEqPictureMatrix::ClickSelf(const ui::PaneClick& click) {
  m_Dragged.reset();
  if (!m_Grid) return;
  const std::optional<StripHit> hit = ClickGrid(*m_Grid, click.where);
  if (!hit) return;
  // ClickGrid also returns a hit when it switches a line off; only a line now on may follow the
  // drag.
  if (LineOf(*m_Grid, *hit).on) m_Dragged = hit;
  Refresh();
}

void CEqPictureMatrix::DragSelf(const ui::PaneClick& drag) {
  if (m_Grid && m_Dragged && DragGrid(*m_Grid, *m_Dragged, drag.where)) Refresh();
}

// ---- The dialog ----

void CEqDlgMatrix::FinishCreateSelf() {
  m_RowsField = &RequirePaneOf<MatrixCountField>(*this, kMatrixRowsField);
  m_ColumnsField = &RequirePaneOf<MatrixCountField>(*this, kMatrixColumnsField);
  m_RowsArrows = &RequirePane(*this, kMatrixRowsArrows, ui::kClassLittleArrows);
  m_ColumnsArrows = &RequirePane(*this, kMatrixColumnsArrows, ui::kClassLittleArrows);
  for (std::size_t i = 0; i < m_CellAlign.size(); ++i)
    m_CellAlign[i] = &RequirePane(*this, kFirstCellAlignButton + static_cast<ui::PaneIDT>(i), ui::kClassRadioButton);
  for (std::size_t i = 0; i < m_MatrixAlign.size(); ++i)
    m_MatrixAlign[i] = &RequirePane(*this, kMatrixAlignButtons[i], ui::kClassRadioButton);
  m_SecondFlag = &RequirePane(*this, kSecondMatrixFlagBox, ui::kClassCheckBox);
  m_EqualWidth = &RequirePane(*this, kEqualWidthBox, ui::kClassCheckBox);
  m_Picture = &RequirePaneOf<CEqPictureMatrix>(*this, kMatrixPicturePane);
  for (ui::LPane* arrows : {m_RowsArrows, m_ColumnsArrows}) {
    // The arrows' range is set before Set_Row_Column gives them their first values.
    arrows->SetMinValue(kMinMatrixCount);
    arrows->SetMaxValue(kMaxMatrixCount);
  }
  for (ui::LPane* pane : {static_cast<ui::LPane*>(m_RowsField), static_cast<ui::LPane*>(m_ColumnsField), m_RowsArrows,
                          m_ColumnsArrows, m_SecondFlag, m_EqualWidth})
    pane->AddListener(this);
  for (ui::LPane* button : m_CellAlign) button->AddListener(this);
  for (ui::LPane* button : m_MatrixAlign) button->AddListener(this);
  m_Picture->SetGrid(&m_Grid);
  ShowAlignments();
  Set_Row_Column(m_Grid.rows, m_Grid.columns);
  LWindow::FinishCreateSelf();
}

void CEqDlgMatrix::ShowAlignments() {
  m_Filling = true;
  const std::int32_t cells = m_Grid.horizontalAlignment;
  // An alignment no button stands for leaves the buttons as they are.
  if (cells >= 0 && cells < static_cast<std::int32_t>(m_CellAlign.size()))
    for (std::size_t i = 0; i < m_CellAlign.size(); ++i) m_CellAlign[i]->SetValue(static_cast<int>(i) == cells);
  // The vertical alignment is looked up in a table, since the buttons' order need not follow the
  // alignment's values.
  for (std::size_t i = 0; i < m_MatrixAlign.size(); ++i)
    if (kMatrixAlignOfButton[i] == m_Grid.verticalAlignment)
      for (std::size_t k = 0; k < m_MatrixAlign.size(); ++k) m_MatrixAlign[k]->SetValue(k == i);
  m_SecondFlag->SetValue(m_Grid.secondFlag);
  m_EqualWidth->SetValue(m_Grid.equalWidth);
  m_Filling = false;
}

void CEqDlgMatrix::Set_Row_Column(short rows, short columns) {
  if (!Set_Gap_Rect(m_Grid, rows, columns)) return;
  m_Filling = true;
  // A field already showing the count is left alone: rewriting it after the "1" of "12" would
  // select that digit, and the "2" would replace it. An empty field differs from every count, so
  // it is filled in again.
  if (m_RowsField->Count() != rows) m_RowsField->ShowCount(rows);
  if (m_ColumnsField->Count() != columns) m_ColumnsField->ShowCount(columns);
  m_RowsArrows->SetValue(rows);
  m_ColumnsArrows->SetValue(columns);
  m_Filling = false;
  m_Picture->Refresh();
}

void CEqDlgMatrix::CountTyped(MatrixCountField& field) {
  // An empty field waits for the user's digits; the matrix keeps its count.
  const std::optional<short> count = field.Count();
  if (!count) return;
  const bool rows = &field == m_RowsField;
  Set_Row_Column(rows ? *count : m_Grid.rows, rows ? m_Grid.columns : *count);
}

void CEqDlgMatrix::ListenToMessage(ui::MessageT message, void* param) {
  if (m_Filling) return;
  switch (message) {
    case kMatrixRowsField:
    case kMatrixColumnsField: CountTyped(message == kMatrixRowsField ? *m_RowsField : *m_ColumnsField); return;
    case kMatrixRowsArrows:
    case kMatrixColumnsArrows: {
      const bool rows = message == kMatrixRowsArrows;
      const auto value = static_cast<short>((rows ? m_RowsArrows : m_ColumnsArrows)->GetValue());
      Set_Row_Column(rows ? value : m_Grid.rows, rows ? m_Grid.columns : value);
      (rows ? m_RowsField : m_ColumnsField)->BecomeTarget();
      return;
    }
    case kSecondMatrixFlagBox: m_Grid.secondFlag = IsPaneOn(m_SecondFlag); return;
    case kEqualWidthBox: m_Grid.equalWidth = IsPaneOn(m_EqualWidth); return;
    default: break;
  }
  // Radio buttons count only when turned on. The test reads param as a 32-bit number, so it must
  // stay after the count-field cases, whose param is the field itself.
  if (!MatrixTurnedOn(param)) return;
  if (message >= kFirstCellAlignButton && message < kFirstCellAlignButton + kCellAlignCount)
    m_Grid.horizontalAlignment = static_cast<std::int32_t>(message - kFirstCellAlignButton);
  for (std::size_t i = 0; i < m_MatrixAlign.size(); ++i)
    if (message == kMatrixAlignButtons[i]) m_Grid.verticalAlignment = kMatrixAlignOfButton[i];
}

void CEqDlgMatrix::SetValues(CEq* matrix) {
  if (!LoadGridFromMatrix(m_Grid, matrix)) return;
  ShowAlignments();
  // Laying out the same counts again keeps the lines just loaded, and brings the fields, arrows
  // and picture up to date.
  Set_Row_Column(m_Grid.rows, m_Grid.columns);
}

CEq* CEqDlgMatrix::Make_Matrix() const { return MakeMatrixFromGrid(m_Grid); }

bool CEqDlgMatrix::CountsShown() const {
  // An empty field equals no count, so the answer is false although the record still holds the
  // last valid one.
  return m_RowsField->Count() == m_Grid.rows && m_ColumnsField->Count() == m_Grid.columns;
}

}  // namespace vorne::dialogs
