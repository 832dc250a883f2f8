#include "app/widgets/DialogFailure.h"

#include "platform/ui/Alerts.h"

#include <string>

namespace vorne::widgets {

namespace {
// The general caution alert: its first text the message, the second the detail.
constexpr std::int16_t kFailureCautionAlert = 129;
constexpr char kCannotOpenMessage[] = "The dialog could not be opened.";
constexpr char kCannotOpenDetail[] = "Its window description is missing or incomplete: ";
}  // namespace

void ReportDialogCannotOpen(ui::ResIDT descriptionId) {
  ParamText(kCannotOpenMessage, kCannotOpenDetail + std::to_string(descriptionId));
  ShowAlert(AlertKind::Caution, kFailureCautionAlert);
}

}  // namespace vorne::widgets
