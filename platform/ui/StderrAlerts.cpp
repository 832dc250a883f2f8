#include "platform/ui/StderrAlerts.h"

#include "platform/ui/AlertTexts.h"

#include <cstdio>

namespace vorne {

std::string StderrAlertLine(const std::string& program, const AlertTexts& texts) {
  std::string message = texts.message;
  // Multi-line messages stay one line of the log.
  for (char& c : message)
    if (c == '\n' || c == '\r') c = ' ';
  return program + ": " + message + "\n";
}

std::int16_t StderrAlertBackEnd::Show(const AlertRecord& alert) {
  // One write per line, so lines of threads never interleave.
  const AlertTexts texts = AlertTextsFor(alert);
  const std::string line = StderrAlertLine(m_Program, texts);
  std::fwrite(line.data(), 1, line.size(), stderr);
  return texts.defaultItem;
}

}  // namespace vorne
