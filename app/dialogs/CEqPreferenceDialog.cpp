#include "app/dialogs/CEqPreferenceDialog.h"

#include "app/dialogs/ArrowPicture.h"
#include "app/dialogs/CEqPrefSpaceAddition.h"
#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/PreferenceFontSets.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/dialogs/PreferenceTables.h"
#include "app/dialogs/PreferenceWindowDescription.h"
#include "app/widgets/HUnitEditText.h"
#include "app/widgets/MultiPanelViews.h"
#include "app/widgets/PictureViews.h"
#include "app/widgets/WidgetMessages.h"
#include "editor/CEqEdit.h"
#include "editor/EquationLookAction.h"
#include "foundation/OpenTypeFontNames.h"
#include "foundation/UtilStrings.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/core/PString.h"
#include "platform/gfx/TextAntialias.h"
#include "platform/ui/Beep.h"
#include "platform/ui/EditText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace vorne::dialogs {

namespace {

using namespace prefpane;
using ui::PaneIDT;

constexpr int kDecimals = 4;
// The full size may be 1 to 127.99 points (as Size > Other Size takes); no
// other size may pass the same bound or fall to nothing.
constexpr float kMinFullSizePoints = 1;
constexpr float kMaxSizePoints = 127.99f;
// The window opens 200 right and 100 down from the screen's corner the first
// time; a stored place keeps 25 pixels of title bar on the screen.
constexpr short kFirstLeft = 200, kFirstTop = 100, kTitleBarRoom = 25;
// Relation table bytes past the gaps: two special kinds, eight per-size
// switches and the flags.
constexpr int kSpecialKind1 = 121, kSpecialKind2 = 122, kFirstSizeSwitch = 123, kFlags = 131;
constexpr int kGapCells = 121;
// Flags byte: sizes 8 and 9, classes 9 and 10 kept apart, two layout switches.
constexpr std::int8_t kFlagLargeSizes = 1, kFlagApart = 2, kFlagSwitch2 = 4, kFlagSwitch3 = 8;
// Relation rows and columns 10 and 11 (items) are only for classes 9 and 10 kept apart.
constexpr int kFirstApartItem = 10;
// Style groups: entries 11 g + row, the large-symbol entry 33 + g, the other fonts 36 + g.
constexpr int kSymbolEntry = 33, kEtcEntry = 36;
// Illustrations of the switches.
constexpr int kGapPopupFigure = 128;
constexpr int kNoDivideFigure = 136, kLineGapFigure = 151, kTightFigure = 155, kCountFigure = 157;
// The spacing entries the switch controls write.
constexpr int kGapEntry = 121, kNoDivideEntry = 123, kLineGapEntry = 133, kTightEntry = 143, kCountEntry = 145;
// Linked percent fields: a (spacing 98), b (96) and c (97).
constexpr PaneIDT kLinkA = 1124, kLinkB = 1125, kLinkC = 1126;
constexpr PaneIDT kLineGapField = 1007;
// The arrow-style items: the equation's own arrows, none, then shipped styles.
constexpr int kArrowOwn = 1, kArrowNone = 2, kFirstArrowStyle = 3;
// The item of the view-scale pop-up the factory settings choose, and their font set.
constexpr int kFactoryViewScale = 4, kFactoryFontSet = 4;
// Sum-symbol pictures for items 1 to 4 and integral pictures for 1, 2 and others.
constexpr int kSumPictures[] = {20006, 20007, 20011, 20012};
constexpr int kIntegralPictures[] = {20008, 20009, 20010};
constexpr std::int16_t kFactorySumSymbol = 1, kFactoryIntegralSymbol = 1, kFactoryGlyphAccents = 1;

// The fifteen general options, in the order of their backups.
unsigned char* const kGeneralValues[kGeneralValueCount] = {
    reinterpret_cast<unsigned char*>(&CEqPref::sKindOfSpace),
    reinterpret_cast<unsigned char*>(&CEqPref::sKindOfSpace_Shift),
    reinterpret_cast<unsigned char*>(&CEqPref::sKindOfSpace_Ctrl),
    &CEqPref::sViewRateStatus,
    &CEqPref::sGroupButtonsStatus,
    &CEqPref::sToolbarStatus,
    &CEqPref::sAutoRecoveryON,
    &CEqPref::sCursorMove,
    &CEqPref::sPreferredFontSizeUnit,
    &CEqPref::sKeepSelection,
    &CEqPref::sAlertDifferentFormat,
    &CEqPref::sCheckMissingFonts,
    &CEqPref::sAutoSaveWhenSuspended,
    &CEqPref::sCheckUpdate,
    &CEqPref::sTurnOffAntiAlias,
};

// Check boxes that are one general option each.
struct GeneralBox {
  PaneIDT pane;
  std::uint8_t* value;
};
const GeneralBox kGeneralBoxes[] = {
    {kAutoRecovery, &CEqPref::sAutoRecoveryON},         {kAlertFormat, &CEqPref::sAlertDifferentFormat},
    {kKeepSelection, &CEqPref::sKeepSelection},         {kMissingFonts, &CEqPref::sCheckMissingFonts},
    {kSaveOnSuspend, &CEqPref::sAutoSaveWhenSuspended}, {kCheckUpdate, &CEqPref::sCheckUpdate},
    {kAntiAliasOff, &CEqPref::sTurnOffAntiAlias},
};
std::int8_t* const kSpaceKinds[] = {&CEqPref::sKindOfSpace, &CEqPref::sKindOfSpace_Shift, &CEqPref::sKindOfSpace_Ctrl};

std::string SlotName(const unsigned char* slot) { return PStringToString(slot).substr(0, kFontNameSlotBytes - 1); }

void SetSlotName(unsigned char* slot, const std::string& name) {
  const std::size_t n = std::min<std::size_t>(name.size(), kFontNameSlotBytes - 1);
  std::memset(slot, 0, kFontNameSlotBytes);
  slot[0] = static_cast<unsigned char>(n);
  std::memcpy(slot + 1, name.data(), n);
}

int FindItem(const ui::LPane& popup, const std::string& text) {
  const auto& items = popup.Items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i) + 1;
  return 0;
}

// The name an OpenType face of the program's families shows as ("QX Schola Bold").
std::string ComposedName(const std::string& name, std::int16_t face) {
  switch (face) {
    case kRowFaceBold: return name + " Bold";
    case kRowFaceItalic: return name + " Italic";
    case kRowFaceBoldItalic: return name + " Bold Italic";
    case kRowFaceExtraBold: return name + " ExtraBold";
    case kRowFaceExtraBoldItalic: return name + " ExtraBold Italic";
    default: return name;
  }
}

bool IsOpenType(const std::string& name, std::int16_t face) {
  Str255 pascal;
  PStringFromText(name, pascal);
  return isOpenTypeFont(pascal, face, nullptr);
}

float Points(const HUnit& size, float full) { return size.to_point(full); }

// A size brought within its bounds, in its own unit.
HUnit Bounded(HUnit size, float full, float minimum) {
  const float points = Points(size, full);
  if (std::isfinite(points) && points >= minimum && points <= kMaxSizePoints) return size;
  const float unit = Points(HUnit(size.m_Unit, 1), full);
  if (!(unit > 0) || !std::isfinite(unit)) return HUnit(kUnitPoint, std::clamp(points, minimum, kMaxSizePoints));
  size.m_Value = std::clamp(std::isfinite(points) ? points : minimum, minimum, kMaxSizePoints) / unit;
  return size;
}

// The application's default tables, fonts, arrowheads and switches.
EquationLook DefaultLook() {
  EquationLook look;
  std::copy(std::begin(CEqn::m_DefaultEqDefineSizeTbl), std::end(CEqn::m_DefaultEqDefineSizeTbl), look.sizes);
  std::copy(std::begin(CEqn::m_DefaultEqDefineSpaceTbl), std::end(CEqn::m_DefaultEqDefineSpaceTbl), look.spacings);
  std::memcpy(look.styles, CEqn::m_DefaultEqDefineStyleTbl, sizeof look.styles);
  std::memcpy(look.relations, CEqn::m_DefaultEqRelationTbl, sizeof look.relations);
  std::memcpy(look.fonts, CEqn::m_DefaultEqFontTbl, sizeof look.fonts);
  look.leftArrow = CEqn::m_DefaultLeftArrowGlyph;
  look.leftArrow.m_Points = nullptr;
  std::copy(std::begin(CEqn::m_DefaultLeftArrowGlyphTbl), std::end(CEqn::m_DefaultLeftArrowGlyphTbl),
            look.leftArrowPoints);
  look.rightArrow = CEqn::m_DefaultRightArrowGlyph;
  look.rightArrow.m_Points = nullptr;
  std::copy(std::begin(CEqn::m_DefaultRightArrowGlyphTbl), std::end(CEqn::m_DefaultRightArrowGlyphTbl),
            look.rightArrowPoints);
  look.sumSymbol = CEqn::m_DefaultSumSymbolIdx;
  look.integralSymbol = CEqn::m_DefaultIntSymbolIdx;
  look.glyphVectorAccents = CEqn::m_DefaultUseGlyphVectorAccent;
  look.noUprightVariableForWord = CEqn::m_Default_noUCVariableForWord;
  return look;
}

ArrowHeads HeadsOf(const GLYPH& left, const GLYPH_POINT* p, const GLYPH& right, const GLYPH_POINT* q) {
  ArrowHeads heads{left, {}, right, {}};
  std::copy(p, p + kArrowPointCount, heads.p);
  std::copy(q, q + kArrowPointCount, heads.q);
  heads.left.m_Points = heads.right.m_Points = nullptr;
  return heads;
}

}  // namespace

CEqPreferenceDialog::CEqPreferenceDialog(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super) {}

ui::LPane& CEqPreferenceDialog::Pane(PaneIDT id) const {
  ui::LPane* pane = const_cast<CEqPreferenceDialog*>(this)->FindPaneByID(id);
  if (!pane) ThrowFramework(kErrNilPointer);
  return *pane;
}

ui::LPane& CEqPreferenceDialog::PanelPane(int panel, PaneIDT id) const {
  auto& panels = dynamic_cast<ui::LMultiPanelView&>(Pane(kPanels));
  ui::LPane* view = panels.GetPanel(static_cast<std::uint16_t>(panel));
  ui::LPane* pane = view ? view->FindPaneByID(id) : nullptr;
  if (!pane) ThrowFramework(kErrNilPointer);
  return *pane;
}

void CEqPreferenceDialog::PutQuietly(PaneIDT id, std::int32_t value) {
  ui::LPane& pane = Pane(id);
  pane.RemoveListener(this);
  pane.SetValue(value);
  pane.AddListener(this);
}

void CEqPreferenceDialog::EnableIf(PaneIDT id, bool enabled) {
  if (enabled)
    Pane(id).Enable();
  else
    Pane(id).Disable();
}

widgets::HUnitEditText& CEqPreferenceDialog::UnitField(PaneIDT id) const {
  auto* field = dynamic_cast<widgets::HUnitEditText*>(&Pane(id));
  if (!field) ThrowFramework(kErrNilPointer);
  return *field;
}

widgets::HPictureView& CEqPreferenceDialog::SpacingPicture() const {
  auto* view = dynamic_cast<widgets::HPictureView*>(&PanelPane(kTabSpacing, kSpacingPicture));
  if (!view) ThrowFramework(kErrNilPointer);
  return *view;
}

widgets::HPictureView& CEqPreferenceDialog::SizesPicture() const {
  auto* view = dynamic_cast<widgets::HPictureView*>(&PanelPane(kTabSizes, kSpacingPicture));
  if (!view) ThrowFramework(kErrNilPointer);
  return *view;
}

int CEqPreferenceDialog::SpacingIllustration() const { return SpacingPicture().ViewIndex(); }
int CEqPreferenceDialog::SizesIllustration() const { return SizesPicture().ViewIndex(); }

void CEqPreferenceDialog::FinishCreateSelf() {
  auto* panels = dynamic_cast<widgets::CMultiPanelView*>(FindPaneByID(kPanels));
  if (!panels) ThrowFramework(kErrNilPointer);
  panels->CreateAllPanels();
  auto* pages = dynamic_cast<ui::LMultiPanelView*>(FindPaneByID(kSpacingPages));
  m_Grid = dynamic_cast<CEqPrefSpaceAddition*>(FindPaneByID(kSpaceAddition));
  if (!pages || !m_Grid) ThrowFramework(kErrNilPointer);
  pages->CreateAllPanels();
  pages->SwitchToPanel(1, false);
  m_Grid->SetPageChooser([this](int page) { SwitchTargetFromOutside(page); });
  SpacingPicture();
  SizesPicture();
  RequirePane(*this, kTabs, ui::kClassTabs).AddListener(this);
  panels->AddListener(this);
  for (PaneIDT id : {kFactory, kSetAsDefault, kApply, kUseDefaults, kImportExport})
    RequirePane(*this, id, ui::kClassPushButton).AddListener(this);
  for (PaneIDT id = kFirstArrowButton; id <= kLastArrowButton; ++id)
    RequirePane(*this, id, ui::kClassPushButton).AddListener(this);
  for (const SpacingField& f : SpacingFields()) {
    widgets::HUnitEditText& field = UnitField(f.field);
    ui::LPane& popup = RequirePane(*this, f.field + kUnitPopupOffset, ui::kClassPopupButton);
    field.SetPopMenu(&popup);
    field.AddListener(this);
    popup.AddListener(this);
    if (const std::optional<SpacingLimits> limits = LimitsOf(f.field)) {
      field.mNegativeAllowed = limits->negativeAllowed;
      if (limits->minimum != 0 || !limits->negativeAllowed) field.SetMinValue(limits->minimum);
      if (limits->maximum != 0) field.SetMaxValue(limits->maximum);
    }
  }
  for (const SizeRow& row : SizeRows()) {
    widgets::HUnitEditText& field = UnitField(row.field);
    ui::LPane& popup = RequirePane(*this, row.popup, ui::kClassPopupButton);
    field.SetPopMenu(&popup);
    field.AddListener(this);
    popup.AddListener(this);
  }
  for (PaneIDT id : {kLineGapSwitch, kTightSwitch, kNoDivideSwitch, kRelationApart, kRelationFlag2, kRelationFlag3,
                     kLargeSizes, kGlyphAccents, kUprightWords, kAutoRecovery, kAlertFormat, kKeepSelection,
                     kMissingFonts, kSaveOnSuspend, kCheckUpdate, kAntiAliasOff})
    RequirePane(*this, id, ui::kClassCheckBox).AddListener(this);
  RequirePane(*this, kFontMenuOption, ui::kClassCheckBox).Disable();
  for (PaneIDT id : {kGapPopup, kCountPopup, kRelationRow, kRelationColumn, kRelationKind, kRelationSpecial1,
                     kRelationSpecial2, kStyleGroup, kFontSet, kArrowStyle, kSumSymbol, kIntegralSymbol, kSpaceKind,
                     kSpaceKindShift, kSpaceKindCtrl, kViewScale})
    RequirePane(*this, id, ui::kClassPopupButton).AddListener(this);
  for (PaneIDT id : {kCaretIntoSlot, kCaretAfter}) RequirePane(*this, id, ui::kClassRadioButton).AddListener(this);
  for (PaneIDT id = kFirstRelationOff; id < kFirstRelationOff + kRelationSizeSwitches; ++id)
    RequirePane(*this, id, ui::kClassCheckBox);
  // A font the row's menu lacks shows as a blank last item, never chosen by the user.
  for (int row = 0; row <= kStyleRows; ++row) {
    ui::LPane& popup = RequirePane(*this, row < kStyleRows ? kFirstRowFont + row : kEtcFont, ui::kClassPopupButton);
    std::vector<std::string> items = popup.Items();
    items.push_back("  ");
    popup.SetItems(std::move(items));
    popup.SetMaxValue(static_cast<std::int32_t>(popup.Items().size()));
    popup.AddListener(this);
    RequirePane(*this, kFirstRowPosition + row, ui::kClassCheckBox).AddListener(this);
    if (row < kStyleRows) {
      RequirePane(*this, kFirstRowBold + row, ui::kClassCheckBox);
      RequirePane(*this, kFirstRowItalic + row, ui::kClassCheckBox);
    }
  }
  RequirePane(*this, kEtcPosition, ui::kClassCheckBox).AddListener(this);
  RequirePane(*this, kSymbolPosition, ui::kClassCheckBox).AddListener(this);
  Pane(kStyleGroupNote).Hide();
  PutQuietly(kStyleGroup, 1);
  m_StyleGroup = 0;
}

void CEqPreferenceDialog::SetDestination(CEqEdit* edit, std::function<void()> redraw) {
  m_Target = edit;
  m_Redraw = std::move(redraw);
  if (edit) {
    m_Backup = EquationLook::Of(*edit);
  } else {
    m_Backup = DefaultLook();
  }
  std::memcpy(m_Fonts, m_Backup.fonts, sizeof m_Fonts);
  m_Arrows.left = m_Backup.leftArrow;
  m_Arrows.right = m_Backup.rightArrow;
  std::copy(std::begin(m_Backup.leftArrowPoints), std::end(m_Backup.leftArrowPoints), m_Arrows.p);
  std::copy(std::begin(m_Backup.rightArrowPoints), std::end(m_Backup.rightArrowPoints), m_Arrows.q);
  m_SumSymbol = m_Backup.sumSymbol;
  m_IntegralSymbol = m_Backup.integralSymbol;
  m_GlyphAccents = m_Backup.glyphVectorAccents;
  m_NoUprightWords = m_Backup.noUprightVariableForWord;
  m_FullSize = m_Backup.sizes[EQSIZE_FULL].to_point(0);
  Set_SpacingAndGap_Value(m_Backup.spacings, &m_Backup.relations[0][0]);
  Set_Style_Value(m_Backup.styles);
  Set_Size_Value(m_Backup.sizes);
  SetDialogPrefsValues();
  BackupSettingsForRevert();
}

void CEqPreferenceDialog::BackupSettingsForRevert() {
  for (int i = 0; i < kGeneralValueCount; ++i) m_GeneralBackup[i] = *kGeneralValues[i];
}

void CEqPreferenceDialog::RestoreGeneralValues() {
  for (int i = 0; i < kGeneralValueCount; ++i) *kGeneralValues[i] = m_GeneralBackup[i];
  SetAntiAliasedTextEnabled(CEqPref::sTurnOffAntiAlias == 0);
}

void CEqPreferenceDialog::MoveWindowToPreviousLoc(const Rect& stored, const Rect& screen) {
  const Rect frame = Frame();
  const short width = static_cast<short>(frame.right - frame.left);
  const short height = static_cast<short>(frame.bottom - frame.top);
  short left = static_cast<short>(screen.left + kFirstLeft);
  short top = static_cast<short>(screen.top + kFirstTop);
  if (stored.top != 0 || stored.left != 0 || stored.bottom != 0 || stored.right != 0) {
    // Pulled inside the screen, the title bar first when the window is taller than the screen.
    left = std::max<short>(screen.left, std::min<short>(stored.left, static_cast<short>(screen.right - width)));
    top = std::max<short>(static_cast<short>(screen.top + kTitleBarRoom),
                          std::min<short>(stored.top, static_cast<short>(screen.bottom - height)));
  }
  SetFrame({top, left, static_cast<short>(top + height), static_cast<short>(left + width)});
}

void CEqPreferenceDialog::ShowWithFocus() {
  Show();
  const std::int32_t tab = Value(kTabs);
  auto& panels = dynamic_cast<ui::LMultiPanelView&>(Pane(kPanels));
  if (panels.GetCurrentIndex() != tab) panels.SwitchToPanel(static_cast<std::uint16_t>(tab), false);
  if (tab == kTabSizes) {
    UnitField(SizeRows()[0].field).BecomeTarget();
    UnitField(SizeRows()[0].field).SelectAll();
  } else if (tab == kTabSpacing) {
    FocusSpacingField(FirstFieldOfPage(1));
  }
}

void CEqPreferenceDialog::FocusSpacingField(PaneIDT id) {
  const SpacingField* f = SpacingFieldOf(id);
  if (!f) return;
  auto& pages = dynamic_cast<ui::LMultiPanelView&>(Pane(kSpacingPages));
  if (pages.GetCurrentIndex() != f->page) pages.SwitchToPanel(static_cast<std::uint16_t>(f->page), false);
  if (m_Grid) m_Grid->MarkChosen(f->page - 1);
  widgets::HUnitEditText& field = UnitField(f->field);
  field.BecomeTarget();
  field.SelectAll();
  SpacingFieldFocused(f->field);
}

void CEqPreferenceDialog::SwitchTargetFromOutside(long item) {
  ui::LPane& relationPicture = PanelPane(kTabSpacing, kRelationPicture);
  relationPicture.Hide();
  auto& pages = dynamic_cast<ui::LMultiPanelView&>(Pane(kSpacingPages));
  if (item >= 1 && item < CEqPrefSpaceAddition::kButtons) {
    FocusSpacingField(FirstFieldOfPage(static_cast<int>(item)));
  } else if (item == CEqPrefSpaceAddition::kButtons) {
    if (m_Grid) m_Grid->MarkChosen(static_cast<int>(item) - 1);
    pages.SwitchToPanel(static_cast<std::uint16_t>(item), false);
    const bool apart = (m_Relation[kFlags] & kFlagApart) != 0;
    PutQuietly(kRelationApart, apart ? 1 : 0);
    PutQuietly(kRelationFlag2, (m_Relation[kFlags] & kFlagSwitch2) ? 1 : 0);
    SpacingPicture().SetViewIndex(static_cast<std::int16_t>(kRelationFigure + Value(kRelationRow)));
    relationPicture.Show();
  } else {
    FocusSpacingField(FirstFieldOfPage(1));
  }
}

// Sizes.

void CEqPreferenceDialog::Set_Size_Value(const HUnit* sizes) {
  if (!sizes) return;
  std::copy(sizes, sizes + kSizeCount, m_Sizes);
  for (int row = 0; row < kSizeCount; ++row) ShowSizeRow(row);
  Pane(kSizeInfo).SetDescriptor(" ");
}

void CEqPreferenceDialog::ShowSizeRow(int row) {
  const SizeRow& r = SizeRows()[row];
  PutQuietly(r.popup, m_Sizes[row].m_Unit);
  UnitField(r.field).SetTextFromValue(m_Sizes[row].m_Value, kDecimals, m_Sizes[row].m_Unit);
}

const HUnit* CEqPreferenceDialog::Get_Size_Value() {
  for (int row = 0; row < kSizeCount; ++row) {
    const SizeRow& r = SizeRows()[row];
    widgets::HUnitEditText& field = UnitField(r.field);
    if (field.GetText().empty())
      m_Sizes[row] = CEqn::m_FactoryEqDefineSizeTbl[row];
    else
      m_Sizes[row] = HUnit(static_cast<char>(Value(r.popup)), field.GetValueFromText());
  }
  // The full size first: the other sizes may be percent of it.
  if (m_Sizes[EQSIZE_FULL].m_Unit == kUnitPercent) m_Sizes[EQSIZE_FULL] = CEqn::m_FactoryEqDefineSizeTbl[EQSIZE_FULL];
  m_Sizes[EQSIZE_FULL] = Bounded(m_Sizes[EQSIZE_FULL], 0, kMinFullSizePoints);
  const float full = m_Sizes[EQSIZE_FULL].to_point(0);
  for (int row = 1; row < kSizeCount; ++row) {
    if (!(Points(m_Sizes[row], full) > 0)) m_Sizes[row] = CEqn::m_FactoryEqDefineSizeTbl[row];
    m_Sizes[row] = Bounded(m_Sizes[row], full, std::numeric_limits<float>::min());
  }
  return m_Sizes;
}

void CEqPreferenceDialog::SizeInfo(int row) {
  const SizeRow& r = SizeRows()[row];
  const char unit = static_cast<char>(Value(r.popup));
  const float value = UnitField(r.field).GetValueFromText();
  HUnit converted(unit, value);
  const char fullUnit = m_Sizes[EQSIZE_FULL].m_Unit;
  converted.convert_unit(fullUnit, m_FullSize);
  char text[160];
  std::snprintf(text, sizeof text, "%.3g %s = %.3g %s", value, UnitName(unit).c_str(), converted.m_Value,
                UnitName(fullUnit).c_str());
  Pane(kSizeInfo).SetDescriptor(text);
}

void CEqPreferenceDialog::SizeUnitChanged(int row) {
  const SizeRow& r = SizeRows()[row];
  SizesPicture().SetViewIndex(static_cast<std::int16_t>(r.illustration));
  const char chosen = static_cast<char>(Value(r.popup));
  widgets::HUnitEditText& field = UnitField(r.field);
  HUnit size(m_Sizes[row].m_Unit, field.GetValueFromText());
  if (row == EQSIZE_FULL && chosen == kUnitPercent) {
    // A full size in percent of itself means nothing.
    PutQuietly(r.popup, m_Sizes[row].m_Unit);
    SysBeep();
    return;
  }
  if (row == EQSIZE_FULL) CEqPref::sPreferredFontSizeUnit = static_cast<std::uint8_t>(chosen);
  if (!field.GetText().empty()) {
    size.convert_unit(chosen, m_FullSize);
    field.SetTextFromValue(size.m_Value, kDecimals, chosen);
  }
  m_Sizes[row] = HUnit(chosen, size.m_Value);
  if (row == EQSIZE_FULL && !field.GetText().empty()) m_FullSize = m_Sizes[row].to_point(0);
  SizeInfo(row);
}

void CEqPreferenceDialog::ShowLargeSizes() {
  const bool on = (m_Relation[kFlags] & kFlagLargeSizes) != 0;
  PutQuietly(kLargeSizes, on ? 1 : 0);
  for (int row : {8, 9}) {
    EnableIf(SizeRows()[row].field, on);
    EnableIf(SizeRows()[row].popup, on);
  }
}

// Spacing.

void CEqPreferenceDialog::Set_SpacingAndGap_Value(const HUnit* spacing, const std::int8_t* relation) {
  if (!spacing || !relation) return;
  std::copy(spacing, spacing + kSpaceEntryCount, m_Spacing);
  for (const SpacingField& f : SpacingFields()) {
    const HUnit& entry = m_Spacing[f.spacing];
    PutQuietly(f.field + kUnitPopupOffset, entry.m_Unit);
    UnitField(f.field).SetTextFromValue(entry.m_Value, kDecimals, entry.m_Unit);
  }
  std::copy(relation, relation + kRelationRows * kRelationCols, m_Relation);
  PutQuietly(kRelationRow, 1);
  PutQuietly(kRelationColumn, 1);
  ShowRelationCell();
  PutQuietly(kRelationSpecial1, GetMenuIndexFromSpaceKind(m_Relation[kSpecialKind1]));
  PutQuietly(kRelationSpecial2, GetMenuIndexFromSpaceKind(m_Relation[kSpecialKind2]));
  for (int i = 0; i < kRelationSizeSwitches; ++i)
    PutQuietly(kFirstRelationOff + i, m_Relation[kFirstSizeSwitch + i] != 1 ? 1 : 0);
  ShowLargeSizes();
  PutQuietly(kRelationApart, (m_Relation[kFlags] & kFlagApart) ? 1 : 0);
  PutQuietly(kRelationFlag2, (m_Relation[kFlags] & kFlagSwitch2) ? 1 : 0);
  PutQuietly(kRelationFlag3, (m_Relation[kFlags] & kFlagSwitch3) ? 1 : 0);
  ShowSwitchControls();
}

void CEqPreferenceDialog::ShowSwitchControls() {
  PutQuietly(kGapPopup, static_cast<std::int32_t>(m_Spacing[kGapEntry].m_Value));
  PutQuietly(kCountPopup, static_cast<std::int32_t>(m_Spacing[kCountEntry].m_Value) + 1);
  PutQuietly(kNoDivideSwitch, m_Spacing[kNoDivideEntry].m_Value == 1 ? 1 : 0);
  PutQuietly(kLineGapSwitch, m_Spacing[kLineGapEntry].m_Value == 1 ? 1 : 0);
  EnableIf(kLineGapField, Value(kLineGapSwitch) != 0);
  EnableIf(kLineGapField + kUnitPopupOffset, Value(kLineGapSwitch) != 0);
  PutQuietly(kTightSwitch, m_Spacing[kTightEntry].m_Value == 1 ? 1 : 0);
}

const HUnit* CEqPreferenceDialog::Get_Spacing_Value() {
  for (const SpacingField& f : SpacingFields()) {
    widgets::HUnitEditText& field = UnitField(f.field);
    if (field.GetText().empty())
      m_Spacing[f.spacing] = CEqn::m_FactoryEqDefineSpaceTbl[f.spacing];
    else
      m_Spacing[f.spacing] = HUnit(static_cast<char>(Value(f.field + kUnitPopupOffset)), field.GetValueFromText());
  }
  return m_Spacing;
}

void CEqPreferenceDialog::SpacingFieldFocused(PaneIDT field) {
  if (const SpacingField* f = SpacingFieldOf(field))
    SpacingPicture().SetViewIndex(static_cast<std::int16_t>(f->illustration));
  if (field == kLinkA || field == kLinkB || field == kLinkC) LinkedPercentFields(field);
}

void CEqPreferenceDialog::LinkedPercentFields(PaneIDT field) {
  widgets::HUnitEditText& a = UnitField(kLinkA);
  widgets::HUnitEditText& b = UnitField(kLinkB);
  widgets::HUnitEditText& c = UnitField(kLinkC);
  const float av = a.GetValueFromText();
  const float rounded = std::round(av);
  if (field == kLinkA || field == kLinkB)
    if (b.GetValueFromText() > 100 - av) b.SetTextFromValue(100 - rounded, kDecimals);
  if (field == kLinkA || field == kLinkC)
    if (c.GetValueFromText() > av) c.SetTextFromValue(rounded, kDecimals);
  if (field == kLinkB) b.SetMaxValue(static_cast<std::int32_t>(100 - rounded));
  if (field == kLinkC) c.SetMaxValue(static_cast<std::int32_t>(rounded));
}

void CEqPreferenceDialog::SpacingUnitChanged(ui::MessageT popup) {
  const SpacingField* f = SpacingFieldOf(popup);
  if (!f) return;
  widgets::HUnitEditText& field = UnitField(f->field);
  const char chosen = static_cast<char>(Value(popup));
  HUnit entry(m_Spacing[f->spacing].m_Unit, field.GetValueFromText());
  entry.convert_unit(chosen, m_FullSize);
  m_Spacing[f->spacing] = entry;
  field.SetTextFromValue(entry.m_Value, kDecimals, chosen);
}

// Relations.

void CEqPreferenceDialog::ShowRelationCell() {
  const int row = Value(kRelationRow) - 1, column = Value(kRelationColumn) - 1;
  if (row < 0 || row >= kRelationCols || column < 0 || column >= kRelationCols) return;
  PutQuietly(kRelationKind, GetMenuIndexFromSpaceKind(m_Relation[kRelationCols * row + column]));
}

const std::int8_t* CEqPreferenceDialog::Get_EqRelation_Table() {
  m_Relation[kSpecialKind1] = GetSpaceKindFromMenuIndex(static_cast<std::int16_t>(Value(kRelationSpecial1)));
  m_Relation[kSpecialKind2] = GetSpaceKindFromMenuIndex(static_cast<std::int16_t>(Value(kRelationSpecial2)));
  for (int i = 0; i < kRelationSizeSwitches; ++i)
    m_Relation[kFirstSizeSwitch + i] = Value(kFirstRelationOff + i) ? 0 : 1;
  std::int8_t flags = 0;
  if (Value(kLargeSizes)) flags |= kFlagLargeSizes;
  if (Value(kRelationApart)) flags |= kFlagApart;
  if (Value(kRelationFlag2)) flags |= kFlagSwitch2;
  if (Value(kRelationFlag3)) flags |= kFlagSwitch3;
  m_Relation[kFlags] = flags;
  return m_Relation;
}

void CEqPreferenceDialog::RelationChanged(ui::MessageT message) {
  switch (message) {
    case kRelationRow:
    case kRelationColumn: {
      // Rows and columns are the eleven relation classes; the last two only
      // while classes 9 and 10 are kept apart.
      const std::int32_t item = Value(message);
      const bool apart = (m_Relation[kFlags] & kFlagApart) != 0;
      if (item < 1 || item > kRelationCols || (!apart && item >= kFirstApartItem)) {
        PutQuietly(message, 1);
        SysBeep();
      }
      if (message == kRelationRow)
        SpacingPicture().SetViewIndex(static_cast<std::int16_t>(kRelationFigure + Value(kRelationRow)));
      ShowRelationCell();
      return;
    }
    case kRelationKind: {
      const int row = Value(kRelationRow) - 1, column = Value(kRelationColumn) - 1;
      if (row < 0 || row >= kRelationCols || column < 0 || column >= kRelationCols) return;
      m_Relation[kRelationCols * row + column] =
          GetSpaceKindFromMenuIndex(static_cast<std::int16_t>(Value(kRelationKind)));
      return;
    }
    case kRelationSpecial1:
    case kRelationSpecial2:
      m_Relation[message == kRelationSpecial1 ? kSpecialKind1 : kSpecialKind2] =
          GetSpaceKindFromMenuIndex(static_cast<std::int16_t>(Value(message)));
      return;
    case kRelationApart:
    case kRelationFlag2:
    case kRelationFlag3: {
      const std::int8_t bit = message == kRelationApart   ? kFlagApart
                              : message == kRelationFlag2 ? kFlagSwitch2
                                                          : kFlagSwitch3;
      if (Value(message))
        m_Relation[kFlags] = static_cast<std::int8_t>(m_Relation[kFlags] | bit);
      else
        m_Relation[kFlags] = static_cast<std::int8_t>(m_Relation[kFlags] & ~bit);
      if (message == kRelationApart && !Value(message)) {
        for (PaneIDT popup : {kRelationRow, kRelationColumn})
          if (Value(popup) >= kFirstApartItem) PutQuietly(popup, 1);
        ShowRelationCell();
      }
      return;
    }
    default: return;
  }
}

// Styles.

void CEqPreferenceDialog::Set_Style_Value(const STYLE_TABLE* styles) {
  if (!styles) return;
  std::copy(styles, styles + kStyleCount, m_Styles);
  ShowStyleGroup();
}

void CEqPreferenceDialog::ShowStyleGroup() {
  const int g = m_StyleGroup;
  for (int row = 0; row <= kStyleRows; ++row) {
    const bool etc = row == kStyleRows;
    STYLE_TABLE& entry = m_Styles[etc ? kEtcEntry + g : kStyleRows * g + row];
    std::string name = SlotName(entry.m_FontName);
    std::int16_t face = entry.m_Face;
    // The program's OpenType families show their faces as fonts of their own.
    const bool programFamily = name.rfind("QX", 0) == 0 || (!etc && name.rfind("TS", 0) == 0);
    if (face != 0 && programFamily && IsOpenType(name, face)) name = ComposedName(name, face);
    if (face != 0 && programFamily) face = 0;
    ui::LPane& popup = Pane(etc ? kEtcFont : kFirstRowFont + row);
    const int item = FindItem(popup, name);
    const bool unlisted = item == 0;
    PutQuietly(popup.GetPaneID(), unlisted ? static_cast<std::int32_t>(popup.Items().size()) : item);
    if (etc) {
      m_EtcFontUnlisted = unlisted;
      continue;
    }
    m_RowFontUnlisted[row] = unlisted;
    const bool faces = CEqPref::sFontMenuOption == 1 || !IsOpenType(name, 0);
    EnableIf(kFirstRowBold + row, faces);
    EnableIf(kFirstRowItalic + row, faces);
    PutQuietly(kFirstRowBold + row, (face & kRowFaceBold) ? 1 : 0);
    PutQuietly(kFirstRowItalic + row, (face & kRowFaceItalic) ? 1 : 0);
  }
  ShowPositionTitles();
}

void CEqPreferenceDialog::ShowPositionTitles() {
  const int g = m_StyleGroup;
  auto show = [&](PaneIDT button, const STYLE_TABLE& entry) {
    std::string title;
    if (entry.m_SizeChange.m_Value != 0) {
      char number[48];
      float2str(entry.m_SizeChange.m_Value, 1, number, false);
      title = number;
    }
    if (entry.m_BaseShift.m_Value > 0) title += " +B";
    if (entry.m_BaseShift.m_Value < 0) title += " -B";
    Pane(button).SetDescriptor(title);
    PutQuietly(button, title.empty() ? 0 : 1);
  };
  for (int row = 0; row < kStyleRows; ++row) show(kFirstRowPosition + row, m_Styles[kStyleRows * g + row]);
  show(kSymbolPosition, m_Styles[kSymbolEntry + g]);
  show(kEtcPosition, m_Styles[kEtcEntry + g]);
}

void CEqPreferenceDialog::ReadStyleGroup() {
  const int g = m_StyleGroup;
  for (int row = 0; row < kStyleRows; ++row) {
    // A font the menu lacks keeps its name and face.
    if (m_RowFontUnlisted[row]) continue;
    STYLE_TABLE& entry = m_Styles[kStyleRows * g + row];
    const ui::LPane& popup = Pane(kFirstRowFont + row);
    const std::int32_t item = popup.GetValue();
    if (item >= 1 && item <= static_cast<std::int32_t>(popup.Items().size()))
      SetSlotName(entry.m_FontName, popup.Items()[item - 1]);
    entry.m_Face = static_cast<std::int16_t>((Value(kFirstRowBold + row) ? kRowFaceBold : 0) |
                                             (Value(kFirstRowItalic + row) ? kRowFaceItalic : 0));
  }
  if (!m_EtcFontUnlisted) {
    const ui::LPane& popup = Pane(kEtcFont);
    const std::int32_t item = popup.GetValue();
    if (item >= 1 && item <= static_cast<std::int32_t>(popup.Items().size())) {
      SetSlotName(m_Styles[kEtcEntry + g].m_FontName, popup.Items()[item - 1]);
      m_Styles[kEtcEntry + g].m_Face = 0;
    }
  }
}

const STYLE_TABLE* CEqPreferenceDialog::Get_Style_Value() {
  ReadStyleGroup();
  return m_Styles;
}

void CEqPreferenceDialog::ChooseRowFont(int row) {
  ui::LPane& popup = Pane(row < kStyleRows ? kFirstRowFont + row : kEtcFont);
  const std::int32_t item = popup.GetValue();
  const std::int32_t blank = static_cast<std::int32_t>(popup.Items().size());
  // The blank item is no font: choosing it keeps the font as it was.
  if (item < 1 || item >= blank) {
    const bool unlisted = row < kStyleRows ? m_RowFontUnlisted[row] : m_EtcFontUnlisted;
    if (!unlisted) ShowStyleGroup();
    return;
  }
  const std::string& name = popup.Items()[item - 1];
  if (row == kStyleRows) {
    m_EtcFontUnlisted = false;
    SetSlotName(m_Styles[kEtcEntry + m_StyleGroup].m_FontName, name);
    return;
  }
  m_RowFontUnlisted[row] = false;
  STYLE_TABLE& entry = m_Styles[kStyleRows * m_StyleGroup + row];
  SetSlotName(entry.m_FontName, name);
  if (CEqPref::sFontMenuOption != 1 && IsOpenType(name, 0)) {
    // The face is part of the OpenType font's name.
    EnableIf(kFirstRowBold + row, false);
    EnableIf(kFirstRowItalic + row, false);
    PutQuietly(kFirstRowBold + row, 0);
    PutQuietly(kFirstRowItalic + row, 0);
  } else {
    EnableIf(kFirstRowBold + row, true);
    EnableIf(kFirstRowItalic + row, true);
    PutQuietly(kFirstRowBold + row, (entry.m_Face & kRowFaceBold) ? 1 : 0);
    PutQuietly(kFirstRowItalic + row, (entry.m_Face & kRowFaceItalic) ? 1 : 0);
  }
}

// General options and symbols.

void CEqPreferenceDialog::SetDialogPrefsValues() {
  for (int i = 0; i < 3; ++i) PutQuietly(kSpaceKind + i, GetMenuIndexFromSpaceKind(*kSpaceKinds[i]));
  PutQuietly(kCaretIntoSlot, CEqPref::sCursorMove == 1 ? 1 : 0);
  PutQuietly(kCaretAfter, CEqPref::sCursorMove == 2 ? 1 : 0);
  PutQuietly(kViewScale, CEqPref::sViewRateStatus);
  for (const GeneralBox& box : kGeneralBoxes) PutQuietly(box.pane, *box.value ? 1 : 0);
  PutQuietly(kFontMenuOption, CEqPref::sFontMenuOption == 1 ? 1 : 0);
  PutQuietly(kFontSet, MatchingFontSet(m_Fonts));
  PutQuietly(kSumSymbol, m_SumSymbol);
  PutQuietly(kIntegralSymbol, m_IntegralSymbol);
  PutQuietly(kGlyphAccents, m_GlyphAccents ? 1 : 0);
  PutQuietly(kUprightWords, m_NoUprightWords ? 1 : 0);
  ShowSymbolPictures();
  PutQuietly(kArrowStyle, kArrowOwn);
  ShowArrowStyle();
}

void CEqPreferenceDialog::ShowSymbolPictures() {
  auto* sum = dynamic_cast<widgets::HPictureView*>(&Pane(kSumPicture));
  auto* integral = dynamic_cast<widgets::HPictureView*>(&Pane(kIntegralPicture));
  if (sum && m_SumSymbol >= 1 && m_SumSymbol <= 4)
    sum->SetViewIndex(static_cast<std::int16_t>(kSumPictures[m_SumSymbol - 1]));
  if (integral)
    integral->SetViewIndex(static_cast<std::int16_t>(kIntegralPictures[m_IntegralSymbol == 1   ? 0
                                                                       : m_IntegralSymbol == 2 ? 1
                                                                                               : 2]));
}

void CEqPreferenceDialog::GeneralChanged(ui::MessageT message) {
  for (const GeneralBox& box : kGeneralBoxes)
    if (box.pane == message) *box.value = static_cast<std::uint8_t>(Value(message) ? 1 : 0);
  switch (message) {
    case kViewScale: CEqPref::sViewRateStatus = static_cast<std::uint8_t>(Value(kViewScale)); break;
    case kCaretIntoSlot:
    case kCaretAfter: CEqPref::sCursorMove = Value(kCaretIntoSlot) ? 1 : 2; break;
    case kAntiAliasOff: SetAntiAliasedTextEnabled(CEqPref::sTurnOffAntiAlias == 0); break;
    case kSpaceKind:
    case kSpaceKindShift:
    case kSpaceKindCtrl:
      *kSpaceKinds[message - kSpaceKind] = GetSpaceKindFromMenuIndex(static_cast<std::int16_t>(Value(message)));
      break;
    default: break;
  }
}

// Arrowheads.

void CEqPreferenceDialog::ShowArrows(const GLYPH& left, const GLYPH_POINT* p) {
  auto* preview = dynamic_cast<widgets::HPictureRsrcView*>(&Pane(kArrowPreview));
  if (preview) preview->SetPictureHandle(MakeArrowPicture(left, p));
  const std::int32_t values[] = {left.m_Height, p[1].x, p[0].x, p[0].y - p[4].y};
  for (int i = 0; i < 4; ++i) Pane(kArrowHeightText + i).SetDescriptor(std::to_string(values[i]));
  Pane(kArrowHeightText + 4).SetDescriptor("1/" + std::to_string(left.m_Units));
}

void CEqPreferenceDialog::ShowArrowStyle() {
  const std::int32_t style = Value(kArrowStyle);
  for (PaneIDT id = kFirstArrowButton; id <= kLastArrowButton; ++id) EnableIf(id, style == kArrowOwn);
  auto* preview = dynamic_cast<widgets::HPictureRsrcView*>(&Pane(kArrowPreview));
  if (style == kArrowOwn) {
    ShowArrows(m_Arrows.left, m_Arrows.p);
  } else if (ArrowHeads shipped{}; style >= kFirstArrowStyle && ShippedArrowStyle(style, shipped)) {
    ShowArrows(shipped.left, shipped.p);
  } else if (preview) {
    preview->SetPictureHandle(nullptr);
  }
  if (preview) preview->Refresh();
}

void CEqPreferenceDialog::ArrowButton(ui::MessageT button) {
  if (!StepArrowHeads(button, m_Arrows)) {
    SysBeep();
    return;
  }
  ShowArrows(m_Arrows.left, m_Arrows.p);
}

// The button sequences.

EquationLook CEqPreferenceDialog::EditedLook() {
  EquationLook look = m_Target ? EquationLook::Of(*m_Target) : m_Backup;
  std::copy_n(Get_Size_Value(), kSizeCount, look.sizes);
  std::copy_n(Get_Spacing_Value(), kSpaceEntryCount, look.spacings);
  std::memcpy(look.styles, Get_Style_Value(), sizeof look.styles);
  std::memcpy(look.relations, Get_EqRelation_Table(), sizeof look.relations);
  std::memcpy(look.fonts, m_Fonts, sizeof look.fonts);
  ReadFontSet(Value(kFontSet), look.fonts);
  ArrowHeads arrows = m_Arrows;
  if (Value(kArrowStyle) >= kFirstArrowStyle) ShippedArrowStyle(Value(kArrowStyle), arrows);
  look.leftArrow = arrows.left;
  look.rightArrow = arrows.right;
  std::copy(std::begin(arrows.p), std::end(arrows.p), look.leftArrowPoints);
  std::copy(std::begin(arrows.q), std::end(arrows.q), look.rightArrowPoints);
  look.leftArrow.m_Points = look.rightArrow.m_Points = nullptr;
  look.sumSymbol = m_SumSymbol;
  look.integralSymbol = m_IntegralSymbol;
  look.glyphVectorAccents = m_GlyphAccents;
  look.noUprightVariableForWord = m_NoUprightWords;
  return look;
}

void CEqPreferenceDialog::Relayout() {
  if (!m_Target) return;
  if (m_Target->m_Root) {
    CEqn::eq_set_all_flag(m_Target->m_Root, EQF_NEW, 1);
    CEqn::eq_set_all_flag(m_Target->m_Root, EQF_CALCED | EQF_DRAWN, 0);
    m_Target->eq_calc_all(m_Target->m_Root);
  }
  if (m_Redraw) m_Redraw();
}

void CEqPreferenceDialog::Apply() {
  if (!m_Target) return;
  const EquationLook look = EditedLook();
  // What the window shows is now the equation's own: the font set and the
  // arrow style are in it.
  std::memcpy(m_Fonts, look.fonts, sizeof m_Fonts);
  m_Arrows = HeadsOf(look.leftArrow, look.leftArrowPoints, look.rightArrow, look.rightArrowPoints);
  if (!EDefine_Look(*m_Target, look))
    Relayout();
  else if (m_Redraw)
    m_Redraw();
}

void CEqPreferenceDialog::OK() {
  Apply();
  if (CEqPref::sImpExpOptions)
    CEqPref::sImpExpOptions->SavePref();
  else
    CPref::GetDefault().SavePref();
}

void CEqPreferenceDialog::Cancel() {
  RestoreGeneralValues();
  if (!m_Target) return;
  if (!EDefine_Look(*m_Target, m_Backup))
    Relayout();
  else if (m_Redraw)
    m_Redraw();
}

void CEqPreferenceDialog::FactorySettings() {
  m_FullSize = CEqn::m_FactoryEqDefineSizeTbl[EQSIZE_FULL].to_point(0);
  Set_SpacingAndGap_Value(CEqn::m_FactoryEqDefineSpaceTbl, &CEqn::m_FactoryEqRelationTbl[0][0]);
  Set_Style_Value(CEqn::m_FactoryEqDefineStyleTbl);
  Set_Size_Value(CEqn::m_FactoryEqDefineSizeTbl);
  CEqPref::sKindOfSpace = 5;
  CEqPref::sKindOfSpace_Shift = 6;
  CEqPref::sKindOfSpace_Ctrl = 0;
  CEqPref::sViewRateStatus = kFactoryViewScale;
  CEqPref::sGroupButtonsStatus = 1;
  CEqPref::sToolbarStatus = 0;
  CEqPref::sAutoRecoveryON = 1;
  CEqPref::sCursorMove = 2;
  CEqPref::sPreferredFontSizeUnit = kUnitPoint + 1;
  CEqPref::sKeepSelection = 1;
  CEqPref::sAlertDifferentFormat = 0;
  CEqPref::sCheckMissingFonts = 1;
  CEqPref::sCheckUpdate = 1;
  CEqPref::sAutoSaveWhenSuspended = 0;
  CEqPref::sTurnOffAntiAlias = 0;
  SetAntiAliasedTextEnabled(true);
  m_SumSymbol = kFactorySumSymbol;
  m_IntegralSymbol = kFactoryIntegralSymbol;
  m_GlyphAccents = kFactoryGlyphAccents;
  m_NoUprightWords = 0;
  m_Arrows = HeadsOf(CEqn::m_FactoryLeftArrowGlyph, CEqn::m_FactoryLeftArrowGlyphTbl, CEqn::m_FactoryRightArrowGlyph,
                     CEqn::m_FactoryRightArrowGlyphTbl);
  SetDialogPrefsValues();
  PutQuietly(kViewScale, kFactoryViewScale);
  PutQuietly(kFontSet, kFactoryFontSet);
  PutQuietly(kFontMenuOption, 0);
}

void CEqPreferenceDialog::SetAsApplicationDefault() {
  std::copy_n(Get_Size_Value(), kSizeCount, CEqn::m_DefaultEqDefineSizeTbl);
  std::memcpy(CEqn::m_DefaultEqDefineStyleTbl, Get_Style_Value(), sizeof CEqn::m_DefaultEqDefineStyleTbl);
  std::copy_n(Get_Spacing_Value(), kSpaceEntryCount, CEqn::m_DefaultEqDefineSpaceTbl);
  std::memcpy(CEqn::m_DefaultEqRelationTbl, Get_EqRelation_Table(), sizeof CEqn::m_DefaultEqRelationTbl);
  CEqn::m_DefaultSumSymbolIdx = m_SumSymbol;
  CEqn::m_DefaultIntSymbolIdx = m_IntegralSymbol;
  CEqn::m_DefaultUseGlyphVectorAccent = m_GlyphAccents;
  CEqn::m_Default_noUCVariableForWord = m_NoUprightWords;
  ReadFontSet(Value(kFontSet), CEqn::m_DefaultEqFontTbl);
  ArrowHeads arrows = m_Arrows;
  const std::int32_t style = Value(kArrowStyle);
  if (style == kArrowOwn || (style >= kFirstArrowStyle && ShippedArrowStyle(style, arrows))) {
    CEqn::m_DefaultLeftArrowGlyph = arrows.left;
    CEqn::m_DefaultLeftArrowGlyph.m_Points = CEqn::m_DefaultLeftArrowGlyphTbl;
    std::copy(std::begin(arrows.p), std::end(arrows.p), CEqn::m_DefaultLeftArrowGlyphTbl);
    CEqn::m_DefaultRightArrowGlyph = arrows.right;
    CEqn::m_DefaultRightArrowGlyph.m_Points = CEqn::m_DefaultRightArrowGlyphTbl;
    std::copy(std::begin(arrows.q), std::end(arrows.q), CEqn::m_DefaultRightArrowGlyphTbl);
  }
}

void CEqPreferenceDialog::UseApplicationDefaults() {
  const EquationLook defaults = DefaultLook();
  std::memcpy(m_Fonts, defaults.fonts, sizeof m_Fonts);
  m_FullSize = defaults.sizes[EQSIZE_FULL].to_point(0);
  Set_Size_Value(defaults.sizes);
  Set_Style_Value(defaults.styles);
  Set_SpacingAndGap_Value(defaults.spacings, &defaults.relations[0][0]);
  m_SumSymbol = defaults.sumSymbol;
  m_IntegralSymbol = defaults.integralSymbol;
  m_GlyphAccents = defaults.glyphVectorAccents;
  m_NoUprightWords = defaults.noUprightVariableForWord;
  m_Arrows = HeadsOf(defaults.leftArrow, defaults.leftArrowPoints, defaults.rightArrow, defaults.rightArrowPoints);
  SetDialogPrefsValues();
}

void CEqPreferenceDialog::ListenToMessage(ui::MessageT message, void* param) {
  if (message == kMsgTabs) {
    const std::int32_t tab = Value(kTabs);
    auto& panels = dynamic_cast<ui::LMultiPanelView&>(Pane(kPanels));
    if (tab >= kTabSpacing && tab <= kTabGeneral) {
      EnableIf(kSetAsDefault, tab != kTabGeneral);
      EnableIf(kUseDefaults, tab != kTabGeneral);
      panels.SwitchToPanel(static_cast<std::uint16_t>(tab), false);
    }
    return;
  }
  if (message == widgets::kMsgPanelSwitched) {
    const std::uint16_t panel = param ? *static_cast<const std::uint16_t*>(param) : 0;
    if (panel == kTabSizes) {
      UnitField(SizeRows()[0].field).BecomeTarget();
      UnitField(SizeRows()[0].field).SelectAll();
    } else if (panel == kTabSpacing && m_Grid) {
      m_Grid->SetFocusWithPrevIndex();
    }
    return;
  }
  if (const SpacingField* f = SpacingFieldOf(message)) {
    if (message == f->field)
      SpacingFieldFocused(f->field);
    else
      SpacingUnitChanged(message);
    return;
  }
  if (const int row = SizeRowOf(message); row >= 0) {
    if (message == SizeRows()[row].popup) {
      SizeUnitChanged(row);
    } else {
      SizesPicture().SetViewIndex(static_cast<std::int16_t>(SizeRows()[row].illustration));
      SizeInfo(row);
    }
    return;
  }
  if (message >= kFirstRowFont && message <= kEtcFont) {
    ChooseRowFont(static_cast<int>(message - kFirstRowFont));
    return;
  }
  if (message >= kFirstArrowButton && message <= kLastArrowButton) {
    ArrowButton(message);
    return;
  }
  switch (message) {
    case kFactory: FactorySettings(); return;
    case kSetAsDefault: SetAsApplicationDefault(); return;
    case kApply: Apply(); return;
    case kUseDefaults: UseApplicationDefaults(); return;
    case kImportExport:
      if (m_ImportExport) m_ImportExport();
      return;
    case kStyleGroup: {
      ReadStyleGroup();
      const std::int32_t group = Value(kStyleGroup) - 1;
      m_StyleGroup = group >= 0 && group <= 2 ? group : 0;
      ShowStyleGroup();
      return;
    }
    case kUprightWords: m_NoUprightWords = Value(kUprightWords) ? 1 : 0; return;
    case kGlyphAccents: m_GlyphAccents = Value(kGlyphAccents) ? 1 : 0; return;
    case kSumSymbol:
      m_SumSymbol = static_cast<std::int16_t>(Value(kSumSymbol));
      ShowSymbolPictures();
      return;
    case kIntegralSymbol:
      m_IntegralSymbol = static_cast<std::int16_t>(Value(kIntegralSymbol));
      ShowSymbolPictures();
      return;
    case kArrowStyle: ShowArrowStyle(); return;
    case kLargeSizes:
      m_Relation[kFlags] = static_cast<std::int8_t>(Value(kLargeSizes) ? m_Relation[kFlags] | kFlagLargeSizes
                                                                       : m_Relation[kFlags] & ~kFlagLargeSizes);
      ShowLargeSizes();
      return;
    case kNoDivideSwitch:
      m_Spacing[kNoDivideEntry].m_Value = Value(message) ? 1 : 0;
      SpacingPicture().SetViewIndex(kNoDivideFigure);
      return;
    case kLineGapSwitch:
      m_Spacing[kLineGapEntry].m_Value = Value(message) ? 1 : 0;
      EnableIf(kLineGapField, Value(message) != 0);
      EnableIf(kLineGapField + kUnitPopupOffset, Value(message) != 0);
      SpacingPicture().SetViewIndex(kLineGapFigure);
      return;
    case kTightSwitch:
      m_Spacing[kTightEntry].m_Value = Value(message) ? 1 : 0;
      SpacingPicture().SetViewIndex(kTightFigure);
      return;
    case kGapPopup:
      m_Spacing[kGapEntry].m_Value = static_cast<float>(Value(message));
      SpacingPicture().SetViewIndex(static_cast<std::int16_t>(Value(message) + kGapPopupFigure));
      return;
    case kCountPopup:
      m_Spacing[kCountEntry] = HUnit(0, static_cast<float>(Value(message) - 1));
      SpacingPicture().SetViewIndex(kCountFigure);
      return;
    case kRelationRow:
    case kRelationColumn:
    case kRelationKind:
    case kRelationSpecial1:
    case kRelationSpecial2:
    case kRelationApart:
    case kRelationFlag2:
    case kRelationFlag3: RelationChanged(message); return;
    default: break;
  }
  if (message >= kFirstRowPosition && message <= kEtcPosition) {
    // The size-and-position dialog is not made yet: the buttons only show the values.
    ShowPositionTitles();
    return;
  }
  GeneralChanged(message);
}

}  // namespace vorne::dialogs
