// The editor's loopback link over real sockets in this process: the port
// file, the preference that turns it on, a conversion and the limits.
#include "app/tests/DocumentTestSupport.h"

#include "app/link/LoopbackService.h"
#include "app/link/PluginLink.h"
#include "platform/fs/UserFolders.h"
#include "platform/link/InProcessNotifications.h"
#include "platform/link/tcp/LoopbackEventLoop.h"
#include "platform/link/tcp/QtLoopbackServer.h"
#include "platform/link/tcp/tests/LoopbackTestClient.h"

#include <sys/stat.h>
#include <sys/types.h>

using namespace doctest;
using namespace std::chrono_literals;
using vorne::link::LoopbackEventLoop;
using vorne::pluginlink::ReadLoopbackPort;
using vorne::test::LoopbackTestClient;

namespace {

// A port the kernel hands out now (bound to port 0) that a port file may name
// (1025 to 60000). Nothing holds it afterwards: another program may take it
// before the server does, which Serve() meets by asking again.
std::uint16_t FreePortInFileRange() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    const std::uint16_t port = ntohs(address.sin_port);
    if (bound && port >= 1025 && port <= 60000) return port;
  }
  return 0;
}

// Long enough for a loaded machine; a pass takes milliseconds.
constexpr auto kWait = 20s;

class LoopbackOverTcp : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    editorSide = bus.Connect();
    ASSERT_TRUE(app->InstallQXNotificationObservers(*editorSide));
    server = vorne::link::MakeQtLoopbackServer();
  }
  void TearDown() override {
    app.reset();
    server.reset();
    editorSide.reset();
    DocumentTest::TearDown();
  }
  // Starts the server as the editor does, on the port its port file names:
  // one that is free now, never a fixed one, so that test runs side by side
  // on one machine do not take each other's port.
  void Serve() {
    const fs::path folder = vorne::ProgramConfigFolder();
    fs::create_directories(folder);
    CPref::GetDefault().m_ServePluginsOverLoopback = 1;
    for (int attempt = 0; attempt < kServeAttempts; ++attempt) {
      servedPort = FreePortInFileRange();
      ASSERT_NE(servedPort, 0);
      std::ofstream(folder / "Quorvitex PortNum.pref", std::ios::trunc) << servedPort;
      if (app->StartLoopbackServer(*server)) break;
      // Taken in the meantime: the start said so in an alert; try another.
      alerts->Clear();
    }
    ASSERT_EQ(server->Port(), servedPort);
  }
  static bool RunUntil(const std::function<bool()>& done) { return LoopbackEventLoop::RunUntil(done, kWait); }
  std::string Ask(LoopbackTestClient& client, const std::string& text, std::size_t answerBytes) {
    client.Take();
    EXPECT_TRUE(client.Send(text));
    RunUntil([&] { return !client.Poll() || client.Received().size() >= answerBytes; });
    return client.Take();
  }

  // Ports another program took between the probe and the start, in a row.
  static constexpr int kServeAttempts = 5;
  std::uint16_t servedPort = 0;
  LoopbackEventLoop loop;
  vorne::link::InProcessBus bus;
  std::unique_ptr<vorne::link::InProcessNotificationCenter> editorSide;
  std::unique_ptr<vorne::link::LoopbackServer> server;
};

TEST_F(LoopbackOverTcp, ThePortFileGivesThePortWithinItsRange) {
  const fs::path folder = home / "config";
  const fs::path file = folder / "Quorvitex PortNum.pref";
  struct Case {
    std::optional<std::string> content;
    std::uint16_t port;
  };
  const Case cases[] = {
      {"1024", 10025}, {"60001", 10025}, {"2000", 2000},    {"1025", 1025}, {"60000", 60000}, {"2000000", 10025},
      {"02000", 2000}, {" 2000", 10025}, {"2000\n", 10025}, {"", 10025},    {"+2000", 10025}, {"-2000", 10025},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary) << *c.content;
    EXPECT_EQ(ReadLoopbackPort(folder), c.port) << *c.content;
    EXPECT_EQ(ReadBytes(file), *c.content) << "an existing file is left as it is";
  }
  // None: made with the default port, readable by this user alone.
  fs::remove_all(folder);
  EXPECT_EQ(ReadLoopbackPort(folder), 10025);
  EXPECT_EQ(ReadBytes(file), "10025");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A folder or a FIFO in its place gives the default port without waiting.
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(ReadLoopbackPort(folder), 10025);
}

TEST_F(LoopbackOverTcp, NothingListensUnlessTurnedOn) {
  EXPECT_EQ(CPref::GetDefault().m_ServePluginsOverLoopback, 0) << "off by factory setting";
  EXPECT_FALSE(app->StartLoopbackServer(*server));
  EXPECT_EQ(server->Port(), 0);
  EXPECT_FALSE(fs::exists(fs::path(vorne::ProgramConfigFolder()) / "Quorvitex PortNum.pref"));
}

// The port the file names is served (the default port of a missing file is
// the port file's own test), and only by one server at a time.
TEST_F(LoopbackOverTcp, ServesThePortOfTheFileOnce) {
  Serve();
  const fs::path file = fs::path(vorne::ProgramConfigFolder()) / "Quorvitex PortNum.pref";
  EXPECT_EQ(ReadBytes(file), std::to_string(servedPort));
  EXPECT_TRUE(alerts->Shown().empty());
  LoopbackTestClient client(server->Port());
  EXPECT_TRUE(client.Connected());
  // A second server on the same port is refused with the port-in-use note.
  auto second = vorne::link::MakeQtLoopbackServer();
  vorne::pluginlink::LoopbackService other(*app->PluginLink());
  EXPECT_FALSE(other.Start(*second, {}));
  EXPECT_EQ(second->Port(), 0);
  EXPECT_EQ(alerts->Shown().size(), 1u);
}

TEST_F(LoopbackOverTcp, AConversionOverASocket) {
  Serve();
  LoopbackTestClient client(server->Port());
  ASSERT_TRUE(client.Connected());
  EXPECT_EQ(Ask(client, "QX_Q_APPVER_NEW\r\n", 4), "VRN7");
  EXPECT_EQ(Ask(client, "QX_R_PREVIEW_PICT_SIZE", 1), "0");
  EXPECT_EQ(Ask(client, "QX_R_CONVERT_TEXT_TO_EPS102400", 12), "QX_NO_CHANGE");
  const std::string text = "\\sqrt{x}+1";
  EXPECT_EQ(Ask(client, "QX_R_CONVERT_TEXT_TO_EPS" + std::to_string(text.size()), 2), "OK");
  client.Send(text);
  // The EPS carries its equation's data in its last lines.
  ASSERT_TRUE(RunUntil([&] { return client.Poll() && client.Received().find("%%QXFDataEnd") != std::string::npos; }))
      << client.Received().size() << " bytes: " << client.Received().substr(0, 200);
  EXPECT_EQ(client.Take().rfind("%!PS-Adobe", 0), 0u);
  EXPECT_EQ(Ask(client, "QX_R_DISCONNECT", 1), "");
  EXPECT_FALSE(client.Open());
  ASSERT_TRUE(RunUntil([&] { return server->ConnectionCount() == 0; }));
  EXPECT_EQ(app->PluginLink()->Table().TakenCount(), 0);
}

TEST_F(LoopbackOverTcp, MoreThanAnnouncedAndAFifthConnectionAreRefused) {
  Serve();
  LoopbackTestClient talker(server->Port());
  EXPECT_EQ(Ask(talker, "QX_R_CONVERT_IMAGE_TO_EPS16", 2), "OK");
  talker.Send(std::string(20000, 'x'));
  ASSERT_TRUE(RunUntil([&] { return !talker.Open(); }));
  EXPECT_EQ(talker.Received(), "");

  std::vector<std::unique_ptr<LoopbackTestClient>> clients;
  for (int i = 0; i < 4; ++i) clients.push_back(std::make_unique<LoopbackTestClient>(server->Port()));
  ASSERT_TRUE(RunUntil([&] { return server->ConnectionCount() == 4; }));
  LoopbackTestClient fifth(server->Port());
  ASSERT_TRUE(RunUntil([&] { return !fifth.Open(); }));
  EXPECT_EQ(Ask(*clients[3], "QX_Q_SUPPORT_EQUATION_EDIT", 3), "YES");
  EXPECT_EQ(app->PluginLink()->Table().TakenCount(), 4);
}

}  // namespace
