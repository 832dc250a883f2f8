#include "app/word/CWDReport.h"

void CWDReport::Record(const std::string& line) {
  if (m_bRecording) m_lines.push_back(line);
}

void CWDReport::OutputStartLog(const std::string& path) { Record("\n Convert: " + path); }

void CWDReport::OutputRenameLog(const std::string& oldPath, const std::string& newPath) {
  Record("  Rename: " + oldPath);
  const std::size_t slash = newPath.rfind('/');
  Record("      To: " + (slash == std::string::npos ? newPath : newPath.substr(slash + 1)));
}

void CWDReport::OutputWriteFileLog(const std::string& path) { Record("      To: " + path); }

void CWDReport::OutputMessage(const std::string& text) { Record("      " + text); }

void CWDReport::OutputBadObject(int number, const std::string& why) {
  m_badObjects.push_back(number);
  Record("      Object " + std::to_string(number) + " skipped: " + why);
}

std::string CWDReport::GetLog() const {
  std::string log;
  for (const std::string& line : m_lines) log += line + "\n";
  return log;
}
