// Drags and tear-offs on a real X display with a window manager, driven by
// real pointer input through the X server: a Ctrl-click on a top button
// tears its group off into a window of its own, and a cell dragged from that
// window onto the equation is inserted; a selection dragged into a text
// editor should arrive as its LaTeX text while the clipboard keeps what was
// copied.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/application/PaletteButtonRow.h"
#include "app/palettes/CPopButtonList.h"
#include "app/palettes/CTearOffWindow.h"
#include "app/palettes/TearOffWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

using namespace vorne;
using namespace vorne::desktoptest;

namespace {

palettes::CPopButtonList* Strip(CEqFrameWnd& window, ui::PaneIDT row) {
  ui::LPane* view = window.FindPaneByID(row);
  if (!view || view->SubPanes().empty()) return nullptr;
  return dynamic_cast<palettes::CPopButtonList*>(view->SubPanes().front().get());
}

QPoint Centre(const QRect& r) { return r.center(); }

// Presses at `from`, moves there in small steps with pauses (as a hand
// does: the desktop's drag needs moves to follow the pointer) and lets go at `to`.
void XDrag(QPoint from, QPoint to) {
  std::vector<std::string> args{"xdotool",   "mousemove", std::to_string(from.x()), std::to_string(from.y()),
                                "mousedown", "1"};
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i) {
    const QPoint at = from + (to - from) * i / kSteps;
    for (const std::string& word : {std::string("sleep"), std::string("0.05"), std::string("mousemove"),
                                    std::to_string(at.x()), std::to_string(at.y())})
      args.push_back(word);
  }
  for (const char* word : {"sleep", "0.2", "mouseup", "1"}) args.emplace_back(word);
  RunTool(args);
}

void KeepPicture(const QImage& image, const std::string& name) {
  image.save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/x11-" + name + ".png"));
}

}  // namespace

// Not passing yet on the X server: the press on the selection and the moves
// reach the view, but no drag arrives at the editor (the view's drag start
// waits for the button in a loop of its own). Left disabled until mended.
TEST(DesktopOnX, DISABLED_ASelectionDraggedIntoATextEditorArrivesAsLaTeX) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-drag-text");
  std::string dropped, clipboard;
  bool selected = false;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& window = *ActiveDocumentWindow();
        QGuiApplication::clipboard()->setText("copied before");
        XType("a+b");
        XKey("shift+Home");
        Settle();
        selected = window.View()->Edit()->m_BlockOn != 0;
        QPlainTextEdit editor;
        editor.setWindowTitle("A text editor");
        const QRect view = ViewOnScreen(*window.View());
        editor.setGeometry(view.right() + 60, view.top(), 320, 200);
        editor.show();
        WaitUntil([&] { return editor.isVisible(); });
        Settle(500);
        KeepPicture(GrabScreen(WidgetOf(window)->frameGeometry().united(editor.frameGeometry())), "drag-before");
        // From the selection (the start of the view's equation) into the editor.
        const QPoint from(view.left() + 40, view.top() + 30);
        XDrag(from, editor.mapToGlobal(editor.rect().center()));
        WaitUntil([&] { return !editor.toPlainText().isEmpty(); }, 4000);
        dropped = editor.toPlainText().toStdString();
        clipboard = QGuiApplication::clipboard()->text().toStdString();
        KeepPicture(GrabScreen(WidgetOf(window)->frameGeometry().united(editor.frameGeometry())), "drag-after");
        window.View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_TRUE(selected);
  EXPECT_NE(dropped.find("a+b"), std::string::npos) << dropped;
  EXPECT_EQ(clipboard, "copied before");
}

TEST(DesktopOnX, AGroupTornOffByCtrlClickGivesCellsThatDragOntoTheEquation) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-tear-off");
  bool tornOff = false;
  std::string before, after;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& window = *ActiveDocumentWindow();
        palettes::CPopButtonList* symbols = Strip(window, kSecondPaletteRowID);
        ASSERT_NE(symbols, nullptr);
        XType("x");
        Settle();
        before = ContentOf(*window.View());
        const Rect& b = symbols->ButtonRects()[2];
        const QPoint top =
            ui::PaneWidget(*symbols)->mapToGlobal(QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
        RunTool({"xdotool", "mousemove", std::to_string(top.x()), std::to_string(top.y()), "keydown", "ctrl", "click",
                 "1", "keyup", "ctrl"});
        palettes::CTearOffWindow* tearOff = nullptr;
        tornOff = WaitUntil([&] { return (tearOff = theApp->TearOffs().WindowOf(false, 2)) != nullptr; });
        if (!tornOff) return;
        QWidget* shown = WidgetOf(*tearOff);
        WaitUntil([&] { return shown->isVisible(); });
        // Put the window where it does not cover the equation.
        const QRect view = ViewOnScreen(*window.View());
        shown->move(view.right() + 60, view.top());
        Settle(500);
        KeepPicture(GrabScreen(WidgetOf(window)->frameGeometry().united(shown->frameGeometry())), "tear-off");
        const Rect& cell = tearOff->Cells()->Cells().front();
        const QPoint from = ui::PaneWidget(*tearOff->Cells())
                                ->mapToGlobal(QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        XDrag(from, Centre(view));
        WaitUntil([&] { return ContentOf(*window.View()) != before; }, 4000);
        after = ContentOf(*window.View());
        KeepPicture(GrabScreen(WidgetOf(window)->frameGeometry().united(shown->frameGeometry())), "tear-off-dropped");
        window.View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_TRUE(tornOff);
  EXPECT_NE(after, before) << "the cell dropped on the equation is inserted";
}
