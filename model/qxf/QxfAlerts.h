#pragma once
// Showing what a load reported, once the load has returned: the caution
// alert for a malformed text and the alert for a text of another format
// version.
#include "model/qxf/QxfReport.h"
#include "model/qxf/QxfStaging.h"

namespace qxf {

// The version alert (alert 1006): the message for a newer or an older format,
// the creator (or a stand-in for a creator of at most two characters) and the
// document name. Returns 1; the load goes on the same whichever button.
int ShowFileFormatVersionAlert(bool newer, const QxfStaging& staged);

// Shows every alert of a report in the order the load raised them.
void ShowReportedAlerts(const QxfReport& report, const QxfStaging& staged);

}  // namespace qxf
