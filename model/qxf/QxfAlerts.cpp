/*
 * Turns the alerts collected in a load's report into caution dialogs, one after another in stored
 * order. ShowReportedAlerts picks the dialog by kind and sends both version kinds to
 * ShowFileFormatVersionAlert, which takes its wording from a string list and the creator and
 * document names from the staged data. Ticking that dialog's check box clears one switch in this
 * thread's environment and one in CEqPref. Neither switch is tested here, so version alerts
 * already in the report still appear.
 */
#include "model/qxf/QxfAlerts.h"

#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/core/PString.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Alerts.h"

namespace qxf {
namespace {

constexpr std::uint16_t kUnknownCreatorMessage = 5;
constexpr std::size_t kShortestCreator = 2;

std::string ListString(std::uint16_t index) {
  // A Pascal string is a length byte and up to 255 characters, hence 256 bytes.
  unsigned char text[256] = {};
  vorne::GetIndString(text, static_cast<std::int16_t>(texts::kMessageList), static_cast<std::int16_t>(index));
  return vorne::PStringToString(text);
}

}  // namespace

int ShowFileFormatVersionAlert(bool newer, const QxfStaging& staged) {
  std::string creator = staged.__creatorName;
  // The limit is inclusive: "AB" is replaced by list message 5, while "ABC" is kept.
  if (creator.size() <= kShortestCreator) creator = ListString(kUnknownCreatorMessage);
  vorne::ParamText(ListString(newer ? texts::kNewerFormatMessage : texts::kOlderFormatMessage), creator,
                   staged.__docName);
  const vorne::AlertAnswer answer =
      vorne::ShowAlertWithCheckBox(vorne::AlertKind::Caution, static_cast<std::int16_t>(texts::kVersionAlertId),
                                   ListString(texts::kStopVersionAlerts));
  if (answer.checkBoxOn) {
    // For the rest of the run: the preference file keeps neither switch.
    QxfEnvironment& env = CurrentEnvironment();
    (newer ? env.showNewerFormatAlert : env.showOlderFormatAlert) = false;
    (newer ? CEqPref::sShowNewerFormatAlert : CEqPref::sShowOlderFormatAlert) = 0;
  }
  return 1;
}

void ShowReportedAlerts(const QxfReport& report, const QxfStaging& staged) {
  bool toldLeftOut = false;
  for (const QxfAlert& alert : report.Alerts()) {
    switch (alert.kind) {
      case QxfAlertKind::MalformedText: CautionAlertToUser(alert.list, alert.index, alert.alertId); break;
      case QxfAlertKind::NewerFormatVersion:
      case QxfAlertKind::OlderFormatVersion:
        ShowFileFormatVersionAlert(alert.kind == QxfAlertKind::NewerFormatVersion, staged);
        break;
      case QxfAlertKind::SkippedItem:
        // Once per load: the user learns that the equation is not whole.
        if (!toldLeftOut) CautionAlertToUser(texts::kMessageList, texts::kItemsLeftOut, texts::kMessageAlertId);
        toldLeftOut = true;
        break;
    }
  }
}

}  // namespace qxf
