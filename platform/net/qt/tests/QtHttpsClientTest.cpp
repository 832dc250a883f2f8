// The https client on Qt Network against a local TLS server: what it
// answers, and how each way a server could stretch a request ends within
// the limits.
#include "LocalTlsServer.h"
#include "platform/net/qt/QtHttpsClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace vorne::net {
namespace {

using testing::HttpResponse;
using testing::LocalTlsServer;

// GoogleTest builds a new fixture for each test, so no test sees the client state of another. The
// client is told to accept the local server's certificate, and if that fails the ASSERT in SetUp
// keeps the test body from running.
class QtHttpsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQtApplication();
    ASSERT_TRUE(client.TrustOnlyCertificate(testing::ServerCertificatePem()));
  }
  QtHttpsClient client;
};

TEST_F(QtHttpsClientTest, ReadsTheBodyOfAnAnswer) {
  LocalTlsServer server([](const std::string&) { return HttpResponse(200, "<?xml version=\"1.0\"?><v/>"); });
  const HttpsReply reply = client.Get(server.Address("/version.xml"), {});
  EXPECT_TRUE(reply.Succeeded()) << reply.error;
  EXPECT_EQ(reply.body, "<?xml version=\"1.0\"?><v/>");
  // Comparing the whole list shows both that the path arrived unchanged and that it was asked for
  // exactly once.
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/version.xml"});
}

TEST_F(QtHttpsClientTest, FollowsAnHttpsRedirect) {
  LocalTlsServer server([&](const std::string& path) {
    // The Location has no scheme or host, so the client has to resolve it against the address it
    // asked. Any path but "/old" gets the final answer.
    if (path == "/old") return HttpResponse(301, "", "Location: /new\r\n");
    return HttpResponse(200, "moved");
  });
  const HttpsReply reply = client.Get(server.Address("/old"), {});
  EXPECT_TRUE(reply.Succeeded()) << reply.error;
  EXPECT_EQ(reply.body, "moved");
}

TEST_F(QtHttpsClientTest, TheDecodedBodyIsCappedAndDecodesTransparently) {
  const std::string small(1000, 'a');
  // 10 << 20 is 10485760 bytes. The cases pass default limits, so the default cap on a body has to
  // lie between 1000 bytes and this size for them to hold.
  const std::string large(std::size_t{10} << 20, 'b');
  struct Case {
    const char* name;
    std::string response;
    HttpsOutcome outcome;
  };
  // The last case is why the cap must count decoded bytes: its Content-Length is small, so a check
  // of the announced or received size alone would let it through.
  const Case cases[] = {
      {"compressed within the cap", HttpResponse(200, testing::Gzip(small), "Content-Encoding: gzip\r\n"),
       HttpsOutcome::Answered},
      {"10 MB plain", HttpResponse(200, large), HttpsOutcome::TooLarge},
      // A few kilobytes on the wire that expand to 10 MB.
      {"compressed past the cap", HttpResponse(200, testing::Gzip(large), "Content-Encoding: gzip\r\n"),
       HttpsOutcome::TooLarge},
  };
  for (const Case& c : cases) {
    LocalTlsServer server([&](const std::string&) { return c.response; });
    const HttpsReply reply = client.Get(server.Address("/v"), {});
    EXPECT_EQ(reply.outcome, c.outcome) << c.name << ": " << reply.error;
    if (c.outcome == HttpsOutcome::Answered) {
      EXPECT_EQ(reply.body, small) << c.name;
    } else {
      // A body past the cap is dropped whole; the caller must not get the part read before the
      // limit.
      EXPECT_TRUE(reply.body.empty()) << c.name;
    }
  }
}

TEST_F(QtHttpsClientTest, RedirectsStayOnHttpsAndEndAfterThree) {
  struct Case {
    const char* name;
    // The server is a parameter because the redirect to plain http needs its port, which is known
    // only once it listens.
    std::function<std::string(const LocalTlsServer&, const std::string&)> answer;
    HttpsOutcome outcome;
    // The number of requests the server sees, the first one included. A refused redirect leaves it
    // at 1, since the new address is never asked; a loop reaches 4, the first request and three
    // followed redirects.
    std::size_t requests;
  };
  const Case cases[] = {
      {"to http",
       [](const LocalTlsServer& s, const std::string&) {
         return HttpResponse(302, "", "Location: http://127.0.0.1:" + std::to_string(s.Port()) + "/plain\r\n");
       },
       HttpsOutcome::RedirectRefused, 1},
      {"a loop",
       [](const LocalTlsServer&, const std::string&) { return HttpResponse(302, "", "Location: /again\r\n"); },
       HttpsOutcome::TooManyRedirects, 4},
      {"three, then an answer",
       [](const LocalTlsServer&, const std::string& path) {
         // The path grows by one letter per redirect: "/a" (2), "/ax" (3) and "/axx" (4) are sent
         // on, and "/axxx" (5) is answered. That makes three redirects and four requests, the most
         // the client allows.
         if (path.size() < 5) return HttpResponse(307, "", "Location: " + path + "x\r\n");
         return HttpResponse(200, "end");
       },
       HttpsOutcome::Answered, 4},
  };
  for (const Case& c : cases) {
    // The handler has to be given to the constructor before the server's address can be used, so
    // it reads this pointer later. It is set in time because the handler runs only when Get below
    // processes events.
    LocalTlsServer* self = nullptr;
    LocalTlsServer server([&](const std::string& path) { return c.answer(*self, path); });
    self = &server;
    const HttpsReply reply = client.Get(server.Address("/a"), {});
    EXPECT_EQ(reply.outcome, c.outcome) << c.name << ": " << reply.error;
    EXPECT_EQ(server.Requests().size(), c.requests) << c.name;
  }
}

TEST_F(QtHttpsClientTest, ConnectionFailuresAreReported) {
  struct Case {
    const char* name;
    LocalTlsServer::Certificate certificate;
    bool closedPort;
    HttpsOutcome outcome;
  };
  const Case cases[] = {
      {"refused port", LocalTlsServer::Certificate::Trusted, true, HttpsOutcome::ConnectionFailed},
      {"untrusted certificate", LocalTlsServer::Certificate::Untrusted, false, HttpsOutcome::CertificateRefused},
  };
  for (const Case& c : cases) {
    LocalTlsServer server([](const std::string&) { return HttpResponse(200, "x"); }, c.certificate);
    // The server is started in both cases, but for the refused port the address leads to another
    // port, so that server is never contacted.
    const std::string address =
        c.closedPort ? "https://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/v" : server.Address("/v");
    const HttpsReply reply = client.Get(address, {});
    EXPECT_EQ(reply.outcome, c.outcome) << c.name << ": " << reply.error;
    EXPECT_TRUE(reply.body.empty()) << c.name;
    // The certificate is checked during the handshake, before any HTTP is sent, so a server that
    // fails the check must not learn even the path.
    if (!c.closedPort) {
      EXPECT_TRUE(server.Requests().empty()) << c.name << ": nothing is asked over a refused TLS";
    }
  }
}

TEST_F(QtHttpsClientTest, ASilentServerEndsAtTheTimeLimit) {
  // An empty answer parks the connection: the handshake succeeds and the request arrives, but
  // neither data nor a close follows. Only the client's own total time can end this wait.
  LocalTlsServer server([](const std::string&) { return std::string(); });
  HttpsLimits limits;
  limits.totalTime = std::chrono::milliseconds(1500);
  QElapsedTimer clock;
  clock.start();
  const HttpsReply reply = client.Get(server.Address("/v"), limits);
  EXPECT_EQ(reply.outcome, HttpsOutcome::TimedOut) << reply.error;
  // Generous: the point is that the wait ends, not how exactly.
  EXPECT_LT(clock.elapsed(), 1500 + 5000);
}

// Runs the thread's events until `done` holds or a generous bound passes.
bool RunEventsUntil(const std::function<bool()>& done) {
  // Under the sanitizers on a loaded machine the first secure connection
  // alone can take seconds; the wait ends as soon as `done` holds.
  constexpr int kGiveUpAfterMs = 30000;
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < kGiveUpAfterMs)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  // The loop also ends when the time runs out, so the condition is asked once more: the result is
  // false only if it still does not hold.
  return done();
}

// A started request does not wait: the reply comes from the event loop,
// when the server gives it, however late.
TEST_F(QtHttpsClientTest, AStartedRequestIsAnsweredFromTheEventLoop) {
  // The empty answer parks the request, which lets the test choose the moment of the reply with
  // AnswerHeld.
  LocalTlsServer server([](const std::string&) { return std::string(); });
  std::optional<HttpsReply> reply;
  client.Start(server.Address("/late"), {}, [&](HttpsReply r) { reply = std::move(r); });
  // No events have run since Start, so neither the connection nor the request can have got
  // anywhere yet.
  EXPECT_FALSE(reply.has_value()) << "answered before the server was asked";
  // Serve records the path and parks the socket within one call, so once Requests is not empty
  // there is a held socket for AnswerHeld. Calling it earlier would answer nothing, and the wait
  // below would run into its time limit.
  ASSERT_TRUE(RunEventsUntil([&] { return !server.Requests().empty(); }));
  EXPECT_FALSE(reply.has_value()) << "answered before the server answered";
  server.AnswerHeld(HttpResponse(200, "late"));
  ASSERT_TRUE(RunEventsUntil([&] { return reply.has_value(); }));
  EXPECT_TRUE(reply->Succeeded()) << reply->error;
  EXPECT_EQ(reply->body, "late");

  std::optional<HttpsReply> refused;
  client.Start("http://127.0.0.1/v", {}, [&](HttpsReply r) { refused = std::move(r); });
  // No events are run between Start and this check, so the handler must have been called inside
  // Start itself.
  ASSERT_TRUE(refused.has_value()) << "a refused address is answered at once";
  EXPECT_EQ(refused->outcome, HttpsOutcome::RefusedAddress);
}

// A client that ends with a request under way drops it: its handler is
// never called, and nothing of it outlives the client.
TEST_F(QtHttpsClientTest, AClientThatEndsDropsWhatItWaitsFor) {
  LocalTlsServer server([](const std::string&) { return std::string(); });
  // Declared outside the block so that it outlives the client: a handler called too late would
  // still write to a live variable and be noticed.
  bool answered = false;
  {
    // A client of its own, because the fixture's client lives until the test is over and could not
    // be ended in the middle.
    QtHttpsClient ending;
    ASSERT_TRUE(ending.TrustOnlyCertificate(testing::ServerCertificatePem()));
    ending.Start(server.Address("/v"), {}, [&](HttpsReply) { answered = true; });
    // Waiting for the server to see the request makes sure the client ends with the request under
    // way, not before it was sent.
    ASSERT_TRUE(RunEventsUntil([&] { return !server.Requests().empty(); }));
  }
  server.AnswerHeld(HttpResponse(200, "too late"));
  // Gives a handler that was wrongly left behind the chance to run before the check.
  QCoreApplication::processEvents();
  EXPECT_FALSE(answered);
}

TEST_F(QtHttpsClientTest, OnlyHttpsAddressesAreAsked) {
  // Two addresses have another scheme, two have no host, and the last has a space in its host. No
  // server is started, as each must be refused from its text alone.
  for (const char* address : {"http://127.0.0.1/v", "ftp://x/", "https://", "https:///path", "https://a b/"}) {
    EXPECT_EQ(client.Get(address, {}).outcome, HttpsOutcome::RefusedAddress) << address;
  }
}

TEST_F(QtHttpsClientTest, TheWaitPausesTheProgramsWork) {
  LocalTlsServer server([](const std::string&) { return HttpResponse(200, "x"); });
  std::vector<std::string> calls;
  // The first hook runs before the wait and returns whether the work was running; the client hands
  // that value to the second hook after the wait. Returning true here must therefore give "resume
  // running", while "resume idle" would mean the value was lost on the way.
  QtHttpsClient hooked({[&] {
                          calls.push_back("pause");
                          return true;
                        },
                        [&](bool was) { calls.push_back(was ? "resume running" : "resume idle"); }});
  ASSERT_TRUE(hooked.TrustOnlyCertificate(testing::ServerCertificatePem()));
  EXPECT_TRUE(hooked.Get(server.Address("/v"), {}).Succeeded());
  // The exact list also checks the order and that each hook ran once for one Get.
  EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume running"}));
}

}  // namespace
}  // namespace vorne::net
