// Exposure on a real X display: minimising and restoring the window, or a
// menu dropped over the equation, leave the view's pixels as they were,
// with and without a selection.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "model/CEqPref.h"

#include <QMainWindow>
#include <QMenuBar>

using namespace vorne;
using namespace vorne::desktoptest;

namespace {

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++differing;
  return differing;
}

void Keep(const QImage& image, const std::string& name) {
  image.save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/x11-" + name + ".png"));
}

// The menu bar's title of a menu, on the screen.
QPoint MenuTitle(QWidget& window, const QString& title) {
  auto* main = qobject_cast<QMainWindow*>(&window);
  QMenuBar* bar = main ? main->menuBar() : nullptr;
  if (!bar) return {};
  for (QAction* action : bar->actions())
    if (QString(action->text()).remove('&') == title) return bar->mapToGlobal(bar->actionGeometry(action).center());
  return {};
}

// The view once its caret has gone out: without blinking, the caret still
// shows for a moment after each activation, which is not what is compared.
QImage GrabViewWithoutCaret(EquationViewPane& view) {
  WaitUntil([&] { return !view.Edit()->m_CaretDrawn; }, 5000);
  Settle(100);
  return GrabScreen(ViewOnScreen(view));
}

}  // namespace

TEST(DesktopOnX, UncoveringTheWindowShowsTheSamePixels) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-repaint");
  // x + a/b = y: glyphs and a fraction rule to be inked again.
  const std::string equation =
      "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{\\C(x+)\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}\\C(=y)}}";
  struct Shot {
    std::string what;
    int differing;
  };
  std::vector<Shot> shots;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd* window = ActiveDocumentWindow();
        EquationViewPane& view = *window->View();
        QWidget& widget = *WidgetOf(*window);
        // No blinking caret: the pictures are compared pixel for pixel.
        const auto showCursor = CEqPref::sShowCursor;
        CEqPref::sShowCursor = 0;
        ASSERT_TRUE(view.SetEquationText(equation));
        view.DrawSelf();
        auto cycles = [&](const std::string& name) {
          const QImage before = GrabViewWithoutCaret(view);
          Keep(before, name + "-before");
          for (int i = 1; i <= 2; ++i) {
            XMinimize(widget);
            XActivate(widget);
            const QImage after = GrabViewWithoutCaret(view);
            Keep(after, name + "-restored-" + std::to_string(i));
            shots.push_back({name + ": minimised and restored " + std::to_string(i), DifferingPixels(before, after)});
          }
          XClickAt(MenuTitle(widget, "Edit"));
          XKey("Escape");
          Settle(300);
          const QImage afterMenu = GrabViewWithoutCaret(view);
          Keep(afterMenu, name + "-after-menu");
          shots.push_back({name + ": a menu over it", DifferingPixels(before, afterMenu)});
        };
        cycles("plain");
        XKey("ctrl+a");
        Settle(300);
        cycles("selected");
        view.Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
        CEqPref::sShowCursor = showCursor;
      });
  ASSERT_EQ(shots.size(), 6u);
  for (const Shot& shot : shots) EXPECT_EQ(shot.differing, 0) << shot.what;
}
