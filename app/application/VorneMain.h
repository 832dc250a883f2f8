#pragma once
// The program's entry once a toolkit back end is installed: the user-data
// folder, then the application object made, run and destroyed.
namespace vorne {

namespace link {
class NotificationCenter;
class LoopbackServer;
}  // namespace link

// With a notification centre, the editor serves page-layout plug-ins on it;
// with a loopback server, also over TCP when the preferences ask for it.
// `launchedByHost`: a plug-in started the editor for a request.
int VorneMain(link::NotificationCenter* pluginLinkCenter = nullptr, link::LoopbackServer* loopback = nullptr,
              bool launchedByHost = false);

}  // namespace vorne
