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

namespace ui {
class LWindow;
}

enum class AlertKind { Note, Caution, Stop };

struct AlertRecord {
  AlertKind kind = AlertKind::Note;
  std::int16_t alertId = 0;
  // The four parameter texts (^0 to ^3) as the program's single-byte bytes.
  std::string params[4];
  // The label of the alert's check box (single-byte bytes); empty: none.
  std::string checkBox;
  // The window the alert is about (a document it asks to save): the alert
  // stands over it, whichever window has the keyboard. Null: over the
  // window in use.
  const ui::LWindow* over = nullptr;
  // That window's title when the alert was shown: the window itself may be
  // gone by the time a record is read.
  std::string overTitle;
};

// The button the user hit and whether the alert's check box was on.
struct AlertAnswer {
  std::int16_t item = 1;
  bool checkBoxOn = false;
};

class AlertBackEnd {
 public:
  virtual ~AlertBackEnd() = default;
  // Shows the alert and returns the item the user hit (1 is the default button).
  virtual std::int16_t Show(const AlertRecord& alert) = 0;
  // An alert with a check box; a back end that shows none leaves it off.
  virtual AlertAnswer ShowWithCheckBox(const AlertRecord& alert) { return {Show(alert), false}; }
};

// Records alerts; answers each with the next scripted item, or 1 when the
// script is used up.
class HeadlessAlertBackEnd : public AlertBackEnd {
 public:
  std::int16_t Show(const AlertRecord& alert) override;
  AlertAnswer ShowWithCheckBox(const AlertRecord& alert) override;
  void ScriptAnswers(std::vector<std::int16_t> items);
  // The check box of the next alerts that have one is turned on.
  void ScriptCheckBoxOn(bool on) { m_CheckBoxOn = on; }
  const std::vector<AlertRecord>& Shown() const { return m_Shown; }
  void Clear() {
    m_Shown.clear();
    m_Answers.clear();
  }

 private:
  std::vector<AlertRecord> m_Shown;
  std::deque<std::int16_t> m_Answers;
  bool m_CheckBoxOn = false;
};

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
// The alert over the window it is about.
std::int16_t ShowAlertOver(AlertKind kind, std::int16_t alertId, const ui::LWindow* over);
// The alert with a check box labelled `checkBox` (single-byte bytes).
AlertAnswer ShowAlertWithCheckBox(AlertKind kind, std::int16_t alertId, const std::string& checkBox);

}  // namespace vorne
