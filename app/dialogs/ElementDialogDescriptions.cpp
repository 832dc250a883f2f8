#include "app/dialogs/DialogLayout.h"
#include "app/dialogs/ElementDialogDescriptions.h"

#include "app/dialogs/AlignmentDialogs.h"
#include "app/dialogs/AlignmentPreviews.h"
#include "app/dialogs/CEqAdjustFenceHeight.h"
#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/dialogs/ShapeDialogDescriptions.h"
#include "app/widgets/WidgetMessages.h"
#include "foundation/HUnit.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/Registrar.h"

#include <string>

namespace vorne::dialogs {

namespace {

using ui::PaneDescription;

// Layout grid of the dialogs, in pixels.
constexpr int kElementMargin = layout::kMargin;
constexpr int kRow = 26;
constexpr int kFieldHeight = layout::kControlHeight;
constexpr int kElementButtonWidth = layout::kFootButtonWidth;
constexpr int kButtonGap = layout::kFootButtonGap;
constexpr int kFieldWidth = 90;
constexpr int kElementPopupWidth = 70;
constexpr int kElementLabelWidth = 150;
// A choice with a picture of its effect: the picture's size, and the row as high as it.
constexpr int kPictureRow = 44;
constexpr int kPictureWidth = 150;

PaneDescription ElementCaption(Rect frame, std::string text, ui::PaneIDT id = ui::kPaneIDNone) {
  PaneDescription caption = ui::ControlPane(ui::kClassCaption, id, frame, std::move(text));
  caption.valueMessage = ui::kMessageNothing;
  return caption;
}

PaneDescription Popup(ui::PaneIDT id, Rect frame, std::vector<std::string> items, std::int32_t value = 1) {
  PaneDescription popup = ui::ControlPane(ui::kClassPopupButton, id, frame);
  popup.items = std::move(items);
  popup.minValue = 1;
  popup.maxValue = static_cast<std::int32_t>(popup.items.size());
  popup.value = value;
  return popup;
}

PaneDescription UnitPopup(ui::PaneIDT id, Rect frame) { return Popup(id, frame, UnitItems(), kUnitPoint); }

PaneDescription UnitField(ui::PaneIDT id, Rect frame, ui::ClassIDT kind = widgets::kClassUnitEditText) {
  return ui::ControlPane(kind, id, frame);
}

// The buttons of one choice make one radio group (a view that holds them).
PaneDescription RadioGroup(Rect frame, std::vector<PaneDescription> buttons) {
  PaneDescription group = ui::ControlPane(ui::kClassRadioGroup, ui::kPaneIDNone, frame);
  group.valueMessage = ui::kMessageNothing;
  group.children = std::move(buttons);
  return group;
}

// Radio buttons 1000 + n, one a row, from `top`; the first is on. With a
// first picture number, picture n of the series shows choice n's effect
// beside its text, and the rows are as high as the pictures. Returns the
// bottom of the last row.
int AddChoices(std::vector<PaneDescription>& panes, int top, int width, const std::vector<const char*>& labels,
               int firstPicture = 0) {
  const int rowHeight = firstPicture ? kPictureRow : kRow;
  std::vector<PaneDescription> buttons;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int rowTop = static_cast<int>(i) * rowHeight;
    PaneDescription button =
        ui::ControlPane(ui::kClassRadioButton, kFirstChoice + static_cast<ui::PaneIDT>(i),
                        ui::FrameOf(0, rowTop + (rowHeight - kFieldHeight) / 2, width, kFieldHeight), labels[i]);
    button.value = i == 0 ? 1 : 0;
    buttons.push_back(button);
    if (!firstPicture) continue;
    PaneDescription picture = ui::ControlPane(
        widgets::kClassPictureView, kFirstChoicePicture + static_cast<ui::PaneIDT>(i),
        ui::FrameOf(kElementMargin + width + kButtonGap, top + rowTop + 1, kPictureWidth, kPictureRow - 2));
    picture.valueMessage = ui::kMessageNothing;
    picture.classData = {firstPicture + static_cast<int>(i)};
    panes.push_back(picture);
  }
  const int height = static_cast<int>(labels.size()) * rowHeight;
  panes.push_back(RadioGroup(ui::FrameOf(kElementMargin, top, width, height), std::move(buttons)));
  return top + height;
}

// The buttons along the foot: the default buttons the dialog has on the
// left, Cancel and OK on the right; returns the dialog's height.
int AddButtons(std::vector<PaneDescription>& panes, int width, int top,
               const std::vector<std::pair<ui::MessageT, const char*>>& extra) {
  int x = kElementMargin;
  for (const auto& [message, label] : extra) {
    panes.push_back(
        ui::ControlPane(ui::kClassPushButton, message, ui::FrameOf(x, top, kElementButtonWidth, kFieldHeight), label));
    x += kElementButtonWidth + kButtonGap;
  }
  return layout::AddOkCancel(panes, width, top);
}

const std::vector<std::pair<ui::MessageT, const char*>> kAllDefaultButtons = {{kMsgApply, "Apply"},
                                                                              {kMsgSetDefault, "Set Default"},
                                                                              {kMsgFactoryDefault, "Factory"},
                                                                              {kMsgRevertDefault, "Default"}};
const std::vector<std::pair<ui::MessageT, const char*>> kApplySetFactory = {
    {kMsgApply, "Apply"}, {kMsgSetDefault, "Set Default"}, {kMsgFactoryDefault, "Factory"}};
// Wide enough for four buttons on the left and two on the right.
constexpr int kWideDialog = 6 * kElementButtonWidth + 5 * kButtonGap + 2 * kElementMargin;

ui::WindowDescription BoxHeightDialog() {
  std::vector<PaneDescription> p;
  p.push_back(ElementCaption(ui::FrameOf(kElementMargin, kElementMargin, 400, kFieldHeight),
                             "The line keeps at least the height of its font:"));
  AddChoices(p, kElementMargin + kRow, 400,
             {"Above and below the baseline", "Above the baseline", "Below the baseline", "Neither (fit the content)"});
  const int height = AddButtons(p, kWideDialog, kElementMargin + 5 * kRow + kElementMargin, kAllDefaultButtons);
  return layout::ModalDialog(kBoxHeightDialog, kClassBoxHeightDialog, "Box Height", kWideDialog, height, std::move(p));
}

ui::WindowDescription FenceDialog() {
  std::vector<PaneDescription> p;
  const int choicesBottom =
      AddChoices(p, kElementMargin, 420,
                 {"Enclose the whole content", "Enclose the content from its baseline", "Centre on the content",
                  "Grow in steps about the axis", "Grow in steps, content on the axis", "One line's height"},
                 kFirstFenceAlignmentPicture);
  const int kindTop = choicesBottom + kButtonGap;
  PaneDescription ordinary =
      ui::ControlPane(ui::kClassRadioButton, kOrdinaryFenceMark, ui::FrameOf(0, 0, 200, kFieldHeight), "Fence");
  ordinary.value = 1;
  PaneDescription bar =
      ui::ControlPane(ui::kClassRadioButton, kBarFenceMark, ui::FrameOf(210, 0, 200, kFieldHeight), "Bar fence");
  p.push_back(RadioGroup(ui::FrameOf(kElementMargin, kindTop, 420, kFieldHeight), {ordinary, bar}));
  const int height = AddButtons(p, kWideDialog, kindTop + kRow + kElementMargin, kAllDefaultButtons);
  return layout::ModalDialog(kFenceAlignmentDialog, kClassFenceDialog, "Fence Alignment", kWideDialog, height,
                             std::move(p));
}

ui::WindowDescription RootDialog() {
  std::vector<PaneDescription> p;
  const int choicesBottom = AddChoices(p, kElementMargin, 400,
                                       {"On the baseline of the first line", "Centred on the sign", "On the last line"},
                                       kFirstRootAlignmentPicture);
  const int height = AddButtons(p, kWideDialog, choicesBottom + kElementMargin, kApplySetFactory);
  return layout::ModalDialog(kRootAlignmentDialog, kClassRootDialog, "Root Alignment", kWideDialog, height,
                             std::move(p));
}

ui::WindowDescription LargeOpDialog() {
  std::vector<PaneDescription> p;
  const int choicesBottom =
      // 0 keeps the main box on its own baseline (a fraction's rule level with
      // the operator's middle); 1 centres the whole box on the operator.
      AddChoices(p, kElementMargin, 400, {"Main box on its own baseline", "Main box centred on the operator"},
                 kFirstOperatorAlignmentPicture);
  const int height = AddButtons(p, kWideDialog, choicesBottom + kElementMargin, kApplySetFactory);
  return layout::ModalDialog(kLargeOpAlignmentDialog, kClassRootDialog, "Operator Alignment", kWideDialog, height,
                             std::move(p));
}

ui::WindowDescription ScriptBoxDialog() {
  std::vector<PaneDescription> p;
  p.push_back(
      ElementCaption(ui::FrameOf(kElementMargin, kElementMargin, kElementLabelWidth, kFieldHeight), "Script level:"));
  p.push_back(Popup(kScriptLevelPopup,
                    ui::FrameOf(kElementMargin + kElementLabelWidth, kElementMargin, 160, kFieldHeight),
                    {"Main line", "First level", "Second level"}));
  const int choicesBottom = AddChoices(p, kElementMargin + kRow + kButtonGap, 420,
                                       {"Automatic", "Standard", "By the ink", "By the ink, on the baseline",
                                        "By the ink, centred", "By the shift below"},
                                       kFirstScriptAlignmentPicture);
  const int shiftTop = choicesBottom + kButtonGap;
  p.push_back(
      ElementCaption(ui::FrameOf(kElementMargin, shiftTop, kElementLabelWidth, kFieldHeight), "Baseline shift:"));
  p.push_back(UnitField(kScriptShiftField,
                        ui::FrameOf(kElementMargin + kElementLabelWidth, shiftTop, kFieldWidth, kFieldHeight)));
  PaneDescription unit = Popup(kScriptShiftUnit,
                               ui::FrameOf(kElementMargin + kElementLabelWidth + kFieldWidth + kButtonGap, shiftTop,
                                           kElementPopupWidth, kFieldHeight),
                               UnitItems(), kUnitPercent);
  p.push_back(unit);
  const int height = AddButtons(p, kWideDialog, shiftTop + kRow + kElementMargin, kAllDefaultButtons);
  return layout::ModalDialog(kScriptAlignmentDialog, kClassScriptBoxDialog, "Script Alignment", kWideDialog, height,
                             std::move(p));
}

ui::WindowDescription FenceHeightDialog(ui::ResIDT id, const char* title, const char* changeLabel) {
  constexpr int kWidth = 4 * kElementButtonWidth + 3 * kButtonGap + 2 * kElementMargin;
  const int fieldX = kElementMargin + kElementLabelWidth;
  std::vector<PaneDescription> p;
  int y = kElementMargin;
  p.push_back(ElementCaption(ui::FrameOf(kElementMargin, y, kElementLabelWidth, kFieldHeight), "Level:"));
  p.push_back(Popup(kLevelPopup, ui::FrameOf(fieldX, y, kElementPopupWidth, kFieldHeight), FenceLevelItems(),
                    CEqAdjustFenceHeight::kLevelLimit + 1));
  y += kRow + kButtonGap;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kChangeStepBox, ui::FrameOf(kElementMargin, y, 360, kFieldHeight),
                              "Change the step of every level"));
  y += kRow;
  p.push_back(ElementCaption(ui::FrameOf(kElementMargin + 20, y, kElementLabelWidth - 20, kFieldHeight), "One step:"));
  p.push_back(UnitField(kStepField, ui::FrameOf(fieldX, y, kFieldWidth, kFieldHeight), kClassLiveUnitEditText));
  p.push_back(
      UnitPopup(kStepUnitPopup, ui::FrameOf(fieldX + kFieldWidth + kButtonGap, y, kElementPopupWidth, kFieldHeight)));
  y += kRow + kButtonGap;
  p.push_back(ElementCaption(ui::FrameOf(kElementMargin, y, kElementLabelWidth, kFieldHeight), changeLabel));
  p.push_back(ElementCaption(ui::FrameOf(fieldX, y, kFieldWidth + 40, kFieldHeight), "", kChangeText));
  p.push_back(
      UnitPopup(kDisplayUnitPopup, ui::FrameOf(fieldX + kFieldWidth + 48, y, kElementPopupWidth, kFieldHeight)));
  y += kRow;
  p.push_back(ElementCaption(ui::FrameOf(kElementMargin, y, kElementLabelWidth, kFieldHeight), "At each end:"));
  p.push_back(ElementCaption(ui::FrameOf(fieldX, y, kFieldWidth + 40, kFieldHeight), "", kHalfChangeText));
  y += kRow + kElementMargin;
  const int height = AddButtons(p, kWidth, y, {{kMsgApply, "Apply"}});
  return layout::ModalDialog(id, kClassFenceHeightDialog, title, kWidth, height, std::move(p));
}

ui::WindowDescription LineSpacingDialog() {
  constexpr int kWidth = 4 * kElementButtonWidth + 3 * kButtonGap + 2 * kElementMargin;
  const int fieldX = kElementMargin + 180;
  std::vector<PaneDescription> p;
  const std::pair<ui::PaneIDT, const char*> rows[] = {{kSpaceAboveField, "Space above the line:"},
                                                      {kSpaceBelowField, "Space below the line:"},
                                                      {dialogs::kLineGapField, "Least gap between lines:"}};
  int y = kElementMargin;
  for (const auto& [id, label] : rows) {
    p.push_back(ElementCaption(ui::FrameOf(kElementMargin, y, 180, kFieldHeight), label));
    p.push_back(UnitField(id, ui::FrameOf(fieldX, y, kFieldWidth, kFieldHeight)));
    p.push_back(UnitPopup(id + 1, ui::FrameOf(fieldX + kFieldWidth + kButtonGap, y, kElementPopupWidth, kFieldHeight)));
    y += kRow;
  }
  const int height = AddButtons(p, kWidth, y + kElementMargin, {{kMsgApplyOrRemember, "Apply"}});
  return layout::ModalDialog(kLineSpacingDialog, ui::kClassDialog, "Line Spacing", kWidth, height, std::move(p));
}

ui::WindowDescription OtherSizeDialog() {
  constexpr int kWidth = 2 * kElementButtonWidth + kButtonGap + 2 * kElementMargin + 120;
  std::vector<PaneDescription> p;
  p.push_back(ElementCaption(ui::FrameOf(kElementMargin, kElementMargin, 80, kFieldHeight), "Size:"));
  p.push_back(UnitField(kSizeField, ui::FrameOf(kElementMargin + 80, kElementMargin, kFieldWidth, kFieldHeight)));
  p.push_back(UnitPopup(kSizeUnitPopup, ui::FrameOf(kElementMargin + 80 + kFieldWidth + kButtonGap, kElementMargin,
                                                    kElementPopupWidth, kFieldHeight)));
  const int height = AddButtons(p, kWidth, kElementMargin + kRow + kElementMargin, {});
  return layout::ModalDialog(kOtherSizeDialog, ui::kClassDialog, "Other Size", kWidth, height, std::move(p));
}

ui::WindowDescription SizeUnitDialog() {
  constexpr int kWidth = 3 * kElementButtonWidth + 2 * kButtonGap + 2 * kElementMargin + 40;
  std::vector<PaneDescription> p;
  p.push_back(ElementCaption(ui::FrameOf(kElementMargin, kElementMargin, 120, kFieldHeight), "Sizes are in:"));
  p.push_back(
      UnitPopup(kSizeUnitPopup, ui::FrameOf(kElementMargin + 120, kElementMargin, kElementPopupWidth, kFieldHeight)));
  const int height = AddButtons(p, kWidth, kElementMargin + kRow + kElementMargin, {{kMsgApplyOrRemember, "For New"}});
  return layout::ModalDialog(kSizeUnitDialog, ui::kClassDialog, "Size Unit", kWidth, height, std::move(p));
}

ui::WindowDescription StyleTableDialog() {
  constexpr int kWidth = 480;
  constexpr int kListHeight = 300;
  std::vector<PaneDescription> p;
  PaneDescription list =
      ui::ControlPane(ui::kClassListBox, kStyleList,
                      ui::FrameOf(kElementMargin, kElementMargin, kWidth - 2 * kElementMargin, kListHeight));
  list.valueMessage = ui::kMessageNothing;
  list.minValue = 1;
  p.push_back(list);
  const int height = AddButtons(p, kWidth, kElementMargin + kListHeight + kElementMargin, {});
  return layout::ModalDialog(kStyleTableDialog, ui::kClassDialog, "Styles of the Equation", kWidth, height,
                             std::move(p));
}

}  // namespace

std::vector<ui::WindowDescription> ElementDialogDescriptions() {
  return {BoxHeightDialog(),
          FenceDialog(),
          RootDialog(),
          LargeOpDialog(),
          ScriptBoxDialog(),
          FenceHeightDialog(kFenceHeightDialog, "Fence Height", "Change of height:"),
          FenceHeightDialog(kShapeWidthDialog, "Fence Width", "Change of width:"),
          LineSpacingDialog(),
          OtherSizeDialog(),
          SizeUnitDialog(),
          StyleTableDialog()};
}

void RegisterElementDialogs() {
  using ui::URegistrar;
  URegistrar::RegisterClass(kClassBoxHeightDialog, ui::WindowCreatorFor<CEqDlgBoxHeight>());
  URegistrar::RegisterClass(kClassFenceDialog, ui::WindowCreatorFor<CEqDlgFence>());
  URegistrar::RegisterClass(kClassRootDialog, ui::WindowCreatorFor<CEqDlgSqrt>());
  URegistrar::RegisterClass(kClassScriptBoxDialog, ui::WindowCreatorFor<CEqScriptBoxAlign>());
  URegistrar::RegisterClass(kClassFenceHeightDialog, ui::WindowCreatorFor<CEqAdjustFenceHeight>());
  URegistrar::RegisterClass(kClassLiveUnitEditText, ui::PaneCreatorFor<LiveUnitEditText>());
  for (ui::WindowDescription& description : ElementDialogDescriptions())
    ui::UReanimator::RegisterWindowDescription(std::move(description));
  RegisterShapeDialogs();
}

}  // namespace vorne::dialogs
