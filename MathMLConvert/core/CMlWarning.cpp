#include "MathMLConvert/core/CMlWarning.h"

#include <algorithm>
#include <cstring>

namespace {
void CopyBounded(char (&target)[CMlWarningRecord::kTextCapacity], const std::string& text) {
  const std::size_t n = std::min(text.size(), CMlWarningRecord::kTextCapacity - 1);
  std::memcpy(target, text.data(), n);
  target[n] = '\0';
}
}  // namespace

void CMlWarning::SetWarning(const std::string& message, const std::string& detail) {
  CMlWarningRecord record;
  CopyBounded(record.message, message);
  CopyBounded(record.detail, detail);
  m_records.push_back(record);
}

void CMlWarning::SetWarning(const std::string& message, int number) { SetWarning(message, std::to_string(number)); }

void CMlWarning::ResetWarning() { m_records.clear(); }

std::string CMlWarning::OutputToString() const {
  std::string out;
  for (const CMlWarningRecord& record : m_records) {
    out += record.message;
    out += " : ";
    out += record.detail;
    out += '\n';
  }
  return out;
}

void SetWarning(const std::string& message, const std::string& detail) {
  CMlSingleton<CMlWarning>::GetInstance()->SetWarning(message, detail);
}
