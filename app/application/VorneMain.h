#pragma once
// The program's entry once a toolkit back end is installed: the user-data
// folder, then the application object made, run and destroyed.
namespace vorne {

namespace link {
class NotificationCenter;
}

// With a notification centre, the editor serves page-layout plug-ins on it.
int VorneMain(link::NotificationCenter* pluginLinkCenter = nullptr);

}  // namespace vorne
