// The window of the import and export options: a row of tabs over eight
// panels, the Default button and OK and Cancel. Every panel is made at once
// so that each control exists whichever panel shows.
#include "app/dialogs/ImportExportOptionsWindow.h"

#include "app/dialogs/DialogLayout.h"
#include "app/dialogs/ImportExportOptionsPanes.h"
#include "app/dialogs/ImportExportOptionsTables.h"
#include "app/widgets/WidgetMessages.h"

namespace vorne::dialogs {

namespace {

using namespace layout;
using namespace iepane;

constexpr short kOptionsWindowWidth = 600;
constexpr short kOptionsWindowHeight = 470;
// The tabs end at 36, so the panels start 8 units below them.
constexpr short kOptionsWindowPanelTop = 44;
// 470 - 52 = 418, which gives panels 374 units high and leaves 12 units above the buttons at 430.
constexpr short kOptionsWindowPanelBottom = kOptionsWindowHeight - 52;
// Two columns of controls on a panel.
constexpr short kColumn2 = 300;
// A first-column control ends at 280, or at 292 when indented by 12, and so stays clear of the
// second column at 300.
constexpr short kColumnWidth = 280;

// The frame has the size of the panel view that holds it but starts at 0, 0, because children are
// placed relative to their parent. The panel gets no id of its own; its controls are found by
// theirs.
ui::PaneDescription Panel(std::vector<ui::PaneDescription> controls) {
  ui::PaneDescription panel;
  panel.classId = ui::kClassView;
  panel.frame = {0, 0, kOptionsWindowPanelBottom - kOptionsWindowPanelTop, kOptionsWindowWidth - 2 * kMargin};
  panel.children = std::move(controls);
  return panel;
}

// Starts at 410 on the same row as its scale field, which runs from 300 to 360. The items come
// from the shared table, so item numbers can be turned back with ScaleOfPresetItem.
ui::PaneDescription ScalePresets(ui::PaneIDT id, short top) {
  return PopUp(id, top, kColumn2 + 110, 120, ScalePresetItems());
}

// Field supplies the id and frame; just the class is replaced, which turns the plain field into
// one of the unit-edit class.
ui::PaneDescription ScaleField(ui::PaneIDT id, short top) {
  ui::PaneDescription field = Field(id, top, kColumn2, 60);
  field.classId = widgets::kClassUnitEditText;
  return field;
}

// The copy scale here and the export scale on the pictures panel have separate pane ids, though
// both use the same presets and layout.
ui::PaneDescription ClipboardPanel() {
  return Panel({Caption(Row(0), 0, kColumnWidth, "Put on the clipboard:"),
                CheckBox(kClipPict, Row(1), 12, kColumnWidth, "PICT picture"),
                CheckBox(kClipPdf, Row(2), 12, kColumnWidth, "PDF picture"),
                CheckBox(kClipJpeg, Row(3), 12, kColumnWidth, "JPEG picture"),
                CheckBox(kClipUrl, Row(4), 12, kColumnWidth, "Web address of the equation"),
                CheckBox(kClipText, Row(5), 12, 120, "Text as"),
                PopUp(kClipTextKind, Row(5), 120, 170, ClipboardTextItems()),
                Caption(Row(0), kColumn2, kColumnWidth, "Scale of copied pictures (%):"),
                ScaleField(kCopyScale, Row(1)), ScalePresets(kCopyScalePresets, Row(1))});
}

ui::PaneDescription PicturePanel() {
  return Panel({CheckBox(kBitmapPict, Row(0), 0, kColumnWidth, "Bitmap PICT"),
                CheckBox(kWhiteBackground, Row(1), 0, kColumnWidth, "White background"),
                Caption(Row(2), 0, 110, "Resolution:"), PopUp(kResolution, Row(2), 110, 140, ResolutionItems()),
                Caption(Row(3), 0, 160, "Shift baseline (pt):"),
                [] {
                  ui::PaneDescription field = Field(kBaselineShift, Row(3), 160, 60);
                  field.classId = widgets::kClassUnitEditText;
                  return field;
                }(),
                Caption(Row(0), kColumn2, kColumnWidth, "Scale of exported pictures (%):"),
                ScaleField(kExportScale, Row(1)), ScalePresets(kExportScalePresets, Row(1))});
}

// The place of a control comes from its Row number and not from its id or its position in the
// list, so inserting a row means renumbering those below it.
ui::PaneDescription EpsPanel() {
  return Panel({CheckBox(kEpsRgb, Row(0), 0, kColumnWidth, "RGB colour"),
                CheckBox(kEpsStringByChar, Row(1), 0, kColumnWidth, "Write strings character by character"),
                CheckBox(kEpsEmbedFonts, Row(2), 0, kColumnWidth, "Embed two-byte fonts"),
                CheckBox(kEpsPreview, Row(3), 0, kColumnWidth, "Include a preview picture"),
                CheckBox(kEpsMathML, Row(4), 0, kColumnWidth, "Include MathML"),
                CheckBox(kMinimumBounds, Row(5), 0, kColumnWidth, "Minimum bounding box")});
}

// The left column holds the choices for writing MathML and the right one those for reading it.
// With rows 0 to 10 this is the longest panel, so it is the first to run out of room if rows grow
// or the window shrinks. "Compact data" is indented by 20 and narrowed by 20, which keeps its
// right edge at 280.
ui::PaneDescription MathMLPanel() {
  return Panel({Caption(Row(0), 0, 90, "Namespace:"), PopUp(kMathMLFormat, Row(0), 90, 170, MathMLFormatItems()),
                Caption(Row(1), 0, 90, "Entities:"), PopUp(kMathMLEntity, Row(1), 90, 170, MathMLEntityItems()),
                CheckBox(kMathMLData, Row(2), 0, kColumnWidth, "Include the equation's data"),
                CheckBox(kMathMLCompactData, Row(3), 20, kColumnWidth - 20, "Compact data"),
                CheckBox(kMathMLTeX, Row(4), 0, kColumnWidth, "Include a TeX annotation"),
                CheckBox(kMathMLContent, Row(5), 0, kColumnWidth, "Content markup"),
                CheckBox(kMathMLHtmlHeader, Row(6), 0, kColumnWidth, "HTML header"),
                CheckBox(kMathMLWarnings, Row(7), 0, kColumnWidth, "Warning comments"),
                CheckBox(kMathMLForWord, Row(8), 0, kColumnWidth, "Optimise for Microsoft Word"),
                CheckBox(kMathMLIndent, Row(9), 0, kColumnWidth, "Format and indent"),
                CheckBox(kMathMLMinimizeAttr, Row(10), 0, kColumnWidth, "Fewest attributes"),
                Caption(Row(0), kColumn2, kColumnWidth, "Reading MathML:"),
                CheckBox(kMathMLOpenAll, Row(1), kColumn2, kColumnWidth, "Open every equation in a window"),
                CheckBox(kMathMLUseData, Row(2), kColumn2, kColumnWidth, "Use the equation's data when found"),
                CheckBox(kMathMLUseTeX, Row(3), kColumn2, kColumnWidth, "Use a TeX annotation when found"),
                CheckBox(kMathMLMtefMirror, Row(4), kColumn2, kColumnWidth, "Use MathType data when found"),
                CheckBox(kMathMLIgnoreDTD, Row(5), kColumn2, kColumnWidth, "Ignore DTDs on the internet")});
}

// Laid out like the MathML panel, writing on the left and reading on the right. The packages
// pop-up is the widest on the left: 90 + 200 = 290, which ends 10 units before the second column.
// Its items must stay in the order PackageBitOfItem expects.
ui::PaneDescription TeXPanel() {
  return Panel({CheckBox(kTeXData, Row(0), 0, kColumnWidth, "Include the equation's data"),
                CheckBox(kTeXCompactData, Row(1), 20, kColumnWidth - 20, "Compact data"),
                CheckBox(kTeXWarnings, Row(2), 0, kColumnWidth, "Warning comments"),
                CheckBox(kTeXDocumentClass, Row(3), 0, kColumnWidth, "\\documentclass command"),
                Caption(Row(4), 0, 90, "Line ends:"), PopUp(kTeXNewLine, Row(4), 90, 180, NewLineItems()),
                Caption(Row(5), 0, 90, "Math mode:"), PopUp(kTeXMathMode, Row(5), 90, 180, MathModeItems()),
                Caption(Row(6), 0, 90, "Packages:"), PopUp(kTeXPackages, Row(6), 90, 200, PackageItems()),
                Caption(Row(0), kColumn2, kColumnWidth, "Reading TeX:"),
                CheckBox(kTeXOpenAll, Row(1), kColumn2, kColumnWidth, "Open every block in a window"),
                CheckBox(kTeXUseData, Row(2), kColumn2, kColumnWidth, "Use the equation's data when found"),
                CheckBox(kTeXMtefMirror, Row(3), kColumn2, kColumnWidth, "Use MathType data when found")});
}

// Gathers three short groups on one panel: MathType and AsciiMath share the left column, and SVG
// has the right. The SVG boxes have ids from the MathML number range, which does no harm to
// finding them, since the id does not depend on the panel.
ui::PaneDescription OtherFormatsPanel() {
  return Panel({Caption(Row(0), 0, kColumnWidth, "MathType:"),
                CheckBox(kMathTypeUseMathML, Row(1), 12, kColumnWidth, "Prefer MathML over MathType data"),
                CheckBox(kUseMtef, Row(2), 12, kColumnWidth, "Use MathType data in MathML or TeX"),
                Caption(Row(3), 0, kColumnWidth, "AsciiMath:"), Caption(Row(4), 12, 90, "Delimiters:"),
                PopUp(kAsciiDelimiter, Row(4), 100, 170, AsciiDelimiterItems()),
                CheckBox(kAsciiOmitAsterisk, Row(5), 12, kColumnWidth, "Leave out multiplication signs"),
                Caption(Row(0), kColumn2, kColumnWidth, "SVG:"),
                CheckBox(kSvgEmbedFonts, Row(1), kColumn2 + 12, kColumnWidth, "Embed the fonts used"),
                CheckBox(kSvgXmlHeader, Row(2), kColumn2 + 12, kColumnWidth, "XML header")});
}

// Fills two rows: the check box on `row`, then the path and its button on the next. The path runs
// from 20 to 440 and the button from 450 to 550. The three ids must belong to the same folder,
// since nothing here checks that they match.
std::vector<ui::PaneDescription> FolderGroup(ui::PaneIDT useFolder, ui::PaneIDT path, ui::PaneIDT choose, short row,
                                             const char* title) {
  return {CheckBox(useFolder, Row(row), 0, 400, title), Field(path, Row(row + 1), 20, 420),
          Button(choose, Row(row + 1), 450, 100, "Choose…")};
}

ui::PaneDescription FoldersPanel() {
  std::vector<ui::PaneDescription> controls;
  // Starting at rows 0, 3 and 6, the two-row groups leave rows 2 and 5 empty between them. The
  // elements of a braced list are const, so the controls are copied into `controls` and not moved.
  for (auto&& group : {FolderGroup(kSaveAsUseFolder, kSaveAsFolder, kSaveAsChoose, 0, "Save As starts in:"),
                       FolderGroup(kBatchUseFolder, kBatchFolder, kBatchChoose, 3, "Batch conversion saves into:"),
                       FolderGroup(kStyleSetUseFolder, kStyleSetFolder, kStyleSetChoose, 6, "Style sets are kept in:")})
    controls.insert(controls.end(), group.begin(), group.end());
  return Panel(std::move(controls));
}

ui::PaneDescription SpeechPanel() {
  ui::PaneDescription service;
  service.classId = ui::kClassRadioGroup;
  service.frame = {Row(0), 0, static_cast<short>(Row(4)), kOptionsWindowWidth - 2 * kMargin};
  // These tops are relative to the group and not to the panel, hence multiples of the row height
  // from 0 instead of Row().
  service.children = {RadioButton(kSpeechBySystem, 0, 0, 400, "Speak with the system's voice"),
                      RadioButton(kSpeechByDefaultLink, kRowHeight, 0, 400, "Speak through the web service"),
                      RadioButton(kSpeechByCustomLink, 2 * kRowHeight, 0, 400, "Speak through this address:")};
  // The address field is a child of the panel and not of the radio group, so it is placed with
  // Row(): row 3, under the third button and indented by 20. Row 4 stays empty before the reading
  // options.
  return Panel({service, Field(kSpeechCustomLink, Row(3), 20, 520),
                CheckBox(kSpeechByWord, Row(5), 0, kColumnWidth, "Read word by word"),
                CheckBox(kSpeechWholeNumber, Row(6), 0, kColumnWidth, "Read whole numbers"),
                CheckBox(kSpeechDash, Row(7), 0, kColumnWidth, "Dash between words"),
                CheckBox(kSpeechAllEndClause, Row(8), 0, kColumnWidth, "End every clause"),
                CheckBox(kSpeechLastEndClause, Row(9), 0, kColumnWidth, "End the last clause")});
}

}  // namespace

// Only builds the description; no window is made here. Tabs, panels and buttons are joined by
// their ids and by the order of the lists below.
ui::WindowDescription ImportExportOptionsDescription() {
  ui::WindowDescription d;
  d.id = kImportExportDialogID;
  d.kind = ui::WindowKind::Modal;
  // RunImportExportOptions casts the dialog to CImportExportOptions and throws if that fails, so
  // the plain dialog class would not do here.
  d.root.classId = kClassImportExportOptions;
  d.root.text = "Import and Export Options";
  d.root.frame = {0, 0, kOptionsWindowHeight, kOptionsWindowWidth};
  // Starts hidden so that the panel can be chosen and the values filled in before
  // RunImportExportOptions shows it.
  d.root.visible = false;
  ui::PaneDescription tabs =
      Control(ui::kClassTabs, kPanelSelector, {kMargin / 2, kMargin, 36, kOptionsWindowWidth - kMargin});
  // Titles must keep the order of panels.children, because tab n stands for panel n: "Folders" is
  // seventh in both lists and matches kPanelFolders. The greatest value follows the number of
  // titles, so a new tab needs a title here and a panel at the same place below.
  tabs.items = {"Clipboard", "Pictures", "EPS", "MathML", "TeX", "Other Formats", "Folders", "Speech"};
  tabs.value = kPanelClipboard;
  tabs.maxValue = static_cast<std::int32_t>(tabs.items.size());
  tabs.minValue = 1;
  d.root.children.push_back(tabs);
  ui::PaneDescription panels =
      Control(widgets::kClassMultiPanelView, kPanels,
              {kOptionsWindowPanelTop, kMargin, kOptionsWindowPanelBottom, kOptionsWindowWidth - kMargin});
  panels.children = {ClipboardPanel(), PicturePanel(),      EpsPanel(),     MathMLPanel(),
                     TeXPanel(),       OtherFormatsPanel(), FoldersPanel(), SpeechPanel()};
  d.root.children.push_back(panels);
  // Its message is neither OK nor Cancel, so the loop in RunImportExportOptions carries on and the
  // window stays open.
  d.root.children.push_back(Button(kDefault, kOptionsWindowHeight - 40, kMargin, 100, "Default"));
  // Cancel starts 200 units before the right margin and is 90 wide; OK starts 100 before it and is
  // 100 wide. That leaves 10 units between them and ends OK at the margin.
  d.root.children.push_back(
      Button(ui::kMessageCancel, kOptionsWindowHeight - 40, kOptionsWindowWidth - kMargin - 200, 90, "Cancel"));
  d.root.children.push_back(
      Button(ui::kMessageOK, kOptionsWindowHeight - 40, kOptionsWindowWidth - kMargin - 100, 100, "OK"));
  return d;
}

}  // namespace vorne::dialogs
