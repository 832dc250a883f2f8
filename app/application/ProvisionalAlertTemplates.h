#pragma once
// The few alert templates the desktop program's closing and recovery paths
// cannot do without (a question needs its buttons), for a build without the
// program's texts table. Every other alert shows as a plain one.
#include "platform/ui/Alerts.h"

#include <map>

namespace vorne {

class ProvisionalAlertTemplates : public AlertTemplates {
 public:
  ProvisionalAlertTemplates();
  std::optional<AlertTemplate> Find(std::int16_t alertId) const override;

 private:
  std::map<std::int16_t, AlertTemplate> m_Templates;
};

}  // namespace vorne
