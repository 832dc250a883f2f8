#include "platform/ui/Alerts.h"

namespace vorne {
namespace {

HeadlessAlertBackEnd& DefaultBackEnd() {
  static HeadlessAlertBackEnd backEnd;
  return backEnd;
}

AlertBackEnd* gCurrent = nullptr;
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

void HeadlessAlertBackEnd::ScriptAnswers(std::vector<std::int16_t> items) {
  m_Answers.insert(m_Answers.end(), items.begin(), items.end());
}

AlertBackEnd& CurrentAlertBackEnd() { return gCurrent ? *gCurrent : DefaultBackEnd(); }
void SetAlertBackEnd(AlertBackEnd* backEnd) { gCurrent = backEnd; }

ScopedHeadlessAlerts::ScopedHeadlessAlerts() : m_Previous(gCurrent) { gCurrent = &m_BackEnd; }
ScopedHeadlessAlerts::~ScopedHeadlessAlerts() { gCurrent = m_Previous; }

void ParamText(const std::string& p0, const std::string& p1, const std::string& p2, const std::string& p3) {
  gParams[0] = p0;
  gParams[1] = p1;
  gParams[2] = p2;
  gParams[3] = p3;
}

std::string FillAlertParams(const std::string& message, const std::string (&params)[4]) {
  std::string out;
  out.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char next = i + 1 < message.size() ? message[i + 1] : '\0';
    if (message[i] == '^' && next >= '0' && next <= '3') {
      out += params[next - '0'];
      ++i;
      continue;
    }
    out += message[i];
  }
  return out;
}

AlertTemplate TemplateFor(const AlertTemplates* templates, std::int16_t alertId, const std::string (&params)[4]) {
  if (templates) {
    if (std::optional<AlertTemplate> found = templates->Find(alertId); found && !found->buttons.empty()) {
      found->message = FillAlertParams(found->message, params);
      if (!found->message.empty()) return *found;
    }
  }
  AlertTemplate plain;
  for (const std::string& p : params) {
    if (p.empty()) continue;
    if (!plain.message.empty()) plain.message += '\n';
    plain.message += p;
  }
  // Without a text of its own the alert still says which one it is.
  if (plain.message.empty()) plain.message = "Alert " + std::to_string(alertId);
  plain.buttons.push_back({"OK", true, true});
  return plain;
}

std::int16_t ShowAlert(AlertKind kind, std::int16_t alertId) {
  AlertRecord record;
  record.kind = kind;
  record.alertId = alertId;
  for (int i = 0; i < 4; ++i) record.params[i] = gParams[i];
  return CurrentAlertBackEnd().Show(record);
}

}  // namespace vorne
