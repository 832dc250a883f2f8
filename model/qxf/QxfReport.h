#pragma once
// What a load wants to tell the user. Nothing modal may run inside a load, so
// the readers collect their alerts here and the caller shows them afterwards.
#include "foundation/TextIds.h"

#include <cstdint>
#include <vector>

namespace qxf {

// clang-format off
enum class QxfAlertKind {
  MalformedText,       // caution alert 129 with message 30 of list 201
  NewerFormatVersion,  // the version alert, newer format
  OlderFormatVersion,  // the version alert, older format
  SkippedItem,         // an item the reader refused (kind or index out of range, nesting too deep)
};
// clang-format on

struct QxfAlert {
  QxfAlertKind kind = QxfAlertKind::MalformedText;
  std::uint16_t list = texts::kMessageList;
  std::uint16_t index = texts::kMalformedTextMessage;
  std::uint16_t alertId = texts::kMessageAlertId;
};

class QxfReport {
 public:
  void Add(const QxfAlert& alert) { m_Alerts.push_back(alert); }
  void MalformedText() { Add(QxfAlert{}); }
  const std::vector<QxfAlert>& Alerts() const { return m_Alerts; }
  bool Empty() const { return m_Alerts.empty(); }
  std::size_t Count(QxfAlertKind kind) const {
    std::size_t n = 0;
    for (const auto& a : m_Alerts) n += a.kind == kind;
    return n;
  }
  void Clear() { m_Alerts.clear(); }

 private:
  std::vector<QxfAlert> m_Alerts;
};

}  // namespace qxf
