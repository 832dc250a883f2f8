/*
 * Turns clicks and pop-up choices into commands for the front document window or the application,
 * or into direct edits of the front equation. The path starts in ListenToMessage, and the front
 * window is looked up again for an action, so no document pointer is kept between calls. In the
 * other direction, setters show the equation's font, size, spacing and undo counts, and pop-up
 * selections are set with the listener taken off so that showing a value does not send a command.
 * The style-set pop-up is built from stored names and a separate list of check marks.
 * FinishCreateSelf must run first, because it checks and connects the controls and fills the font
 * and style-set pop-ups.
 */
#include "app/toolwindows/LTopFloatToolbar.h"

#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/MenuBarResource.h"
#include "app/application/PaletteButtonRow.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/dialogs/PreferenceTables.h"
#include "app/palettes/CPopButtonList.h"
#include "app/toolwindows/LineSpacingSteps.h"
#include "app/toolwindows/TearOffPalettes.h"
#include "app/toolwindows/ToolWindowIds.h"
#include "app/toolwindows/ToolbarPopups.h"
#include "app/widgets/WidgetMessages.h"
#include "editor/CEqEdit.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetTables.h"
#include "foundation/UtilEvents.h"
#include "model/CEqPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vorne::toolwindows {

namespace {

using namespace toolbar;

// The controls in the order they are looked up, with the kind each must be.
struct ControlKind {
  ui::PaneIDT id;
  ui::ClassIDT kind;
};
// FinishCreateSelf throws when one of these is missing or of another kind, so an entry added here
// must also exist in the window's layout.
constexpr ControlKind kControls[] = {
    {kInsertFirst, kClassIconControl},
    {kInsertSecond, kClassIconControl},
    {kAlignLeft, kClassIconControl},
    {kAlignCentre, kClassIconControl},
    {kAlignRight, kClassIconControl},
    {kPreferences, kClassIconControl},
    {kToggleMathClips, kClassIconControl},
    {kToggleUserToolbar, kClassIconControl},
    {kToggleColour, kClassIconControl},
    {kToggleNudge, kClassIconControl},
    {kTogglePalettes, kClassIconControl},
    {kSpacingDown, kClassIconControl},
    {kSpacingUp, kClassIconControl},
    {kRedraw, kClassIconControl},
    {kSizeLarger, kClassIconControl},
    {kSizeSmaller, kClassIconControl},
    {kUndo, kClassIconControl},
    {kUndoCount, ui::kClassCaption},
    {kRedoCount, ui::kClassCaption},
    {kRedo, kClassIconControl},
    {kSpacingButton, ui::kClassPushButton},
    {kFontPopup, ui::kClassPopupButton},
    {kSizePopup, ui::kClassPopupButton},
    {kStylePopup, ui::kClassPopupButton},
    {kStyleSetPopup, ui::kClassPopupButton},
};

// Commands of the front document window the toolbar sends.
constexpr ui::CommandT kAlignCommands[] = {10600, 10601, 10602};
constexpr ui::CommandT kCmdLineSpacingDialog = 10639;
// A plain click sends the One command; holding Control sends the Tenth command instead.
constexpr ui::CommandT kCmdSizeUpOne = 10523, kCmdSizeUpTenth = 10524;
constexpr ui::CommandT kCmdSizeDownOne = 10525, kCmdSizeDownTenth = 10526;
// The named command takes the set's name as a length-prefixed string; the other two are sent
// without a parameter.
constexpr ui::CommandT kToolbarCmdDefaultStyleSet = 10113, kToolbarCmdFactoryStyleSet = 10114,
                       kToolbarCmdNamedStyleSet = 10115;
constexpr ui::CommandT kCmdOtherSizeDialog = 10520;
// The application's show-or-hide commands of the windows the toolbar toggles.
constexpr ui::CommandT kCmdShowUserToolbar = 2213, kCmdShowMathClips = 2214, kCmdShowColour = 2215,
                       kCmdShowNudge = 2216;

// The palette item the two insert buttons run: template group 3, items 0 and 1.
constexpr short kInsertGroup = 3;
// The pop-ups' blank font item, shown when the selection's font is not listed.
constexpr char kBlankFontItem[] = "  ";
// Decimals of the default line spacing shown before any equation.
constexpr unsigned kDefaultSpacingDecimals = 4;
// The style-set pop-up's fixed items.
const char* const kStyleSetFixedItems[] = {"Equation's Own Setting", "Default Style Set", "Factory Style Set", "-"};
// The factory values of the sum and integral symbols, the glyph accents and
// the upright word variables.
constexpr std::int16_t kFactorySumSymbol = 1, kFactoryIntSymbol = 1, kFactoryGlyphAccent = 1, kFactoryWordVariable = 0;
// The check mark put before a marked item.
constexpr char kCheckPrefix[] = "\xE2\x9C\x93 ";

// The spacing-table entry of the line spacing and the number of entries.
constexpr int kLineSpacingEntry = 55;

// Byte 0 of the result is the length, so the text is cut at 255 bytes and no terminating null is
// written. A text of 300 bytes gives out[0] = 255, and the return value is the part that was kept.
std::string ToPString(const std::string& text, unsigned char (&out)[256]) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out + 1, text.data(), n);
  return text.substr(0, n);
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts to unsigned char are needed since std::tolower is undefined for negative values.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A pop-up's items, each of them selectable.
void SetPopupItems(ui::LPane& popup, std::vector<std::string> items) {
  // Counted before the move, which may leave the vector empty. The maximum value must equal the
  // count for the last item to be selectable, as items are numbered from 1.
  const auto count = static_cast<std::int32_t>(items.size());
  popup.SetItems(std::move(items));
  popup.SetMaxValue(count);
}

// `family` begins `face` in any letter case and a space follows it.
bool IsFamilyOf(const std::string& family, const std::string& face) {
  // The size test also keeps the index in range and asks for at least one character after the
  // space. "QXa Century" has 11 characters, so in "QXa Century Italic" the character at index 11
  // must be the space. The family name alone is not a match.
  return !family.empty() && face.size() > family.size() + 1 && face[family.size()] == ' ' &&
         SameIgnoringCase(family, face.substr(0, family.size()));
}

bool ShiftOrOption() { return is_pressed(ui::kKeyCodeShift) || is_pressed(ui::kKeyCodeOption); }

}  // namespace

// Null when the top regular window is not a document window, so callers test the result before
// they use it.
CEqFrameWnd* FrontDocumentWindow() { return dynamic_cast<CEqFrameWnd*>(ui::UDesktop::FetchTopRegular()); }

// Null both without a document window and when that window has no editable equation. Callers that
// must tell the two apart also ask FrontDocumentWindow.
CEqEdit* FrontEquation() {
  CEqFrameWnd* front = FrontDocumentWindow();
  return front ? front->EditableEquation() : nullptr;
}

LTopFloatToolbar::LTopFloatToolbar(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super) {}

// The global pointer is cleared only while it still names this toolbar, so destroying an old one
// does not unregister another that has taken its place.
LTopFloatToolbar::~LTopFloatToolbar() {
  if (ed_main_toolbar() == this) ed_set_main_toolbar(nullptr);
}

// Throws where FindPaneByID would give null. It suits controls that FinishCreateSelf has proved
// present; methods that call FindPaneByID themselves do nothing when the pane is absent.
ui::LPane& LTopFloatToolbar::Control(ui::PaneIDT id) const {
  ui::LPane* pane = const_cast<LTopFloatToolbar*>(this)->FindPaneByID(id);
  if (!pane) ThrowFramework(kErrNilPointer);
  return *pane;
}

// Null unless the commander directly above this window is the application; the toggles then do
// nothing and the style-set list has no named sets.
CEqApp* LTopFloatToolbar::App() const { return dynamic_cast<CEqApp*>(GetSuperCommander()); }

CStyleSetManager* LTopFloatToolbar::StyleSets() const {
  CEqApp* app = App();
  return app ? app->StyleSets() : nullptr;
}

// The kinds are checked before anything else, since the later steps fetch controls with Control
// and fill them.
void LTopFloatToolbar::FinishCreateSelf() {
  for (const ControlKind& c : kControls) {
    ui::LPane* pane = FindPaneByID(c.id);
    if (!pane || pane->GetClassID() != c.kind) ThrowFramework(kErrNilPointer);
    pane->AddListener(this);
  }
  // The label starts from the default table; ShowLineSpacing replaces it with the front equation's
  // value later.
  Control(kSpacingButton)
      .SetDescriptor(SpacingValueLabel(CEqn::m_DefaultEqDefineSpaceTbl[kLineSpacingEntry], kDefaultSpacingDecimals));
  SetPopupItems(Control(kFontPopup), FontItems());
  // FontItems puts the blank item last, so its number equals the item count.
  SelectQuietly(kFontPopup, static_cast<std::int32_t>(Control(kFontPopup).Items().size()));
  updateStyleSetPopup();
  if (const CEqEdit* edit = FrontEquation()) ShowSizeUnit(edit->m_SizeUnit);
  // Registered only after the controls are checked and filled, so code that fetches the toolbar
  // through the global gets a finished one.
  ed_set_main_toolbar(this);
  // The registration lasts until the application ends the centre.
  CNotificationCenter::getDefaultCenter()->addObserver(this, kStyleSetListChanged);
}

void LTopFloatToolbar::listener(const char* name, void*, void*) {
  if (name && std::strcmp(name, kStyleSetListChanged) == 0) updateStyleSetPopup();
}

// The items keep the order of the font menu, so item n here is item n there. FontChosen relies on
// this when it asks the menu for the command of the chosen number. Without the menu the list holds
// just the blank item.
std::vector<std::string> LTopFloatToolbar::FontItems() const {
  std::vector<std::string> items;
  if (const ui::LMenu* menu = ui::TheMenuBar().FetchMenu(kFontMenuID))
    for (const ui::MenuItem& item : menu->Items()) items.push_back(item.text);
  items.emplace_back(kBlankFontItem);
  return items;
}

void LTopFloatToolbar::ActivateSelf() { ShowLineSpacing(); }

// A hidden toolbar is left alone, and without a document window the label falls back to the
// default spacing.
void LTopFloatToolbar::ShowLineSpacing() {
  if (!IsVisible()) return;
  ui::LPane* button = FindPaneByID(kSpacingButton);
  if (!button) return;
  if (!FrontDocumentWindow()) {
    button->SetDescriptor(
        SpacingValueLabel(CEqn::m_DefaultEqDefineSpaceTbl[kLineSpacingEntry], kDefaultSpacingDecimals));
    return;
  }
  // A front window without an equation leaves the label as it is.
  if (CEqEdit* edit = FrontEquation()) SetLineSpacingButtonValue(edit->m_EqDefineSpaceTbl[kLineSpacingEntry]);
}

void LTopFloatToolbar::MovedByUser() {
  CEqPref::sMainToolbarLocation.m_Location = GlobalBounds();
  CEqPref::sMainToolbarLocation.m_Bounds = GlobalBounds();
}

// Closing only hides the window: the object, its listeners and the global pointer stay in place.
// The cleared preference entry records the hidden state.
void LTopFloatToolbar::AttemptClose() {
  Hide();
  CEqPref::sFloatWinState[0] = 0;
  ui::LApplication::SetUpdateCommandStatus(true);
}

// A command without a front document window is dropped. When m_FrontCommandSink is set it receives
// the command in place of the window, not in addition to it.
void LTopFloatToolbar::ObeyInFront(ui::CommandT command, void* param) {
  CEqFrameWnd* front = FrontDocumentWindow();
  if (!front) return;
  if (m_FrontCommandSink)
    m_FrontCommandSink(*front, command, param);
  else
    front->ObeyCommand(command, param);
}

// A control's message is its pane id, so the cases are the same constants that kControls lists.
void LTopFloatToolbar::ListenToMessage(ui::MessageT message, void* param) {
  switch (message) {
    case kInsertFirst: InsertPaletteItem(0); return;
    case kInsertSecond: InsertPaletteItem(1); return;
    case kAlignLeft:
    case kAlignCentre:
    // The distance from kAlignLeft is the table index, so the three ids must stay consecutive and
    // in the order of kAlignCommands: distance 0 sends 10600 and distance 2 sends 10602.
    case kAlignRight: ObeyInFront(kAlignCommands[message - kAlignLeft], param); return;
    case kPreferences: OpenPreferences(false); return;
    case kToggleMathClips: ToggleWindow(kCmdShowMathClips); return;
    case kToggleUserToolbar: ToggleWindow(kCmdShowUserToolbar); return;
    case kToggleColour: ToggleWindow(kCmdShowColour); return;
    case kToggleNudge: ToggleWindow(kCmdShowNudge); return;
    case kTogglePalettes:
      if (CEqApp* app = App()) ShowHidePalettes(app->TearOffWindows());
      return;
    case kSpacingDown: StepLineSpacing(false); return;
    case kSpacingUp: StepLineSpacing(true); return;
    // A plain click opens the preferences at the line spacing field; with Shift or Option the line
    // spacing dialog is asked for instead.
    case kSpacingButton:
      if (!FrontDocumentWindow()) return;
      if (ShiftOrOption())
        ObeyInFront(kCmdLineSpacingDialog, param);
      else
        OpenPreferences(true);
      return;
    case kSizeLarger: ObeyInFront(is_pressed(ui::kKeyCodeControl) ? kCmdSizeUpTenth : kCmdSizeUpOne, nullptr); return;
    case kSizeSmaller:
      ObeyInFront(is_pressed(ui::kKeyCodeControl) ? kCmdSizeDownTenth : kCmdSizeDownOne, nullptr);
      return;
    case kUndo: UndoOrRedo(true); return;
    case kRedo: UndoOrRedo(false); return;
    case kRedraw: Redraw(); return;
    case kFontPopup: FontChosen(param); return;
    case kSizePopup: SizeChosen(param); return;
    case kStylePopup: StyleChosen(param); return;
    case kStyleSetPopup: StyleSetChosen(); return;
    default: return;
  }
}

// The command goes to the application, not the front window, so the toggles work with no document
// open.
void LTopFloatToolbar::ToggleWindow(ui::CommandT showCommand) {
  if (CEqApp* app = App()) app->ObeyCommand(showCommand, nullptr);
}

void LTopFloatToolbar::InsertPaletteItem(short item) {
  CEqFrameWnd* front = FrontDocumentWindow();
  if (!front) return;
  // A window without its palette strip has nothing to insert with.
  ui::LPane* row = front->FindPaneByID(kFirstPaletteRowID);
  auto* strip = dynamic_cast<palettes::CPopButtonList*>(row);
  // The pane with the row's id may be a container around the strip; its first sub-pane is then
  // tried.
  if (!strip && row && !row->SubPanes().empty())
    strip = dynamic_cast<palettes::CPopButtonList*>(row->SubPanes().front().get());
  if (strip) strip->Do(kInsertGroup, item);
  SetUndoRedoValue();
}

// Without `spacing` the preferences open at the tab stored in CEqPref. With it they open at the
// spacing tab, on the field whose table entry is kLineSpacingEntry.
void LTopFloatToolbar::OpenPreferences(bool spacing) {
  CEqFrameWnd* front = FrontDocumentWindow();
  if (!front) return;
  if (!spacing) {
    front->OpenPreferences(CEqPref::sPrefWinTab);
    return;
  }
  // Stays 0 when no spacing field belongs to the line spacing entry.
  ui::PaneIDT lineSpacingField = 0;
  for (const dialogs::SpacingField& f : dialogs::SpacingFields())
    if (f.spacing == kLineSpacingEntry) lineSpacingField = f.field;
  front->OpenPreferences(dialogs::prefpane::kTabSpacing, lineSpacingField);
}

void LTopFloatToolbar::UndoOrRedo(bool undo) {
  CEqFrameWnd* front = FrontDocumentWindow();
  CEqEdit* edit = FrontEquation();
  if (!front || !edit) return;
  // The caret is hidden before the equation changes and shown again after the refresh, so it is
  // not on screen while the layout under it moves. The other editing methods here keep the same
  // order.
  edit->ed_hide_caret();
  if (undo)
    edit->m_ActionMgr.Undo();
  else
    edit->m_ActionMgr.Redo();
  front->RefreshEquation();
  edit->ed_show_caret();
  SetUndoRedoValue();
}

void LTopFloatToolbar::Redraw() {
  CEqFrameWnd* front = FrontDocumentWindow();
  CEqEdit* edit = FrontEquation();
  if (!front || !edit) return;
  edit->ed_hide_caret();
  // Clearing the flag from the root down makes the boxes count as not yet drawn before the
  // refresh. The content is not edited, so the undo counts need no update.
  if (edit->m_Root) CEqn::eq_set_all_flag(edit->m_Root, EQF_DRAWN, 0);
  front->RefreshEquation();
  edit->ed_show_caret();
}

// The modifier keys choose what is stepped: the equation's line spacing, or the space above or
// below the current line. StepSpacing computes the new value, the label shows it, and the editor
// then applies it either to the line or to the whole equation.
void LTopFloatToolbar::StepLineSpacing(bool increase) {
  CEqFrameWnd* front = FrontDocumentWindow();
  CEqEdit* edit = FrontEquation();
  // Without a window, an equation or a current line there is nothing to step.
  if (!front || !edit || !edit->m_CurBox) return;
  CEq* line = edit->m_CurBox;
  EQ_BOX_INFO* info = line->GetBoxInfo();
  if (!info) return;
  const HUnit lineSpacing = edit->m_EqDefineSpaceTbl[kLineSpacingEntry];
  HUnit above = info->m_LineSpace1;
  HUnit below = info->m_LineSpace2;
  SpacingKeys keys;
  keys.control = is_pressed(ui::kKeyCodeControl) != 0;
  keys.shift = is_pressed(ui::kKeyCodeShift) != 0;
  keys.option = is_pressed(ui::kKeyCodeOption) != 0;
  const SpacingTarget target = TargetOfKeys(keys);
  // The spaces above and below are stepped only for a line whose parent is an EQ_MULTIBOX.
  // Elsewhere those keys give a beep and change nothing.
  const bool inPile = line->m_Parent && line->m_Parent->m_Type == EQ_MULTIBOX;
  if (target != SpacingTarget::LineSpacing && !inPile) {
    SysBeep();
    return;
  }
  SpacingStepInput in;
  in.value = target == SpacingTarget::LineSpacing ? lineSpacing : target == SpacingTarget::SpaceAbove ? above : below;
  in.target = target;
  in.increase = increase;
  in.fine = keys.control;
  // The step is told whether the line has neighbours on either side, because it decides the new
  // value and the beep without seeing the equation.
  in.lineBefore = line->m_Prev != nullptr;
  in.lineAfter = line->m_Next != nullptr;
  const SpacingStepResult step = StepSpacing(in);
  if (step.beep) SysBeep();
  // Copied from the old spacing so that only the number changes and the rest of the HUnit, such as
  // its unit, is kept. The same holds for `above` and `below`.
  HUnit newLine = lineSpacing;
  if (target == SpacingTarget::LineSpacing)
    newLine.m_Value = step.value;
  else if (target == SpacingTarget::SpaceAbove)
    above.m_Value = step.value;
  else
    below.m_Value = step.value;
  Control(kSpacingButton).SetDescriptor(LineSpacingLabel(newLine, above.m_Value, below.m_Value));
  edit->ed_hide_caret();
  // The line's own spaces go to the editor as a pair, so the one that was not stepped is passed
  // back with its old value.
  if (target != SpacingTarget::LineSpacing) {
    edit->ELineSpacing(&above, &below);
  } else {
    // EDefine_Spacing takes a full table, so the equation's table is copied and only entry 55
    // differs. The equation's own table is not written here; the change is left to the editor
    // call. The relation table is passed as it stands.
    HUnit spacings[kSpaceEntryCount];
    std::copy(std::begin(edit->m_EqDefineSpaceTbl), std::end(edit->m_EqDefineSpaceTbl), spacings);
    spacings[kLineSpacingEntry].m_Value = step.value;
    edit->EDefine_Spacing(spacings, reinterpret_cast<char*>(&edit->m_EqRelationTbl[0][0]));
  }
  front->RefreshEquation();
  edit->ed_show_caret();
  SetUndoRedoValue();
}

// The flag works once: the test that finds it set also clears it, so one pop-up message is dropped
// and the next goes through. Callers test for a document window first, so without one the flag
// stays set.
bool LTopFloatToolbar::SwallowedByFlag() {
  if (!m_CommandFlag) return false;
  m_CommandFlag = false;
  return true;
}

void LTopFloatToolbar::FontChosen(void* param) {
  if (!FrontDocumentWindow() || SwallowedByFlag()) return;
  const int item = Control(kFontPopup).GetValue();
  const ui::LMenu* menu = ui::TheMenuBar().FetchMenu(kFontMenuID);
  // The blank item stands for no listed font and sends nothing.
  if (!menu || item < 1 || item > menu->CountItems()) return;
  ObeyInFront(menu->CommandFromIndex(item), param);
}

// An ordinary item is translated to a command by its number. The shown-size item is different: its
// text is parsed as a size, and the size dialog opens when that fails.
void LTopFloatToolbar::SizeChosen(void* param) {
  if (!FrontDocumentWindow() || SwallowedByFlag()) return;
  ui::LPane& popup = Control(kSizePopup);
  const int item = popup.GetValue();
  if (item != kShownSizeItem) {
    ObeyInFront(ConvertIndex2Command(item, static_cast<int>(PopupKind::Size)), param);
    return;
  }
  const std::vector<std::string>& items = popup.Items();
  const std::string text = items.size() >= kShownSizeItem ? items[kShownSizeItem - 1] : std::string();
  CEqEdit* edit = FrontEquation();
  // Without an equation the text is read in points.
  const int sizeUnit = edit ? static_cast<int>(edit->m_SizeUnit) : kUnitPoint;
  if (std::optional<float> size = TypedSizeOf(text, sizeUnit)) {
    // The command receives the address of this local, so the receiver must read the size before it
    // returns.
    float points = *size;
    ObeyInFront(kCmdSetSizeFromToolbar, &points);
  } else {
    ObeyInFront(kCmdOtherSizeDialog, nullptr);
  }
}

void LTopFloatToolbar::StyleChosen(void* param) {
  if (!FrontDocumentWindow() || SwallowedByFlag()) return;
  ObeyInFront(ConvertIndex2Command(Control(kStylePopup).GetValue(), static_cast<int>(PopupKind::Style)), param);
}

// The equation's own setting and the separator match no branch, so choosing them sends nothing and
// leaves the marks as they are.
void LTopFloatToolbar::StyleSetChosen() {
  if (!FrontDocumentWindow()) return;
  const int item = Control(kStyleSetPopup).GetValue();
  if (item == kDefaultSetItem) {
    ObeyInFront(kToolbarCmdDefaultStyleSet, nullptr);
  } else if (item == kFactorySetItem) {
    ObeyInFront(kToolbarCmdFactoryStyleSet, nullptr);
  } else if (item >= kFirstStyleSetItem) {
    // The first named set has index 0 in m_StyleSetNames. The bounds test below covers a pop-up
    // number beyond the stored names.
    const std::size_t at = static_cast<std::size_t>(item - kFirstStyleSetItem);
    if (at >= m_StyleSetNames.size() || m_StyleSetNames[at].empty()) return;
    unsigned char name[256];
    ToPString(m_StyleSetNames[at], name);
    ObeyInFront(kToolbarCmdNamedStyleSet, name);
  } else {
    return;
  }
  // The command may have changed the equation's settings, so the marks and the selection are
  // worked out again.
  checkCurrentStyles();
}

// With the listener attached, SetValue could come back through ListenToMessage as a user's choice
// and send a command to the document.
void LTopFloatToolbar::SelectQuietly(ui::PaneIDT popup, std::int32_t item) {
  ui::LPane* pane = FindPaneByID(popup);
  if (!pane) return;
  pane->RemoveListener(this);
  pane->SetValue(item);
  pane->AddListener(this);
}

// `item` is numbered from 1. With 12 fonts and the blank item the count is 13, so an index of 40
// selects item 13.
void LTopFloatToolbar::SetFontIndex(unsigned long item) {
  ui::LPane* popup = FindPaneByID(kFontPopup);
  if (!popup) return;
  const auto count = static_cast<unsigned long>(popup->Items().size());
  // Past the list (the "no font" index) is the blank last item.
  SelectQuietly(kFontPopup, static_cast<std::int32_t>(item >= count ? count : item));
}

// An exact name, ignoring case, wins. Failing that the longest listed family that begins the name
// is taken, and failing that the blank last item.
void LTopFloatToolbar::SetFontIndex(const std::string& name) {
  ui::LPane* popup = FindPaneByID(kFontPopup);
  if (!popup || popup->Items().empty()) return;
  const std::vector<std::string>& items = popup->Items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (SameIgnoringCase(items[i], name)) {
      SelectQuietly(kFontPopup, static_cast<std::int32_t>(i + 1));
      return;
    }
  // A style of a family draws with a face's full name ("QXa Century Italic"),
  // which the menu does not list: its family is the font the user sees.
  std::size_t family = items.size(), familyLength = 0;
  // The last item is left out because it is the blank one. If both "QXa" and "QXa Century" are
  // listed, "QXa Century Italic" matches either, and the length test keeps the longer whatever
  // their order.
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i].size() > familyLength && IsFamilyOf(items[i], name)) {
      family = i + 1;
      familyLength = items[i].size();
    }
  SelectQuietly(kFontPopup, static_cast<std::int32_t>(family));
}

void LTopFloatToolbar::SetSizeIndex(unsigned long item) { SelectQuietly(kSizePopup, static_cast<std::int32_t>(item)); }

void LTopFloatToolbar::SetStyleIndex(unsigned long item) {
  SelectQuietly(kStylePopup, static_cast<std::int32_t>(item));
}

void LTopFloatToolbar::SetShownSizeText(const std::string& text) {
  ui::LPane* popup = FindPaneByID(kSizePopup);
  if (!popup || popup->Items().size() < kShownSizeItem) return;
  std::vector<std::string> items = popup->Items();
  // An unchanged text returns early, so the item list is not replaced for nothing.
  if (items[kShownSizeItem - 1] == text) return;
  items[kShownSizeItem - 1] = text;
  SetPopupItems(*popup, std::move(items));
}

void LTopFloatToolbar::ShowSizeUnit(int sizeUnit) {
  ui::LPane* popup = FindPaneByID(kSizePopup);
  if (!popup) return;
  std::vector<std::string> items = SizePopupItemsForUnit(sizeUnit);
  const std::vector<std::string>& shown = popup->Items();
  // The shown size is carried into the new list, since it is the size on display and not one of
  // the unit's fixed choices. `shown` refers to the pop-up's own list, so it is read before
  // SetPopupItems replaces that list.
  if (shown.size() >= kShownSizeItem) items[kShownSizeItem - 1] = shown[kShownSizeItem - 1];
  if (items == shown) return;
  SetPopupItems(*popup, std::move(items));
  popup->Refresh();
}

// Zeros stand for the spaces above and below, so this label carries the line spacing alone;
// StepLineSpacing passes the real spaces.
void LTopFloatToolbar::SetLineSpacingButtonValue(const HUnit& spacing) {
  Control(kSpacingButton).SetDescriptor(LineSpacingLabel(spacing, 0, 0));
}

void LTopFloatToolbar::SetUndoRedoValue(unsigned undoCount, unsigned redoCount) {
  ui::LPane& undo = Control(kUndoCount);
  ui::LPane& redo = Control(kRedoCount);
  undo.SetDescriptor(std::to_string(undoCount));
  redo.SetDescriptor(std::to_string(redoCount));
  undo.Refresh();
  redo.Refresh();
}

// Without a front equation the counts last shown stay on display.
void LTopFloatToolbar::SetUndoRedoValue() {
  CEqEdit* edit = FrontEquation();
  if (!edit) return;
  SetUndoRedoValue(static_cast<unsigned>(edit->m_ActionMgr.m_UndoCount),
                   static_cast<unsigned>(edit->m_ActionMgr.m_RedoCount));
}

void LTopFloatToolbar::UpdateAll() {
  checkCurrentStyles();
  SetUndoRedoValue();
  UpdateButtons();
  for (ui::PaneIDT id : {kFontPopup, kSizePopup, kStylePopup, kSpacingButton})
    if (ui::LPane* pane = FindPaneByID(id)) pane->Refresh();
}

// The palettes button is enabled only while the application has at least one tear-off palette to
// show or hide.
void LTopFloatToolbar::UpdateButtons() {
  ui::LPane* toggle = FindPaneByID(kTogglePalettes);
  if (!toggle) return;
  CEqApp* app = App();
  if (app && AnyTearOffPalette(app->TearOffWindows()))
    toggle->Enable();
  else
    toggle->Disable();
}

// Items are numbered from 1 and the list grows as needed, with the new entries unchecked: marking
// item 7 in a list of 3 leaves items 4 to 6 unchecked. This only records the mark;
// ShowStyleSetItems puts it on screen.
void LTopFloatToolbar::CheckItem(int item, bool checked) {
  if (item < 1) return;
  if (static_cast<std::size_t>(item) > m_StyleSetChecks.size()) m_StyleSetChecks.resize(static_cast<std::size_t>(item));
  m_StyleSetChecks[static_cast<std::size_t>(item - 1)] = checked;
}

// An item beyond the recorded marks counts as unchecked, so the list may be shorter than the
// pop-up.
bool LTopFloatToolbar::StyleSetItemChecked(int item) const {
  return item >= 1 && static_cast<std::size_t>(item) <= m_StyleSetChecks.size() &&
         m_StyleSetChecks[static_cast<std::size_t>(item - 1)];
}

// The name comes from the stored lists and not from the pop-up's text, which may begin with the
// check mark. Item 2 gives "Default Style Set"; the separator or no selection gives an empty
// string.
std::string LTopFloatToolbar::CurrentStyleSetName() {
  ui::LPane* popup = FindPaneByID(kStyleSetPopup);
  if (!popup) return {};
  const int item = popup->GetValue();
  // The fixed items end with a separator, just before the first named set.
  if (item >= 1 && item < kFirstStyleSetItem - 1) return kStyleSetFixedItems[item - 1];
  // For an item before the first named set the difference is negative and wraps to a huge index,
  // so the next line tests the item before using it.
  const std::size_t at = static_cast<std::size_t>(item - kFirstStyleSetItem);
  return item >= kFirstStyleSetItem && at < m_StyleSetNames.size() ? m_StyleSetNames[at] : std::string();
}

// Rebuilds the pop-up from the fixed items, the stored names and the recorded marks. Starting from
// unmarked names keeps check marks from piling up over repeated calls.
void LTopFloatToolbar::ShowStyleSetItems() {
  ui::LPane* popup = FindPaneByID(kStyleSetPopup);
  if (!popup) return;
  std::vector<std::string> items(std::begin(kStyleSetFixedItems), std::end(kStyleSetFixedItems));
  items.insert(items.end(), m_StyleSetNames.begin(), m_StyleSetNames.end());
  for (std::size_t i = 0; i < items.size(); ++i)
    if (StyleSetItemChecked(static_cast<int>(i + 1))) items[i] = kCheckPrefix + items[i];
  // The selection is saved and restored around the new items, with the listener off so that
  // neither step is taken for a choice.
  const std::int32_t value = popup->GetValue();
  popup->RemoveListener(this);
  SetPopupItems(*popup, std::move(items));
  popup->SetValue(value);
  popup->AddListener(this);
}

void LTopFloatToolbar::updateStyleSetPopup() {
  ui::LPane* popup = FindPaneByID(kStyleSetPopup);
  if (!popup) return;
  m_StyleSetNames.clear();
  // Marks are kept by position, so they cannot outlive the list of names they were made for.
  m_StyleSetChecks.clear();
  if (CStyleSetManager* manager = StyleSets()) {
    m_StyleSetNames = StyleSetPopupNames(manager->getCount(), [manager](int i, std::string& name) {
      StyleSetSpec spec{};
      if (!manager->getStyleSetInfoAt(i, &spec)) return false;
      // The stored name is length-prefixed: byte 0 is its length and the text starts at byte 1.
      name.assign(reinterpret_cast<const char*>(spec.m_Name + 1), spec.m_Name[0]);
      return true;
    });
  }
  // Needed before the check, because checkCurrentStyles returns early without an equation and the
  // new names must appear even then.
  ShowStyleSetItems();
  checkCurrentStyles();
}

// Compares the front equation's settings with the factory and default ones, records the marks, and
// then redraws the list and moves the selection to match.
void LTopFloatToolbar::checkCurrentStyles() {
  ui::LPane* popup = FindPaneByID(kStyleSetPopup);
  CEqEdit* edit = FrontEquation();
  // The manager is fetched only when there is an equation, so the test below also guarantees that
  // `edit` is not null.
  CStyleSetManager* manager = edit ? StyleSets() : nullptr;
  if (!popup || !manager) return;
  // The manager compares the spacing, size, style and relation tables; the fonts and the four
  // single settings are compared here. One difference is enough to make the result false.
  const bool factory =
      manager->isSameStyleSetting(CEqn::m_FactoryEqDefineSpaceTbl, CEqn::m_FactoryEqDefineSizeTbl,
                                  CEqn::m_FactoryEqDefineStyleTbl,
                                  reinterpret_cast<const char*>(&CEqn::m_FactoryEqRelationTbl[0][0])) &&
      isSameFontTable(&edit->m_EqFontTbl[0][0], &CEqn::m_FactoryEqFontTbl[0][0]) &&
      edit->m_SumSymbolIdx == kFactorySumSymbol && edit->m_IntSymbolIdx == kFactoryIntSymbol &&
      edit->m_UseGlyphVectorAccent == kFactoryGlyphAccent && edit->m_noUCVariableForWord == kFactoryWordVariable;
  const bool defaults =
      manager->isSameStyleSetting(CEqn::m_DefaultEqDefineSpaceTbl, CEqn::m_DefaultEqDefineSizeTbl,
                                  CEqn::m_DefaultEqDefineStyleTbl,
                                  reinterpret_cast<const char*>(&CEqn::m_DefaultEqRelationTbl[0][0])) &&
      isSameFontTable(&edit->m_EqFontTbl[0][0], &CEqn::m_DefaultEqFontTbl[0][0]) &&
      edit->m_SumSymbolIdx == CEqn::m_DefaultSumSymbolIdx && edit->m_IntSymbolIdx == CEqn::m_DefaultIntSymbolIdx &&
      edit->m_UseGlyphVectorAccent == CEqn::m_DefaultUseGlyphVectorAccent &&
      edit->m_noUCVariableForWord == CEqn::m_Default_noUCVariableForWord;
  const StyleSetMarks marks = MarksOfStyleSettings(factory, defaults);
  CheckItem(kOwnSettingItem, marks.own);
  CheckItem(kDefaultSetItem, marks.defaults);
  CheckItem(kFactorySetItem, marks.factory);
  const int current = popup->GetValue();
  // The manager is handed this toolbar and the selected item to deal with the named sets. It must
  // run before ShowStyleSetItems, which turns the recorded marks into item texts.
  const int matched = manager->checkMarkStyleSet(this, current);
  ShowStyleSetItems();
  // A result of 0 leaves the selection where it is.
  if (const int select = StyleSetSelection(matched, current, marks)) SelectQuietly(kStyleSetPopup, select);
}

}  // namespace vorne::toolwindows
