#include "XSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

extern char** environ;

namespace vorne::desktoptest {

namespace {

// How long the server may take to announce its display, and the window
// manager to take over the screen.
constexpr int kServerStartMs = 15000;
constexpr int kManagerStartMs = 10000;
// The screen: wide enough for the menus of a document window.
constexpr const char* kScreenGeometry = "1280x900x24";

XSession* gSession = nullptr;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Starts a program with its output kept to itself; its pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, int outputFd = -1) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outputFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

// The X keysym of a character: Latin-1 ones are their own code, the rest
// Unicode keysyms.
xcb_keysym_t KeysymOf(char32_t character) {
  constexpr xcb_keysym_t kUnicodeKeysyms = 0x01000000;
  return character < 0x100 ? character : (kUnicodeKeysyms | character);
}

// Gives the keyboard a key for every character of `text` that it lacks, as
// the layout of a person who types such characters has. xdotool would bind
// a scratch key for just one press and take it back at once; the program
// reads the keyboard map after that, finds the key unbound and gets a key
// without a symbol, which no person's keyboard sends.
void ProvideKeysFor(const std::u32string& text) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
      xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count),
                                     nullptr),
      &std::free);
  if (!map) return;
  const int perKey = map->keysyms_per_keycode;
  xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
  auto bound = [&](xcb_keysym_t keysym) {
    for (int i = 0; i < count * perKey; ++i)
      if (keysyms[i] == keysym) return true;
    return false;
  };
  auto unused = [&](int key) {
    for (int j = 0; j < perKey; ++j)
      if (keysyms[key * perKey + j] != 0) return false;
    return true;
  };
  bool changed = false;
  int key = count - 1;  // spare keys sit at the top of the range
  for (const char32_t character : text) {
    if (character < 0x80 || bound(KeysymOf(character))) continue;
    while (key >= 0 && !unused(key)) --key;
    if (key < 0) return;
    // Unshifted and shifted alike, so that no modifier is needed.
    for (int j = 0; j < perKey; ++j) keysyms[key * perKey + j] = j < 2 ? KeysymOf(character) : 0;
    xcb_change_keyboard_mapping(connection, 1, static_cast<xcb_keycode_t>(first + key), static_cast<uint8_t>(perKey),
                                keysyms + key * perKey);
    changed = true;
  }
  if (!changed) return;
  xcb_flush(connection);
  // The program takes the new map from the server's notice.
  Settle(300);
}

void Stop(int& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  pid = -1;
}

}  // namespace

XSession::XSession() = default;

XSession& XSession::Start() {
  if (!gSession) {
    gSession = new XSession;
    gSession->m_Running = gSession->Launch();
  }
  return *gSession;
}

XSession* XSession::Current() { return gSession; }

XSession::~XSession() {
  Stop(m_ManagerPid);
  Stop(m_ServerPid);
  if (gSession == this) gSession = nullptr;
}

bool XSession::Launch() {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"})
    if (!OnPath(tool)) {
      m_WhyNot = std::string("no X server can start here: ") + tool + " is not installed (scripts/install-deps)";
      return false;
    }
  // The server picks a free display and writes its number to the pipe.
  int fds[2];
  if (::pipe(fds) != 0) {
    m_WhyNot = "no X server can start here: no pipe";
    return false;
  }
  m_ServerPid = Spawn(
      {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", kScreenGeometry, "-nolisten", "tcp", "-noreset"});
  ::close(fds[1]);
  std::string number;
  QElapsedTimer clock;
  clock.start();
  while (m_ServerPid > 0 && clock.elapsed() < kServerStartMs) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[16];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    Stop(m_ServerPid);
    m_WhyNot = "no X server can start here: Xvfb did not announce a display";
    return false;
  }
  m_Display = ":" + number;
  ::setenv("DISPLAY", m_Display.c_str(), 1);
  m_ManagerPid = Spawn({"openbox", "--sm-disable"});
  // The manager has taken over once it names its check window on the root.
  clock.restart();
  bool managed = false;
  while (!managed && clock.elapsed() < kManagerStartMs) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) break;
    const pid_t probe = Spawn({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, pipeFds[1]);
    ::close(pipeFds[1]);
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (probe > 0) ::waitpid(probe, &status, 0);
    if (probe < 0) {
      // Without xprop the manager gets a moment instead.
      QThread::msleep(1000);
      managed = true;
      break;
    }
    managed = out.find("window id") != std::string::npos;
    if (!managed) QThread::msleep(100);
  }
  if (!managed) {
    m_WhyNot = "no window manager took over the X server";
    Stop(m_ManagerPid);
    Stop(m_ServerPid);
    return false;
  }
  return true;
}

int RunTool(const std::vector<std::string>& args, std::string* output) {
  int fds[2] = {-1, -1};
  if (output && ::pipe(fds) != 0) return -1;
  const pid_t pid = Spawn(args, output ? fds[1] : -1);
  if (output) ::close(fds[1]);
  if (pid < 0) {
    if (output) ::close(fds[0]);
    return -1;
  }
  if (output) {
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
  }
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

OtherProgram::OtherProgram(const std::vector<std::string>& args) : m_Pid(Spawn(args)) {}

OtherProgram::~OtherProgram() { Stop(m_Pid); }

void XKey(const std::string& keys) {
  RunTool({"xdotool", "key", "--clearmodifiers", keys});
  Settle(150);
}

void XType(const std::string& utf8) {
  ProvideKeysFor(QString::fromStdString(utf8).toStdU32String());
  // A short delay between characters, as the typist's hands would leave.
  RunTool({"xdotool", "type", "--delay", "40", utf8});
  Settle(150);
}

void XMoveTo(QPoint global) {
  RunTool({"xdotool", "mousemove", std::to_string(global.x()), std::to_string(global.y())});
  Settle(50);
}

void XClickAt(QPoint global, int button) {
  XMoveTo(global);
  RunTool({"xdotool", "click", std::to_string(button)});
  Settle(200);
}

void XMinimize(QWidget& window) {
  RunTool({"xdotool", "windowminimize", std::to_string(window.winId())});
  Settle(400);
}

void XActivate(QWidget& window) {
  RunTool({"xdotool", "windowactivate", std::to_string(window.winId())});
  Settle(400);
}

bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void Settle(int milliseconds) {
  WaitUntil([] { return false; }, milliseconds);
}

QImage GrabScreen(QRect global) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return screen->grabWindow(0, global.x(), global.y(), global.width(), global.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace vorne::desktoptest
