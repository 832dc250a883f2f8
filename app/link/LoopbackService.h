#pragma once
// The editor's loopback TCP service for older page-layout plug-ins: one
// session per connection, each holding one entry of the link's request table
// for as long as it lasts, and fed by the same document makers as requests
// on the session bus. Off unless the user turned it on.
#include "app/link/PluginLink.h"
#include "platform/link/LoopbackServer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vorne::pluginlink {

class LoopbackSession;

// The port in the folder's port file. A missing file is made with the
// default port, readable by this user only; a file that is too long, not
// decimal digits or out of range gives the default port.
std::uint16_t ReadLoopbackPort(const std::filesystem::path& folder);

class LoopbackService {
 public:
  explicit LoopbackService(PluginLink& link);
  ~LoopbackService();
  LoopbackService(const LoopbackService&) = delete;
  LoopbackService& operator=(const LoopbackService&) = delete;

  // Listens with `server`; a port in use or another failure is said in an
  // alert, and the service stays off. The options' port 0 reads the port file
  // of the program's configuration folder.
  bool Start(link::LoopbackServer& server, link::LoopbackOptions options);
  void Stop();

  // The session for a new connection (the server calls this).
  std::unique_ptr<link::LoopbackSession> MakeSession(link::LoopbackConnection& connection);

  PluginLink& Link() { return m_Link; }
  // Sessions say which entry they hold, and give it up.
  void Attach(int entry, LoopbackSession* session) { m_Sessions[entry] = session; }
  // `resultPending`: a document still answers the entry; it is freed then.
  void Detach(int entry, bool resultPending);

 private:
  void ResultHandedOver(int entry);

  PluginLink& m_Link;
  link::LoopbackServer* m_Server = nullptr;
  std::map<int, LoopbackSession*> m_Sessions;
};

}  // namespace vorne::pluginlink
