#include "QX_Mac/PluginDialogIds.h"

#include "platform/ui/PaneDescription.h"
#include "platform/ui/Registrar.h"

namespace vorne::qxplugin {

namespace {

using ui::PaneDescription;

// Layout grid of both dialogs, in pixels.
constexpr int kMargin = 16;
constexpr int kRow = 28;
constexpr int kFieldHeight = 22;
constexpr int kButtonWidth = 88;

Rect Frame(int left, int top, int width, int height) {
  return {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(top + height),
          static_cast<std::int16_t>(left + width)};
}

PaneDescription Control(ui::ClassIDT kind, ui::PaneIDT id, Rect frame, std::string text = {}) {
  PaneDescription pane;
  pane.classId = kind;
  pane.id = id;
  pane.frame = frame;
  pane.text = std::move(text);
  pane.valueMessage = id;
  if (kind == ui::kClassCheckBox || kind == ui::kClassRadioButton) pane.maxValue = 1;
  return pane;
}

PaneDescription Caption(Rect frame, std::string text) {
  return Control(ui::kClassCaption, ui::kPaneIDNone, frame, text);
}

PaneDescription Group(ui::ClassIDT kind, Rect frame, std::string title, std::vector<PaneDescription> children) {
  PaneDescription group = Control(kind, ui::kPaneIDNone, frame, std::move(title));
  group.valueMessage = ui::kMessageNothing;
  group.children = std::move(children);
  return group;
}

void AddOkCancel(std::vector<PaneDescription>& panes, int width, int top) {
  panes.push_back(Control(ui::kClassPushButton, kDialogCancelButton,
                          Frame(width - 2 * (kButtonWidth + kMargin), top, kButtonWidth, kFieldHeight), "Cancel"));
  panes.push_back(Control(ui::kClassPushButton, kDialogOKButton,
                          Frame(width - kButtonWidth - kMargin, top, kButtonWidth, kFieldHeight), "OK"));
}

ui::WindowDescription Dialog(ui::ResIDT id, std::string title, int width, int height,
                             std::vector<PaneDescription> panes) {
  ui::WindowDescription window;
  window.id = id;
  window.kind = ui::WindowKind::Modal;
  window.root.classId = ui::kClassDialog;
  window.root.text = std::move(title);
  window.root.frame = Frame(0, 0, width, height);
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
  p.push_back(Caption(Frame(kMargin, y, inner, kFieldHeight), "Equation editor application:"));
  y += kRow;
  p.push_back(Control(ui::kClassEditText, kApplicationPath, Frame(kMargin, y, inner - kButtonWidth - 8, kFieldHeight)));
  p.push_back(Control(ui::kClassPushButton, kChooseApplication,
                      Frame(kWidth - kMargin - kButtonWidth, y, kButtonWidth, kFieldHeight), "Choose…"));
  y += kRow + 8;
  p.push_back(Control(ui::kClassCheckBox, kEmbedEquations, Frame(kMargin, y, inner, kFieldHeight),
                      "Embed new equations in the document"));
  y += kRow;
  p.push_back(Control(ui::kClassCheckBox, kClearUnlinked, Frame(kMargin, y, inner, kFieldHeight),
                      "Delete result files that no link uses"));
  y += kRow;
  p.push_back(Control(ui::kClassCheckBox, kSecondCleanUp, Frame(kMargin + 20, y, inner - 20, kFieldHeight),
                      "Also when the document is saved"));
  y += kRow;
  p.push_back(Control(ui::kClassCheckBox, kPreview, Frame(kMargin, y, inner, kFieldHeight),
                      "Add a preview picture to result files"));
  y += kRow + 8;

  const int folderTop = y;
  std::vector<PaneDescription> folderRadios = {
      Control(ui::kClassRadioButton, kBesideDocument, Frame(0, 0, inner - 16, kFieldHeight),
              "Beside the document, in its \".eqdb\" folder"),
      Control(ui::kClassRadioButton, kInEpsFolder, Frame(0, kRow, inner - 16, kFieldHeight), "In this folder:"),
  };
  p.push_back(Group(ui::kClassGroupBox, Frame(kMargin, folderTop, inner, 3 * kRow + 16), "Result files",
                    {Group(ui::kClassRadioGroup, Frame(8, 20, inner - 16, 2 * kRow), {}, folderRadios)}));
  y = folderTop + 20 + 2 * kRow;
  p.push_back(Control(ui::kClassEditText, kEpsFolder, Frame(kMargin + 8, y, inner - kButtonWidth - 24, kFieldHeight)));
  p.push_back(Control(ui::kClassPushButton, kChooseEpsFolder,
                      Frame(kWidth - kMargin - kButtonWidth - 8, y, kButtonWidth, kFieldHeight), "Choose…"));
  y = folderTop + 3 * kRow + 16 + 8;

  const int namesTop = y;
  std::vector<PaneDescription> nameRadios = {
      Control(ui::kClassRadioButton, kTimestampNames, Frame(0, 0, inner - 16, kFieldHeight),
              "Timestamp names (EQ-month day-hour minute second)"),
      Control(ui::kClassRadioButton, kFormatNames, Frame(0, kRow, inner - 16, kFieldHeight), "Name format:"),
  };
  p.push_back(Group(ui::kClassGroupBox, Frame(kMargin, namesTop, inner, 4 * kRow + 16), "Result file names",
                    {Group(ui::kClassRadioGroup, Frame(8, 20, inner - 16, 2 * kRow), {}, nameRadios)}));
  y = namesTop + 20 + 2 * kRow;
  p.push_back(Control(ui::kClassEditText, kNameFormat, Frame(kMargin + 8, y, inner - 16, kFieldHeight)));
  y += kRow;
  p.push_back(Caption(Frame(kMargin + 8, y, 140, kFieldHeight), "Next counter value:"));
  p.push_back(Control(ui::kClassEditText, kCounter, Frame(kMargin + 152, y, 80, kFieldHeight)));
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
  p.push_back(Control(ui::kClassCheckBox, kTextToEquation, Frame(kMargin, y, inner, kFieldHeight),
                      "Convert text between these delimiters to equations"));
  y += kRow;
  const int startX = kMargin + 20 + kNameWidth, endX = startX + kFieldWidth + 8, useX = endX + kFieldWidth + 12;
  p.push_back(Caption(Frame(startX, y, kFieldWidth, kFieldHeight), "Start"));
  p.push_back(Caption(Frame(endX, y, kFieldWidth, kFieldHeight), "End"));
  y += kRow;
  for (std::size_t i = 0; i < std::size(kPairs); ++i) {
    p.push_back(Caption(Frame(kMargin + 20, y, kNameWidth, kFieldHeight), kPairNames[i]));
    p.push_back(Control(ui::kClassEditText, kPairs[i].start, Frame(startX, y, kFieldWidth, kFieldHeight)));
    p.push_back(Control(ui::kClassEditText, kPairs[i].end, Frame(endX, y, kFieldWidth, kFieldHeight)));
    p.push_back(Control(ui::kClassCheckBox, kPairs[i].inUse, Frame(useX, y, kUseWidth, kFieldHeight), "Use"));
    y += kRow;
  }
  y += 8;
  p.push_back(Control(ui::kClassCheckBox, kEquationToText, Frame(kMargin, y, 220, kFieldHeight),
                      "Convert equations to text as:"));
  PaneDescription list = Control(ui::kClassPopupButton, kTargetList, Frame(kMargin + 228, y, 260, kFieldHeight));
  list.items = {
      "Plain TeX", "LaTeX", "MathML", "Spoken math", "Computational-knowledge query", "Web form of the equation data"};
  list.minValue = 1;
  list.maxValue = static_cast<std::int32_t>(list.items.size());
  list.value = 1;
  p.push_back(list);
  y += kRow + kMargin;
  p.push_back(Control(ui::kClassPushButton, kDefaults, Frame(kMargin, y, kButtonWidth, kFieldHeight), "Defaults"));
  AddOkCancel(p, kWidth, y);
  return Dialog(kConversionPrefDialogId, "Quorvitex Conversion Preferences", kWidth, y + kFieldHeight + kMargin,
                std::move(p));
}

}  // namespace

void RegisterPluginDialogs() {
  ui::UReanimator::RegisterWindowDescription(PreferencesDialog());
  ui::UReanimator::RegisterWindowDescription(ConversionDialog());
}

}  // namespace vorne::qxplugin
