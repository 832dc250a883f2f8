#include "QX_Mac/PluginDialogIds.h"

#include "platform/ui/PaneDescription.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/Registrar.h"

#include <utility>

namespace vorne::qxplugin {

namespace {

using ui::PaneDescription;

// Layout grid of both dialogs, in pixels.
constexpr int kMargin = 16;
constexpr int kRow = 28;
constexpr int kFieldHeight = 22;
constexpr int kButtonWidth = 88;

PaneDescription Caption(Rect frame, std::string text) {
  return ui::ControlPane(ui::kClassCaption, ui::kPaneIDNone, frame, text);
}

PaneDescription Group(ui::ClassIDT kind, Rect frame, std::string title, std::vector<PaneDescription> children) {
  PaneDescription group = ui::ControlPane(kind, ui::kPaneIDNone, frame, std::move(title));
  group.valueMessage = ui::kMessageNothing;
  group.children = std::move(children);
  return group;
}

void AddOkCancel(std::vector<PaneDescription>& panes, int width, int top) {
  panes.push_back(ui::ControlPane(ui::kClassPushButton, kDialogCancelButton,
                                  ui::FrameOf(width - 2 * (kButtonWidth + kMargin), top, kButtonWidth, kFieldHeight),
                                  "Cancel"));
  panes.push_back(ui::ControlPane(ui::kClassPushButton, kDialogOKButton,
                                  ui::FrameOf(width - kButtonWidth - kMargin, top, kButtonWidth, kFieldHeight), "OK"));
}

ui::WindowDescription Dialog(ui::ResIDT id, std::string title, int width, int height,
                             std::vector<PaneDescription> panes) {
  ui::WindowDescription window;
  window.id = id;
  window.kind = ui::WindowKind::Modal;
  window.root.classId = ui::kClassDialog;
  window.root.text = std::move(title);
  window.root.frame = ui::FrameOf(0, 0, width, height);
  window.root.visible = false;
  window.root.children = std::move(panes);
  return window;
}

ui::WindowDescription PreferencesDialog() {
  using namespace prefs_widget;
  constexpr int kWidth = 520;
  const int inner = kWidth - 2 * kMargin;
  std::vector<PaneDescription> p;
  int y = kMargin;
  p.push_back(Caption(ui::FrameOf(kMargin, y, inner, kFieldHeight), "Equation editor application:"));
  y += kRow;
  p.push_back(ui::ControlPane(ui::kClassEditText, kApplicationPath,
                              ui::FrameOf(kMargin, y, inner - kButtonWidth - 8, kFieldHeight)));
  p.push_back(ui::ControlPane(ui::kClassPushButton, kChooseApplication,
                              ui::FrameOf(kWidth - kMargin - kButtonWidth, y, kButtonWidth, kFieldHeight), "Choose…"));
  y += kRow + 8;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kEmbedEquations, ui::FrameOf(kMargin, y, inner, kFieldHeight),
                              "Embed new equations in the document"));
  y += kRow;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kClearUnlinked, ui::FrameOf(kMargin, y, inner, kFieldHeight),
                              "Delete result files that no link uses"));
  y += kRow;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kSecondCleanUp,
                              ui::FrameOf(kMargin + 20, y, inner - 20, kFieldHeight),
                              "Also when the document is saved"));
  y += kRow;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kPreview, ui::FrameOf(kMargin, y, inner, kFieldHeight),
                              "Add a preview picture to result files"));
  y += kRow + 8;

  const int folderTop = y;
  std::vector<PaneDescription> folderRadios = {
      ui::ControlPane(ui::kClassRadioButton, kBesideDocument, ui::FrameOf(0, 0, inner - 16, kFieldHeight),
                      "Beside the document, in its \".eqdb\" folder"),
      ui::ControlPane(ui::kClassRadioButton, kInEpsFolder, ui::FrameOf(0, kRow, inner - 16, kFieldHeight),
                      "In this folder:"),
  };
  p.push_back(Group(ui::kClassGroupBox, ui::FrameOf(kMargin, folderTop, inner, 3 * kRow + 16), "Result files",
                    {Group(ui::kClassRadioGroup, ui::FrameOf(8, 20, inner - 16, 2 * kRow), {}, folderRadios)}));
  y = folderTop + 20 + 2 * kRow;
  p.push_back(ui::ControlPane(ui::kClassEditText, kEpsFolder,
                              ui::FrameOf(kMargin + 8, y, inner - kButtonWidth - 24, kFieldHeight)));
  p.push_back(ui::ControlPane(ui::kClassPushButton, kChooseEpsFolder,
                              ui::FrameOf(kWidth - kMargin - kButtonWidth - 8, y, kButtonWidth, kFieldHeight),
                              "Choose…"));
  y = folderTop + 3 * kRow + 16 + 8;

  const int namesTop = y;
  std::vector<PaneDescription> nameRadios = {
      ui::ControlPane(ui::kClassRadioButton, kTimestampNames, ui::FrameOf(0, 0, inner - 16, kFieldHeight),
                      "Timestamp names (EQ-month day-hour minute second)"),
      ui::ControlPane(ui::kClassRadioButton, kFormatNames, ui::FrameOf(0, kRow, inner - 16, kFieldHeight),
                      "Name format:"),
  };
  p.push_back(Group(ui::kClassGroupBox, ui::FrameOf(kMargin, namesTop, inner, 4 * kRow + 16), "Result file names",
                    {Group(ui::kClassRadioGroup, ui::FrameOf(8, 20, inner - 16, 2 * kRow), {}, nameRadios)}));
  y = namesTop + 20 + 2 * kRow;
  p.push_back(ui::ControlPane(ui::kClassEditText, kNameFormat, ui::FrameOf(kMargin + 8, y, inner - 16, kFieldHeight)));
  y += kRow;
  p.push_back(Caption(ui::FrameOf(kMargin + 8, y, 140, kFieldHeight), "Next counter value:"));
  p.push_back(ui::ControlPane(ui::kClassEditText, kCounter, ui::FrameOf(kMargin + 152, y, 80, kFieldHeight)));
  y = namesTop + 4 * kRow + 16 + kMargin;

  AddOkCancel(p, kWidth, y);
  return Dialog(kPreferencesDialogId, "Quorvitex Plug-in Preferences", kWidth, y + kFieldHeight + kMargin,
                std::move(p));
}

ui::WindowDescription ConversionDialog() {
  using namespace conversion_widget;
  constexpr int kWidth = 560;
  const int inner = kWidth - 2 * kMargin;
  constexpr const char* kPairNames[] = {"Plain TeX", "LaTeX", "MathML", "Equation data", "Your own"};
  constexpr int kNameWidth = 120, kFieldWidth = 150, kUseWidth = 80;
  std::vector<PaneDescription> p;
  int y = kMargin;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kTextToEquation, ui::FrameOf(kMargin, y, inner, kFieldHeight),
                              "Convert text between these delimiters to equations"));
  y += kRow;
  const int startX = kMargin + 20 + kNameWidth, endX = startX + kFieldWidth + 8, useX = endX + kFieldWidth + 12;
  p.push_back(Caption(ui::FrameOf(startX, y, kFieldWidth, kFieldHeight), "Start"));
  p.push_back(Caption(ui::FrameOf(endX, y, kFieldWidth, kFieldHeight), "End"));
  y += kRow;
  for (std::size_t i = 0; i < std::size(kPairs); ++i) {
    p.push_back(Caption(ui::FrameOf(kMargin + 20, y, kNameWidth, kFieldHeight), kPairNames[i]));
    p.push_back(
        ui::ControlPane(ui::kClassEditText, kPairs[i].start, ui::FrameOf(startX, y, kFieldWidth, kFieldHeight)));
    p.push_back(ui::ControlPane(ui::kClassEditText, kPairs[i].end, ui::FrameOf(endX, y, kFieldWidth, kFieldHeight)));
    p.push_back(
        ui::ControlPane(ui::kClassCheckBox, kPairs[i].inUse, ui::FrameOf(useX, y, kUseWidth, kFieldHeight), "Use"));
    y += kRow;
  }
  y += 8;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kEquationToText, ui::FrameOf(kMargin, y, 220, kFieldHeight),
                              "Convert equations to text as:"));
  PaneDescription list =
      ui::ControlPane(ui::kClassPopupButton, kTargetList, ui::FrameOf(kMargin + 228, y, 260, kFieldHeight));
  list.items = {
      "Plain TeX", "LaTeX", "MathML", "Spoken math", "Computational-knowledge query", "Web form of the equation data"};
  list.minValue = 1;
  list.maxValue = static_cast<std::int32_t>(list.items.size());
  list.value = 1;
  p.push_back(list);
  y += kRow + kMargin;
  p.push_back(ui::ControlPane(ui::kClassPushButton, kDefaults, ui::FrameOf(kMargin, y, kButtonWidth, kFieldHeight),
                              "Defaults"));
  AddOkCancel(p, kWidth, y);
  return Dialog(kConversionPrefDialogId, "Quorvitex Conversion Preferences", kWidth, y + kFieldHeight + kMargin,
                std::move(p));
}

ui::WindowDescription ShiftBaselineDialog() {
  using namespace shift_widget;
  constexpr int kWidth = 380;
  constexpr int kLabelWidth = 90;
  constexpr int kValueX = kMargin + kLabelWidth + 8;
  const int inner = kWidth - 2 * kMargin;
  std::vector<PaneDescription> p;
  int y = kMargin;
  const std::pair<ui::PaneIDT, const char*> measures[] = {
      {kHeightText, "Height:"}, {kWidthText, "Width:"}, {kBaselineText, "Baseline:"}};
  for (const auto& [id, label] : measures) {
    p.push_back(Caption(ui::FrameOf(kMargin, y, kLabelWidth, kFieldHeight), label));
    p.push_back(ui::ControlPane(ui::kClassCaption, id, ui::FrameOf(kValueX, y, 120, kFieldHeight)));
    y += kRow;
  }
  y += 8;
  p.push_back(Caption(ui::FrameOf(kMargin, y, kLabelWidth, kFieldHeight), "Position:"));
  p.push_back(ui::ControlPane(ui::kClassEditText, kPosition, ui::FrameOf(kValueX, y, 100, kFieldHeight)));
  p.push_back(Caption(ui::FrameOf(kValueX + 108, y, 24, kFieldHeight), "pt"));
  p.push_back(ui::ControlPane(ui::kClassPushButton, kReset, ui::FrameOf(kWidth - kMargin - 120, y, 120, kFieldHeight),
                              "Reset to Baseline"));
  y += kRow + 4;
  p.push_back(ui::ControlPane(ui::kClassCheckBox, kShowBaseline, ui::FrameOf(kMargin, y, inner, kFieldHeight),
                              "Draw the equation's baseline"));
  y += kRow + kMargin;
  AddOkCancel(p, kWidth, y);
  return Dialog(kShiftBaselineDialogId, "Shift Baseline", kWidth, y + kFieldHeight + kMargin, std::move(p));
}

ui::WindowDescription AboutDialog() {
  constexpr int kWidth = 360;
  const int inner = kWidth - 2 * kMargin;
  std::vector<PaneDescription> p;
  int y = kMargin;
  p.push_back(Caption(ui::FrameOf(kMargin, y, inner, kFieldHeight), "Quorvitex Plug-in"));
  y += kRow;
  p.push_back(Caption(ui::FrameOf(kMargin, y, inner, kFieldHeight), "Equations of the layout, edited in Quorvitex."));
  y += kRow + kMargin;
  p.push_back(ui::ControlPane(ui::kClassPushButton, about_widget::kAboutButton,
                              ui::FrameOf(kMargin, y, 120, kFieldHeight), "About…"));
  p.push_back(ui::ControlPane(ui::kClassPushButton, kDialogOKButton,
                              ui::FrameOf(kWidth - kButtonWidth - kMargin, y, kButtonWidth, kFieldHeight), "OK"));
  return Dialog(kAboutDialogId, "About Quorvitex Plug-in", kWidth, y + kFieldHeight + kMargin, std::move(p));
}

}  // namespace

void RegisterPluginDialogs() {
  ui::UReanimator::RegisterWindowDescription(PreferencesDialog());
  ui::UReanimator::RegisterWindowDescription(ConversionDialog());
  ui::UReanimator::RegisterWindowDescription(ShiftBaselineDialog());
  ui::UReanimator::RegisterWindowDescription(AboutDialog());
}

}  // namespace vorne::qxplugin
