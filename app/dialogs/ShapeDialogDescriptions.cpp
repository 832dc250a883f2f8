#include "app/dialogs/DialogLayout.h"
#include "app/dialogs/ShapeDialogDescriptions.h"

#include "app/dialogs/FenceTypeDialogs.h"
#include "app/dialogs/MatrixDialog.h"
#include "app/dialogs/ShapeDialogIds.h"
#include "app/widgets/WidgetMessages.h"
#include "model/EqTables.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/Registrar.h"

#include <string>

namespace vorne::dialogs {

namespace {

using namespace palette_dialog;
using ui::PaneDescription;

// A count field of the matrix dialog.
constexpr ui::ClassIDT kClassMatrixCountField = FourCharCodeFromText("MXcf");

// Layout grid of the dialogs, in pixels.
constexpr int kMargin = layout::kMargin;
constexpr int kRow = 24;
constexpr int kFieldHeight = layout::kControlHeight;
constexpr int kButtonWidth = layout::kFootButtonWidth;
constexpr int kButtonGap = layout::kFootButtonGap;
constexpr int kShapeWidth = 150;
// Large enough for a delimiter's preview to be told from its neighbours.
constexpr int kPreviewSide = 96;

// A new fence closes with a parenthesis.
constexpr int kClosingParenthesis = 14;

// The shapes' names on their buttons, by index.
const char* const kVerticalNames[] = {"( parenthesis",
                                      "[ bracket",
                                      "{ brace",
                                      "\xE2\x9F\xA8 angle",
                                      "\xE2\x9F\xA6 double bracket",
                                      "open bracket",
                                      "\xE2\x8C\x88 ceiling",
                                      "\xE2\x8C\x8A floor",
                                      "upper corner",
                                      "lower corner",
                                      "both corners",
                                      "| bar",
                                      "\xE2\x80\x96 double bar",
                                      "triple bar",
                                      ") parenthesis",
                                      "] bracket",
                                      "} brace",
                                      "\xE2\x9F\xA9 angle",
                                      "\xE2\x9F\xA7 double bracket",
                                      "open bracket",
                                      "\xE2\x8C\x89 ceiling",
                                      "\xE2\x8C\x8B floor",
                                      "upper corner",
                                      "lower corner",
                                      "both corners",
                                      "\xE2\x86\x91 up arrow",
                                      "\xE2\x86\x93 down arrow",
                                      "\xE2\x86\x95 up-down arrow",
                                      "none"};
const char* const kHorizontalNames[] = {"parenthesis below",
                                        "bracket below",
                                        "brace below",
                                        "double bracket below",
                                        "open bracket below",
                                        "angle below",
                                        "triangle below",
                                        "arc below",
                                        "line",
                                        "double line",
                                        "dotted line",
                                        "wave",
                                        "arrow right, up",
                                        "arrow left, up",
                                        "arrows, up",
                                        "bracket line below",
                                        "centred bracket line",
                                        "box",
                                        "parenthesis above",
                                        "bracket above",
                                        "brace above",
                                        "double bracket above",
                                        "open bracket above",
                                        "angle above",
                                        "triangle above",
                                        "arc above",
                                        "triple line",
                                        "cross",
                                        "square dots",
                                        "diamonds",
                                        "arrow right, down",
                                        "arrow left, down",
                                        "arrows, down",
                                        "bracket line above",
                                        "bracket line, ends out",
                                        "oval"};
static_assert(std::size(kVerticalNames) == kVerticalShapeCount);
static_assert(std::size(kHorizontalNames) == kHorizontalShapeCount);

PaneDescription Caption(Rect frame, std::string text) {
  PaneDescription caption = ui::ControlPane(ui::kClassCaption, ui::kPaneIDNone, frame, std::move(text));
  caption.valueMessage = ui::kMessageNothing;
  return caption;
}

PaneDescription RadioGroup(Rect frame, std::vector<PaneDescription> buttons) {
  PaneDescription group = ui::ControlPane(ui::kClassRadioGroup, ui::kPaneIDNone, frame);
  group.valueMessage = ui::kMessageNothing;
  group.children = std::move(buttons);
  return group;
}

PaneDescription Radio(ui::PaneIDT id, Rect frame, std::string text, bool on = false) {
  PaneDescription button = ui::ControlPane(ui::kClassRadioButton, id, frame, std::move(text));
  button.value = on ? 1 : 0;
  return button;
}

PaneDescription Picture(ui::PaneIDT id, Rect frame, int base) {
  PaneDescription picture = ui::ControlPane(widgets::kClassPictureView, id, frame);
  picture.valueMessage = ui::kMessageNothing;
  picture.classData = {base};
  return picture;
}

// Buttons `first` + i in a block of `columns` columns, from (0, 0) of their
// group; button `on` is on.
std::vector<PaneDescription> ShapeButtons(ui::PaneIDT first, const char* const* names, int count, int columns,
                                          int on = 0) {
  std::vector<PaneDescription> buttons;
  for (int i = 0; i < count; ++i)
    buttons.push_back(Radio(first + i,
                            ui::FrameOf((i % columns) * kShapeWidth, (i / columns) * kRow, kShapeWidth, kFieldHeight),
                            names[i], i == on));
  return buttons;
}

int RowsOf(int count, int columns) { return (count + columns - 1) / columns; }

// Boxes 2010 and 2011 and button 2012 in one row from `top`.
void AddFenceOptions(std::vector<PaneDescription>& p, int top, const char* secondLabel) {
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kChangeFenceCheckBox, ui::FrameOf(kMargin, top, 260, kFieldHeight),
                              "Change the fence at the caret"));
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kPairOrLabelCheckBox,
                              ui::FrameOf(kMargin + 270, top, 200, kFieldHeight), secondLabel));
  p.push_back(ui::ControlPane(ui::kClassPushButton, kLevelButton, ui::FrameOf(kMargin + 480, top, 140, kFieldHeight),
                              "Height\xE2\x80\xA6"));
}

ui::WindowDescription FenceTypeDialog() {
  constexpr int kColumns = 2;
  const int groupWidth = kColumns * kShapeWidth;
  const int groupHeight = RowsOf(kVerticalShapeCount, kColumns) * kRow;
  const int rightX = kMargin + groupWidth + kPreviewSide + 3 * kMargin;
  std::vector<PaneDescription> p;
  p.push_back(Caption(ui::FrameOf(kMargin, kMargin, groupWidth, kFieldHeight), "Left delimiter"));
  p.push_back(Caption(ui::FrameOf(rightX, kMargin, groupWidth, kFieldHeight), "Right delimiter"));
  const int top = kMargin + kRow;
  p.push_back(RadioGroup(ui::FrameOf(kMargin, top, groupWidth, groupHeight),
                         ShapeButtons(kFirstLeftShapeButton, kVerticalNames, kVerticalShapeCount, kColumns)));
  p.push_back(Picture(kFirstSidePicture, ui::FrameOf(kMargin + groupWidth + kMargin, top, kPreviewSide, kPreviewSide),
                      kFirstVerticalPicture));
  p.push_back(RadioGroup(
      ui::FrameOf(rightX, top, groupWidth, groupHeight),
      ShapeButtons(kFirstRightShapeButton, kVerticalNames, kVerticalShapeCount, kColumns, kClosingParenthesis)));
  p.push_back(Picture(kSecondSidePicture, ui::FrameOf(rightX + groupWidth + kMargin, top, kPreviewSide, kPreviewSide),
                      kFirstVerticalPicture));
  const int width = rightX + groupWidth + kPreviewSide + 2 * kMargin;
  const int optionsTop = top + groupHeight + kMargin;
  AddFenceOptions(p, optionsTop, "Mirror the left side");
  const int height = layout::AddOkCancel(p, width, optionsTop + kRow + kMargin);
  return layout::ModalDialog(kFenceTypeDialog, kClassFenceTypeDialog, "Fence Type", width, height, std::move(p));
}

ui::WindowDescription HorizontalFenceDialog() {
  constexpr int kColumns = 3;
  const int groupWidth = kColumns * kShapeWidth;
  const int blockHeight = RowsOf(kHorizontalShapeCount, kColumns) * kRow;
  std::vector<PaneDescription> p;
  p.push_back(Caption(ui::FrameOf(kMargin, kMargin, groupWidth, kFieldHeight), "Over the content"));
  const int top = kMargin + kRow;
  const int bottomCaption = top + blockHeight + kButtonGap;
  p.push_back(Caption(ui::FrameOf(kMargin, bottomCaption, groupWidth, kFieldHeight), "Under the content"));
  // One radio group: one shape in all, over or under.
  std::vector<PaneDescription> buttons =
      ShapeButtons(kFirstLeftShapeButton, kHorizontalNames, kHorizontalShapeCount, kColumns);
  for (PaneDescription& b : ShapeButtons(kFirstRightShapeButton, kHorizontalNames, kHorizontalShapeCount, kColumns)) {
    b.frame.top = static_cast<std::int16_t>(b.frame.top + blockHeight + kRow + kButtonGap);
    b.frame.bottom = static_cast<std::int16_t>(b.frame.bottom + blockHeight + kRow + kButtonGap);
    b.value = 0;
    buttons.push_back(b);
  }
  buttons.front().value = 0;
  buttons[kHorizontalShapeCount].value = 1;
  const int groupHeight = 2 * blockHeight + kRow + kButtonGap;
  p.push_back(RadioGroup(ui::FrameOf(kMargin, top, groupWidth, groupHeight), std::move(buttons)));
  const int previewX = kMargin + groupWidth + kMargin;
  const int previewWidth = 2 * kPreviewSide;
  PaneDescription topBox =
      ui::ControlPane(ui::kClassGroupBox, kTopPreviewBox,
                      ui::FrameOf(previewX, top, previewWidth + 2 * kButtonGap, kPreviewSide + kRow), "Over");
  topBox.valueMessage = ui::kMessageNothing;
  topBox.visible = false;
  p.push_back(topBox);
  PaneDescription bottomBox = topBox;
  bottomBox.id = kBottomPreviewBox;
  bottomBox.text = "Under";
  bottomBox.visible = true;
  const int bottomTop = top + groupHeight - kPreviewSide - kRow;
  bottomBox.frame = ui::FrameOf(previewX, bottomTop, previewWidth + 2 * kButtonGap, kPreviewSide + kRow);
  p.push_back(bottomBox);
  PaneDescription topPicture = Picture(
      kFirstSidePicture, ui::FrameOf(previewX + kButtonGap, top + kRow - kButtonGap, previewWidth, kPreviewSide),
      kFirstHorizontalPicture);
  topPicture.visible = false;
  p.push_back(topPicture);
  p.push_back(Picture(kSecondSidePicture,
                      ui::FrameOf(previewX + kButtonGap, bottomTop + kRow - kButtonGap, previewWidth, kPreviewSide),
                      kFirstHorizontalPicture));
  const int width = previewX + previewWidth + 2 * kButtonGap + kMargin;
  const int optionsTop = top + groupHeight + kMargin;
  AddFenceOptions(p, optionsTop, "With a label slot");
  const int height = layout::AddOkCancel(p, width, optionsTop + kRow + kMargin);
  return layout::ModalDialog(kHorizontalFenceDialog, kClassHorizontalFenceDialog, "Horizontal Fence", width, height,
                             std::move(p));
}

ui::WindowDescription MatrixDialog() {
  constexpr int kFieldWidth = 48;
  constexpr int kArrowsWidth = 20;
  constexpr int kLabelWidth = 80;
  std::vector<PaneDescription> p;
  PaneDescription picture = ui::ControlPane(kClassMatrixPicture, kMatrixPicturePane,
                                            ui::FrameOf(kMargin, kMargin, kMatrixPictureSide, kMatrixPictureSide));
  picture.valueMessage = ui::kMessageNothing;
  p.push_back(picture);
  const int x = kMargin + kMatrixPictureSide + kMargin;
  int y = kMargin;
  const std::pair<ui::PaneIDT, const char*> counts[] = {{kMatrixRowsField, "Rows:"}, {kMatrixColumnsField, "Columns:"}};
  for (const auto& [field, label] : counts) {
    p.push_back(Caption(ui::FrameOf(x, y, kLabelWidth, kFieldHeight), label));
    PaneDescription text =
        ui::ControlPane(kClassMatrixCountField, field, ui::FrameOf(x + kLabelWidth, y, kFieldWidth, kFieldHeight), "4");
    p.push_back(text);
    PaneDescription arrows =
        ui::ControlPane(ui::kClassLittleArrows, field + 1,
                        ui::FrameOf(x + kLabelWidth + kFieldWidth + 4, y, kArrowsWidth, kFieldHeight));
    arrows.minValue = kMinMatrixCount;
    arrows.maxValue = kMaxMatrixCount;
    arrows.value = kMatrixDialogStartCount;
    p.push_back(arrows);
    y += kRow;
  }
  y += kButtonGap;
  p.push_back(Caption(ui::FrameOf(x, y, 200, kFieldHeight), "Cells in their columns:"));
  y += kRow;
  const char* const cellNames[] = {
      "Left", "Centred", "Right", "On = (rows without keep place)", "On = (all rows)", "On the point", "On the comma"};
  std::vector<PaneDescription> cells;
  for (int i = 0; i < kCellAlignCount; ++i)
    cells.push_back(Radio(kFirstCellAlignButton + i, ui::FrameOf(0, i * kRow, 260, kFieldHeight), cellNames[i],
                          i == kMatrixDialogStartCellAlign));
  p.push_back(RadioGroup(ui::FrameOf(x + kMargin, y, 260, kCellAlignCount * kRow), std::move(cells)));
  y += kCellAlignCount * kRow + kButtonGap;
  p.push_back(Caption(ui::FrameOf(x, y, 200, kFieldHeight), "Matrix on the line:"));
  y += kRow;
  const char* const alignNames[] = {"Top row on the baseline", "Centred on the axis", "Bottom row on the baseline"};
  std::vector<PaneDescription> aligns;
  for (int i = 0; i < 3; ++i)
    aligns.push_back(Radio(kMatrixAlignButtons[i], ui::FrameOf(0, i * kRow, 260, kFieldHeight), alignNames[i],
                           i == kMatrixDialogStartAlignButton));
  p.push_back(RadioGroup(ui::FrameOf(x + kMargin, y, 260, 3 * kRow), std::move(aligns)));
  y += 3 * kRow + kButtonGap;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kEqualWidthBox, ui::FrameOf(x, y, 260, kFieldHeight),
                              "Columns of equal width"));
  y += kRow;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kSecondMatrixFlagBox, ui::FrameOf(x, y, 260, kFieldHeight),
                              "Second matrix option"));
  y += kRow;
  const int hintTop = kMargin + kMatrixPictureSide + kButtonGap;
  p.push_back(
      Caption(ui::FrameOf(kMargin, hintTop, kMatrixPictureSide, kFieldHeight), "Click between cells for a line,"));
  p.push_back(
      Caption(ui::FrameOf(kMargin, hintTop + kRow, kMatrixPictureSide, kFieldHeight), "drag along it for its length."));
  const int width = x + 260 + kMargin + kMargin;
  const int height = layout::AddOkCancel(p, width, std::max(y, kMargin + kMatrixPictureSide + 3 * kRow) + kMargin);
  return layout::ModalDialog(kMatrixDialog, kClassMatrixDialog, "Matrix", width, height, std::move(p));
}

// A palette choice: radio buttons 1000 + i with the choices' pictures
// beside them and the change box 1100.
ui::WindowDescription ChoiceDialog(ui::ResIDT id, const std::string& title, int count, int firstPicture,
                                   const std::string& choiceName, int on) {
  constexpr int kColumns = 4;
  constexpr int kCell = 120;
  constexpr int kPicture = 40;
  std::vector<PaneDescription> buttons;
  std::vector<PaneDescription> p;
  for (int i = 0; i < count; ++i) {
    const int left = (i % kColumns) * kCell, top = (i / kColumns) * (kPicture + kButtonGap);
    buttons.push_back(Radio(kFirstChoiceButton + i,
                            ui::FrameOf(left, top + (kPicture - kFieldHeight) / 2, 70, kFieldHeight),
                            choiceName + " " + std::to_string(i + 1), i == on));
  }
  const int rows = RowsOf(count, kColumns);
  const int gridHeight = rows * (kPicture + kButtonGap);
  p.push_back(RadioGroup(ui::FrameOf(kMargin, kMargin, kColumns * kCell, gridHeight), std::move(buttons)));
  for (int i = 0; i < count; ++i) {
    const int left = kMargin + (i % kColumns) * kCell + 72, top = kMargin + (i / kColumns) * (kPicture + kButtonGap);
    PaneDescription picture = Picture(ui::kPaneIDNone, ui::FrameOf(left, top, kPicture, kPicture), firstPicture + i);
    p.push_back(picture);
  }
  const int optionsTop = kMargin + gridHeight + kMargin;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kChangeCheckBox, ui::FrameOf(kMargin, optionsTop, 300, kFieldHeight),
                              "Change the one at the caret"));
  const int width = kColumns * kCell + 2 * kMargin;
  const int height = layout::AddOkCancel(p, width, optionsTop + kRow + kMargin);
  return layout::ModalDialog(id, ui::kClassDialog, title, width, height, std::move(p));
}

}  // namespace

std::vector<ui::WindowDescription> ShapeDialogDescriptions() {
  return {FenceTypeDialog(), HorizontalFenceDialog(), MatrixDialog(),
          ChoiceDialog(kFrameStyleDialog, "Frame Style", kFrameStyleCount, kFirstFrameStylePicture, "Style",
                       kDefaultFrameStyle),
          ChoiceDialog(kLargeOperatorDialog, "Large Operator", kLargeOpChoiceCount, kFirstLargeOperatorPicture,
                       "Operator", kDefaultLargeOperatorChoice)};
}

void RegisterShapeDialogs() {
  using ui::URegistrar;
  URegistrar::RegisterClass(kClassFenceTypeDialog, ui::WindowCreatorFor<CEqChangeFenceType>());
  URegistrar::RegisterClass(kClassHorizontalFenceDialog, ui::WindowCreatorFor<CEqChangeHorizontalFence>());
  URegistrar::RegisterClass(kClassMatrixDialog, ui::WindowCreatorFor<CEqDlgMatrix>());
  URegistrar::RegisterClass(kClassMatrixPicture, ui::PaneCreatorFor<CEqPictureMatrix>());
  URegistrar::RegisterClass(kClassMatrixCountField, ui::PaneCreatorFor<MatrixCountField>());
  for (ui::WindowDescription& description : ShapeDialogDescriptions())
    ui::UReanimator::RegisterWindowDescription(std::move(description));
}

}  // namespace vorne::dialogs
