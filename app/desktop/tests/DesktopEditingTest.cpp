// Editing in the window as a person does it, on the offscreen Qt platform:
// keys typed into the window make the equation qxrender draws from the same
// equation text; the Edit menu undoes and redoes; clicks, a double click and
// a drag in the pane give the caret and the selections of the hit tests.
#include "DesktopTestPictures.h"
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/WindowCommandNumbers.h"
#include "editor/EditorMouse.h"
#include "editor/tests/ScriptedMouse.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

using namespace vorne;
using vorne::test::ScriptedMouse;

namespace {

std::string Content(EquationViewPane& view) {
  const std::string all = view.EquationText();
  const std::size_t at = all.find("\\CONTENT");
  return at == std::string::npos ? all : all.substr(at);
}

// The child at `index` of `node`.
CEq* ChildAt(CEq* node, int index) {
  CEq* c = node ? node->m_Child : nullptr;
  for (int i = 0; c && i < index; ++i) c = c->m_Next;
  return c;
}

// A point at fractions of a node's absolute rectangle, in pane coordinates.
QPoint PanePoint(EquationViewPane& view, CEq* node, double fx, double fy) {
  HRect frame, bounds;
  view.Edit()->eq_get_rect(node, frame, bounds);
  return QPoint(frame.left + static_cast<int>((frame.right - frame.left) * fx) - view.OffsetX(),
                frame.top + static_cast<int>((frame.bottom - frame.top) * fy) - view.OffsetY());
}

}  // namespace

TEST(DesktopEditing, TypedKeysMakeTheEquationQxrenderDrawsAndTheEditMenuUndoesThem) {
  desktoptest::TestHome home("typing");
  QImage shot, afterRedo;
  QRect viewArea;
  std::string typed, afterUndo, redone;
  short rate = 0;
  bool undoChosen = false, redoChosen = false, undoEnabledAtStart = true;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd& window = *theApp->WindowList()[0];
        EquationViewPane& view = *window.View();
        theApp->UpdateMenus();
        undoEnabledAtStart = ui::drive::MenuAction(window, kCmdUndoEdit)->isEnabled();
        // x, a superscript (Shift-^) with 2 in it, out of it, + and 1.
        ui::drive::TypeKey(window, 'x', ui::KeyCodeForCharacter('x'), 0);
        ui::drive::TypeKey(window, '^', ui::KeyCodeForCharacter('^'), ui::kShiftKey);
        ui::drive::TypeKey(window, '2', ui::KeyCodeForCharacter('2'), 0);
        ui::drive::TypeKey(window, 0, ui::kKeyCodeRightArrow, 0);
        ui::drive::TypeKey(window, '+', ui::KeyCodeForCharacter('+'), ui::kShiftKey);
        ui::drive::TypeKey(window, '1', ui::KeyCodeForCharacter('1'), 0);
        typed = view.EquationText();
        view.Edit()->ed_hide_caret();
        view.Refresh();
        ui::drive::ProcessEvents();
        shot = ui::drive::GrabWindow(window);
        viewArea = QRect(ui::drive::PaneOriginInWindow(view), ui::drive::GrabPane(view).size());
        rate = view.ViewRate();
        view.Edit()->ed_show_caret();

        undoChosen = ui::drive::ChooseMenuItem(window, kCmdUndoEdit);
        afterUndo = Content(view);
        redoChosen = ui::drive::ChooseMenuItem(window, kCmdRedoEdit);
        redone = Content(view);
        view.Edit()->ed_hide_caret();
        view.Refresh();
        ui::drive::ProcessEvents();
        afterRedo = ui::drive::GrabWindow(window);
        // The typed equation is thrown away: quitting asks nothing.
        view.Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_FALSE(undoEnabledAtStart) << "nothing to undo in a new window";
  ASSERT_FALSE(shot.isNull());
  const std::string pngPath = std::string(VORNE_BINARY_DIR) + "/desktop-window-typed.png";
  shot.save(QString::fromStdString(pngPath));
  // x with a superscript 2, then + and 1 in the line.
  EXPECT_NE(typed.find("\\C(x)\\T(17){"), std::string::npos) << typed;
  EXPECT_NE(typed.find("\\C(1)}"), std::string::npos) << typed;

  const QImage drawn = desktoptest::QxrenderPicture(typed, rate, "desktop-window-typed");
  ASSERT_FALSE(drawn.isNull());
  EXPECT_EQ(desktoptest::DifferingInk(drawn, shot, viewArea), 0) << "see " << pngPath;

  EXPECT_TRUE(undoChosen);
  EXPECT_TRUE(redoChosen);
  EXPECT_EQ(afterUndo.find("\\C(1)"), std::string::npos) << "the last key undone: " << afterUndo;
  EXPECT_EQ(redone, typed.substr(typed.find("\\CONTENT")));
  afterRedo.save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/desktop-window-redone.png"));
  EXPECT_EQ(desktoptest::DifferingInk(drawn, afterRedo, viewArea), 0) << "redone as typed";
}

TEST(DesktopEditing, ClicksDoubleClicksAndDragsInThePaneSelectAsTheHitTestsSay) {
  desktoptest::TestHome home("clicks");
  // a b (x over y) c
  const std::string equation =
      "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{\\C(ab)\\T(6){\\B{\\C(x)}\\B{\\C(y)}\\V(23)}\\C(c)}}";
  bool caretAfterB = false, runSelected = false, highlightShown = false, dragged = false, clickClears = false;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd& window = *theApp->WindowList()[0];
        EquationViewPane& view = *window.View();
        ASSERT_TRUE(view.SetEquationText(equation));
        CEqEdit& ed = *view.Edit();
        QWidget* pane = ui::PaneWidget(view);
        ASSERT_NE(pane, nullptr);
        SharedViewClicks() = ViewClickMemory{};
        CEq* a = ChildAt(ed.m_Root, 0);
        CEq* b = ChildAt(ed.m_Root, 1);
        CEq* c = ChildAt(ed.m_Root, 3);

        // The right two thirds of b: the caret after it.
        QTest::mouseClick(pane, Qt::LeftButton, {}, PanePoint(view, b, 0.7, 0.5));
        caretAfterB = !ed.m_BlockOn && ed.m_CurBox == ed.m_Root && ed.m_CurNode == b;

        // Held on a and moved past c: a drag selection to c.
        const QPoint start = PanePoint(view, a, 0.1, 0.5), pastC = PanePoint(view, c, 0.9, 0.5);
        {
          ScriptedMouse drag({HPoint{start.x(), start.y()}, HPoint{pastC.x(), pastC.y()}});
          QTest::mouseClick(pane, Qt::LeftButton, {}, start, 1000);
        }
        dragged = ed.m_BlockOn && ed.m_BlockBox1 == ed.m_Root && ed.m_BlockNode1 == nullptr && ed.m_BlockNode2 == c;
        highlightShown = view.Drawer()->m_DragRgn && !vorne::EmptyRgn(ed.m_BlockRgn);

        // A later click inside the selection places the caret and takes the highlight off.
        QTest::mouseClick(pane, Qt::LeftButton, {}, PanePoint(view, b, 0.7, 0.5), 1000);
        clickClears = !ed.m_BlockOn && view.Drawer()->m_DragRgn == nullptr && vorne::EmptyRgn(ed.m_BlockRgn);

        // Two quick clicks on a, a while later: the run of characters a b.
        // (The test tool's release pushes the next click a double-click time
        // later; the pane hears presses only, so the first release is left out.)
        const QPoint onA = PanePoint(view, a, 0.8, 0.5);
        QTest::mousePress(pane, Qt::LeftButton, {}, onA, 1000);
        QTest::mouseDClick(pane, Qt::LeftButton, {}, onA, 100);
        QTest::mouseRelease(pane, Qt::LeftButton, {}, onA);
        runSelected = ed.m_BlockOn && ed.m_BlockNode1 == nullptr && ed.m_BlockNode2 == b;
      });
  EXPECT_TRUE(caretAfterB);
  EXPECT_TRUE(runSelected);
  EXPECT_TRUE(highlightShown);
  EXPECT_TRUE(dragged);
  EXPECT_TRUE(clickClears);
}
