// The loopback server with real sockets in this process: pieces, limits,
// the owner check, silence, and a port already taken.
#include "platform/link/tcp/LoopbackEventLoop.h"
#include "platform/link/LoopbackPeerOwner.h"
#include "platform/link/tcp/QtLoopbackServer.h"
#include "platform/link/tcp/tests/LoopbackTestClient.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using vorne::link::ListenOutcome;
using vorne::link::LoopbackConnection;
using vorne::link::LoopbackEventLoop;
using vorne::link::LoopbackOptions;
using vorne::link::LoopbackServer;
using vorne::link::LoopbackSession;
using vorne::test::LoopbackTestClient;

// Long enough for a loaded machine; a pass takes milliseconds.
constexpr auto kWait = 10s;

// What the sessions saw, shared by all of them.
struct Seen {
  int sessions = 0;
  int ended = 0;
  int quiet = 0;
  // One entry for each Received call, so a test can check how the stream was cut.
  std::vector<std::size_t> pieceSizes;
  std::string bytes;
};

// Echoes every piece; "bye" closes the connection.
class EchoSession : public LoopbackSession {
 public:
  EchoSession(LoopbackConnection& connection, Seen& seen) : m_Connection(connection), m_Seen(seen) {
    ++m_Seen.sessions;
  }
  ~EchoSession() override { ++m_Seen.ended; }
  void Received(std::string_view piece) override {
    m_Seen.pieceSizes.push_back(piece.size());
    m_Seen.bytes.append(piece);
    // The commands match a whole piece. Sent right behind other text, "bye" could arrive joined to
    // it and be echoed, so a test first waits until the earlier text has been handled.
    if (piece == "bye") {
      m_Connection.Close();
      return;
    }
    // Neither word is echoed, so a test has to watch `seen.bytes` to learn that it arrived.
    if (piece == "hold" || piece == "free") {
      m_Connection.HoldOpen(piece == "hold");
      return;
    }
    m_Connection.Send(piece);
  }
  void Quiet() override { ++m_Seen.quiet; }

 private:
  LoopbackConnection& m_Connection;
  Seen& m_Seen;
};

class LoopbackServerTest : public ::testing::Test {
 protected:
  // Unless a test brings its own lookup, the peer's owner is given as 7, the same as `ownUser`,
  // and the owner check passes.
  void Start(LoopbackOptions options = {}) {
    if (!options.ownerOf)
      options.ownerOf = [](std::uint16_t, std::uint16_t) { return std::optional<std::uint32_t>(7); };
    options.ownUser = 7;
    server = vorne::link::MakeQtLoopbackServer();
    std::string error;
    ASSERT_EQ(
        server->Listen(
            options, [this](LoopbackConnection& connection) { return std::make_unique<EchoSession>(connection, seen); },
            &error),
        ListenOutcome::kListening)
        << error;
    ASSERT_NE(server->Port(), 0);
  }
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWait) {
    return LoopbackEventLoop::RunUntil(done, limit);
  }

  // Members are destroyed in reverse order: the server goes first, while `seen` still exists for
  // the sessions' destructors to count in, and the loop goes last.
  LoopbackEventLoop loop;
  Seen seen;
  std::unique_ptr<LoopbackServer> server;
};

TEST_F(LoopbackServerTest, EchoesInPiecesAndClosesOnRequest) {
  LoopbackOptions options;
  // With this limit 20000 bytes need at least three pieces, for example 8192 + 8192 + 3616.
  options.pieceBytes = 8192;
  Start(options);
  LoopbackTestClient client(server->Port());
  ASSERT_TRUE(client.Connected());
  const std::string big(20000, 'x');
  ASSERT_TRUE(client.Send(big));
  // The client is read inside the condition because server and client share this thread: the loop
  // has to turn between reads for more of the echo to come.
  ASSERT_TRUE(RunUntil([&] { return client.Poll() && client.Received().size() == big.size(); }));
  EXPECT_EQ(client.Take(), big);
  for (std::size_t size : seen.pieceSizes) EXPECT_LE(size, 8192u);
  ASSERT_TRUE(client.Send("bye"));
  // Waits for both signs of the end, as the socket's close and the session's destruction need not
  // show at the same moment.
  ASSERT_TRUE(RunUntil([&] { return !client.Open() && seen.ended == 1; }));
  EXPECT_EQ(server->ConnectionCount(), 0);
}

TEST_F(LoopbackServerTest, AFifthConnectionIsClosedAtOnce) {
  Start();
  std::vector<std::unique_ptr<LoopbackTestClient>> clients;
  for (int i = 0; i < 4; ++i) clients.push_back(std::make_unique<LoopbackTestClient>(server->Port()));
  // Connected sockets may still wait in the kernel's queue, so the count tells when the server has
  // taken all four.
  ASSERT_TRUE(RunUntil([&] { return server->ConnectionCount() == 4; }));
  LoopbackTestClient fifth(server->Port());
  // The kernel may complete this connection before the server turns it away, so the refusal shows
  // as a close and not as a failed connect.
  ASSERT_TRUE(RunUntil([&] { return !fifth.Open(); })) << "the fifth connection is not served";
  EXPECT_EQ(seen.sessions, 4);
  for (auto& client : clients) EXPECT_TRUE(client->Open());
  // One leaves: a new one is served again.
  clients[0].reset();
  // The server has to notice the departure first; while it still counted four, the next client
  // would be turned away like the fifth.
  ASSERT_TRUE(RunUntil([&] { return server->ConnectionCount() == 3; }));
  LoopbackTestClient again(server->Port());
  ASSERT_TRUE(again.Send("hi"));
  ASSERT_TRUE(RunUntil([&] { return again.Poll() && again.Received() == "hi"; }));
}

TEST_F(LoopbackServerTest, APeerOfAnotherUserIsClosedBeforeItsSessionIsMade) {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> asked;
  LoopbackOptions options;
  options.ownerOf = [&](std::uint16_t peer, std::uint16_t serverPort) {
    asked.emplace_back(peer, serverPort);
    // Start sets `ownUser` to 7, so 8 stands for a different user.
    return std::optional<std::uint32_t>(8);
  };
  Start(options);
  LoopbackTestClient client(server->Port());
  // Sent before the loop runs, so the bytes may already be waiting when the peer is judged.
  // Closing with unread bytes can reach the client as a reset, which Open() also reports as
  // closed.
  ASSERT_TRUE(client.Send("hello"));
  ASSERT_TRUE(RunUntil([&] { return !client.Open(); }));
  EXPECT_EQ(client.Received(), "");
  EXPECT_EQ(seen.sessions, 0);
  ASSERT_EQ(asked.size(), 1u);
  // The lookup gets the client's port first and the server's second; swapped arguments would fail
  // here.
  EXPECT_EQ(asked[0].first, client.LocalPort());
  EXPECT_EQ(asked[0].second, server->Port());
}

TEST_F(LoopbackServerTest, AnOwnerThatCannotBeToldIsRefusedToo) {
  LoopbackOptions options;
  // An empty optional means no owner was found, which is a different case from finding another
  // user.
  options.ownerOf = [](std::uint16_t, std::uint16_t) { return std::optional<std::uint32_t>(); };
  Start(options);
  LoopbackTestClient client(server->Port());
  ASSERT_TRUE(RunUntil([&] { return !client.Open(); }));
  EXPECT_EQ(seen.sessions, 0);
}

TEST_F(LoopbackServerTest, SilenceIsReportedThenClosesTheConnection) {
  LoopbackOptions options;
  options.quietInterval = 50ms;
  // Eight quiet intervals of 50 ms fit into this time, so a report repeated at each interval would
  // push the count past 1.
  options.idleClose = 400ms;
  Start(options);
  LoopbackTestClient client(server->Port());
  ASSERT_TRUE(client.Send("a"));
  ASSERT_TRUE(RunUntil([&] { return seen.quiet == 1; }));
  EXPECT_TRUE(client.Open());
  ASSERT_TRUE(RunUntil([&] { return !client.Open(); }));
  EXPECT_EQ(seen.quiet, 1) << "one report per pause";
}

TEST_F(LoopbackServerTest, AHeldConnectionOutlastsItsSilence) {
  LoopbackOptions options;
  options.idleClose = 100ms;
  Start(options);
  LoopbackTestClient client(server->Port());
  ASSERT_TRUE(client.Send("hold"));
  ASSERT_TRUE(RunUntil([&] { return seen.bytes == "hold"; }));
  // The condition never holds, so this just runs the loop for 500 ms; its false result is expected
  // and ignored.
  RunUntil([] { return false; }, 500ms);
  EXPECT_TRUE(client.Open()) << "held for five idle periods";
  ASSERT_TRUE(client.Send("free"));
  // "free" gets no echo and does not close by itself: it ends the hold, and the idle limit then
  // applies again.
  ASSERT_TRUE(RunUntil([&] { return !client.Open(); }));
}

// Sets the server up without Start, which would overwrite `ownUser` with 7, while the real lookup
// has to be compared with this process's user id.
TEST_F(LoopbackServerTest, AKernelLookupServesThisUserAndAPortInUseIsSaid) {
  LoopbackOptions options;
  options.ownerOf = vorne::link::LoopbackPeerOwner;
  options.ownUser = static_cast<std::uint32_t>(::getuid());
  server = vorne::link::MakeQtLoopbackServer();
  ASSERT_EQ(server->Listen(
                options, [this](LoopbackConnection& c) { return std::make_unique<EchoSession>(c, seen); }, nullptr),
            ListenOutcome::kListening);
  LoopbackTestClient client(server->Port());
  ASSERT_TRUE(client.Send("mine"));
  ASSERT_TRUE(RunUntil([&] { return client.Poll() && client.Received() == "mine"; }));

  // The first server is still listening on this port, so the second Listen has to fail and fill in
  // `error`.
  options.port = server->Port();
  auto second = vorne::link::MakeQtLoopbackServer();
  std::string error;
  EXPECT_EQ(second->Listen(
                options, [this](LoopbackConnection& c) { return std::make_unique<EchoSession>(c, seen); }, &error),
            ListenOutcome::kAddressInUse);
  EXPECT_FALSE(error.empty());
}

}  // namespace
