/*
 * Sends alerts to the back end in force and implements the one that records them. ParamText stores
 * the texts for its thread, the ShowAlert functions copy them into a record through RecordOf, and
 * the back end's answer goes straight back to the caller. ParamText therefore has to come before
 * the alert, on the same thread. Showing an alert does not clear the texts, so a later one shows
 * them again unless they are set anew.
 */
#include "platform/ui/Alerts.h"

#include "platform/ui/Window.h"

namespace vorne {
namespace {

// Built at first use, so an alert raised during static initialisation finds it ready.
HeadlessAlertBackEnd& DefaultAlertBackEnd() {
  static HeadlessAlertBackEnd backEnd;
  return backEnd;
}

AlertBackEnd* gCurrentAlerts = nullptr;
// The texts an alert fills in, set and read by the thread that shows it.
thread_local std::string gParams[4];

}  // namespace

std::int16_t HeadlessAlertBackEnd::Show(const AlertRecord& alert) {
  m_Shown.push_back(alert);
  if (m_Answers.empty()) return 1;
  std::int16_t item = m_Answers.front();
  m_Answers.pop_front();
  return item;
}

AlertAnswer HeadlessAlertBackEnd::ShowWithCheckBox(const AlertRecord& alert) { return {Show(alert), m_CheckBoxOn}; }

// New answers queue behind those still waiting; they do not replace them.
void HeadlessAlertBackEnd::ScriptAnswers(std::vector<std::int16_t> items) {
  m_Answers.insert(m_Answers.end(), items.begin(), items.end());
}

AlertBackEnd& CurrentAlertBackEnd() { return gCurrentAlerts ? *gCurrentAlerts : DefaultAlertBackEnd(); }
void SetAlertBackEnd(AlertBackEnd* backEnd) { gCurrentAlerts = backEnd; }

// Only a pointer to the previous back end is kept, so nested scopes must end in reverse order and
// that back end must outlive this object.
ScopedHeadlessAlerts::ScopedHeadlessAlerts() : m_Previous(gCurrentAlerts) { gCurrentAlerts = &m_BackEnd; }
ScopedHeadlessAlerts::~ScopedHeadlessAlerts() { gCurrentAlerts = m_Previous; }

// All four texts are overwritten: ParamText("a") also empties the other three.
void ParamText(const std::string& p0, const std::string& p1, const std::string& p2, const std::string& p3) {
  gParams[0] = p0;
  gParams[1] = p1;
  gParams[2] = p2;
  gParams[3] = p3;
}

namespace {
AlertRecord RecordOf(AlertKind kind, std::int16_t alertId) {
  AlertRecord record;
  record.kind = kind;
  record.alertId = alertId;
  for (int i = 0; i < 4; ++i) record.params[i] = gParams[i];
  return record;
}
}  // namespace

std::int16_t ShowAlert(AlertKind kind, std::int16_t alertId) {
  return CurrentAlertBackEnd().Show(RecordOf(kind, alertId));
}

std::int16_t ShowAlertOver(AlertKind kind, std::int16_t alertId, const ui::LWindow* over) {
  AlertRecord record = RecordOf(kind, alertId);
  record.over = over;
  if (over) record.overTitle = over->GetDescriptor();
  return CurrentAlertBackEnd().Show(record);
}

AlertAnswer ShowAlertWithCheckBox(AlertKind kind, std::int16_t alertId, const std::string& checkBox) {
  AlertRecord record = RecordOf(kind, alertId);
  record.checkBox = checkBox;
  return CurrentAlertBackEnd().ShowWithCheckBox(record);
}

}  // namespace vorne
