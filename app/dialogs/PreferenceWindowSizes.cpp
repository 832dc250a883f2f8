// The preference window's sizes panel: the eleven sizes, their units and the
// information text.
#include "app/dialogs/PreferenceWindowParts.h"

namespace vorne::dialogs {

using namespace prefpane;
using namespace prefwin;
using ui::PaneIDT;

// Takes over a table of kSizeCount sizes and shows it. A null table changes nothing. The old
// conversion text is blanked, as it described the former values; m_FullSize is not updated here.
void CEqPreferenceDialog::Set_Size_Value(const HUnit* sizes) {
  if (!sizes) return;
  std::copy(sizes, sizes + kSizeCount, m_Sizes);
  for (int row = 0; row < kSizeCount; ++row) ShowSizeRow(row);
  Pane(kSizeInfo).SetDescriptor(" ");
}

void CEqPreferenceDialog::ShowSizeRow(int row) {
  const SizeRow& r = SizeRows()[row];
  // The unit is put quietly so that filling in the row is not handled as a choice by the user,
  // which would convert the value.
  PutQuietly(r.popup, m_Sizes[row].m_Unit);
  UnitField(r.field).SetTextFromValue(m_Sizes[row].m_Value, kDecimals, m_Sizes[row].m_Unit);
}

// Reads the fields into m_Sizes and returns that member, so the result changes with later edits.
// An empty field, or a full size in percent, falls back to the factory size.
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
  // A size out of range keeps its unit. In a unit of 72 points, 3 becomes 216 points, over the
  // limit, and is cut to 127.99 / 72, about 1.778.
  m_Sizes[EQSIZE_FULL] = Bounded(m_Sizes[EQSIZE_FULL], 0, kMinFullSizePoints);
  const float full = m_Sizes[EQSIZE_FULL].to_point(0);
  for (int row = 1; row < kSizeCount; ++row) {
    // Written as a negated test so that a value that is not a number is replaced too, along with
    // zero and negative ones.
    if (!(Points(m_Sizes[row], full) > 0)) m_Sizes[row] = CEqn::m_FactoryEqDefineSizeTbl[row];
    // The minimum is the smallest normal float, so in practice only the upper bound bites: with a
    // full size of 12 points, 1200 percent is 144 points and becomes about 1066.6 percent.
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
  // The target is the full size's stored unit, so m_Sizes and m_FullSize must be up to date before
  // this is called.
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
  // The pop-up already shows the new unit, but the typed number is still in the old one, which
  // m_Sizes keeps until the end of this method.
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
  // Done after the conversion, which needed the previous full size. Later percent conversions use
  // the new one.
  if (row == EQSIZE_FULL && !field.GetText().empty()) m_FullSize = m_Sizes[row].to_point(0);
  SizeInfo(row);
}

void CEqPreferenceDialog::ShowLargeSizes() {
  // The switch is a bit in the relation table, not a size, so m_Relation must be loaded first.
  // Rows 8 and 9 are the two integral sizes.
  const bool on = (m_Relation[kFlags] & kFlagLargeSizes) != 0;
  PutQuietly(kLargeSizes, on ? 1 : 0);
  for (int row : {8, 9}) {
    EnableIf(SizeRows()[row].field, on);
    EnableIf(SizeRows()[row].popup, on);
  }
}

}  // namespace vorne::dialogs
