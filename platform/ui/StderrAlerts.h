#pragma once
// Alerts of a command-line tool: nobody is there to answer, so each alert is
// written to standard error as one line and answered with its default item.
// Nothing is kept, so a long batch run does not grow with its alerts, and
// conversion threads may raise alerts at once.
#include "platform/ui/AlertTexts.h"
#include "platform/ui/Alerts.h"

#include <string>
#include <utility>

namespace vorne {

class StderrAlertBackEnd : public AlertBackEnd {
 public:
  explicit StderrAlertBackEnd(std::string program) : m_Program(std::move(program)) {}
  std::int16_t Show(const AlertRecord& alert) override;

 private:
  std::string m_Program;
};

// The line the tool writes for an alert: "program: message", the message on
// one line.
std::string StderrAlertLine(const std::string& program, const AlertTexts& texts);

// Installs a standard-error back end for the lifetime of the object.
class ScopedStderrAlerts {
 public:
  explicit ScopedStderrAlerts(std::string program) : m_BackEnd(std::move(program)) { SetAlertBackEnd(&m_BackEnd); }
  ~ScopedStderrAlerts() { SetAlertBackEnd(nullptr); }
  ScopedStderrAlerts(const ScopedStderrAlerts&) = delete;
  ScopedStderrAlerts& operator=(const ScopedStderrAlerts&) = delete;

 private:
  StderrAlertBackEnd m_BackEnd;
};

}  // namespace vorne
