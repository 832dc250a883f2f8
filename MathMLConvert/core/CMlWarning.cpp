#include "MathMLConvert/core/CMlWarning.h"

#include <algorithm>
#include <cstring>

namespace {
void CopyBounded(char (&target)[CMlWarningRecord::kTextCapacity], std::string_view text) {
  const std::size_t n = std::min(text.size(), CMlWarningRecord::kTextCapacity - 1);
  if (n != 0) std::memcpy(target, text.data(), n);  // an empty view may point nowhere
  target[n] = '\0';
}
}  // namespace

void CMlWarning::SetWarning(std::string_view message, std::string_view detail) {
  // Filled in its place in the list: a record is two fixed texts, too large
  // to be made aside and copied in.
  CMlWarningRecord& record = m_records.emplace_back();
  CopyBounded(record.message, message);
  CopyBounded(record.detail, detail);
}

void CMlWarning::SetWarning(std::string_view message, int number) { SetWarning(message, std::to_string(number)); }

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

void SetWarning(std::string_view message, std::string_view detail) {
  CMlSingleton<CMlWarning>::GetInstance()->SetWarning(message, detail);
}
