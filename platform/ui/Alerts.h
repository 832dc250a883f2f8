#pragma once
// Modal alerts. Nothing modal may run inside a load or a conversion, so the
// alert goes to an exchangeable back end: the headless one records every
// alert and answers from a script; the desktop's shows it and waits for the
// user.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vorne {

enum class AlertKind { Note, Caution, Stop };

struct AlertRecord {
  AlertKind kind = AlertKind::Note;
  std::int16_t alertId = 0;
  // The four parameter texts (^0 to ^3) as the program's single-byte bytes.
  std::string params[4];
};

class AlertBackEnd {
 public:
  virtual ~AlertBackEnd() = default;
  // Shows the alert and returns the item the user hit (1 is the default button).
  virtual std::int16_t Show(const AlertRecord& alert) = 0;
};

// Records alerts; answers each with the next scripted item, or 1 when the
// script is used up.
class HeadlessAlertBackEnd : public AlertBackEnd {
 public:
  std::int16_t Show(const AlertRecord& alert) override;
  void ScriptAnswers(std::vector<std::int16_t> items);
  const std::vector<AlertRecord>& Shown() const { return m_Shown; }
  void Clear() {
    m_Shown.clear();
    m_Answers.clear();
  }

 private:
  std::vector<AlertRecord> m_Shown;
  std::deque<std::int16_t> m_Answers;
};

// One button of an alert. Item numbers count the buttons from 1.
struct AlertButton {
  std::string text;  // the program's single-byte text
  bool isDefault = false;
  bool isCancel = false;
};

// What an alert id shows: its message with ^0 to ^3 standing for the
// parameter texts, and its buttons in item order. Texts are the program's
// single-byte bytes, as the texts table keeps them.
struct AlertTemplate {
  std::string message;
  std::vector<AlertButton> buttons;
};

// Where the templates come from: the program's texts table on the desktop.
class AlertTemplates {
 public:
  virtual ~AlertTemplates() = default;
  virtual std::optional<AlertTemplate> Find(std::int16_t alertId) const = 0;
};

// The template an interactive back end shows for an alert: the one found,
// or a plain one (the parameter texts, one per line, and an OK button) when
// there is no table or it has no template for the id, so that no alert is
// ever an empty box.
AlertTemplate TemplateFor(const AlertTemplates* templates, std::int16_t alertId, const std::string (&params)[4]);
// The message with ^0 to ^3 replaced by the parameter texts, all bytes kept;
// a caret before anything else stays as it is.
std::string FillAlertParams(const std::string& message, const std::string (&params)[4]);

// The back end alerts go to; a process-wide headless one unless replaced.
AlertBackEnd& CurrentAlertBackEnd();
void SetAlertBackEnd(AlertBackEnd* backEnd);  // null restores the default

// Installs a fresh headless back end for the lifetime of the object and puts
// the previous one back afterwards.
class ScopedHeadlessAlerts {
 public:
  ScopedHeadlessAlerts();
  ~ScopedHeadlessAlerts();
  ScopedHeadlessAlerts(const ScopedHeadlessAlerts&) = delete;
  ScopedHeadlessAlerts& operator=(const ScopedHeadlessAlerts&) = delete;
  HeadlessAlertBackEnd& operator*() { return m_BackEnd; }
  HeadlessAlertBackEnd* operator->() { return &m_BackEnd; }

 private:
  HeadlessAlertBackEnd m_BackEnd;
  AlertBackEnd* m_Previous;
};

// The parameter texts the next alert shows, as in the classic alert calls.
void ParamText(const std::string& p0, const std::string& p1 = {}, const std::string& p2 = {},
               const std::string& p3 = {});
std::int16_t ShowAlert(AlertKind kind, std::int16_t alertId);

}  // namespace vorne
