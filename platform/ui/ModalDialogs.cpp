/*
 * Carries a dialog request to whichever back end is installed and brings back the answer. The
 * headless back end applies the next scripted dialog to a copy of the request's controls. The
 * window back end builds the real dialog, sets its panes from the request, runs it and reads the
 * panes back after OK. One global pointer selects the back end, and the scoped classes save it and
 * put it back, so they must end in the reverse order of their creation.
 */
#include "platform/ui/ModalDialogs.h"

#include "platform/text/Numbers.h"
#include "platform/ui/DialogHandler.h"
#include "platform/ui/EditText.h"
#include "platform/ui/RadioButtons.h"
#include "platform/ui/Registrar.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vorne::ui {

namespace {

// Made on first use and kept until the program ends, so its record and script carry over between
// callers until cleared.
HeadlessDialogBackEnd& DefaultDialogBackEnd() {
  static HeadlessDialogBackEnd backEnd;
  return backEnd;
}

// Not owned: an installed back end must outlive its time here. Null selects the default one.
DialogBackEnd* gDialogBackEnd = nullptr;

DialogControl* FindControlIn(std::vector<DialogControl>& controls, PaneIDT pane) {
  for (DialogControl& control : controls)
    if (control.pane == pane) return &control;
  return nullptr;
}

}  // namespace

const DialogControl* DialogAnswer::Find(PaneIDT pane) const {
  for (const DialogControl& control : controls)
    if (control.pane == pane) return &control;
  return nullptr;
}

std::int32_t DialogAnswer::Value(PaneIDT pane) const {
  const DialogControl* control = Find(pane);
  return control ? control->value : 0;
}

DialogAnswer HeadlessDialogBackEnd::Run(const DialogRequest& request) {
  m_Shown.push_back(request);
  DialogAnswer answer;
  answer.controls = request.controls;
  // With no script left, the answer keeps its initial message, Cancel, and the request's values.
  if (m_Script.empty()) return answer;
  ScriptedDialog played = std::move(m_Script.front());
  m_Script.pop_front();
  for (const ScriptedDialog::Setting& setting : played.settings) {
    DialogControl* control = FindControlIn(answer.controls, setting.pane);
    if (!control || !control->enabled) continue;
    // The whole group is cleared first, this control included, and the value is set afterwards.
    // With buttons A=1 and B=0 in one group, setting B to 1 gives A=0 and B=1.
    if (control->radioGroup != 0 && setting.value != 0)
      for (DialogControl& other : answer.controls)
        if (other.radioGroup == control->radioGroup) other.value = 0;
    control->value = setting.value;
  }
  answer.message = played.message;
  if (answer.message == kMessageNothing) answer.controls.clear();
  return answer;
}

void HeadlessDialogBackEnd::Script(std::vector<ScriptedDialog> dialogs) {
  for (ScriptedDialog& dialog : dialogs) m_Script.push_back(std::move(dialog));
}

namespace {

void SetControl(LPane& pane, const DialogControl& control) {
  pane.SetRadioGroup(control.radioGroup);
  if (control.enabled)
    pane.Enable();
  else
    pane.Disable();
  // An edit field takes its number as text and must leave here, before the value path meant for
  // other controls.
  if (auto* field = dynamic_cast<LEditText*>(&pane)) {
    field->SetText(FormatInt(control.value));
    return;
  }
  // Only a button that is on goes through TurnRadioButtonOn; one that is off just gets the value
  // 0.
  if (pane.GetClassID() == kClassRadioButton && control.value != 0)
    TurnRadioButtonOn(pane);
  else
    pane.SetValue(control.value);
}

// A field whose text is no number, or one beyond 32 bits, answers 0.
std::int32_t ValueOfField(const LEditText& field) {
  const std::optional<long long> value = ParseInt(field.GetText());
  // The range is checked before narrowing: "3000000000" parses as a long long but exceeds
  // 2147483647, so it answers 0 instead of a wrapped number.
  if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
    return 0;
  return static_cast<std::int32_t>(*value);
}

std::int32_t ValueOf(LPane& pane) {
  if (auto* field = dynamic_cast<LEditText*>(&pane)) return ValueOfField(*field);
  return pane.GetValue();
}

}  // namespace

DialogAnswer WindowDialogBackEnd::Run(const DialogRequest& request) {
  DialogAnswer answer;
  answer.message = kMessageNothing;
  const auto missing = [&] {
    if (m_ReportMissing) m_ReportMissing(request.descriptionId);
    return answer;
  };
  if (!UReanimator::FindWindowDescription(request.descriptionId)) return missing();
  StDialogHandler handler(request.descriptionId, nullptr);
  LWindow* dialog = handler.GetDialog();
  if (!dialog) return missing();
  // `panes` runs parallel to the request's controls, index for index. All are looked up before any
  // is set, so a missing one ends the call before the dialog runs.
  std::vector<LPane*> panes;
  for (const DialogControl& control : request.controls) {
    LPane* pane = dialog->FindPaneByID(control.pane);
    if (!pane) return missing();
    panes.push_back(pane);
  }
  for (std::size_t i = 0; i < panes.size(); ++i) SetControl(*panes[i], request.controls[i]);
  // DoDialog may return for other messages too; the loop goes on until one of the two that end the
  // dialog arrives.
  MessageT message = kMessageNothing;
  while (message != kMessageOK && message != kMessageCancel) message = handler.DoDialog();
  answer.message = message;
  answer.controls = request.controls;
  // The panes belong to the dialog, so they are read only while the desktop still holds it. If it
  // is gone, OK comes back with the request's values.
  if (message == kMessageOK && UDesktop::Contains(dialog))
    for (std::size_t i = 0; i < panes.size(); ++i) {
      answer.controls[i].value = ValueOf(*panes[i]);
      answer.controls[i].enabled = panes[i]->IsEnabled();
    }
  return answer;
}

ScopedDialogBackEnd::ScopedDialogBackEnd(DialogBackEnd& backEnd) : m_Previous(gDialogBackEnd) {
  gDialogBackEnd = &backEnd;
}

ScopedDialogBackEnd::~ScopedDialogBackEnd() { gDialogBackEnd = m_Previous; }

DialogBackEnd& CurrentDialogBackEnd() { return gDialogBackEnd ? *gDialogBackEnd : DefaultDialogBackEnd(); }

void SetDialogBackEnd(DialogBackEnd* backEnd) { gDialogBackEnd = backEnd; }

ScopedHeadlessDialogs::ScopedHeadlessDialogs() : m_Previous(gDialogBackEnd) { gDialogBackEnd = &m_BackEnd; }

ScopedHeadlessDialogs::~ScopedHeadlessDialogs() { gDialogBackEnd = m_Previous; }

DialogAnswer RunModalDialog(const DialogRequest& request) { return CurrentDialogBackEnd().Run(request); }

}  // namespace vorne::ui
