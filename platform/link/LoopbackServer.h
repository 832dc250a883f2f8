#pragma once
// A server for local programs on the loopback address: it accepts TCP
// connections on 127.0.0.1 only, refuses more than a set number at once and
// any whose peer socket belongs to another user, closes connections that
// stay silent, and hands each connection's bytes to a session the program
// makes for it. The transport knows nothing of what the bytes mean.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorne::link {

// One accepted connection, as its session sees it.
class LoopbackConnection {
 public:
  virtual ~LoopbackConnection() = default;
  virtual void Send(std::string_view bytes) = 0;
  // Ends the connection once what was sent has left; the session is
  // destroyed afterwards, never inside one of its own calls.
  virtual void Close() = 0;
  // While held, silence does not close the connection (the program, not the
  // peer, is the one taking its time: a user editing what the peer asked for).
  virtual void HoldOpen(bool hold) = 0;
};

// What the program does with one connection.
class LoopbackSession {
 public:
  virtual ~LoopbackSession() = default;
  // A piece of what the peer sent (never more than the options' piece size).
  virtual void Received(std::string_view piece) = 0;
  // Nothing arrived for the options' quiet interval since the last piece.
  virtual void Quiet() = 0;
};

using SessionMaker = std::function<std::unique_ptr<LoopbackSession>(LoopbackConnection&)>;
// The user owning the socket bound to 127.0.0.1:`peerPort` and connected to
// 127.0.0.1:`serverPort`; nothing when it cannot be told.
using SocketOwnerLookup = std::function<std::optional<std::uint32_t>(std::uint16_t peerPort, std::uint16_t serverPort)>;

struct LoopbackOptions {
  std::uint16_t port = 0;  // 0: any free port (tests)
  // Connections served at once; a further one is closed as it arrives.
  int maxConnections = 4;
  // A connection silent this long is closed.
  std::chrono::milliseconds idleClose{60000};
  // A payload whose sender paused this long has ended.
  std::chrono::milliseconds quietInterval{5000};
  // Bytes handed to a session in one piece.
  std::size_t pieceBytes = 8192;
  // Only this user's connections are served.
  std::uint32_t ownUser = 0;
  SocketOwnerLookup ownerOf;
};

enum class ListenOutcome { kListening, kAddressInUse, kFailed };

class LoopbackServer {
 public:
  virtual ~LoopbackServer() = default;
  // Starts listening on 127.0.0.1; `error` gets the system's reason on failure.
  virtual ListenOutcome Listen(const LoopbackOptions& options, SessionMaker makeSession, std::string* error) = 0;
  // Closes the listener and every connection (their sessions are destroyed).
  virtual void Stop() = 0;
  // The port listened on; 0 when not listening.
  virtual std::uint16_t Port() const = 0;
  virtual int ConnectionCount() const = 0;
};

}  // namespace vorne::link
