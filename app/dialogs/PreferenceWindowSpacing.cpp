// The preference window's spacing panel: the spacing fields, their units, the
// switches, and the relation table.
#include "app/dialogs/PreferenceWindowParts.h"

namespace vorne::dialogs {

using namespace prefpane;
using namespace prefwin;
using ui::PaneIDT;

// Loads both tables and shows them. If either pointer is null, neither table is taken, so the
// panel cannot show a mix of old and new.
void CEqPreferenceDialog::Set_SpacingAndGap_Value(const HUnit* spacing, const std::int8_t* relation) {
  if (!spacing || !relation) return;
  std::copy(spacing, spacing + kSpaceEntryCount, m_Spacing);
  for (const SpacingField& f : SpacingFields()) {
    const HUnit& entry = m_Spacing[f.spacing];
    PutQuietly(f.field + kUnitPopupOffset, entry.m_Unit);
    UnitField(f.field).SetTextFromValue(entry.m_Value, kDecimals, entry.m_Unit);
  }
  // The copy must come before the calls below, which read m_Relation and not the argument.
  std::copy(relation, relation + kRelationRows * kRelationCols, m_Relation);
  // Both menus go to the first class, so ShowRelationCell shows cell 0.
  PutQuietly(kRelationRow, 1);
  PutQuietly(kRelationColumn, 1);
  ShowRelationCell();
  PutQuietly(kRelationSpecial1, GetMenuIndexFromSpaceKind(m_Relation[kSpecialKind1]));
  PutQuietly(kRelationSpecial2, GetMenuIndexFromSpaceKind(m_Relation[kSpecialKind2]));
  // The sense is reversed: a ticked box stands for a byte other than 1. Get_EqRelation_Table turns
  // it back, writing 0 for a ticked box and 1 for a clear one.
  for (int i = 0; i < kRelationSizeSwitches; ++i)
    PutQuietly(kFirstRelationOff + i, m_Relation[kFirstSizeSwitch + i] != 1 ? 1 : 0);
  ShowLargeSizes();
  PutQuietly(kRelationApart, (m_Relation[kFlags] & kFlagApart) ? 1 : 0);
  EnableApartItems((m_Relation[kFlags] & kFlagApart) != 0);
  PutQuietly(kRelationFlag2, (m_Relation[kFlags] & kFlagSwitch2) ? 1 : 0);
  PutQuietly(kRelationFlag3, (m_Relation[kFlags] & kFlagSwitch3) ? 1 : 0);
  ShowSwitchControls();
}

// Shows the spacing entries that are switches or counts and not lengths. For the boxes only
// exactly 1 counts as on.
void CEqPreferenceDialog::ShowSwitchControls() {
  PutQuietly(kGapPopup, static_cast<std::int32_t>(m_Spacing[kGapEntry].m_Value));
  // The menu starts at "0", so a count of 3 selects item 4.
  PutQuietly(kCountPopup, static_cast<std::int32_t>(m_Spacing[kCountEntry].m_Value) + 1);
  PutQuietly(kNoDivideSwitch, m_Spacing[kNoDivideEntry].m_Value == 1 ? 1 : 0);
  PutQuietly(kLineGapSwitch, m_Spacing[kLineGapEntry].m_Value == 1 ? 1 : 0);
  // This reads the box just set above, so the order matters: the gap's field and unit can be used
  // only while the fixed gap is on.
  EnableIf(prefwin::kLineGapField, Value(kLineGapSwitch) != 0);
  EnableIf(prefwin::kLineGapField + kUnitPopupOffset, Value(kLineGapSwitch) != 0);
  PutQuietly(kTightSwitch, m_Spacing[kTightEntry].m_Value == 1 ? 1 : 0);
}

// Rereads only entries that have a field; the others are returned as m_Spacing holds them. An
// empty field takes the factory value. The result is the member itself, not a copy.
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
  // A pane that is not a spacing field leaves the illustration as it was.
  if (const SpacingField* f = SpacingFieldOf(field))
    SpacingPicture().SetViewIndex(static_cast<std::int16_t>(f->illustration));
  if (field == kLinkA || field == kLinkB || field == kLinkC) LinkedPercentFields(field);
}

// Keeps three percentages consistent: b at most 100 - a, and c at most a. With a at 60, a b of 50
// becomes 40 and a c of 70 becomes 60. Entering a checks both others, while entering b or c checks
// only that one.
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
  // The limit is set when the field is entered, so it follows the value a has at that moment. It
  // is a whole number, hence the rounding.
  if (field == kLinkB) b.SetMaxValue(static_cast<std::int32_t>(100 - rounded));
  if (field == kLinkC) c.SetMaxValue(static_cast<std::int32_t>(rounded));
}

void CEqPreferenceDialog::SpacingUnitChanged(ui::MessageT popup) {
  const SpacingField* f = SpacingFieldOf(popup);
  if (!f) return;
  widgets::HUnitEditText& field = UnitField(f->field);
  const char chosen = static_cast<char>(Value(popup));
  // The number in the field still belongs to the stored unit, while the pop-up already has the new
  // one. With a full size of 12 points, 25 percent turned into points becomes 3.
  HUnit entry(m_Spacing[f->spacing].m_Unit, field.GetValueFromText());
  entry.convert_unit(chosen, m_FullSize);
  m_Spacing[f->spacing] = entry;
  field.SetTextFromValue(entry.m_Value, kDecimals, chosen);
}

// Relations.

void CEqPreferenceDialog::ShowRelationCell() {
  const int row = Value(kRelationRow) - 1, column = Value(kRelationColumn) - 1;
  // Both are checked against the column count because only the square part of the table holds
  // gaps. Row 11, column 0 would be byte 121, the first special kind.
  if (row < 0 || row >= kRelationCols || column < 0 || column >= kRelationCols) return;
  // Cells are stored row by row: with eleven columns, row 2 and column 3 give byte 25.
  PutQuietly(kRelationKind, GetMenuIndexFromSpaceKind(m_Relation[kRelationCols * row + column]));
}

// The gap cells are not read here, because RelationChanged stores each one as it is chosen. The
// special kinds, size switches and flags are collected from their controls.
const std::int8_t* CEqPreferenceDialog::Get_EqRelation_Table() {
  m_Relation[kSpecialKind1] = GetSpaceKindFromMenuIndex(static_cast<std::int16_t>(Value(kRelationSpecial1)));
  m_Relation[kSpecialKind2] = GetSpaceKindFromMenuIndex(static_cast<std::int16_t>(Value(kRelationSpecial2)));
  for (int i = 0; i < kRelationSizeSwitches; ++i)
    m_Relation[kFirstSizeSwitch + i] = Value(kFirstRelationOff + i) ? 0 : 1;
  // Built up from zero, so bits other than these four are dropped. Large sizes together with the
  // second switch give 1 + 4 = 5. The large sizes box is on the sizes panel.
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
      // While the classes are not kept apart, choosing item 10 or 11 beeps and puts the menu back
      // to 1. The code then carries on, so the cell shown is that of the corrected item.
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
      // Stored at once, since the next change of row or column shows another cell in the same
      // menu.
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
      // One bit is changed and the others are kept. The casts are there because the bit operations
      // give an int.
      if (Value(message))
        m_Relation[kFlags] = static_cast<std::int8_t>(m_Relation[kFlags] | bit);
      else
        m_Relation[kFlags] = static_cast<std::int8_t>(m_Relation[kFlags] & ~bit);
      if (message == kRelationApart) EnableApartItems(Value(message) != 0);
      // A menu left on class 9 or 10 would point at an item that can no longer be chosen, so it
      // goes back to 1 and the cell is shown anew. The table's own cells for those classes are
      // kept and appear again if the box is ticked.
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

}  // namespace vorne::dialogs
