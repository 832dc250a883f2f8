// The preference window's buttons: apply, OK, cancel, the factory settings and
// the application defaults.
#include "app/dialogs/PreferenceWindowParts.h"
#include "model/DefaultTablesEdits.h"

namespace vorne::dialogs {

using namespace prefpane;
using namespace prefwin;
using ui::PaneIDT;

// Collects what the window shows into one look without touching the equation. It starts from the
// live equation, or from the backup when there is no target, so anything not overwritten below
// keeps its value.
EquationLook CEqPreferenceDialog::EditedLook() {
  EquationLook look = m_Target ? EquationLook::Of(*m_Target) : m_Backup;
  std::copy_n(Get_Size_Value(), kSizeCount, look.sizes);
  std::copy_n(Get_Spacing_Value(), kSpaceEntryCount, look.spacings);
  std::memcpy(look.styles, Get_Style_Value(), sizeof look.styles);
  std::memcpy(look.relations, Get_EqRelation_Table(), sizeof look.relations);
  std::memcpy(look.fonts, m_Fonts, sizeof look.fonts);
  // Has to follow the copy of m_Fonts, which would otherwise overwrite what the chosen font set
  // puts in.
  ReadFontSet(Value(kFontSet), look.fonts);
  ArrowHeads arrows = m_Arrows;
  // A shipped style replaces the heads in the local copy only; m_Arrows stays as it is until
  // Apply. Lower values of the pop-up keep the window's own heads.
  if (Value(kArrowStyle) >= kFirstArrowStyle) ShippedArrowStyle(Value(kArrowStyle), arrows);
  look.leftArrow = arrows.left;
  look.rightArrow = arrows.right;
  std::copy(std::begin(arrows.p), std::end(arrows.p), look.leftArrowPoints);
  std::copy(std::begin(arrows.q), std::end(arrows.q), look.rightArrowPoints);
  // The points travel in the look's own arrays, so the copied glyph pointers are cleared and the
  // look carries no address of other storage.
  look.leftArrow.m_Points = look.rightArrow.m_Points = nullptr;
  look.sumSymbol = m_SumSymbol;
  look.integralSymbol = m_IntegralSymbol;
  look.glyphVectorAccents = m_GlyphAccents;
  look.noUprightVariableForWord = m_NoUprightWords;
  return look;
}

// The flags must change over the whole tree before eq_calc_all walks it. An equation without a
// root skips the layout but is still redrawn.
void CEqPreferenceDialog::Relayout() {
  if (!m_Target) return;
  if (m_Target->m_Root) {
    CEqn::eq_change_all_flags(m_Target->m_Root, EQF_NEW, EQF_CALCED | EQF_DRAWN);
    m_Target->eq_calc_all(m_Target->m_Root);
  }
  if (m_Redraw) m_Redraw();
}

// Needs a target; Apply has checked for one. Equal tables return early, so pressing Apply without
// a table edit adds no undo step.
void CEqPreferenceDialog::ApplyTables(const EquationLook& edited) {
  if (edited.SameTables(EquationLook::Of(*m_Target))) return;
  // One redefinition replaces all four tables, so one Undo takes the
  // window's whole table edit back.
  EquationLook tables = edited;
  // The tables come from the local copy because the edited look is const. The relation table goes
  // in as flat bytes, starting at its first element.
  m_Target->EDefine_StyleSet(tables.sizes, tables.spacings, tables.styles,
                             reinterpret_cast<char*>(&tables.relations[0][0]));
}

// Needs a target, which Cancel checks. The state is read once, before the first step, so every
// comparison is with the equation as it stood when the revert began.
void CEqPreferenceDialog::RevertTables() {
  const EquationLook now = EquationLook::Of(*m_Target);
  EquationLook backup = m_Backup;
  // Each table the window changed is redefined back on its own, so that
  // the steps name what they restore.
  if (!backup.SameSizes(now)) m_Target->EDefine_Size(backup.sizes);
  if (!backup.SameStyles(now)) m_Target->EDefine_Style(backup.styles);
  if (!backup.SameSpacing(now))
    m_Target->EDefine_Spacing(backup.spacings, reinterpret_cast<char*>(&backup.relations[0][0]));
}

void CEqPreferenceDialog::WriteRest(const EquationLook& look) {
  // Fonts, arrowheads and switches are no undo step of their own; a change
  // of them still leaves the document to be saved.
  if (look.SameRest(EquationLook::Of(*m_Target))) return;
  // Reached only when something differs. The status bit is added to those already set.
  look.RestInto(*m_Target);
  m_Target->m_Status |= kStatusEdited;
}

// One look feeds both writers, so tables and remaining settings agree. Relayout comes last because
// it needs all the new values, and it runs even when neither writer found a change.
void CEqPreferenceDialog::Apply() {
  if (!m_Target) return;
  const EquationLook look = EditedLook();
  // What the window shows is now the equation's own: the font set and the
  // arrow style are in it.
  std::memcpy(m_Fonts, look.fonts, sizeof m_Fonts);
  m_Arrows = HeadsOf(look.leftArrow, look.leftArrowPoints, look.rightArrow, look.rightArrowPoints);
  ApplyTables(look);
  WriteRest(look);
  Relayout();
}

// Preferences are saved even without a target, where Apply returns at once. They are saved through
// the import and export options object when there is one, else through the default preferences.
void CEqPreferenceDialog::OK() {
  Apply();
  if (CEqPref::sImpExpOptions)
    CEqPref::sImpExpOptions->SavePref();
  else
    CPref::GetDefault().SavePref();
}

// Works by difference from m_Backup, so it also takes back what earlier Apply presses wrote. If
// the equation still equals the backup, nothing is written and it is only laid out again.
void CEqPreferenceDialog::Cancel() {
  RestoreGeneralValues();
  if (!m_Target) return;
  RevertTables();
  WriteRest(m_Backup);
  Relayout();
}

// Works at two speeds: tables, symbols and arrowheads only change in the window and reach the
// equation with Apply, while the CEqPref values and text smoothing change at once.
void CEqPreferenceDialog::FactorySettings() {
  m_FullSize = CEqn::m_FactoryEqDefineSizeTbl[EQSIZE_FULL].to_point(0);
  Set_SpacingAndGap_Value(CEqn::m_FactoryEqDefineSpaceTbl, &CEqn::m_FactoryEqRelationTbl[0][0]);
  Set_Style_Value(CEqn::m_FactoryEqDefineStyleTbl);
  Set_Size_Value(CEqn::m_FactoryEqDefineSizeTbl);
  // In the space-kind menus these three kinds show as items 1 (the fallback), 9 and 21.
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
  // Put after SetDialogPrefsValues, so these controls end at the factory values whatever that call
  // set.
  PutQuietly(kViewScale, kFactoryViewScale);
  PutQuietly(kFontSet, kFactoryFontSet);
  PutQuietly(kFontMenuOption, 0);
}

void CEqPreferenceDialog::SetAsApplicationDefault() {
  // Lives to the end of the function, so its constructor runs before the first default is written
  // and its destructor after the last. As an unnamed temporary it would end on this line.
  const DefaultTablesEdit edit;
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
  // Own heads are taken from m_Arrows, and a shipped style must load successfully first. In any
  // other case the default arrowheads stay as they are.
  if (style == kArrowOwn || (style >= kFirstArrowStyle && ShippedArrowStyle(style, arrows))) {
    CEqn::m_DefaultLeftArrowGlyph = arrows.left;
    // The assignment above copied the pointer as well, so it is aimed back at the default table,
    // which is filled next.
    CEqn::m_DefaultLeftArrowGlyph.m_Points = CEqn::m_DefaultLeftArrowGlyphTbl;
    std::copy(std::begin(arrows.p), std::end(arrows.p), CEqn::m_DefaultLeftArrowGlyphTbl);
    CEqn::m_DefaultRightArrowGlyph = arrows.right;
    CEqn::m_DefaultRightArrowGlyph.m_Points = CEqn::m_DefaultRightArrowGlyphTbl;
    std::copy(std::begin(arrows.q), std::end(arrows.q), CEqn::m_DefaultRightArrowGlyphTbl);
  }
}

// Fills the window only; the equation changes with Apply or OK. Unlike FactorySettings it assigns
// none of the CEqPref values.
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

}  // namespace vorne::dialogs
