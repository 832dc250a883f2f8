/*
 * Describes five modal dialogs as data: two fence pickers, the matrix dialog and two palette
 * choices. Each builder works out its frames from the top left down, collects the panes in one
 * vector, lets layout::AddOkCancel add the foot buttons and give the height, and then moves the
 * vector into the window description. Radio buttons are children of a group and are placed from
 * the group's corner, while captions, pictures and boxes are placed from the window's.
 * RegisterShapeDialogs registers the classes that the descriptions name and then the descriptions
 * themselves.
 */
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
constexpr int kShapeMargin = layout::kMargin;
// The distance from one row's top to the next; controls are kShapeFieldHeight tall within it.
constexpr int kShapeRow = 24;
constexpr int kShapeFieldHeight = layout::kControlHeight;
constexpr int kShapeButtonWidth = layout::kFootButtonWidth;
constexpr int kShapeButtonGap = layout::kFootButtonGap;
// Serves both as the distance between button columns and as a button's whole width, so the columns
// touch and a longer shape name needs a larger value here.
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
// Each name is used twice in the horizontal fence dialog, at the same index in the "over" block
// and in the "under" block.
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
// A name added or dropped without its shape count stops the build. The order is not checked: name
// i labels button first + i, so swapping two entries would label both buttons wrongly.
static_assert(std::size(kVerticalNames) == kVerticalShapeCount);
static_assert(std::size(kHorizontalNames) == kHorizontalShapeCount);

// A caption has no ID and its value message is set to nothing, so it takes no part in the dialog's
// messages.
PaneDescription ShapeCaption(Rect frame, std::string text) {
  PaneDescription caption = ui::ControlPane(ui::kClassCaption, ui::kPaneIDNone, frame, std::move(text));
  caption.valueMessage = ui::kMessageNothing;
  return caption;
}

// The group is the unit within which one button is on. The fence type dialog therefore uses two
// groups for two independent sides, and the horizontal one puts both of its blocks into a single
// group.
PaneDescription ShapeRadioGroup(Rect frame, std::vector<PaneDescription> buttons) {
  PaneDescription group = ui::ControlPane(ui::kClassRadioGroup, ui::kPaneIDNone, frame);
  group.valueMessage = ui::kMessageNothing;
  group.children = std::move(buttons);
  return group;
}

// Sets only this button's starting value; the caller must see to it that one button of a group
// starts on.
PaneDescription Radio(ui::PaneIDT id, Rect frame, std::string text, bool on = false) {
  PaneDescription button = ui::ControlPane(ui::kClassRadioButton, id, frame, std::move(text));
  button.value = on ? 1 : 0;
  return button;
}

PaneDescription ShapePicture(ui::PaneIDT id, Rect frame, int base) {
  PaneDescription picture = ui::ControlPane(widgets::kClassPictureView, id, frame);
  picture.valueMessage = ui::kMessageNothing;
  // The base picture number is the view's only class data. The fence dialogs pass the first
  // picture of a whole run, the choice dialogs the very picture to show.
  picture.classData = {base};
  return picture;
}

// Buttons `first` + i in a block of `columns` columns, from (0, 0) of their
// group; button `on` is on.
std::vector<PaneDescription> ShapeButtons(ui::PaneIDT first, const char* const* names, int count, int columns,
                                          int on = 0) {
  // Fills row by row: with two columns, button 5 falls in column 1 of row 2, at left 150 and top
  // 48. Names must hold at least `count` entries.
  std::vector<PaneDescription> buttons;
  for (int i = 0; i < count; ++i)
    buttons.push_back(Radio(
        first + i, ui::FrameOf((i % columns) * kShapeWidth, (i / columns) * kShapeRow, kShapeWidth, kShapeFieldHeight),
        names[i], i == on));
  return buttons;
}

// Rounds up so that a part-filled last row still counts: 29 shapes in 2 columns give (29 + 1) / 2
// = 15 rows, and 36 in 3 columns give 38 / 3 = 12.
int RowsOf(int count, int columns) { return (count + columns - 1) / columns; }

// Boxes 2010 and 2011 and button 2012 in one row from `top`.
void AddFenceOptions(std::vector<PaneDescription>& p, int top, const char* secondLabel) {
  // The three controls end at 480 + 140 = 620 pixels past the left margin. Both fence windows are
  // wider than that, and a change to their columns or previews has to keep them so.
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kChangeFenceCheckBox,
                              ui::FrameOf(kShapeMargin, top, 260, kShapeFieldHeight), "Change the fence at the caret"));
  // Both dialogs use this same ID for a box with a different meaning: mirroring the left side in
  // one, a label slot in the other. Only the label passed in tells them apart.
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kPairOrLabelCheckBox,
                              ui::FrameOf(kShapeMargin + 270, top, 200, kShapeFieldHeight), secondLabel));
  p.push_back(ui::ControlPane(ui::kClassPushButton, kLevelButton,
                              ui::FrameOf(kShapeMargin + 480, top, 140, kShapeFieldHeight), "Height\xE2\x80\xA6"));
}

ui::WindowDescription FenceTypeDialog() {
  constexpr int kColumns = 2;
  const int groupWidth = kColumns * kShapeWidth;
  const int groupHeight = RowsOf(kVerticalShapeCount, kColumns) * kShapeRow;
  // The left half is the margin, the 300 pixel group, one margin and the 96 pixel picture. The
  // remaining two margins separate it from the right half.
  const int rightX = kShapeMargin + groupWidth + kPreviewSide + 3 * kShapeMargin;
  std::vector<PaneDescription> p;
  p.push_back(ShapeCaption(ui::FrameOf(kShapeMargin, kShapeMargin, groupWidth, kShapeFieldHeight), "Left delimiter"));
  p.push_back(ShapeCaption(ui::FrameOf(rightX, kShapeMargin, groupWidth, kShapeFieldHeight), "Right delimiter"));
  const int top = kShapeMargin + kShapeRow;
  // No `on` is passed, so the left side starts with button 0, the opening parenthesis, to pair
  // with the closing one chosen on the right.
  p.push_back(ShapeRadioGroup(ui::FrameOf(kShapeMargin, top, groupWidth, groupHeight),
                              ShapeButtons(kFirstLeftShapeButton, kVerticalNames, kVerticalShapeCount, kColumns)));
  p.push_back(ShapePicture(kFirstSidePicture,
                           ui::FrameOf(kShapeMargin + groupWidth + kShapeMargin, top, kPreviewSide, kPreviewSide),
                           kFirstVerticalPicture));
  p.push_back(ShapeRadioGroup(
      ui::FrameOf(rightX, top, groupWidth, groupHeight),
      ShapeButtons(kFirstRightShapeButton, kVerticalNames, kVerticalShapeCount, kColumns, kClosingParenthesis)));
  p.push_back(ShapePicture(kSecondSidePicture,
                           ui::FrameOf(rightX + groupWidth + kShapeMargin, top, kPreviewSide, kPreviewSide),
                           kFirstVerticalPicture));
  // Two margins, because one lies between the right group and its picture and the other is the
  // window's edge.
  const int width = rightX + groupWidth + kPreviewSide + 2 * kShapeMargin;
  const int optionsTop = top + groupHeight + kShapeMargin;
  AddFenceOptions(p, optionsTop, "Mirror the left side");
  // This has to stay a statement of its own before the return: it adds the buttons to p, and p is
  // moved from in the next call.
  const int height = layout::AddOkCancel(p, width, optionsTop + kShapeRow + kShapeMargin);
  return layout::ModalDialog(kFenceTypeDialog, kClassFenceTypeDialog, "Fence Type", width, height, std::move(p));
}

ui::WindowDescription HorizontalFenceDialog() {
  constexpr int kColumns = 3;
  const int groupWidth = kColumns * kShapeWidth;
  const int blockHeight = RowsOf(kHorizontalShapeCount, kColumns) * kShapeRow;
  std::vector<PaneDescription> p;
  p.push_back(ShapeCaption(ui::FrameOf(kShapeMargin, kShapeMargin, groupWidth, kShapeFieldHeight), "Over the content"));
  const int top = kShapeMargin + kShapeRow;
  // The caption takes the row between the two blocks; the lower buttons are moved down by the same
  // gap plus that row, so the two sums must change together.
  const int bottomCaption = top + blockHeight + kShapeButtonGap;
  p.push_back(
      ShapeCaption(ui::FrameOf(kShapeMargin, bottomCaption, groupWidth, kShapeFieldHeight), "Under the content"));
  // One radio group: one shape in all, over or under.
  std::vector<PaneDescription> buttons =
      ShapeButtons(kFirstLeftShapeButton, kHorizontalNames, kHorizontalShapeCount, kColumns);
  for (PaneDescription& b : ShapeButtons(kFirstRightShapeButton, kHorizontalNames, kHorizontalShapeCount, kColumns)) {
    // ShapeButtons placed this block from (0, 0), right on top of the first one. With 12 rows the
    // shift is 288 + 24 pixels plus the gap, and top and bottom move alike to keep the height.
    b.frame.top = static_cast<std::int16_t>(b.frame.top + blockHeight + kShapeRow + kShapeButtonGap);
    b.frame.bottom = static_cast<std::int16_t>(b.frame.bottom + blockHeight + kShapeRow + kShapeButtonGap);
    // ShapeButtons turned on button 0 of each block, which would leave two buttons on in one
    // group. Both are cleared, here and after the loop, before the single starting choice is made.
    b.value = 0;
    buttons.push_back(b);
  }
  buttons.front().value = 0;
  // Index 36 is the first button of the second block, so the dialog opens on "parenthesis below"
  // under the content.
  buttons[kHorizontalShapeCount].value = 1;
  // Covers both blocks and the caption row between them; a shorter frame would not reach the last
  // lower buttons.
  const int groupHeight = 2 * blockHeight + kShapeRow + kShapeButtonGap;
  p.push_back(ShapeRadioGroup(ui::FrameOf(kShapeMargin, top, groupWidth, groupHeight), std::move(buttons)));
  const int previewX = kShapeMargin + groupWidth + kShapeMargin;
  const int previewWidth = 2 * kPreviewSide;
  PaneDescription topBox =
      ui::ControlPane(ui::kClassGroupBox, kTopPreviewBox,
                      ui::FrameOf(previewX, top, previewWidth + 2 * kShapeButtonGap, kPreviewSide + kShapeRow), "Over");
  topBox.valueMessage = ui::kMessageNothing;
  // The starting shape is under the content, so the upper box and its picture begin hidden and the
  // lower pair visible. Box and picture are separate panes of the window, so each needs its own
  // flag.
  topBox.visible = false;
  p.push_back(topBox);
  // topBox is already copied into p, so reusing its settings here cannot alter it. The copy also
  // brings the hidden state, which is why visible is set again.
  PaneDescription bottomBox = topBox;
  bottomBox.id = kBottomPreviewBox;
  bottomBox.text = "Under";
  bottomBox.visible = true;
  // Lines up the lower box's bottom edge with the bottom of the radio group: the box is 96 + 24 =
  // 120 pixels tall.
  const int bottomTop = top + groupHeight - kPreviewSide - kShapeRow;
  bottomBox.frame = ui::FrameOf(previewX, bottomTop, previewWidth + 2 * kShapeButtonGap, kPreviewSide + kShapeRow);
  p.push_back(bottomBox);
  // The picture starts a row less the gap below the box's top, leaving room for the title. Being
  // 96 tall in a box of 120, it ends one gap above the box's bottom edge.
  PaneDescription topPicture = ShapePicture(
      kFirstSidePicture,
      ui::FrameOf(previewX + kShapeButtonGap, top + kShapeRow - kShapeButtonGap, previewWidth, kPreviewSide),
      kFirstHorizontalPicture);
  topPicture.visible = false;
  p.push_back(topPicture);
  p.push_back(ShapePicture(
      kSecondSidePicture,
      ui::FrameOf(previewX + kShapeButtonGap, bottomTop + kShapeRow - kShapeButtonGap, previewWidth, kPreviewSide),
      kFirstHorizontalPicture));
  const int width = previewX + previewWidth + 2 * kShapeButtonGap + kShapeMargin;
  const int optionsTop = top + groupHeight + kShapeMargin;
  AddFenceOptions(p, optionsTop, "With a label slot");
  const int height = layout::AddOkCancel(p, width, optionsTop + kShapeRow + kShapeMargin);
  return layout::ModalDialog(kHorizontalFenceDialog, kClassHorizontalFenceDialog, "Horizontal Fence", width, height,
                             std::move(p));
}

ui::WindowDescription MatrixDialog() {
  constexpr int kFieldWidth = 48;
  constexpr int kArrowsWidth = 20;
  constexpr int kLabelWidth = 80;
  std::vector<PaneDescription> p;
  PaneDescription picture =
      ui::ControlPane(kClassMatrixPicture, kMatrixPicturePane,
                      ui::FrameOf(kShapeMargin, kShapeMargin, kMatrixPictureSide, kMatrixPictureSide));
  picture.valueMessage = ui::kMessageNothing;
  p.push_back(picture);
  // The window has two columns: the picture with its hints on the left, and from x on the
  // controls, for which y runs downward as each is added.
  const int x = kShapeMargin + kMatrixPictureSide + kShapeMargin;
  int y = kShapeMargin;
  const std::pair<ui::PaneIDT, const char*> counts[] = {{kMatrixRowsField, "Rows:"}, {kMatrixColumnsField, "Columns:"}};
  for (const auto& [field, label] : counts) {
    p.push_back(ShapeCaption(ui::FrameOf(x, y, kLabelWidth, kShapeFieldHeight), label));
    // The field's text and the arrows' value are set separately, so a new starting count has to be
    // entered in both places.
    PaneDescription text = ui::ControlPane(kClassMatrixCountField, field,
                                           ui::FrameOf(x + kLabelWidth, y, kFieldWidth, kShapeFieldHeight), "4");
    p.push_back(text);
    PaneDescription arrows =
        ui::ControlPane(ui::kClassLittleArrows, field + 1,
                        ui::FrameOf(x + kLabelWidth + kFieldWidth + 4, y, kArrowsWidth, kShapeFieldHeight));
    arrows.minValue = kMinMatrixCount;
    arrows.maxValue = kMaxMatrixCount;
    arrows.value = kMatrixDialogStartCount;
    p.push_back(arrows);
    y += kShapeRow;
  }
  y += kShapeButtonGap;
  p.push_back(ShapeCaption(ui::FrameOf(x, y, 200, kShapeFieldHeight), "Cells in their columns:"));
  y += kShapeRow;
  // The loop reads kCellAlignCount names from here by index, so a new alignment needs its name at
  // the matching place.
  const char* const cellNames[] = {
      "Left", "Centred", "Right", "On = (rows without keep place)", "On = (all rows)", "On the point", "On the comma"};
  std::vector<PaneDescription> cells;
  for (int i = 0; i < kCellAlignCount; ++i)
    cells.push_back(Radio(kFirstCellAlignButton + i, ui::FrameOf(0, i * kShapeRow, 260, kShapeFieldHeight),
                          cellNames[i], i == kMatrixDialogStartCellAlign));
  // Set in by one margin from its caption. The buttons inside start at 0 because they count from
  // this frame.
  p.push_back(ShapeRadioGroup(ui::FrameOf(x + kShapeMargin, y, 260, kCellAlignCount * kShapeRow), std::move(cells)));
  y += kCellAlignCount * kShapeRow + kShapeButtonGap;
  p.push_back(ShapeCaption(ui::FrameOf(x, y, 200, kShapeFieldHeight), "Matrix on the line:"));
  y += kShapeRow;
  const char* const alignNames[] = {"Top row on the baseline", "Centred on the axis", "Bottom row on the baseline"};
  std::vector<PaneDescription> aligns;
  // The IDs come from a table and need not follow one another. The starting choice is compared
  // with i, so that constant is a place in the table and not a pane ID.
  for (int i = 0; i < 3; ++i)
    aligns.push_back(Radio(kMatrixAlignButtons[i], ui::FrameOf(0, i * kShapeRow, 260, kShapeFieldHeight), alignNames[i],
                           i == kMatrixDialogStartAlignButton));
  p.push_back(ShapeRadioGroup(ui::FrameOf(x + kShapeMargin, y, 260, 3 * kShapeRow), std::move(aligns)));
  y += 3 * kShapeRow + kShapeButtonGap;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kEqualWidthBox, ui::FrameOf(x, y, 260, kShapeFieldHeight),
                              "Columns of equal width"));
  y += kShapeRow;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kSecondMatrixFlagBox, ui::FrameOf(x, y, 260, kShapeFieldHeight),
                              "Second matrix option"));
  y += kShapeRow;
  // The hints are placed from the picture's bottom edge, apart from y, since the left column does
  // not depend on the controls' height.
  const int hintTop = kShapeMargin + kMatrixPictureSide + kShapeButtonGap;
  p.push_back(ShapeCaption(ui::FrameOf(kShapeMargin, hintTop, kMatrixPictureSide, kShapeFieldHeight),
                           "Click between cells for a line,"));
  p.push_back(ShapeCaption(ui::FrameOf(kShapeMargin, hintTop + kShapeRow, kMatrixPictureSide, kShapeFieldHeight),
                           "drag along it for its length."));
  // One margin is the groups' indent, the other the right edge.
  const int width = x + 260 + kShapeMargin + kShapeMargin;
  // The foot buttons go below the taller column: the controls down to y, or the picture with three
  // rows allowed for its gap and two hint lines.
  const int height =
      layout::AddOkCancel(p, width, std::max(y, kShapeMargin + kMatrixPictureSide + 3 * kShapeRow) + kShapeMargin);
  return layout::ModalDialog(kMatrixDialog, kClassMatrixDialog, "Matrix", width, height, std::move(p));
}

// A palette choice: radio buttons 1000 + i with the choices' pictures
// beside them and the change box 1100.
ui::WindowDescription ChoiceDialog(ui::ResIDT id, const std::string& title, int count, int firstPicture,
                                   const std::string& choiceName, int on) {
  // A cell is 120 wide: the button takes 70, the picture starts at 72 and ends at 112, leaving 8
  // pixels before the next cell.
  constexpr int kColumns = 4;
  constexpr int kCell = 120;
  constexpr int kPicture = 40;
  std::vector<PaneDescription> buttons;
  std::vector<PaneDescription> p;
  for (int i = 0; i < count; ++i) {
    // Choice 5 falls in column 1 of row 1, so left is 120 and top is 40 plus the gap.
    const int left = (i % kColumns) * kCell, top = (i / kColumns) * (kPicture + kShapeButtonGap);
    buttons.push_back(Radio(kFirstChoiceButton + i,
                            ui::FrameOf(left, top + (kPicture - kShapeFieldHeight) / 2, 70, kShapeFieldHeight),
                            choiceName + " " + std::to_string(i + 1), i == on));
  }
  const int rows = RowsOf(count, kColumns);
  const int gridHeight = rows * (kPicture + kShapeButtonGap);
  p.push_back(
      ShapeRadioGroup(ui::FrameOf(kShapeMargin, kShapeMargin, kColumns * kCell, gridHeight), std::move(buttons)));
  // The pictures need a loop of their own: they belong to the window, so the margin is added to
  // each position, while the buttons above count from their group. The two must use the same grid
  // to stay side by side.
  for (int i = 0; i < count; ++i) {
    const int left = kShapeMargin + (i % kColumns) * kCell + 72,
              top = kShapeMargin + (i / kColumns) * (kPicture + kShapeButtonGap);
    PaneDescription picture =
        ShapePicture(ui::kPaneIDNone, ui::FrameOf(left, top, kPicture, kPicture), firstPicture + i);
    p.push_back(picture);
  }
  const int optionsTop = kShapeMargin + gridHeight + kShapeMargin;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kChangeCheckBox,
                              ui::FrameOf(kShapeMargin, optionsTop, 300, kShapeFieldHeight),
                              "Change the one at the caret"));
  const int width = kColumns * kCell + 2 * kShapeMargin;
  const int height = layout::AddOkCancel(p, width, optionsTop + kShapeRow + kShapeMargin);
  // The plain dialog class is enough here, so neither choice dialog has a class of its own among
  // those registered below.
  return layout::ModalDialog(id, ui::kClassDialog, title, width, height, std::move(p));
}

}  // namespace

// Builds a fresh set on every call, which lets the caller move the descriptions out. A dialog
// added to this list is registered with the rest.
std::vector<ui::WindowDescription> ShapeDialogDescriptions() {
  return {FenceTypeDialog(), HorizontalFenceDialog(), MatrixDialog(),
          ChoiceDialog(kFrameStyleDialog, "Frame Style", kFrameStyleCount, kFirstFrameStylePicture, "Style",
                       kDefaultFrameStyle),
          ChoiceDialog(kLargeOperatorDialog, "Large Operator", kLargeOpChoiceCount, kFirstLargeOperatorPicture,
                       "Operator", kDefaultLargeOperatorChoice)};
}

void RegisterShapeDialogs() {
  using ui::URegistrar;
  // Ties each class code used in the descriptions to the type created for it. The classes go in
  // before the descriptions, so no registered description names one of these codes ahead of its
  // creator.
  URegistrar::RegisterClass(kClassFenceTypeDialog, ui::WindowCreatorFor<CEqChangeFenceType>());
  URegistrar::RegisterClass(kClassHorizontalFenceDialog, ui::WindowCreatorFor<CEqChangeHorizontalFence>());
  URegistrar::RegisterClass(kClassMatrixDialog, ui::WindowCreatorFor<CEqDlgMatrix>());
  URegistrar::RegisterClass(kClassMatrixPicture, ui::PaneCreatorFor<CEqPictureMatrix>());
  URegistrar::RegisterClass(kClassMatrixCountField, ui::PaneCreatorFor<MatrixCountField>());
  // The vector is a temporary that lives until the loop ends, so each description can be moved out
  // of it.
  for (ui::WindowDescription& description : ShapeDialogDescriptions())
    ui::UReanimator::RegisterWindowDescription(std::move(description));
}

}  // namespace vorne::dialogs
