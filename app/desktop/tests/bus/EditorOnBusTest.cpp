// The real editor on a private session bus, asked by the link's test peer as
// a page-layout plug-in would: conversions answered at once, a visible
// document answered when the test driver saves it, and a quit that ends the
// process. Runs under dbus-run-session; no display is needed.
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/tests/MissingTool.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBinary = VORNE_BINARY_DIR;
const std::string kSource = VORNE_SOURCE_DIR;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::string& output = {}) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty())
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// A port the kernel hands out now that a port file may name (1025 to 60000).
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

// A loopback client with blocking reads that give up after a while.
class LoopbackClient {
 public:
  // Tries for `seconds` while the editor starts.
  LoopbackClient(std::uint16_t port, int seconds) {
    for (int tenth = 0; tenth < seconds * 10 && m_Socket < 0; ++tenth) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(port);
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        timeval wait{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        m_Socket = fd;
      } else {
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }
  ~LoopbackClient() {
    if (m_Socket >= 0) ::close(m_Socket);
  }
  bool Connected() const { return m_Socket >= 0; }
  // Sends, then reads until `until` is in the answer or `seconds` passed.
  std::string Ask(const std::string& text, const std::string& until, int seconds = 30) {
    ::send(m_Socket, text.data(), text.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[65536];
    for (int second = 0; second < seconds && answer.find(until) == std::string::npos; ++second) {
      const ssize_t n = ::recv(m_Socket, buffer, sizeof buffer, 0);
      if (n == 0) break;
      if (n > 0) answer.append(buffer, static_cast<std::size_t>(n));
    }
    return answer;
  }

 private:
  int m_Socket = -1;
};

// The exit status, or -1 when the process still runs after `seconds`.
int WaitFor(pid_t pid, int seconds) {
  for (int tenth = 0; tenth < seconds * 10; ++tenth) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return -1;
}

// Whether `path` exists within `seconds`.
bool WaitForFile(const fs::path& path, int seconds) {
  for (int tenth = 0; tenth < seconds * 10; ++tenth) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return fs::exists(path);
}

class EditorOnBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
      VORNE_SKIP_FOR_MISSING_TOOL("no session bus (run under dbus-run-session)");
    home = fs::temp_directory_path() / ("vorne-bus-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("QX_HOME", home.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Older plug-ins' loopback link turned on, on a port that is free now.
    CPref& options = CPref::GetDefault();
    options.UseDomainFile((home / ".config/Quorvitex" / (std::string(kOptionsDomainName) + ".prefs")).string());
    options.FactorySettings();
    options.m_ServePluginsOverLoopback = 1;
    fs::create_directories(home / ".config/Quorvitex");
    ASSERT_TRUE(options.SavePref());
    loopbackPort = FreePortInFileRange();
    std::ofstream(home / ".config/Quorvitex/Quorvitex PortNum.pref") << loopbackPort;
    editor = Spawn({kBinary + "/app/desktop/vorne"});
    ASSERT_GT(editor, 0);
  }
  void TearDown() override {
    if (editor > 0) {
      Peer({"--post-driver", "quit"});
      const int status = WaitFor(editor, 10);
      if (status < 0) {
        ::kill(editor, SIGKILL);
        ::waitpid(editor, nullptr, 0);
        ADD_FAILURE() << "the editor still ran 10 s after the quit request";
      }
    }
    fs::remove_all(home);
  }
  // Runs the peer; its output lines, and its exit status in `status`.
  std::string Peer(std::vector<std::string> arguments, int* status = nullptr) {
    arguments.insert(arguments.begin(), {kBinary + "/tools/linkpeer/vorne_link_peer", "--timeout", "30"});
    const fs::path output = home / "peer.out";
    const pid_t peer = Spawn(arguments, output.string());
    const int code = WaitFor(peer, 60);
    if (status) *status = code;
    return ReadBytes(output);
  }

  fs::path home;
  pid_t editor = -1;
  std::uint16_t loopbackPort = 0;
};

TEST_F(EditorOnBus, ConversionsTextAndDocumentsAreAnswered) {
  const std::string example = kSource + "/examples/02-quadratic-formula.qxf";
  int status = 0;
  std::string answer = Peer({"COMMAND_TYPE=QX_R_CONVERT_EPS_TO_MATHML", "EQ_INDEX=n:3", "--qxf", example, "--save-eps",
                             (home / "out.mml").string()},
                            &status);
  ASSERT_EQ(status, 0) << answer;
  EXPECT_NE(answer.find("QX_MSG_KEY=QX_M_RESULT_READY"), std::string::npos) << answer;
  EXPECT_NE(answer.find("EQ_INDEX=n:3"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("PIC_6bit"), std::string::npos) << answer;
  EXPECT_NE(ReadBytes(home / "out.mml").find("<math"), std::string::npos);

  answer = Peer({"COMMAND_TYPE=QX_R_CONVERT_TEXT_TO_EPS", "TEXT=\xE2\x88\x91 x\xC2\xB2", "--save-eps",
                 (home / "text.eps").string()});
  EXPECT_NE(answer.find("QX_M_RESULT_READY"), std::string::npos) << answer;
  EXPECT_NE(answer.find("PIC_6bit"), std::string::npos) << answer;
  EXPECT_NE(ReadBytes(home / "text.eps").find("%%QXFData"), std::string::npos);

  answer = Peer({"--data", (home / "text.eps").string(), "COMMAND_TYPE=QX_R_CONVERT_IMAGE_TO_EPS"});
  EXPECT_NE(answer.find("QX_M_RESULT_READY"), std::string::npos) << answer;

  // A visible document: the driver types into it and saves it.
  Peer({"--post-driver", "next:type x,save"});
  answer = Peer({"COMMAND_TYPE=QX_R_NEW_EQUATION", "EQ_INDEX=n:5", "DOC_NAME=Report.sla", "--save-pic",
                 (home / "preview.pict").string()});
  EXPECT_NE(answer.find("QX_M_RESULT_READY"), std::string::npos) << answer;
  EXPECT_NE(answer.find("EQ_INDEX=n:5"), std::string::npos) << answer;
  EXPECT_GT(fs::file_size(home / "preview.pict"), 512u) << "a PICT preview follows its 512-byte header";

  EXPECT_EQ(Peer({"--raise"}, &status), "");
  EXPECT_EQ(status, 0);
}

TEST_F(EditorOnBus, OlderPluginsAreServedOverLoopbackWhenTurnedOn) {
  // A sanitizer-built editor on a busy machine can take long to start listening;
  // the wait ends at the first connection.
  LoopbackClient client(loopbackPort, 60);
  ASSERT_TRUE(client.Connected()) << "nothing listens on " << loopbackPort;
  EXPECT_EQ(client.Ask("QX_Q_APPVERSION\r\n", "7.0"), "7.0");
  const std::string text = "\\frac{1}{2}";
  EXPECT_EQ(client.Ask("QX_R_CONVERT_TEXT_TO_EPS" + std::to_string(text.size()), "OK"), "OK");
  const std::string eps = client.Ask(text, "%%QXFDataEnd");
  EXPECT_EQ(eps.rfind("%!PS-Adobe", 0), 0u) << eps.substr(0, 80);
  EXPECT_NE(eps.find("%%QXFData"), std::string::npos);
  EXPECT_EQ(client.Ask("QX_R_DISCONNECT", "-", 2), "");
}

}  // namespace

namespace {

// The editor on a home of its own, started and ended by each test.
class EditorOnItsHome : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    home = fs::temp_directory_path() / ("vorne-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("QX_HOME", home.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  void TearDown() override {
    if (editor > 0) {
      ::kill(editor, SIGKILL);
      ::waitpid(editor, nullptr, 0);
    }
    fs::remove_all(home);
  }
  // Starts the editor and waits until it answers on the bus.
  bool Start() {
    editor = Spawn({kBinary + "/app/desktop/vorne"});
    return editor > 0 && Peer({"--raise"}) == 0;
  }
  // The peer's exit status (-1: it still ran after a minute).
  int Peer(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {kBinary + "/tools/linkpeer/vorne_link_peer", "--timeout", "30"});
    return WaitFor(Spawn(arguments, (home / "peer.out").string()), 60);
  }
  // How the editor ended within `seconds`: its exit status, 128 for a
  // signal, -1 while it still runs.
  int Ended(int seconds) {
    const int status = WaitFor(editor, seconds);
    if (status >= 0) editor = -1;
    return status;
  }

  fs::path home;
  pid_t editor = -1;
};

// Ended by SIGTERM (a session's logout), the editor first writes the
// recovery copy of the equation changed since its last one, then ends by
// the signal; the copy is offered at the next start.
TEST_F(EditorOnItsHome, SigtermWritesTheRecoveryCopiesBeforeTheEnd) {
  ASSERT_TRUE(Start());
  // A plug-in's new equation, typed into; its answer waits for a save that never comes.
  // The driver marks a file once it has typed: the request comes from another
  // process, so nothing else tells when the window is open and changed.
  const fs::path typed = home / "typed";
  ASSERT_EQ(Peer({"--post-driver", "next:type x,mark " + typed.string()}), 0);
  const pid_t waiting = Spawn({kBinary + "/tools/linkpeer/vorne_link_peer", "--timeout", "60",
                               "COMMAND_TYPE=QX_R_NEW_EQUATION", "EQ_INDEX=n:1", "DOC_NAME=Report.sla"},
                              (home / "waiting.out").string());
  ASSERT_GT(waiting, 0);
  ASSERT_TRUE(WaitForFile(typed, 60)) << "the new equation was not typed into";
  ASSERT_EQ(::kill(editor, SIGTERM), 0);
  EXPECT_EQ(Ended(30), 128) << "ended by the signal";
  ::kill(waiting, SIGKILL);
  ::waitpid(waiting, nullptr, 0);
  std::vector<fs::path> copies;
  for (const fs::directory_entry& entry : fs::directory_iterator(home / ".local/state/Quorvitex/AutoRecovery"))
    if (entry.path().extension() == ".qxf") copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(ReadBytes(copies[0]).find("\\CONTENT"), std::string::npos) << ReadBytes(copies[0]).substr(0, 200);
}

// Ended by SIGTERM or SIGHUP, the editor writes its preference file as a
// Quit does: the file after the signal equals the one after Quit of the
// same session.
TEST_F(EditorOnItsHome, ASignalWritesThePreferencesAsQuitDoes) {
  const fs::path preferences = home / ".config/Quorvitex" / kPreferenceFileName;
  // One session from a fresh home: started, then ended by `end`.
  const auto session = [&](const std::function<void()>& end) {
    fs::remove_all(home);
    fs::create_directories(home);
    if (!Start()) return std::string("the editor did not start");
    end();
    Ended(30);
    return ReadBytes(preferences);
  };
  const std::string atQuit = session([&] { Peer({"--post-driver", "quit"}); });
  ASSERT_GT(atQuit.size(), 1024u) << "a Quit writes the whole file";
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const std::string atSignal = session([&] { ::kill(editor, signal); });
    // The files are binary: their sizes say more than their bytes would.
    EXPECT_TRUE(atSignal == atQuit) << atSignal.size() << " bytes after the signal, " << atQuit.size() << " after Quit";
  }
}

}  // namespace
