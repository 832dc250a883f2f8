#pragma once
// The desktop as a user has it, for the tests of this folder: an X server
// (Xvfb) with a window manager (openbox), started once for the test run.
// The program runs in the test process on Qt's X11 platform; input comes
// through the X server's XTEST extension (xdotool), and screenshots are
// taken from the X server, so focus, exposure and the window manager's
// close button behave as they do for a person.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vorne::desktoptest {

class XSession {
 public:
  // Starts the server and the window manager; on failure Running() is
  // false and WhyNot() says why.
  static XSession& Start();
  static XSession* Current();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Running() const { return m_Running; }
  const std::string& WhyNot() const { return m_WhyNot; }
  const std::string& Display() const { return m_Display; }

 private:
  XSession();
  bool Launch();
  bool m_Running = false;
  std::string m_WhyNot;
  std::string m_Display;
  int m_ServerPid = -1;
  int m_ManagerPid = -1;
};

// Runs a program (found on PATH) to its end while Qt handles its events;
// its exit status, or -1 when it could not run.
int RunTool(const std::vector<std::string>& args, std::string* output = nullptr);

// Another program on the display, running beside the tests until this ends it.
class OtherProgram {
 public:
  // Starts the program (found on PATH or by its path); Running() says whether it did.
  explicit OtherProgram(const std::vector<std::string>& args);
  ~OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  bool Running() const { return m_Pid > 0; }

 private:
  int m_Pid = -1;
};

// Real input. Keys as xdotool names them ("ctrl+n", "Tab", "shift+Tab").
void XKey(const std::string& keys);
// Text as the keyboard types it, character by character.
void XType(const std::string& utf8);
void XClickAt(QPoint global, int button = 1);
void XMoveTo(QPoint global);

// The window as the window manager sees it.
void XMinimize(QWidget& window);
void XActivate(QWidget& window);

// Handles Qt's events until `done` holds or `milliseconds` have passed;
// true when it held.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000);
// Handles events for a while (input travels through the server).
void Settle(int milliseconds = 300);

// The pixels of a screen area as the X server holds them.
QImage GrabScreen(QRect global);

}  // namespace vorne::desktoptest
