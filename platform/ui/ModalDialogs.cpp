#include "platform/ui/ModalDialogs.h"

#include <utility>

namespace vorne::ui {

namespace {

HeadlessDialogBackEnd& DefaultBackEnd() {
  static HeadlessDialogBackEnd backEnd;
  return backEnd;
}

DialogBackEnd* gBackEnd = nullptr;

DialogControl* FindIn(std::vector<DialogControl>& controls, PaneIDT pane) {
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
  if (m_Script.empty()) return answer;
  ScriptedDialog played = std::move(m_Script.front());
  m_Script.pop_front();
  for (const ScriptedDialog::Setting& setting : played.settings) {
    DialogControl* control = FindIn(answer.controls, setting.pane);
    if (!control || !control->enabled) continue;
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

DialogBackEnd& CurrentDialogBackEnd() { return gBackEnd ? *gBackEnd : DefaultBackEnd(); }

void SetDialogBackEnd(DialogBackEnd* backEnd) { gBackEnd = backEnd; }

ScopedHeadlessDialogs::ScopedHeadlessDialogs() : m_Previous(gBackEnd) { gBackEnd = &m_BackEnd; }

ScopedHeadlessDialogs::~ScopedHeadlessDialogs() { gBackEnd = m_Previous; }

DialogAnswer RunModalDialog(const DialogRequest& request) { return CurrentDialogBackEnd().Run(request); }

}  // namespace vorne::ui
