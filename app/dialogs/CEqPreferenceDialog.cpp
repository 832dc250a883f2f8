/*
 * Holds a working copy of an equation's look, or of the default look, while the preference window
 * edits it. FinishCreateSelf builds the panels, checks that the panes exist and listens to them;
 * SetDestination then loads the copy and fills the controls. From there ListenToMessage sorts what
 * the panes send by its number and passes it to the handler for that field, row or button. The
 * switches it handles itself change members such as m_Spacing and m_Relation, not the equation.
 */
#include "app/dialogs/CEqPreferenceDialog.h"

#include "app/dialogs/PreferenceWindowParts.h"

namespace vorne::dialogs {

using namespace prefpane;
using namespace prefwin;
using ui::PaneIDT;

CEqPreferenceDialog::CEqPreferenceDialog(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super) {}

// A missing pane throws, so callers can use the reference without a test. The cast lets const
// readers share this lookup.
ui::LPane& CEqPreferenceDialog::Pane(PaneIDT id) const {
  ui::LPane* pane = const_cast<CEqPreferenceDialog*>(this)->FindPaneByID(id);
  if (!pane) ThrowFramework(kErrNilPointer);
  return *pane;
}

// Searches one panel only, because an ID can be used on more than one: kSpacingPicture is asked
// for on both the spacing and the sizes panel, and a search of the whole window could find the
// wrong one.
ui::LPane& CEqPreferenceDialog::PanelPane(int panel, PaneIDT id) const {
  auto& panels = dynamic_cast<ui::LMultiPanelView&>(Pane(kPanels));
  ui::LPane* view = panels.GetPanel(static_cast<std::uint16_t>(panel));
  ui::LPane* pane = view ? view->FindPaneByID(id) : nullptr;
  if (!pane) ThrowFramework(kErrNilPointer);
  return *pane;
}

// Takes this window off the pane's listeners while the value is set, so filling a control is not
// handled as a choice of the user's. The window is a listener afterwards even if it was none
// before, so use this only for panes it should hear.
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
  // The panels are built first because the loops below look up and connect panes on them.
  panels->CreateAllPanels();
  auto* pages = dynamic_cast<ui::LMultiPanelView*>(FindPaneByID(kSpacingPages));
  m_Grid = dynamic_cast<CEqPrefSpaceAddition*>(FindPaneByID(kSpaceAddition));
  if (!pages || !m_Grid) ThrowFramework(kErrNilPointer);
  pages->CreateAllPanels();
  pages->SwitchToPanel(1, false);
  m_Grid->SetPageChooser([this](int page) { SwitchTargetFromOutside(page); });
  // Called only for the check: each throws when its picture pane is missing or of another class,
  // so the error shows while the window is created and not at a later click.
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
    // A field's unit pop-up has the field's ID plus a fixed offset, so the pair needs no table
    // entry of its own.
    ui::LPane& popup = RequirePane(*this, f.field + kUnitPopupOffset, ui::kClassPopupButton);
    field.SetPopMenu(&popup);
    field.AddListener(this);
    popup.AddListener(this);
    if (const std::optional<SpacingLimits> limits = LimitsOf(f.field)) {
      field.mNegativeAllowed = limits->negativeAllowed;
      // A minimum of 0 is set only where negative numbers are barred, and a maximum of 0 sets no
      // upper limit. A field that allows negatives and has a minimum of 0 therefore gets no lower
      // limit here.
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
  // These boxes are only checked for. No listener is added here, so ticking one is not reported
  // through this loop.
  for (PaneIDT id = kFirstRelationOff; id < kFirstRelationOff + kRelationSizeSwitches; ++id)
    RequirePane(*this, id, ui::kClassCheckBox);
  // A font the row's menu lacks shows as a blank last item, never chosen by the user.
  for (int row = 0; row <= kStyleRows; ++row) {
    // The last pass, where row equals kStyleRows, is for the pop-up of the other fonts, for which
    // no bold and italic boxes are looked up.
    ui::LPane& popup = RequirePane(*this, row < kStyleRows ? kFirstRowFont + row : kEtcFont, ui::kClassPopupButton);
    std::vector<std::string> items = popup.Items();
    items.push_back("  ");
    popup.SetItems(std::move(items));
    // With the blank appended, the item count is also the blank's number, as items count from 1:
    // after 20 fonts it is item 21. The maximum must reach it so that the program can still set
    // it.
    popup.SetMaxValue(static_cast<std::int32_t>(popup.Items().size()));
    popup.DisableItem(static_cast<int>(popup.Items().size()));
    popup.AddListener(this);
    RequirePane(*this, kFirstRowPosition + row, ui::kClassCheckBox).AddListener(this);
    if (row < kStyleRows) {
      RequirePane(*this, kFirstRowBold + row, ui::kClassCheckBox);
      RequirePane(*this, kFirstRowItalic + row, ui::kClassCheckBox);
    }
  }
  // The other fonts are the program's "Etc" fonts only.
  ui::LPane& etcFonts = Pane(kEtcFont);
  for (std::size_t i = 0; i < etcFonts.Items().size(); ++i)
    if (etcFonts.Items()[i].find("Etc") == std::string::npos) etcFonts.DisableItem(static_cast<int>(i) + 1);
  RequirePane(*this, kEtcPosition, ui::kClassCheckBox).AddListener(this);
  RequirePane(*this, kSymbolPosition, ui::kClassCheckBox).AddListener(this);
  Pane(kStyleGroupNote).Hide();
  // Item 1 of the pop-up is style group 0. The value is put quietly because the pop-up already has
  // this window as a listener.
  PutQuietly(kStyleGroup, 1);
  m_StyleGroup = 0;
}

// Loads the look to edit, the equation's own or the default one when edit is null. m_Backup keeps
// it as loaded, and the working members are filled from that backup before the controls are set.
void CEqPreferenceDialog::SetDestination(CEqEdit* edit, std::function<void()> redraw) {
  m_Target = edit;
  m_Redraw = std::move(redraw);
  if (edit) {
    m_Backup = EquationLook::Of(*edit);
  } else {
    m_Backup = DefaultLook();
  }
  // Copies sizeof m_Fonts bytes, so the backup's array must be at least that large and both must
  // hold plain data of the same layout.
  std::memcpy(m_Fonts, m_Backup.fonts, sizeof m_Fonts);
  m_Arrows.left = m_Backup.leftArrow;
  m_Arrows.right = m_Backup.rightArrow;
  std::copy(std::begin(m_Backup.leftArrowPoints), std::end(m_Backup.leftArrowPoints), m_Arrows.p);
  std::copy(std::begin(m_Backup.rightArrowPoints), std::end(m_Backup.rightArrowPoints), m_Arrows.q);
  m_SumSymbol = m_Backup.sumSymbol;
  m_IntegralSymbol = m_Backup.integralSymbol;
  m_GlyphAccents = m_Backup.glyphVectorAccents;
  m_NoUprightWords = m_Backup.noUprightVariableForWord;
  // The argument is the size that percentages refer to. The full size is that reference itself,
  // hence 0.
  m_FullSize = m_Backup.sizes[EQSIZE_FULL].to_point(0);
  Set_SpacingAndGap_Value(m_Backup.spacings, &m_Backup.relations[0][0]);
  Set_Style_Value(m_Backup.styles);
  Set_Size_Value(m_Backup.sizes);
  SetDialogPrefsValues();
  BackupSettingsForRevert();
}

// The general values are reached through pointers and are not part of the look in m_Backup, so
// they need a backup of their own. RestoreGeneralValues relies on the same index order.
void CEqPreferenceDialog::BackupSettingsForRevert() {
  for (int i = 0; i < kGeneralValueCount; ++i) m_GeneralBackup[i] = *kGeneralValues[i];
}

void CEqPreferenceDialog::RestoreGeneralValues() {
  for (int i = 0; i < kGeneralValueCount; ++i) *kGeneralValues[i] = m_GeneralBackup[i];
  // Writing the stored value back does not by itself tell the text drawing, so the state is passed
  // on. The setting means "off" and the call takes "on", hence the comparison with 0.
  SetAntiAliasedTextEnabled(CEqPref::sTurnOffAntiAlias == 0);
}

// Moves the window without changing its size. A stored rectangle of four zeros counts as no stored
// place and gives the default position near the screen's top left.
void CEqPreferenceDialog::MoveWindowToPreviousLoc(const Rect& stored, const Rect& screen) {
  const Rect frame = Frame();
  const short width = static_cast<short>(frame.right - frame.left);
  const short height = static_cast<short>(frame.bottom - frame.top);
  short left = static_cast<short>(screen.left + kFirstLeft);
  short top = static_cast<short>(screen.top + kFirstTop);
  if (stored.top != 0 || stored.left != 0 || stored.bottom != 0 || stored.right != 0) {
    // Pulled inside the screen, the title bar first when the window is taller than the screen.
    left = std::max<short>(screen.left, std::min<short>(stored.left, static_cast<short>(screen.right - width)));
    // The maximum is taken last, so the top edge wins over the bottom. On a screen from 0 to 600,
    // a window 700 high gets at most -100 from the inner minimum, and the outer maximum brings it
    // down to kTitleBarRoom.
    top = std::max<short>(static_cast<short>(screen.top + kTitleBarRoom),
                          std::min<short>(stored.top, static_cast<short>(screen.bottom - height)));
  }
  SetFrame({top, left, static_cast<short>(top + height), static_cast<short>(left + width)});
}

// The panel is brought in line with the tab control first, so the field that takes the focus is on
// the panel in view. Only the sizes and spacing tabs focus a field here.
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

// Brings up the page that holds the field before focusing it and selecting its text. An ID that is
// no spacing field changes nothing.
void CEqPreferenceDialog::FocusSpacingField(PaneIDT id) {
  const SpacingField* f = SpacingFieldOf(id);
  if (!f) return;
  auto& pages = dynamic_cast<ui::LMultiPanelView&>(Pane(kSpacingPages));
  if (pages.GetCurrentIndex() != f->page) pages.SwitchToPanel(static_cast<std::uint16_t>(f->page), false);
  // MarkChosen and not Choose: Choose would call SwitchTargetFromOutside, which leads back here.
  // Pages count from 1 and buttons from 0.
  if (m_Grid) m_Grid->MarkChosen(f->page - 1);
  widgets::HUnitEditText& field = UnitField(f->field);
  field.BecomeTarget();
  field.SelectAll();
  SpacingFieldFocused(f->field);
}

// The row and column pop-ups share these item numbers, which can be picked only while the apart
// flag is set.
void CEqPreferenceDialog::EnableApartItems(bool apart) {
  for (PaneIDT popup : {kRelationRow, kRelationColumn})
    for (int item = kFirstApartItem; item <= kRelationCols; ++item) {
      if (apart)
        Pane(popup).EnableItem(item);
      else
        Pane(popup).DisableItem(item);
    }
}

// Pages 1 to 17 go through FocusSpacingField. Page 18 holds the relation controls and is not
// reached through a spacing field, so its page, switches and pictures are set here directly. Any
// other number falls back to page 1.
void CEqPreferenceDialog::SwitchTargetFromOutside(long item) {
  ui::LPane& relationPicture = PanelPane(kTabSpacing, kRelationPicture);
  // Hidden on each call and shown again only at the end of the relation branch, so it does not
  // stay up beside another page's fields.
  relationPicture.Hide();
  auto& pages = dynamic_cast<ui::LMultiPanelView&>(Pane(kSpacingPages));
  if (item >= 1 && item < CEqPrefSpaceAddition::kButtons) {
    FocusSpacingField(FirstFieldOfPage(static_cast<int>(item)));
  } else if (item == CEqPrefSpaceAddition::kButtons) {
    if (m_Grid) m_Grid->MarkChosen(static_cast<int>(item) - 1);
    pages.SwitchToPanel(static_cast<std::uint16_t>(item), false);
    const bool apart = (m_Relation[kFlags] & kFlagApart) != 0;
    // A plain SetValue could come back as kRelationApart and run RelationChanged, although the box
    // only repeats what the flags already say.
    PutQuietly(kRelationApart, apart ? 1 : 0);
    EnableApartItems(apart);
    PutQuietly(kRelationFlag2, (m_Relation[kFlags] & kFlagSwitch2) ? 1 : 0);
    SpacingPicture().SetViewIndex(static_cast<std::int16_t>(kRelationFigure + Value(kRelationRow)));
    relationPicture.Show();
  } else {
    FocusSpacingField(FirstFieldOfPage(1));
  }
}

// The tests run in order and the first match ends the call. Tables and ID ranges come before the
// switch, and GeneralChanged receives what is left.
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
    // param points to the number of the panel now shown; a null counts as panel 0.
    const std::uint16_t panel = param ? *static_cast<const std::uint16_t*>(param) : 0;
    if (panel == kTabSizes) {
      UnitField(SizeRows()[0].field).BecomeTarget();
      UnitField(SizeRows()[0].field).SelectAll();
    } else if (panel == kTabSpacing && m_Grid) {
      // Sends the grid's last choice through its chooser again, so page, figure and focus are
      // restored by SwitchTargetFromOutside.
      m_Grid->SetFocusWithPrevIndex();
    }
    return;
  }
  // The lookup accepts the ID of a field or of its unit pop-up, and the comparison inside tells
  // the two apart.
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
  // The font pop-ups lie in one run of IDs, and the distance from the first is the row, starting
  // at 0.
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
      // The controls must be read while m_StyleGroup still names the group they show. Only then
      // does the group change and its own values appear.
      ReadStyleGroup();
      const std::int32_t group = Value(kStyleGroup) - 1;
      // Items 1 to 3 become groups 0 to 2; anything else falls back to group 0.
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
      // Sets or clears one bit and leaves the other flags in the byte as they are. The bit
      // operation yields an int, hence the cast back to eight bits.
      m_Relation[kFlags] = static_cast<std::int8_t>(Value(kLargeSizes) ? m_Relation[kFlags] | kFlagLargeSizes
                                                                       : m_Relation[kFlags] & ~kFlagLargeSizes);
      ShowLargeSizes();
      return;
    case kNoDivideSwitch:
      // The switch is kept in the spacing table as an entry of 1 or 0; the entry's unit is left
      // alone.
      m_Spacing[kNoDivideEntry].m_Value = Value(message) ? 1 : 0;
      SpacingPicture().SetViewIndex(kNoDivideFigure);
      return;
    case kLineGapSwitch:
      m_Spacing[kLineGapEntry].m_Value = Value(message) ? 1 : 0;
      // The line gap's number and unit can be edited only while its switch is on.
      EnableIf(prefwin::kLineGapField, Value(message) != 0);
      EnableIf(prefwin::kLineGapField + kUnitPopupOffset, Value(message) != 0);
      SpacingPicture().SetViewIndex(kLineGapFigure);
      return;
    case kTightSwitch:
      m_Spacing[kTightEntry].m_Value = Value(message) ? 1 : 0;
      SpacingPicture().SetViewIndex(kTightFigure);
      return;
    case kGapPopup:
      // Stores the item number itself, unlike the count pop-up below, which stores one less.
      m_Spacing[kGapEntry].m_Value = static_cast<float>(Value(message));
      SpacingPicture().SetViewIndex(static_cast<std::int16_t>(Value(message) + kGapPopupFigure));
      return;
    case kCountPopup:
      // Items count from 1 and the entry from 0, so item 3 is stored as 2. The whole entry is
      // replaced, which also sets its unit to 0.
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
    // Rows are items 1 to 11, then the symbol style and the other fonts.
    const int item = message == kSymbolPosition ? kStyleRows + 1
                     : message == kEtcPosition  ? kStyleRows + 2
                                                : static_cast<int>(message - kFirstRowPosition) + 1;
    // Without an editor set, no editor opens and the titles are only shown again.
    if (m_PositionEditor) m_PositionEditor(m_Styles, m_StyleGroup, item, m_FullSize);
    ShowPositionTitles();
    return;
  }
  // Reached by messages nothing above has claimed, such as those of the auto-recovery and update
  // check boxes.
  GeneralChanged(message);
}

}  // namespace vorne::dialogs
