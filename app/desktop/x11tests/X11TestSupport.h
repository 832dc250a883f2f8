#pragma once
// What the tests on the X server share: the skip when no server could
// start, the program's window and view, and where on the screen they are.
#include "XSession.h"

#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/EquationViewPane.h"
#include "editor/CEqEdit.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtUiBackEnd.h"
#include "platform/ui/qt/QtWindow.h"
#include "platform/tests/MissingTool.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Skips the test, saying why, when no X server could start here.
#define VORNE_REQUIRE_X_SERVER()                                                                           \
  do {                                                                                                     \
    const auto* session = vorne::desktoptest::XSession::Current();                                         \
    if (!session || !session->Running())                                                                   \
      VORNE_SKIP_FOR_MISSING_TOOL((session ? session->WhyNot() : std::string("no X server was started"))); \
  } while (0)

namespace vorne::desktoptest {

// A file's bytes; empty when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The Qt window of a program window.
inline QWidget* WidgetOf(ui::LWindow& window) { return static_cast<QWidget*>(window.Peer()); }

// The view pane's area on the screen.
inline QRect ViewOnScreen(EquationViewPane& view) {
  QWidget* w = ui::PaneWidget(view);
  return w ? QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) : QRect();
}

// The equation's content (what follows its settings) of the view.
inline std::string ContentOf(EquationViewPane& view) {
  const std::string all = view.EquationText();
  const std::size_t at = all.find("\\CONTENT");
  return at == std::string::npos ? all : all.substr(at);
}

// The front document window once it is shown and active, with its view.
inline CEqFrameWnd* ActiveDocumentWindow() {
  if (!theApp || theApp->WindowList().empty()) return nullptr;
  for (CEqFrameWnd* window : theApp->WindowList()) {
    QWidget* w = WidgetOf(*window);
    if (w && w->isActiveWindow()) return window;
  }
  return nullptr;
}

// Presses at `from`, moves to `to` in small steps with pauses (as a hand
// does: the desktop's drag needs moves to follow the pointer) and lets go,
// pressing Escape first (the button still held) when asked.
inline void XDrag(QPoint from, QPoint to, bool escapeBeforeLettingGo = false) {
  std::vector<std::string> args{"xdotool",   "mousemove", std::to_string(from.x()), std::to_string(from.y()),
                                "mousedown", "1"};
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i) {
    const QPoint at = from + (to - from) * i / kSteps;
    for (const std::string& word : {std::string("sleep"), std::string("0.05"), std::string("mousemove"),
                                    std::to_string(at.x()), std::to_string(at.y())})
      args.push_back(word);
  }
  if (escapeBeforeLettingGo)
    for (const char* word : {"sleep", "0.2", "key", "Escape", "sleep", "0.5"}) args.emplace_back(word);
  for (const char* word : {"sleep", "0.2", "mouseup", "1"}) args.emplace_back(word);
  RunTool(args);
}

// Forgets the changes a test made to every open equation, so that the
// program quits without asking.
inline void DiscardEquationChanges() {
  for (CEqFrameWnd* window : theApp->WindowList())
    if (window->View() && window->View()->Edit())
      window->View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
}

// The windows the window manager stacks, bottom first, as it says.
inline std::vector<unsigned long> StackingOrder() {
  std::string said;
  RunTool({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}, &said);
  std::vector<unsigned long> ids;
  const std::size_t at = said.find('#');
  if (at == std::string::npos) return ids;
  std::string list = said.substr(at + 1);
  for (char& c : list)
    if (c == ',') c = ' ';
  std::istringstream in(list);
  for (std::string id; in >> id;) ids.push_back(std::stoul(id, nullptr, 16));
  return ids;
}

// What xprop says of one property of a window.
inline std::string WindowProperty(const QWidget& w, const char* name) {
  std::string said;
  RunTool({"xprop", "-id", std::to_string(w.winId()), name}, &said);
  return said;
}

// The window WM_TRANSIENT_FOR names; 0 when none.
inline unsigned long TransientFor(const QWidget& w) {
  const std::string said = WindowProperty(w, "WM_TRANSIENT_FOR");
  const std::size_t hash = said.find("# ");
  return hash == std::string::npos ? 0 : std::stoul(said.substr(hash + 2), nullptr, 16);
}

// A window's place in that order; -1 when the manager does not list it.
inline int StackPlace(const std::vector<unsigned long>& order, const QWidget& w) {
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == w.winId()) return static_cast<int>(i);
  return -1;
}

// Where the other program's text area (the text editor of this folder) is
// on the screen, once its report says so within `milliseconds`.
inline std::optional<QRect> TextAreaOf(const std::filesystem::path& report, int milliseconds = 5000) {
  std::optional<QRect> area;
  WaitUntil(
      [&] {
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);) {
          int x = 0, y = 0, width = 0, height = 0;
          std::istringstream words(line.substr(std::min<std::size_t>(3, line.size())));
          if (line.rfind("at ", 0) == 0 && (words >> x >> y >> width >> height)) area = QRect(x, y, width, height);
        }
        return area.has_value();
      },
      milliseconds);
  return area;
}

}  // namespace vorne::desktoptest
