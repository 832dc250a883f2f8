// The palette items that ask the user first: the fence type, the large
// operator, the horizontal fence, the matrix and the frame style. Each sets
// up its dialog from the template around the caret, and on OK either inserts
// a new template or changes the one around the caret through the matching
// undoable operation (which is then the undo step; the click records nothing).
#include "editor/DeletionActions.h"
#include "editor/OneUndoStep.h"
#include "editor/PaletteDialogHooks.h"
#include "editor/PaletteDialogPanes.h"
#include "editor/PaletteHandlers.h"
#include "model/EqBuild.h"
#include "model/EqTree.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/ModalDialogs.h"

#include <algorithm>
#include <memory>
#include <optional>

using namespace palette_dialog;
using vorne::ui::DialogAnswer;
using vorne::ui::DialogControl;
using vorne::ui::DialogRequest;

namespace {

constexpr std::int16_t kFirstRadioGroup = 1;
constexpr std::int16_t kSecondRadioGroup = 2;

// Entry `index` of a node's child array, or null.
CEq* ChildAt(CEq* node, int index) { return node ? node->GetIndexedChild(index) : nullptr; }

// Where the search for the template around the caret starts.
CEq* CaretNode(const CEqEdit& ed) { return ed.m_CurNode ? ed.m_CurNode : ed.m_CurBox; }

void AddRadioButtons(DialogRequest& request, PaneIDT first, int count, int on, std::int16_t group,
                     bool enabled = true) {
  for (int i = 0; i < count; ++i) request.controls.push_back({first + i, i == on ? 1 : 0, enabled, group});
}

// The index of the first radio button that is on, or none.
std::optional<int> FirstOn(const DialogAnswer& answer, PaneIDT first, int count) {
  for (int i = 0; i < count; ++i)
    if (answer.Value(first + i)) return i;
  return std::nullopt;
}

// The application's own window for the dialog, else the dialog back end.
DialogAnswer AskUser(CEqEdit& ed, const DialogRequest& request) {
  if (PaletteDialogHooks* hooks = ed_palette_dialogs())
    if (std::optional<DialogAnswer> answer = hooks->RunDialog(ed, request)) return *answer;
  return vorne::ui::RunModalDialog(request);
}

// The fence's height level, which the fence templates keep as a 16-bit value.
void SetLevel(do_info_t* info, int level) {
  if (level != 0 && info->node) info->node->GetTemplateInfo()->m_TempFlag = static_cast<std::int16_t>(level);
}

// The level of the fence being changed, with its shapes in one step.
void ChangeLevel(CEqEdit& ed, CEq* fence, int level) {
  if (fence && fence->GetTemplateInfo()->m_TempFlag != level) ed.EFence_Height(fence, static_cast<short>(level));
}

// ---- Fence type ----

int VerticalShapeIndex(EQVARIABLE shape) {
  for (int i = 0; i < kNoVerticalShape; ++i)
    if (kVerticalShapes[i] == shape) return i;
  return kNoVerticalShape;
}

EQVARIABLE ShapeOf(CEq* node, EQVARIABLE missing) {
  return node && node->m_Type == EQ_VARIABLE ? static_cast<EQVARIABLE>(node->m_SubType) : missing;
}

// The dialog set from the vertical fence around the caret: its two shapes,
// its level, and the change check box offered only when there is a fence.
DialogRequest FenceTypeRequest(const CEqEdit& ed) {
  static constexpr EQTEMP kFences[] = {EQTEMP_left_right, EQTEMP_left, EQTEMP_right};
  CEq* fence = CEqn::eq_find_template(CaretNode(ed), kFences, 3, nullptr);
  EQVARIABLE left = EQVAR_lparen;
  EQVARIABLE right = EQVAR_rparen;
  bool leftEnabled = true;
  bool rightEnabled = true;
  bool pair = true;
  if (fence && fence->m_SubType == EQTEMP_left_right) {
    left = ShapeOf(ChildAt(fence, 1), EQVAR_lparen);
    right = ShapeOf(ChildAt(fence, 2), EQVAR_rparen);
  } else if (fence && fence->m_SubType == EQTEMP_left) {
    left = ShapeOf(ChildAt(fence, 1), EQVAR_lparen);
    right = static_cast<EQVARIABLE>(-1);
    rightEnabled = pair = false;
  } else if (fence) {
    left = static_cast<EQVARIABLE>(-1);
    right = ShapeOf(ChildAt(fence, 1), EQVAR_rparen);
    leftEnabled = pair = false;
  }
  DialogRequest request{kFenceTypeDialog, {}};
  AddRadioButtons(request, kFirstLeftShapeButton, kVerticalShapeCount, VerticalShapeIndex(left), kFirstRadioGroup,
                  leftEnabled);
  AddRadioButtons(request, kFirstRightShapeButton, kVerticalShapeCount, VerticalShapeIndex(right), kSecondRadioGroup,
                  rightEnabled);
  request.controls.push_back({kChangeFenceCheckBox, fence && fence != ed.m_CurNode ? 1 : 0, fence != nullptr});
  request.controls.push_back({kPairOrLabelCheckBox, pair ? 1 : 0});
  request.controls.push_back({kLevelButton, fence ? fence->GetTemplateInfo()->m_TempFlag : 0});
  return request;
}

EQVARIABLE ChosenVerticalShape(const DialogAnswer& answer, PaneIDT first) {
  const std::optional<int> index = FirstOn(answer, first, kVerticalShapeCount);
  return index ? kVerticalShapes[*index] : static_cast<EQVARIABLE>(-1);
}

// ---- Horizontal fence ----

DialogRequest HorizontalFenceRequest(const CEqEdit& ed) {
  static constexpr EQTEMP kFences[] = {EQTEMP_under, EQTEMP_over, EQTEMP_upper_horizontal, EQTEMP_lower_horizontal};
  CEq* fence = CEqn::eq_find_template(CaretNode(ed), kFences, 4, nullptr);
  bool top = false;
  bool label = false;
  int index = -1;
  if (fence) {
    const bool labelled = fence->m_SubType == EQTEMP_upper_horizontal || fence->m_SubType == EQTEMP_lower_horizontal;
    top = fence->m_SubType == EQTEMP_upper_horizontal || fence->m_SubType == EQTEMP_over;
    label = labelled;
    CEq* shape = ChildAt(fence, labelled ? 2 : 1);
    if (shape && shape->m_Type == EQ_VARIABLE) index = HorizontalShapeIndex(static_cast<EQVARIABLE>(shape->m_SubType));
  }
  // Without a shape to show, the dialog shows the first bottom shape.
  if (index < 0) {
    top = false;
    index = 0;
  }
  DialogRequest request{kHorizontalFenceDialog, {}};
  // One radio group holds all top and bottom buttons: one shape in all.
  AddRadioButtons(request, kFirstLeftShapeButton, kHorizontalShapeCount, top ? index : -1, kFirstRadioGroup);
  AddRadioButtons(request, kFirstRightShapeButton, kHorizontalShapeCount, top ? -1 : index, kFirstRadioGroup);
  request.controls.push_back({kChangeFenceCheckBox, fence && fence != ed.m_CurNode ? 1 : 0, fence != nullptr});
  request.controls.push_back({kPairOrLabelCheckBox, label ? 1 : 0});
  request.controls.push_back({kLevelButton, fence ? fence->GetTemplateInfo()->m_TempFlag : 0});
  return request;
}

// The chosen shape among the top or bottom buttons, as its table index.
std::optional<int> ChosenHorizontalShape(const DialogAnswer& answer, PaneIDT first) {
  return FirstOn(answer, first, kHorizontalShapeCount);
}

// ---- Large operator and frame style ----

// A choice dialog: the radio buttons and the change check box must all be there.
void RequireChoicePanes(const DialogAnswer& answer, int choices) {
  for (int i = 0; i < choices; ++i) vorne::ThrowIfNil(answer.Find(kFirstChoiceButton + i));
  vorne::ThrowIfNil(answer.Find(kChangeCheckBox));
}

DialogRequest ChoiceRequest(ResIDT dialog, int choices, int on, bool changeOffered, bool changeOn) {
  DialogRequest request{dialog, {}};
  AddRadioButtons(request, kFirstChoiceButton, choices, on, kFirstRadioGroup);
  request.controls.push_back({kChangeCheckBox, changeOn ? 1 : 0, changeOffered});
  return request;
}

// The operator node of a large-operator template, by the template's kind.
CEq* OperatorOf(CEq* templ) {
  switch (templ->m_SubType) {
    case EQTEMP_op_box: return ChildAt(templ, 1);
    case EQTEMP_op_sub_box:
    case EQTEMP_op_under_box: return ChildAt(templ, 2);
    case EQTEMP_op_sub_super_box:
    case EQTEMP_op_under_over_box: return ChildAt(templ, 3);
    default: return nullptr;
  }
}

int LargeOperatorChoice(std::int32_t symbol) {
  for (int i = 0; i < kLargeOpChoiceCount; ++i)
    if (CEqn::m_LargeOpSymbolTbl[i] == symbol) return i;
  return -1;
}

using OperatorBuilder = unsigned char (CEqEdit::*)(do_info_t*, int, int);

bool RunLargeOperatorItem(CEqEdit& ed, do_info_t* info, OperatorBuilder builder) {
  static constexpr EQTEMP kOperators[] = {EQTEMP_op_box, EQTEMP_op_sub_box, EQTEMP_op_sub_super_box,
                                          EQTEMP_op_under_box, EQTEMP_op_under_over_box};
  CEq* templ = ed.m_BlockOn ? nullptr : CEqn::eq_find_template(CaretNode(ed), kOperators, 5, nullptr);
  CEq* op = templ ? OperatorOf(templ) : nullptr;
  if (op && op->m_Type != EQ_LARGEOP) op = nullptr;
  const std::int32_t current = op ? op->m_SubType : 0;

  std::optional<int> preset;
  DialogRequest request;
  if (current != 0) {
    const int choice = LargeOperatorChoice(current);
    if (choice >= 0) preset = choice;
    request = ChoiceRequest(kLargeOperatorDialog, kLargeOpChoiceCount,
                            choice >= 0 ? choice : kDefaultLargeOperatorChoice, true, templ != ed.m_CurNode);
  } else {
    request = ChoiceRequest(kLargeOperatorDialog, kLargeOpChoiceCount, kDefaultLargeOperatorChoice, false, false);
  }
  const DialogAnswer answer = AskUser(ed, request);
  RequireChoicePanes(answer, kLargeOpChoiceCount);
  if (!answer.IsOK()) return false;
  const std::optional<int> chosen = FirstOn(answer, kFirstChoiceButton, kLargeOpChoiceCount);
  const bool change = answer.Value(kChangeCheckBox) != 0;
  const bool act = !change || chosen != preset;
  if (!act || !chosen) return false;
  const std::int32_t symbol = CEqn::m_LargeOpSymbolTbl[*chosen];
  if (change && op) {
    ed.EChange_LargeOpSymbol(op, static_cast<unsigned int>(symbol));
    return false;
  }
  return (ed.*builder)(info, symbol, 1) != 0;
}

// ---- Matrix ----

DialogRequest MatrixRequest(int rows, int columns) {
  DialogRequest request{kMatrixDialog, {}};
  request.controls.push_back({kMatrixRowsField, rows});
  request.controls.push_back({kMatrixColumnsField, columns});
  AddRadioButtons(request, kFirstCellAlignButton, kCellAlignCount, kMatrixDialogStartCellAlign, kFirstRadioGroup);
  for (int i = 0; i < 3; ++i)
    request.controls.push_back(
        {kMatrixAlignButtons[i], i == kMatrixDialogStartAlignButton ? 1 : 0, true, kSecondRadioGroup});
  request.controls.push_back({kSecondMatrixFlagBox, 0});
  request.controls.push_back({kEqualWidthBox, 0});
  return request;
}

// The matrix the dialog's answer describes, or null when its counts are out of range.
CEq* MatrixFromAnswer(const DialogAnswer& answer) {
  const int rows = answer.Value(kMatrixRowsField);
  const int columns = answer.Value(kMatrixColumnsField);
  if (rows < 1 || rows > kMatrixDialogMaxCount || columns < 1 || columns > kMatrixDialogMaxCount) return nullptr;
  const EQALIGN_H cells{FirstOn(answer, kFirstCellAlignButton, kCellAlignCount).value_or(kMatrixDialogStartCellAlign)};
  const std::optional<int> alignButton = FirstOn(answer, kMatrixAlignButtons[0], 3);
  const EQALIGN_V align = kMatrixAlignOfButton[alignButton.value_or(kMatrixDialogStartAlignButton)];
  CEq* matrix = eq_make_matrix(columns, rows, cells, align);
  if (!matrix) return nullptr;
  EQ_MATRIX_INFO* data = matrix->GetMatrixInfo();
  data->m_Options[0] = answer.Value(kEqualWidthBox) ? kMatrixEqualColumnWidths : 0;
  data->m_Options[1] = answer.Value(kSecondMatrixFlagBox) ? 1 : 0;
  return matrix;
}

// The matrix the user set up, or null when none is to be inserted.
CEq* AskMatrix(CEqEdit& ed, int rows, int columns) {
  if (PaletteDialogHooks* hooks = ed_palette_dialogs())
    if (std::optional<CEq*> matrix = hooks->RunMatrixDialog(ed, rows, columns)) return *matrix;
  const DialogAnswer answer = vorne::ui::RunModalDialog(MatrixRequest(rows, columns));
  return answer.IsOK() ? MatrixFromAnswer(answer) : nullptr;
}

bool RunMatrixItem(CEqEdit& ed, do_info_t* info, int rows, int columns) {
  // The matrix is made before the selection goes, so that a matrix that
  // cannot be made leaves everything as it was.
  std::unique_ptr<CEq, CEq* (*)(CEq*)> matrix(AskMatrix(ed, rows, columns), eq_dispose_all);
  if (!matrix) return false;
  CAction_BlockDelete* replaced = nullptr;
  if (ed.m_BlockOn) {
    if (ed.ed_block_is_empty()) {
      ed.ed_drop_empty_block();
    } else {
      bool refused = false;
      replaced = ed.ed_replace_block(refused);
      if (refused) return false;
    }
    ed.m_Status |= kStatusRestyle;
    ed.ed_set_current_index();
    ed.ed_set_current_style();
    ed.eq_calc(ed.m_Root);
  }
  CEq* made = matrix.release();
  ed.eq_reset_all_array(made);
  made->m_Color = ed.CEqn::m_CurColor;
  for (CEq* column = made->m_Child; column; column = column->m_Next) {
    ed.ed_stamp(column, ed.m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);
    for (CEq* cell = column->m_Child; cell; cell = cell->m_Next)
      ed.ed_stamp(cell, ed.m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);
  }
  ed.ed_place_template(info, made, made->m_Child->m_Child);
  // Undo of the insertion brings the replaced selection back.
  info->ref = replaced;
  return true;
}

// ---- Frame style ----

bool RunFrameStyleItem(CEqEdit& ed, do_info_t* info) {
  CEq* frameBox = ed.m_BlockOn ? nullptr : CEqn::eq_find_template(CaretNode(ed), EQTEMP_temp_box);
  CEq* frame = frameBox ? ChildAt(frameBox, 1) : nullptr;
  if (frame && (frame->m_Type != EQ_VARIABLE || frame->m_SubType != EQVAR_box)) frame = nullptr;
  const int current = frame ? frame->GetVariableInfo()->m_BoxStyle : -1;
  const bool known = current >= 0 && current < kFrameStyleCount;
  const DialogRequest request =
      known ? ChoiceRequest(kFrameStyleDialog, kFrameStyleCount, current, true, frameBox != ed.m_CurNode)
            : ChoiceRequest(kFrameStyleDialog, kFrameStyleCount, kDefaultFrameStyle, false, false);
  const DialogAnswer answer = AskUser(ed, request);
  RequireChoicePanes(answer, kFrameStyleCount);
  if (!answer.IsOK()) return false;
  const std::optional<int> chosen = FirstOn(answer, kFirstChoiceButton, kFrameStyleCount);
  const bool change = answer.Value(kChangeCheckBox) != 0;
  const bool act = !change || chosen != std::optional<int>(current);
  if (!act || !chosen) return false;
  if (change && frame) {
    ed.EChange_Frame_Type(*chosen);
    return false;
  }
  return ed.ed_make_temp_box(info, *chosen) != 0;
}

}  // namespace

bool Do_Fence_24(CEqEdit* editor, do_info_t* info) {
  CEqEdit& ed = *editor;
  const DialogAnswer answer = AskUser(ed, FenceTypeRequest(ed));
  if (!answer.IsOK()) return false;
  const EQVARIABLE left = ChosenVerticalShape(answer, kFirstLeftShapeButton);
  const EQVARIABLE right = ChosenVerticalShape(answer, kFirstRightShapeButton);
  if (answer.Value(kChangeFenceCheckBox)) {
    static constexpr EQTEMP kFences[] = {EQTEMP_left_right, EQTEMP_left, EQTEMP_right};
    OneUndoStep one(ed);
    ChangeLevel(ed, CEqn::eq_find_template(CaretNode(ed), kFences, 3, nullptr), answer.Value(kLevelButton));
    ed.EChange_Fence_Type(left, right);
    return false;
  }
  // A fence needs a side to show.
  if (left < 0 && right < 0) return false;
  bool done = false;
  if (left < 0)
    done = ed.ed_make_temp_right(info, right);
  else if (right < 0)
    done = ed.ed_make_temp_left(info, left);
  else
    done = ed.ed_make_temp_left_right(info, left, right);
  if (done) SetLevel(info, answer.Value(kLevelButton));
  return done;
}

bool Do_Bar_28(CEqEdit* editor, do_info_t* info) {
  CEqEdit& ed = *editor;
  const DialogAnswer answer = AskUser(ed, HorizontalFenceRequest(ed));
  if (!answer.IsOK()) return false;
  const std::optional<int> over = ChosenHorizontalShape(answer, kFirstLeftShapeButton);
  const std::optional<int> under = ChosenHorizontalShape(answer, kFirstRightShapeButton);
  if (!over && !under) return false;
  const bool horizontal = answer.Value(kPairOrLabelCheckBox) != 0;
  const auto shapeOf = [](const std::optional<int>& index) {
    return index ? kHorizontalShapes[*index].shape : static_cast<EQVARIABLE>(-1);
  };
  if (answer.Value(kChangeFenceCheckBox)) {
    static constexpr EQTEMP kFences[] = {EQTEMP_under, EQTEMP_over, EQTEMP_upper_horizontal, EQTEMP_lower_horizontal};
    OneUndoStep one(ed);
    ChangeLevel(ed, CEqn::eq_find_template(CaretNode(ed), kFences, 4, nullptr), answer.Value(kLevelButton));
    ed.EChange_Horizontal_Fence(shapeOf(over), shapeOf(under), horizontal);
    return false;
  }
  // The shape above wins when both are chosen.
  const HorizontalShape& chosen = kHorizontalShapes[over ? *over : *under];
  if (horizontal)
    return over ? ed.ed_make_temp_upper_horizontal(info, chosen.shape, chosen.symbol)
                : ed.ed_make_temp_lower_horizontal(info, chosen.shape, chosen.symbol);
  const bool done = over ? ed.ed_make_temp_over(info, chosen.shape, chosen.symbol)
                         : ed.ed_make_temp_under(info, chosen.shape, chosen.symbol);
  if (done) SetLevel(info, answer.Value(kLevelButton));
  return done;
}

bool Do_LargeOp_41(CEqEdit* editor, do_info_t* info) {
  return RunLargeOperatorItem(*editor, info, &CEqEdit::ed_make_temp_op_box);
}
bool Do_LargeOp_42(CEqEdit* editor, do_info_t* info) {
  return RunLargeOperatorItem(*editor, info, &CEqEdit::ed_make_temp_op_under_box);
}
bool Do_LargeOp_43(CEqEdit* editor, do_info_t* info) {
  return RunLargeOperatorItem(*editor, info, &CEqEdit::ed_make_temp_op_under_over_box);
}
bool Do_LargeOp_44(CEqEdit* editor, do_info_t* info) {
  return RunLargeOperatorItem(*editor, info, &CEqEdit::ed_make_temp_op_sub_box);
}
bool Do_LargeOp_45(CEqEdit* editor, do_info_t* info) {
  return RunLargeOperatorItem(*editor, info, &CEqEdit::ed_make_temp_op_sub_super_box);
}

// The row vector, the column vector and the free matrix: the dialog's start
// counts with one row or one column.
bool Do_Matrix_10(CEqEdit* editor, do_info_t* info) { return RunMatrixItem(*editor, info, 1, kMatrixDialogStartCount); }
bool Do_Matrix_11(CEqEdit* editor, do_info_t* info) { return RunMatrixItem(*editor, info, kMatrixDialogStartCount, 1); }
bool Do_Matrix_12(CEqEdit* editor, do_info_t* info) {
  return RunMatrixItem(*editor, info, kMatrixDialogStartCount, kMatrixDialogStartCount);
}

bool Do_Box_10(CEqEdit* editor, do_info_t* info) { return RunFrameStyleItem(*editor, info); }
