/*
 * Builds the preference window as plain data, a tree of pane descriptions, without creating a
 * window or storing a setting. PreferenceWindowDescription at the end is the entry point: it asks
 * one builder per tab for a panel, and those builders join small helpers for captions, fields and
 * pop-ups into rows. The dialog code finds controls again by pane id, often as a first id plus a
 * row number, so ids, row order and menu item order here must agree with the tables that code
 * reads. SpaceKindItems is shared by the menus that offer a kind of space. The font menus are read
 * from the font registry while the description is built.
 */
#include "app/dialogs/PreferenceWindowDescription.h"

#include "app/dialogs/CEqPrefSpaceAddition.h"
#include "app/dialogs/DialogLayout.h"
#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/dialogs/PreferenceTables.h"
#include "app/dialogs/SpacingEntryNames.h"
#include "app/view/ViewRatePresets.h"
#include "app/widgets/WidgetMessages.h"
#include "model/EqNames.h"
#include "platform/fonts/FontRegistry.h"

namespace vorne::dialogs {

namespace {

using namespace layout;
using namespace prefpane;

constexpr short kPreferenceWidth = 760;
constexpr short kPreferenceHeight = 560;
constexpr short kPreferencePanelTop = 48;
// The bottom is 560 - 60 = 500, so a panel is 500 - 48 = 452 high. The button row starts below it,
// at 560 - 44 = 516.
constexpr short kPreferencePanelBottom = kPreferenceHeight - 60;
constexpr short kPanelWidth = kPreferenceWidth - 2 * kMargin;
// The spacing panel: the grid over the pages on the left, the illustration on the right.
constexpr short kGridHeight = 70;
constexpr short kPagesWidth = 440;
// The pages end at 440 and the picture runs from 450 to 690. The sizes panel puts its picture at
// the same place, so its own controls have to stay left of 450.
constexpr short kPictureLeft = kPagesWidth + 10;
constexpr short kPictureSize = 240;

// The frame starts at 0, 0 because a panel is placed relative to the multi-panel view that holds
// it. Frames are given as top, left, bottom, right, which is why the height comes before the
// width. The default height is that of a whole tab; the spacing pages pass a smaller one.
ui::PaneDescription PreferencePanel(std::vector<ui::PaneDescription> controls,
                                    short height = kPreferencePanelBottom - kPreferencePanelTop) {
  ui::PaneDescription panel;
  panel.classId = ui::kClassView;
  panel.frame = {0, 0, height, kPanelWidth};
  panel.children = std::move(controls);
  return panel;
}

// Only the class differs from an ordinary field. The dialog reads and writes these panes as
// HUnitEditText, so a plain Field in their place would not offer the calls it makes.
ui::PaneDescription PreferenceUnitField(ui::PaneIDT id, short top, short left) {
  ui::PaneDescription field = Field(id, top, left, 80);
  field.classId = widgets::kClassUnitEditText;
  return field;
}

// Placed at 296 beside a field that runs from 210 to 290, the pop-up ends at 366. Its item number
// is used directly as the unit code, so the order of UnitItems() must follow those codes.
ui::PaneDescription UnitPopUp(ui::PaneIDT id, short top, short left) { return PopUp(id, top, left, 70, UnitItems()); }

// The base travels in classData as the number of the first picture, and the dialog later picks one
// with SetViewIndex. The value message is cleared so that changing the picture does not count as a
// command from the user.
ui::PaneDescription Picture(ui::PaneIDT id, Rect frame, int base) {
  ui::PaneDescription picture = Control(widgets::kClassPictureView, id, frame);
  picture.valueMessage = ui::kMessageNothing;
  picture.classData = {base};
  return picture;
}

// Counting starts at 0 while pop-up items start at 1, so item n shows the number n - 1.
// Numbered("Class ", 3) gives "Class 0", "Class 1" and "Class 2", and item 3 is "Class 2". A count
// of 0 gives an empty list.
std::vector<std::string> Numbered(const char* prefix, int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back(std::string(prefix) + std::to_string(i));
  return items;
}

// Lays out the fields that the spacing table assigns to this page, in table order, then adds the
// one switch or menu that some pages have below them. A page number without fields or a switch
// gives an empty panel, which still takes its place among the pages.
ui::PaneDescription SpacingPage(int page) {
  std::vector<ui::PaneDescription> controls;
  int row = 0;
  for (const SpacingField& f : SpacingFields()) {
    // The row number advances only for fields that are kept, so fields of other pages leave no
    // gaps.
    if (f.page != page) continue;
    controls.push_back(Caption(Row(row), 0, 200, SpacingEntryName(f.spacing) + ":"));
    controls.push_back(PreferenceUnitField(f.field, Row(row), 210));
    // The pop-up's id is the field's id plus a fixed offset. The dialog uses the same sum to get
    // from a field to its unit, so the two must change together.
    controls.push_back(UnitPopUp(f.field + kUnitPopupOffset, Row(row), 296));
    ++row;
  }
  // Both helpers capture the row by reference and advance it, so whatever they add lands under the
  // last field. In choice the caption must be added first, since the pop-up's line moves the row
  // on.
  auto check = [&](ui::PaneIDT id, const char* text) { controls.push_back(CheckBox(id, Row(row++), 0, 400, text)); };
  auto choice = [&](ui::PaneIDT id, const char* text, std::vector<std::string> items) {
    controls.push_back(Caption(Row(row), 0, 200, text));
    // A left edge of 210 and a width of 156 end at 366, flush with the unit pop-ups above.
    controls.push_back(PopUp(id, Row(row++), 210, 156, std::move(items)));
  };
  switch (page) {
    case 1: check(kLineGapSwitch, "Fixed gap between lines"); break;
    case 5: check(kTightSwitch, "Tight limits"); break;
    // The items read "0" to "9", so a stored count of 3 is item 4. ShowSwitchControls adds the 1
    // when it shows the value.
    case 14: choice(kCountPopup, "Dots in a row:", Numbered("", 10)); break;
    case 15: check(kNoDivideSwitch, "Keep the fraction bar whole"); break;
    case 17: choice(kGapPopup, "Gap kind:", Numbered("Kind ", 10)); break;
    default: break;
  }
  // The page gives up the grid's 70 and a gap of 10: 452 - 80 = 372, the height of the multi-panel
  // view it sits in.
  return PreferencePanel(std::move(controls), kPreferencePanelBottom - kPreferencePanelTop - kGridHeight - 10);
}

ui::PaneDescription RelationPage() {
  // Both neighbour menus share this list. Item n stands for class n - 1, and the dialog subtracts
  // 1 from the two items to find the cell in the relation table.
  std::vector<std::string> classes = Numbered("Class ", kRelationClassItems);
  std::vector<ui::PaneDescription> controls = {Caption(Row(0), 0, 120, "Left neighbour:"),
                                               PopUp(kRelationRow, Row(0), 130, 170, classes),
                                               Caption(Row(1), 0, 120, "Right neighbour:"),
                                               PopUp(kRelationColumn, Row(1), 130, 170, classes),
                                               Caption(Row(2), 0, 120, "Space:"),
                                               PopUp(kRelationKind, Row(2), 130, 250, SpaceKindItems()),
                                               Caption(Row(4), 0, 120, "Special space 1:"),
                                               PopUp(kRelationSpecial1, Row(4), 130, 250, SpaceKindItems()),
                                               Caption(Row(5), 0, 120, "Special space 2:"),
                                               PopUp(kRelationSpecial2, Row(5), 130, 250, SpaceKindItems()),
                                               CheckBox(kRelationApart, Row(7), 0, 400, "Keep classes 9 and 10 apart"),
                                               CheckBox(kRelationFlag2, Row(8), 0, 400, "Second relation switch"),
                                               CheckBox(kRelationFlag3, Row(9), 0, 400, "Third relation switch")};
  return PreferencePanel(std::move(controls), kPreferencePanelBottom - kPreferencePanelTop - kGridHeight - 10);
}

ui::PaneDescription SpacingPanel() {
  // The grid and the page view report no value message of their own here.
  ui::PaneDescription grid = Control(kClassSpaceAddition, kSpaceAddition, At(0, 0, 320, kGridHeight));
  grid.valueMessage = ui::kMessageNothing;
  ui::PaneDescription pages = Control(widgets::kClassMultiPanelView, kSpacingPages,
                                      {kGridHeight + 10, 0, kPreferencePanelBottom - kPreferencePanelTop, kPagesWidth});
  pages.valueMessage = ui::kMessageNothing;
  // Pages are added in number order, so page n is child n counting from 1, and the relation page
  // takes the place after the last of them. Reordering the children would show the wrong page for
  // a number.
  for (int page = 1; page <= CEqPrefSpaceAddition::kButtons - 1; ++page) pages.children.push_back(SpacingPage(page));
  pages.children.push_back(RelationPage());
  ui::PaneDescription relationPicture =
      Picture(kRelationPicture, At(kPictureSize + 10, kPictureLeft, kPictureSize, 100), kRelationTablePicture);
  // The relation picture starts hidden, as the first pages have no use for it; it lies 10 below
  // the main illustration.
  relationPicture.visible = false;
  return PreferencePanel({grid, pages,
                          Picture(kSpacingPicture, At(0, kPictureLeft, kPictureSize, kPictureSize), kIllustrationBase),
                          relationPicture});
}

ui::PaneDescription StylesPanel() {
  // One copy of the menu is taken and given to the row pop-ups and to the one for other fonts, so
  // the same item number means the same font in each of them.
  std::vector<std::string> fonts = FontRegistry::Instance().StandardFontMenu();
  std::vector<ui::PaneDescription> controls = {
      Caption(Row(0), 0, 90, "Style group:"),
      PopUp(kStyleGroup, Row(0), 100, 200, {"Text size", "Script sizes", "Other sizes"}),
      Caption(Row(0), 320, 200, ""),
  };
  // Caption takes no id, so it is set on the element just added. This must stay directly after the
  // list, before anything else is pushed, or another pane would receive the id.
  controls.back().id = kStyleGroupNote;
  for (int row = 0; row < kStyleRows; ++row) {
    // Row 0 holds the style group menu, so style 0 goes on row 1.
    const short top = Row(row + 1);
    // Row k edits style k of the group: its label names that style.
    controls.push_back(Caption(top, 0, 130, eq_style_label(row)));
    // The ids of a row are the first id of each column plus the row, which lets the dialog reach a
    // control by arithmetic. Each id range must therefore have room for kStyleRows consecutive
    // numbers.
    controls.push_back(PopUp(kFirstRowFont + row, top, 140, 260, fonts));
    controls.push_back(CheckBox(kFirstRowBold + row, top, 410, 60, "Bold"));
    controls.push_back(CheckBox(kFirstRowItalic + row, top, 474, 66, "Italic"));
    controls.push_back(CheckBox(kFirstRowPosition + row, top, 546, 150, ""));
  }
  // The large symbols have no font menu or face boxes, only the position box, which is lined up at
  // 546 with the column above.
  const short etc = Row(kStyleRows + 1);
  controls.push_back(Caption(etc, 0, 130, "Large symbols"));
  controls.push_back(CheckBox(kSymbolPosition, etc, 546, 150, ""));
  controls.push_back(Caption(Row(kStyleRows + 2), 0, 130, "Other fonts"));
  controls.push_back(PopUp(kEtcFont, Row(kStyleRows + 2), 140, 260, fonts));
  controls.push_back(CheckBox(kEtcPosition, Row(kStyleRows + 2), 546, 150, ""));
  controls.push_back(Caption(Row(kStyleRows + 3), 0, 130, "Font set:"));
  controls.back().id = kFontSetCaption;
  controls.push_back(PopUp(kFontSet, Row(kStyleRows + 3), 140, 260,
                           {"Earlier pieces and accents", "Earlier big-symbol pieces", "Earlier accents",
                            "The program's fonts", "The equation's own fonts"}));
  controls.push_back(CheckBox(kUprightWords, Row(kStyleRows + 4), 0, 500, "No upright variables in words"));
  return PreferencePanel(std::move(controls));
}

ui::PaneDescription SizesPanel() {
  // Indexed by row, so the names must stay in the order of SizeRows() and there must be at least
  // as many names as rows.
  static const char* const kSizeNames[] = {"Full",
                                           "Subscript/Superscript",
                                           "Sub-Subscript/Superscript",
                                           "Symbol",
                                           "Sub-Symbol",
                                           "User 1",
                                           "User 2",
                                           "User 3",
                                           "Integral symbol",
                                           "Integral script",
                                           "Sub-Sub-Subscript/Superscript"};
  std::vector<ui::PaneDescription> controls;
  int row = 0;
  for (const SizeRow& size : SizeRows()) {
    controls.push_back(Caption(Row(row), 0, 200, kSizeNames[row]));
    controls.push_back(PreferenceUnitField(size.field, Row(row), 210));
    controls.push_back(UnitPopUp(size.popup, Row(row), 296));
    ++row;
  }
  controls.push_back(CheckBox(kLargeSizes, Row(row++), 0, 380, "Use the integral sizes"));
  // The caption holds a blank until SizeInfo writes a conversion into it; the id set on the next
  // line is how it is found.
  controls.push_back(Caption(Row(row), 0, 380, " "));
  controls.back().id = kSizeInfo;
  // This picture has the same pane id as the one on the spacing panel, but another base. The id
  // alone does not tell the two apart, so a lookup has to begin from the right panel.
  controls.push_back(Picture(kSpacingPicture, At(0, kPictureLeft, kPictureSize, kPictureSize), kSizeIllustrationBase));
  controls.push_back(Caption(Row(row + 2), 0, 380, "Relation spacing at size:"));
  // Four boxes to a line, 160 apart. Box 5 falls on the second line (5 / 4 = 1) in the second
  // column (160 * 1 = 160).
  for (int i = 0; i < kRelationSizeSwitches; ++i)
    controls.push_back(CheckBox(kFirstRelationOff + i, Row(row + 3 + i / 4), static_cast<short>(160 * (i % 4)), 150,
                                "Size " + std::to_string(i)));
  return PreferencePanel(std::move(controls));
}

ui::PaneDescription SymbolsPanel() {
  std::vector<ui::PaneDescription> controls = {
      Caption(Row(0), 0, 110, "Arrow heads:"),
      PopUp(kArrowStyle, Row(0), 120, 200, {"The equation's own", "None", "Standard", "Broad", "Slender", "Triangle"}),
  };
  ui::PaneDescription preview = Control(widgets::kClassPictureRsrcView, kArrowPreview, At(Row(1), 0, 140, 125));
  preview.valueMessage = ui::kMessageNothing;
  controls.push_back(preview);
  static const char* const kTexts[] = {"Height", "Tip", "Barb", "Spread", "Shaft"};
  for (int i = 0; i < 5; ++i) {
    controls.push_back(Caption(Row(1 + i), 150, 60, kTexts[i]));
    // The empty caption beside each name is where the measure is shown; its id is the first text
    // id plus the index.
    controls.push_back(Caption(Row(1 + i), 214, 60, ""));
    controls.back().id = kArrowHeightText + i;
  }
  static const char* const kButtons[] = {"Taller",     "Lower",  "Tip left", "Tip right", "Barb left",
                                         "Barb right", "Spread", "Narrow",   "Thicker",   "Thinner"};
  // The loop runs over the id range, ends included, and the labels are matched by position, so a
  // new button needs both an id in the range and a label. Button 7, "Narrow", goes to Row(8) at
  // left 200.
  for (int i = 0; i <= kLastArrowButton - kFirstArrowButton; ++i)
    controls.push_back(
        Button(kFirstArrowButton + i, Row(7 + i / 5), static_cast<short>(100 * (i % 5)), 96, kButtons[i]));
  controls.push_back(CheckBox(kGlyphAccents, Row(10), 0, 400, "Draw accents as outlines"));
  controls.push_back(Caption(Row(11), 0, 110, "Sum symbol:"));
  controls.push_back(PopUp(kSumSymbol, Row(11), 120, 160, {"Upright", "Slanted", "Large", "Large slanted"}));
  controls.push_back(Picture(kSumPicture, At(Row(11), 290, 40, 40), kFirstSymbolPicture));
  controls.push_back(Caption(Row(13), 0, 110, "Integral symbol:"));
  controls.push_back(PopUp(kIntegralSymbol, Row(13), 120, 160, {"Slanted", "Upright", "Other"}));
  // It counts from the same first picture, 20006, as the sum symbol does, so the integral pictures
  // 20008 to 20010 lie 2 to 4 places on.
  controls.push_back(Picture(kIntegralPicture, At(Row(13), 290, 40, 40), kFirstSymbolPicture));
  // The order is plain, Shift, Ctrl, the same as in kSpaceKinds, so one index serves the pane id
  // and the option.
  const char* kSpaceTitles[] = {"Space bar:", "Shift+Space:", "Ctrl+Space:"};
  for (int i = 0; i < 3; ++i) {
    controls.push_back(Caption(Row(i), 400, 110, kSpaceTitles[i]));
    controls.push_back(PopUp(kSpaceKind + i, Row(i), 510, 200, SpaceKindItems()));
  }
  return PreferencePanel(std::move(controls));
}

// The view scale's items are the zoom presets, in their order: the item
// chosen is the preset a new window opens at.
std::vector<std::string> ViewScaleItems() {
  // Made from the preset table rather than written out, so that item n remains preset n - 1 when
  // presets are added or moved.
  std::vector<std::string> items;
  for (const ViewRatePreset& preset : kViewRatePresets) items.push_back(std::to_string(preset.rate) + "%");
  return items;
}

ui::PaneDescription GeneralPanel() {
  ui::PaneDescription caret;
  caret.classId = ui::kClassRadioGroup;
  // The group covers rows 6 and 7, so the next check box starts on row 8. The radio buttons are
  // placed relative to the group, at 0 and one row height down, and must be its children to
  // exclude each other.
  caret.frame = {Row(6), 0, Row(8), 500};
  caret.children = {RadioButton(kCaretIntoSlot, 0, 0, 500, "After an insertion the caret goes into the first slot"),
                    RadioButton(kCaretAfter, kRowHeight, 0, 500, "After an insertion the caret goes after it")};
  return PreferencePanel({Caption(Row(0), 0, 120, "View scale:"), PopUp(kViewScale, Row(0), 130, 120, ViewScaleItems()),
                          CheckBox(kAutoRecovery, Row(1), 0, 500, "Keep copies for recovery"),
                          CheckBox(kAlertFormat, Row(2), 0, 500, "Say when an opened file is of another version"),
                          CheckBox(kKeepSelection, Row(3), 0, 500, "A template keeps the selection it replaces"),
                          CheckBox(kMissingFonts, Row(4), 0, 500, "Check for missing fonts"),
                          CheckBox(kSaveOnSuspend, Row(5), 0, 500, "Save the front equation when switching away"),
                          caret, CheckBox(kCheckUpdate, Row(8), 0, 500, "Check for updates"),
                          CheckBox(kFontMenuOption, Row(9), 0, 500, "Font menu with family submenus"),
                          CheckBox(kAntiAliasOff, Row(10), 0, 500, "Turn off anti-aliasing"),
                          Button(kImportExport, Row(12), 0, 240, "Import and Export Options…")});
}

}  // namespace

// Fills the menu by asking for the kind of each item and then naming it. Items are numbered from 1
// and the vector from 0, hence the item - 1.
std::vector<std::string> SpaceKindItems() {
  std::vector<std::string> items(kSpaceKindItems);
  for (int item = 1; item <= kSpaceKindItems; ++item) {
    const std::int8_t kind = GetSpaceKindFromMenuIndex(static_cast<std::int16_t>(item));
    // An item gets a name only if its kind leads back to that same item. Otherwise the kind
    // belongs to another item, and naming it here would list it twice, so the text stays empty.
    items[item - 1] = GetMenuIndexFromSpaceKind(kind) == item ? eq_space_name(kind) : "";
  }
  // The items without a kind of their own head the groups of the menu.
  items[0] = eq_space_name(5);
  items[1] = "Parts of the em:";
  items[11] = "Parts of the full size:";
  items[19] = "Points:";
  items[26] = "Q:";
  items[33] = "Negative:";
  return items;
}

// The window is described as hidden, so whoever creates it has to show it. Children are copied
// into the root when pushed, which is why each pane is finished before its push_back.
ui::WindowDescription PreferenceWindowDescription() {
  ui::WindowDescription d;
  d.id = kPreferenceDialogID;
  d.kind = ui::WindowKind::Modal;
  d.root.classId = kClassPreferenceDialog;
  d.root.text = "Preferences";
  d.root.frame = {0, 0, kPreferenceHeight, kPreferenceWidth};
  d.root.visible = false;
  ui::PaneDescription tabs = Control(ui::kClassTabs, kTabs, {kMargin / 2, kMargin, 40, kPreferenceWidth - kMargin});
  // The tabs and the panels below are matched by position. A new tab needs its panel at the same
  // place in panels.children; the largest tab value follows from the number of items.
  tabs.items = {"Spacing", "Styles", "Sizes", "Symbols and Arrows", "General"};
  tabs.value = kTabSpacing;
  tabs.minValue = 1;
  tabs.maxValue = static_cast<std::int32_t>(tabs.items.size());
  tabs.valueMessage = kMsgTabs;
  d.root.children.push_back(tabs);
  ui::PaneDescription panels =
      Control(widgets::kClassMultiPanelView, prefpane::kPanels,
              {kPreferencePanelTop, kMargin, kPreferencePanelBottom, kPreferenceWidth - kMargin});
  panels.valueMessage = ui::kMessageNothing;
  panels.children = {SpacingPanel(), StylesPanel(), SizesPanel(), SymbolsPanel(), GeneralPanel()};
  d.root.children.push_back(panels);
  const short buttons = kPreferenceHeight - 44;
  d.root.children.push_back(Button(kFactory, buttons, kMargin, 120, "Factory Settings"));
  d.root.children.push_back(Button(kSetAsDefault, buttons, kMargin + 128, 130, "Set as Default"));
  d.root.children.push_back(Button(kUseDefaults, buttons, kMargin + 266, 120, "Use Defaults"));
  // The right-hand buttons are measured back from the margin: Apply ends 206 before it, Cancel
  // runs from 198 to 108 before it, and OK ends on it, which leaves gaps of 8.
  d.root.children.push_back(Button(kApply, buttons, kPreferenceWidth - kMargin - 296, 90, "Apply"));
  ui::PaneDescription cancel = Button(kCancelButton, buttons, kPreferenceWidth - kMargin - 198, 90, "Cancel");
  // Cancel and OK send the framework's standard messages in place of the ones Button gave them.
  cancel.valueMessage = ui::kMessageCancel;
  d.root.children.push_back(cancel);
  ui::PaneDescription ok = Button(kOKButton, buttons, kPreferenceWidth - kMargin - 100, 100, "OK");
  ok.valueMessage = ui::kMessageOK;
  d.root.children.push_back(ok);
  return d;
}

}  // namespace vorne::dialogs
