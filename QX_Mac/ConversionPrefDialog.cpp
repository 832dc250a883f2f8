#include "QX_Mac/ConversionPrefDialog.h"

#include "QX_Mac/DialogFields.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PluginStrings.h"

namespace vorne::qxplugin {

namespace {

using namespace conversion_widget;

// The list shows targets from item 1; the record counts them from 0.
void SelectTarget(ui::LWindow& dialog, std::int16_t target) {
  if (ui::LPane* list = dialog.FindPaneByID(kTargetList)) list->SetValue(target + 1);
}

std::int16_t SelectedTarget(ui::LWindow& dialog) {
  const ui::LPane* list = dialog.FindPaneByID(kTargetList);
  const std::int32_t index = list ? list->GetValue() - 1 : 0;
  return static_cast<std::int16_t>(index >= 0 && index < kConversionTargetCount ? index : 0);
}

}  // namespace

void ShowConversionPreferences(PluginContext& context, ui::LWindow& dialog) {
  const EqConversionPref& pref = context.eqPref;
  for (int i = 0; i < kDelimiterPairCount; ++i) {
    SetText(dialog, kPairs[i].start, pref.pairs[i].start);
    SetText(dialog, kPairs[i].end, pref.pairs[i].end);
  }
  SetFlag(dialog, kTextToEquation, pref.textToEquation);
  SetFlag(dialog, kPairs[kPairMathML].inUse, pref.pairs[kPairMathML].inUse);
  SetFlag(dialog, kPairs[kPairLaTeX].inUse, pref.pairs[kPairLaTeX].inUse);
  SetFlag(dialog, kPairs[kPairPlainTeX].inUse, pref.pairs[kPairPlainTeX].inUse);
  SetFlag(dialog, kPairs[kPairFourth].inUse, pref.pairs[kPairFourth].inUse);
  SetFlag(dialog, kPairs[kPairUser].inUse, pref.pairs[kPairUser].inUse);
  SetFlag(dialog, kEquationToText, pref.equationToText);
  SelectTarget(dialog, pref.conversionTarget);
}

void QXEqConversionPrefDialogController::InitializeDialogFields(ui::LWindow& dialog) {
  ShowConversionPreferences(m_Context, dialog);
}

ui::PaneIDT QXEqConversionPrefDialogController::ValidateDialogFields(ui::LWindow& dialog) {
  ui::PaneIDT answer = pagehost::kNoInvalidWidgets;
  for (const PairWidgets& pair : kPairs) {
    if (!IsOn(dialog, pair.inUse)) continue;
    if (!TextOf(dialog, pair.start).empty() && !TextOf(dialog, pair.end).empty()) continue;
    m_Context.host.WarningAlert(m_Context.host.Translate(kKeyPairWithoutDelimiters));
    SetFlag(dialog, pair.inUse, 0);
    answer = pair.start;
  }
  return answer;
}

void QXEqConversionPrefDialogController::ApplyDialogFields(ui::LWindow& dialog) {
  EqConversionPref& pref = m_Context.eqPref;
  pref.textToEquation = IsOn(dialog, kTextToEquation) ? 1 : 0;
  for (int i = 0; i < kDelimiterPairCount; ++i) {
    pref.pairs[i].start = TextOf(dialog, kPairs[i].start);
    pref.pairs[i].end = TextOf(dialog, kPairs[i].end);
    pref.pairs[i].inUse = IsOn(dialog, kPairs[i].inUse) ? 1 : 0;
  }
  pref.equationToText = IsOn(dialog, kEquationToText) ? 1 : 0;
  pref.conversionTarget = SelectedTarget(dialog);
  SaveEqconversionPref(m_Context);
}

void QXEqConversionPrefDialogObserver::UpdateVisibleState(ui::LWindow& dialog, std::int16_t on) {
  for (const PairWidgets& pair : kPairs)
    for (ui::PaneIDT widget : {pair.start, pair.end, pair.inUse}) pagehost::SetWidgetEnabled(dialog, widget, on != 0);
}

void QXEqConversionPrefDialogObserver::AutoAttach(ui::LWindow& dialog) {
  AttachTo(dialog, kTextToEquation);
  AttachTo(dialog, kEquationToText);
  AttachTo(dialog, kDefaults);
  UpdateVisibleState(dialog, m_Context.eqPref.textToEquation);
  pagehost::SetWidgetEnabled(dialog, kTargetList, m_Context.eqPref.equationToText != 0);
}

void QXEqConversionPrefDialogObserver::AutoDetach(ui::LWindow& dialog) {
  DetachFrom(dialog, kTextToEquation);
  DetachFrom(dialog, kEquationToText);
  DetachFrom(dialog, kDefaults);
}

void QXEqConversionPrefDialogObserver::Update(ui::LWindow& dialog, ui::PaneIDT widget) {
  switch (widget) {
    case kDefaults: SetDefaultValues(dialog); break;
    case kEquationToText: pagehost::SetWidgetEnabled(dialog, kTargetList, IsOn(dialog, kEquationToText)); break;
    case kTextToEquation: UpdateVisibleState(dialog, IsOn(dialog, kTextToEquation) ? 1 : 0); break;
    default: break;
  }
}

void QXEqConversionPrefDialogObserver::SetDefaultValues(ui::LWindow& dialog) {
  SetEqPrefDefaultValues(m_Context);
  ShowConversionPreferences(m_Context, dialog);
}

bool RunConversionPrefDialog(PluginContext& context) {
  QXEqConversionPrefDialogController controller(context);
  QXEqConversionPrefDialogObserver observer(context);
  return context.host.RunDialog(kConversionPrefDialogId, controller, &observer);
}

}  // namespace vorne::qxplugin
