/*
 * Builds and runs the modal dialog that edits one colour's name, model, values, spot or process
 * kind and overprint mode. RunColorNameDialog makes a session with a working copy of the colour
 * and passes messages to Heard until Cancel or an accepted OK; only the latter writes to the
 * caller's colour. SetColorValues puts a colour into the panes and GetColorValues reads the panes
 * back into the working copy. m_Updating is raised while the session itself fills value fields,
 * pop-ups and radio buttons, so that Heard does not take those changes for the user's.
 * RegisterColorNameDialog must have run before the dialog is opened.
 */
#include "app/toolwindows/CColorNameDlg.h"

#include "app/dialogs/DialogLayout.h"
#include "app/widgets/DropPanes.h"
#include "app/widgets/HUnitEditText.h"
#include "app/widgets/WidgetMessages.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "platform/core/FrameworkException.h"
#include "platform/core/PString.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/DialogHandler.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Registrar.h"

#include <cstdio>

namespace vorne::toolwindows {

namespace {

using namespace dialogs::layout;

constexpr short kColorNameWidth = 420;
constexpr short kColorNameHeight = 342;
constexpr short kFieldLeft = 110;
constexpr short kColorNameFieldWidth = 70;
constexpr short kWebPopupWidth = 290;
constexpr short kValuesTop = 96;
// The two groups need different numbers, or choosing an overprint mode would switch off the choice
// between process and spot.
constexpr std::int16_t kRadioGroupKind = 1;
constexpr std::int16_t kRadioGroupOverprint = 2;
constexpr int kFixedWebItems = 2;
constexpr int kColourFieldDecimals = 2;  // the grey field's level after a change

std::string WindowText(unsigned short index) {
  // Room for a Pascal string at its longest: a length byte and 255 characters.
  unsigned char item[256];
  GetIndString(item, static_cast<std::int16_t>(texts::kColourWindowList), static_cast<std::int16_t>(index));
  return PStringToString(item);
}

std::vector<std::string> WebItems() {
  // These two entries stand before the table's colours, so their number must agree with
  // kFirstWebColorItem, which Heard subtracts to get from an item to its table index.
  std::vector<std::string> items = {"Custom", "-"};
  for (const WEB_COLOR& web : WebColorTable) {
    char text[64];
    std::snprintf(text, sizeof text, "%d  %s", web.number, web.name);
    items.emplace_back(text);
  }
  return items;
}

ui::WindowDescription ColorNameDialogDescription() {
  std::vector<ui::PaneDescription> c;
  c.push_back(Caption(kMargin + 3, kMargin, 80, "Name:"));
  c.push_back(Field(kNameField, kMargin, kFieldLeft, kColorNameWidth - kFieldLeft - kMargin));
  // Lies where the name field is and starts hidden; Heard shows one of the two at a time as the
  // automatic name is switched.
  ui::PaneDescription automatic = Caption(kMargin + 3, kFieldLeft, kColorNameWidth - kFieldLeft - kMargin, "");
  automatic.id = kAutomaticNameText;
  automatic.visible = false;
  c.push_back(automatic);
  c.push_back(CheckBox(kAutomaticNameBox, kMargin + kRowHeight, kFieldLeft, 200, "Automatic name"));
  c.push_back(Caption(kValuesTop - kRowHeight + 3, kMargin, 80, "Model:"));
  // The session uses the pop-up's value directly as the colour's model number, in both directions,
  // so the order of these items must follow the model constants.
  c.push_back(PopUp(kModelPopup, kValuesTop - kRowHeight, kFieldLeft, 120, {"RGB", "CMYK", "Gray", "Web RGB"}));
  // Each row is a label, a field and a unit whose ids are a base plus i, which is how the session
  // finds them. Labels and units start empty because AdjustValues fills them to suit the model.
  for (int i = 0; i < kColorFieldCount; ++i) {
    const short top = static_cast<short>(kValuesTop + 4 + i * kRowHeight);
    ui::PaneDescription label = Caption(static_cast<short>(top + 3), kMargin, 90, "");
    label.id = static_cast<ui::PaneIDT>(kFirstValueLabel + i);
    c.push_back(label);
    c.push_back(Control(widgets::kClassUnitEditText, static_cast<ui::PaneIDT>(kFirstValueField + i),
                        At(top, kFieldLeft, kColorNameFieldWidth)));
    ui::PaneDescription unit = Caption(static_cast<short>(top + 3), kFieldLeft + kColorNameFieldWidth + 6, 50, "");
    unit.id = static_cast<ui::PaneIDT>(kFirstUnitLabel + i);
    c.push_back(unit);
  }
  c.push_back(Control(widgets::kClassColorPane, kSwatchPane, At(kValuesTop + 4, 260, 60, 60)));
  c.push_back(Button(kPickerButton, kValuesTop + 70, 250, 80, "Other…"));
  // Leaves room for four value rows, the number CMYK needs.
  const short webTop = kValuesTop + 4 + 4 * kRowHeight;
  ui::PaneDescription webLabel = Caption(webTop + 3, kMargin, 90, "Web colour:");
  webLabel.id = kWebLabel;
  webLabel.visible = false;
  c.push_back(webLabel);
  // Shown for web RGB only; wide enough for the longest web colour's name.
  ui::PaneDescription web = PopUp(kWebPopup, webTop, kFieldLeft, kWebPopupWidth, WebItems());
  web.visible = false;
  c.push_back(web);
  const short kindTop = webTop + kRowHeight + 6;
  ui::PaneDescription group =
      Control(ui::kClassGroupBox, kKindGroup, At(kindTop, kMargin, kColorNameWidth - 2 * kMargin, 56));
  group.valueMessage = ui::kMessageNothing;
  c.push_back(group);
  c.push_back(RadioButton(kProcessRadio, kindTop + 6, kMargin + 8, 90, "Process"));
  c.push_back(RadioButton(kSpotRadio, kindTop + 28, kMargin + 8, 90, "Spot"));
  c.push_back(RadioButton(kOverprintAutomaticRadio, kindTop + 6, 150, 120, "Automatic"));
  c.push_back(RadioButton(kOverprintOnRadio, kindTop + 28, 150, 120, "Overprint"));
  c.push_back(RadioButton(kOverprintOffRadio, kindTop + 6, 280, 120, "Knockout"));
  c.push_back(Button(ui::kMessageCancel, kColorNameHeight - 40, kColorNameWidth - kMargin - 200, 90, "Cancel"));
  c.push_back(Button(ui::kMessageOK, kColorNameHeight - 40, kColorNameWidth - kMargin - 100, 100, "OK"));
  return ModalDialog(kColorNameDialogID, kClassColorNameDialog, "Colour", kColorNameWidth, kColorNameHeight,
                     std::move(c));
}

// Adds nothing to the plain window; the dialog's behaviour is in ColorNameDialogSession. The class
// gives the registrar a type to create for its class id.
class CColorNameDlg : public ui::LWindow {
 public:
  using LWindow::LWindow;
};

class COtherColorDlg : public ui::LWindow {
 public:
  using LWindow::LWindow;
};

// Relies on the value fields having consecutive ids and on each field's message being its pane id.
bool IsValueField(ui::MessageT m) { return m >= kFirstValueField && m < kFirstValueField + kColorFieldCount; }

}  // namespace

void RegisterColorNameDialog() {
  ui::URegistrar::RegisterClass(kClassColorNameDialog, ui::WindowCreatorFor<CColorNameDlg>());
  ui::URegistrar::RegisterClass(kClassOtherColorDialog, ui::WindowCreatorFor<COtherColorDlg>());
  ui::UReanimator::RegisterWindowDescription(ColorNameDialogDescription());
}

// Pane throws for an id that is not in the window, so this constructor also checks the layout: a
// missing control stops the dialog here and not in the middle of an edit.
ColorNameDialogSession::ColorNameDialogSession(ui::LWindow& dialog, const COLOR_UNIT& colour)
    : m_Dialog(dialog), m_Working(colour) {
  for (ui::PaneIDT id :
       {kNameField, kAutomaticNameBox, kAutomaticNameText, kModelPopup, kSwatchPane, kWebPopup, kWebLabel, kKindGroup,
        kProcessRadio, kSpotRadio, kOverprintAutomaticRadio, kOverprintOnRadio, kOverprintOffRadio, kPickerButton})
    Pane(id).AddListener(this);
  for (int i = 0; i < kColorFieldCount; ++i) {
    // AdjustValues later casts these fields by reference, which would throw for another class, so
    // their type is settled here.
    if (!dynamic_cast<widgets::HUnitEditText*>(&Pane(static_cast<ui::PaneIDT>(kFirstValueField + i))))
      ThrowFramework(kErrNilPointer);
    Pane(static_cast<ui::PaneIDT>(kFirstValueField + i)).AddListener(this);
    // The results are dropped on purpose: these two calls only make sure that the label and the
    // unit exist.
    Pane(static_cast<ui::PaneIDT>(kFirstValueLabel + i));
    Pane(static_cast<ui::PaneIDT>(kFirstUnitLabel + i));
  }
  for (ui::PaneIDT id : {kProcessRadio, kSpotRadio}) Pane(id).SetRadioGroup(kRadioGroupKind);
  for (ui::PaneIDT id : {kOverprintAutomaticRadio, kOverprintOnRadio, kOverprintOffRadio})
    Pane(id).SetRadioGroup(kRadioGroupOverprint);
  m_Updating = true;
  Pane(kAutomaticNameBox).SetValue(0);
  m_Updating = false;
  Pane(kAutomaticNameText).Hide();
  SetColorValues(m_Working);
  const std::string name = ColorNameText(m_Working);
  // A colour without a name leaves the field and the keyboard focus as the window set them.
  if (!name.empty()) {
    Pane(kNameField).SetDescriptor(name);
    if (auto* field = dynamic_cast<ui::LEditText*>(&Pane(kNameField))) ui::LCommander::SwitchTarget(field);
  }
}

// Never returns null, so callers use the result without a test; a missing pane throws.
ui::LPane& ColorNameDialogSession::Pane(ui::PaneIDT id) const {
  ui::LPane* pane = m_Dialog.FindPaneByID(id);
  if (!pane) ThrowFramework(kErrNilPointer);
  return *pane;
}

ColorControls ColorNameDialogSession::Controls() const {
  ColorControls k;
  k.model = static_cast<std::int16_t>(Pane(kModelPopup).GetValue());
  for (int i = 0; i < kColorFieldCount; ++i)
    k.fields[i] = Pane(static_cast<ui::PaneIDT>(kFirstValueField + i)).GetDescriptor();
  k.spot = Pane(kSpotRadio).GetValue() != 0;
  // Automatic is the answer whenever neither of the other two buttons is on, so its own button is
  // not read.
  k.overprint = Pane(kOverprintOnRadio).GetValue()    ? kOverprintOn
                : Pane(kOverprintOffRadio).GetValue() ? kOverprintOff
                                                      : kOverprintAutomatic;
  k.webItem = Pane(kWebPopup).GetValue();
  return k;
}

// Makes the colour the working copy and shows it in every control but the name. The constructor
// passes m_Working itself, so `colour` may be the very object assigned to.
void ColorNameDialogSession::SetColorValues(const COLOR_UNIT& colour) {
  m_Working = colour;
  m_Updating = true;
  Pane(kModelPopup).SetValue(colour.model);
  const bool gray = colour.model == kColorModelGray;
  for (ui::PaneIDT id :
       {kKindGroup, kProcessRadio, kSpotRadio, kOverprintAutomaticRadio, kOverprintOnRadio, kOverprintOffRadio})
    gray ? Pane(id).Disable() : Pane(id).Enable();
  // For grey the buttons are only disabled: they keep the last choice shown, and Controls still
  // reads it.
  if (!gray) {
    const bool spot = colour.kind == kColorKindSpot;
    Pane(kProcessRadio).SetValue(spot ? 0 : 1);
    Pane(kSpotRadio).SetValue(spot ? 1 : 0);
    Pane(kOverprintOnRadio).SetValue(colour.entryMode == kOverprintOn);
    Pane(kOverprintOffRadio).SetValue(colour.entryMode == kOverprintOff);
    // Also takes in any entry mode that is neither on nor off, so one button of the group is
    // always set.
    Pane(kOverprintAutomaticRadio).SetValue(colour.entryMode != kOverprintOn && colour.entryMode != kOverprintOff);
  }
  const ColorFieldTexts texts = FieldTextsOf(colour);
  for (int i = 0; i < kColorFieldCount; ++i)
    Pane(static_cast<ui::PaneIDT>(kFirstValueField + i)).SetDescriptor(texts[i]);
  // The flag is a plain bool, not a counter. MatchWeb raises and lowers it itself, so calling it
  // inside this stretch would end the protection early.
  m_Updating = false;
  AdjustValues(colour.model);
  if (colour.model == kColorModelHexRGB) MatchWeb();
  Redraw();
}

// Fits the value rows to a model: how many show, their labels and units, and what may be typed. It
// does not touch the numbers, which SetColorValues writes.
void ColorNameDialogSession::AdjustValues(std::int16_t model) {
  struct Layout {
    int fields;
    unsigned short firstLabel;
    const char* unit;
  };
  // Only the first label's index is given, as a model's labels are consecutive in the string list:
  // CMYK takes firstLabel to firstLabel + 3. Grey has two rows, the percent of black and the grey
  // level.
  const Layout layout = model == kColorModelCMYK     ? Layout{4, texts::kColourCyanLabel, "%"}
                        : model == kColorModelGray   ? Layout{2, texts::kColourGrayBlackLabel, "%"}
                        : model == kColorModelHexRGB ? Layout{3, texts::kColourRedLabel, "(Hex)"}
                                                     : Layout{3, texts::kColourRedLabel, ""};
  for (int i = 0; i < kColorFieldCount; ++i) {
    const bool shown = i < layout.fields;
    ui::LPane& field = Pane(static_cast<ui::PaneIDT>(kFirstValueField + i));
    ui::LPane& label = Pane(static_cast<ui::PaneIDT>(kFirstValueLabel + i));
    ui::LPane& unit = Pane(static_cast<ui::PaneIDT>(kFirstUnitLabel + i));
    shown ? field.Show() : field.Hide();
    shown ? label.Show() : label.Hide();
    // Plain RGB has an empty unit text, so its unit panes stay hidden even beside visible fields.
    shown&&* layout.unit ? unit.Show() : unit.Hide();
    // A hidden row keeps its old label, unit and typing rules; they are set anew when a model
    // shows the row again.
    if (!shown) continue;
    label.SetDescriptor(WindowText(static_cast<unsigned short>(layout.firstLabel + i)));
    unit.SetDescriptor(layout.unit);
    // The fields take what is typed; a number outside the range is shown
    // at its limit once it is read.
    auto& unitField = dynamic_cast<widgets::HUnitEditText&>(field);
    // Only the percentages take decimals. Hexadecimal fields refuse a minus sign, while the others
    // let one be typed.
    unitField.mDecimalAllowed = model == kColorModelCMYK || model == kColorModelGray;
    unitField.mHexadecimal = model == kColorModelHexRGB;
    unitField.mNegativeAllowed = model != kColorModelHexRGB;
    // The grey level beside the percent of black is shown, not typed.
    model == kColorModelGray&& i == 1 ? field.Disable() : field.Enable();
  }
  const bool web = model == kColorModelHexRGB;
  web ? Pane(kWebPopup).Show() : Pane(kWebPopup).Hide();
  web ? Pane(kWebLabel).Show() : Pane(kWebLabel).Hide();
}

void ColorNameDialogSession::GetColorValues() {
  ColorControls k = Controls();
  // ReadColorControls may change the texts in `k`. Only fields whose text then differs are
  // rewritten, so the one being typed in is left alone unless its number was altered. When it
  // returns false, no field is rewritten.
  if (ReadColorControls(k, m_Working)) {
    // Show the limit a number was taken as.
    m_Updating = true;
    for (int i = 0; i < kColorFieldCount; ++i)
      if (Pane(static_cast<ui::PaneIDT>(kFirstValueField + i)).GetDescriptor() != k.fields[i])
        Pane(static_cast<ui::PaneIDT>(kFirstValueField + i)).SetDescriptor(k.fields[i]);
    m_Updating = false;
  }
}

// Built from what the controls show now, not from m_Working, so a change of button counts before
// the working copy has been brought up to date.
std::string ColorNameDialogSession::generateColorName() const { return GenerateColorName(Controls()); }

void ColorNameDialogSession::ShowAutomaticName() {
  // Does nothing while the box is off, so callers can use it after any change without asking
  // first.
  if (Pane(kAutomaticNameBox).GetValue()) Pane(kAutomaticNameText).SetDescriptor(generateColorName());
}

std::string ColorNameDialogSession::getColorName() {
  // The automatic name is generated afresh here and not read from the text pane. It goes through
  // the same check as a typed one.
  const std::string typed = Pane(kAutomaticNameBox).GetValue() ? generateColorName() : Pane(kNameField).GetDescriptor();
  const CheckedColorName checked = CheckColorName(typed);
  // Both notes can appear, one after the other. Neither stops the dialog: the corrected name is
  // returned and used, while the name field keeps what was typed.
  if (checked.replaced) NoteAlertToUser(texts::kMessageList, texts::kColourNameCharacters);
  if (checked.shortened) NoteAlertToUser(texts::kMessageList, texts::kColourNameTooLong);
  return checked.bytes;
}

void ColorNameDialogSession::MatchWeb() {
  const WebColorMatch match = MatchWebColor(m_Working);
  // Without the flag, Heard would take the new item for the user's choice and write that web
  // colour over the fields.
  m_Updating = true;
  Pane(kWebPopup).SetValue(match.shownItem);
  m_Updating = false;
  m_CheckedWebItem = match.secondItem;
}

// Paints the working copy's red, green and blue whatever the model, so these must be current
// before the call. Unlike Pane, a missing swatch is passed over without an error.
void ColorNameDialogSession::Redraw() {
  if (auto* swatch = dynamic_cast<widgets::CColorPane*>(m_Dialog.FindPaneByID(kSwatchPane)))
    swatch->SetColor(RGBColor{m_Working.red, m_Working.green, m_Working.blue});
}

void ColorNameDialogSession::Heard(ui::MessageT message) {
  if (m_Updating) return;
  if (message == kAutomaticNameBox) {
    const bool on = Pane(kAutomaticNameBox).GetValue() != 0;
    if (on) {
      // The typed name stays in the hidden field, so it is there again when the box is switched
      // off.
      Pane(kNameField).Disable();
      Pane(kNameField).Hide();
      Pane(kAutomaticNameText).Show();
      ShowAutomaticName();
    } else {
      Pane(kAutomaticNameText).Hide();
      Pane(kNameField).Enable();
      Pane(kNameField).Show();
      if (auto* field = dynamic_cast<ui::LEditText*>(&Pane(kNameField))) ui::LCommander::SwitchTarget(field);
    }
  } else if (message == kModelPopup) {
    const auto to = static_cast<std::int16_t>(Pane(kModelPopup).GetValue());
    // Choosing the model already in use must not run a conversion.
    if (to == m_Working.model) return;
    // The change is tried on a copy, so a refused one leaves the working colour whole and only the
    // pop-up has to be put back.
    COLOR_UNIT changed = m_Working;
    if (!ChangeColorModel(changed, to)) {
      SysBeep();
      m_Updating = true;
      Pane(kModelPopup).SetValue(m_Working.model);
      m_Updating = false;
      return;
    }
    SetColorValues(changed);
    ShowAutomaticName();
  } else if (IsValueField(message)) {
    // The working copy must be read first, as the grey level, the web match and the swatch below
    // are all taken from it.
    GetColorValues();
    if (m_Working.model == kColorModelGray) {
      m_Updating = true;
      // The second grey field cannot be typed in, so it is worked out again from the percent of
      // black in the first.
      Pane(kFirstValueField + 1).SetDescriptor(GrayLevelText(m_Working.value[0], kColourFieldDecimals));
      m_Updating = false;
    }
    if (m_Working.model == kColorModelHexRGB) MatchWeb();
    Redraw();
    ShowAutomaticName();
  } else if (message == kPickerButton) {
    const std::optional<RGBColor> picked =
        ui::PickColor(RGBColor{m_Working.red, m_Working.green, m_Working.blue}, "Colour");
    if (!picked) return;
    // The picked colour is set up as RGB and then converted back to the model that was in use,
    // which has to be saved before it is overwritten.
    COLOR_UNIT chosen = m_Working;
    const std::int16_t model = chosen.model;
    chosen.model = kColorModelRGB;
    chosen.value[0] = chosen.red = picked->red;
    chosen.value[1] = chosen.green = picked->green;
    chosen.value[2] = chosen.blue = picked->blue;
    // Clears what a four-part colour such as CMYK would leave in the last place.
    chosen.value[3] = 0;
    if (model != kColorModelRGB) ChangeColorModel(chosen, model);
    SetColorValues(chosen);
    ShowAutomaticName();
  } else if (message == kWebPopup) {
    // The entries ahead of the web colours give a negative index, so choosing "Custom" changes
    // nothing.
    const int index = Pane(kWebPopup).GetValue() - kFirstWebColorItem;
    if (index < 0 || index >= kWebColorCount) return;
    const std::uint32_t value = WebColorTable[index].value;
    // The table holds red, green and blue as one number, high to low: 0x3366CC splits into 0x33,
    // 0x66 and 0xCC.
    const int rgb[3] = {static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                        static_cast<int>(value & 0xFF)};
    m_Updating = true;
    for (int i = 0; i < 3; ++i) {
      char hex[8];
      // Two digits with a leading zero, so a part of 5 is shown as "05".
      std::snprintf(hex, sizeof hex, "%02X", rgb[i]);
      Pane(static_cast<ui::PaneIDT>(kFirstValueField + i)).SetDescriptor(hex);
    }
    m_Updating = false;
    // Multiplying by 257 spreads 0 to 255 over the whole 16-bit range: 255 becomes 65535 and 0x33
    // becomes 0x3333. A shift by 8 would stop at 65280, short of full brightness.
    m_Working.red = static_cast<std::uint16_t>(rgb[0] * 257);
    m_Working.green = static_cast<std::uint16_t>(rgb[1] * 257);
    m_Working.blue = static_cast<std::uint16_t>(rgb[2] * 257);
    Redraw();
    ShowAutomaticName();
  } else if (message == kProcessRadio || message == kSpotRadio) {
    // Only the name is refreshed; the kind itself stays in the buttons until Controls reads them.
    ShowAutomaticName();
  } else if (message == kOverprintAutomaticRadio || message == kOverprintOnRadio || message == kOverprintOffRadio) {
    m_Working.entryMode = message == kOverprintOnRadio    ? kOverprintOn
                          : message == kOverprintOffRadio ? kOverprintOff
                                                          : kOverprintAutomatic;
  }
}

// On false, `out` is untouched and the dialog is meant to stay open. An empty name is the one
// reason for refusal here.
bool ColorNameDialogSession::Confirm(COLOR_UNIT& out) {
  const std::string name = getColorName();
  if (name.empty()) {
    NoteAlertToUser(texts::kMessageList, texts::kColourNameEmpty);
    return false;
  }
  SetColorName(m_Working, name);
  // The controls are read once more, so what they show at OK is what is stored, whether or not
  // Heard was told of the last change.
  GetColorValues();
  out = m_Working;
  return true;
}

bool RunColorNameDialog(COLOR_UNIT& colour, ui::LCommander* super) {
  // Declared before the session, so it is destroyed after it: the session holds a reference to the
  // window and must not outlive it.
  ui::StDialogHandler handler(kColorNameDialogID, super);
  ui::LWindow* dialog = handler.GetDialog();
  if (!dialog) ThrowFramework(kErrNilPointer);
  // Fills the panes while the window is still hidden, so the user does not see them change.
  ColorNameDialogSession session(*dialog, colour);
  dialog->Show();
  for (;;) {
    const ui::MessageT message = handler.DoDialog();
    if (message == ui::kMessageCancel) return false;
    if (message == ui::kMessageOK) {
      if (session.Confirm(colour)) return true;
      // The name was refused and the user told why; the same session goes on with all entries
      // kept.
      continue;
    }
    session.Heard(message);
  }
}

}  // namespace vorne::toolwindows
