#pragma once
// What a load wants to tell the user. Nothing modal may run inside a load, so
// the readers collect their alerts here and the caller shows them afterwards.
#include <cstdint>
#include <vector>

namespace qxf {

// The string list and entries of the format's messages.
inline constexpr std::uint16_t kMessageList = 201;
inline constexpr std::uint16_t kMalformedTextMessage = 30;
inline constexpr std::uint16_t kCautionAlertId = 129;
// The version alert and its two messages.
inline constexpr std::uint16_t kOlderFormatMessage = 26;
inline constexpr std::uint16_t kNewerFormatMessage = 27;
inline constexpr std::uint16_t kVersionAlertId = 1006;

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
  std::uint16_t list = kMessageList;
  std::uint16_t index = kMalformedTextMessage;
  std::uint16_t alertId = kCautionAlertId;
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
