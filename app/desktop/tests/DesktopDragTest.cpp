// Drags and tear-offs in the whole program on the offscreen Qt platform:
// a selection dragged to a plain text widget (standing for a text editor)
// arrives as its LaTeX text with the desktop's clipboard untouched, and a
// torn-off palette comes back where it was at the next start.
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/EquationDragData.h"
#include "app/palettes/TearOffWindows.h"
#include "editor/ClipboardFlavors.h"
#include "editor/CopyAsParameters.h"
#include "editor/tests/ScriptedMouse.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <sstream>

using namespace vorne;
using vorne::test::ScriptedMouse;

// Each test runs the program inside a TestHome and copies what the RunProgram callback finds into
// locals, which the expectations read after the run. The first compares text dropped by a drag
// with the text of the copy command; the second runs the program twice under one home and looks in
// the second run for what the first one left.
TEST(DesktopDrag, ASelectionDraggedToATextEditorArrivesAsLaTeXAndTheClipboardKeepsItsText) {
  desktoptest::TestHome home("drag-text");
  std::string dropped, latex, clipboard;
  // Starts at a value the test doesn't expect, so a callback that returns early at its ASSERT
  // still fails below.
  ui::DragEnd end = ui::DragEnd::kRefused;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        QGuiApplication::clipboard()->setText("copied before");
        EquationViewPane& view = *theApp->WindowList()[0]->View();
        ASSERT_TRUE(view.SetEquationText("\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{\\C(a+b)}}"));
        view.Edit()->ESelect_All();
        {
          // The reference copy goes to this clipboard, whose scope ends before the drag, so
          // "copied before" stays on the desktop's own.
          PrivateClipboard own;
          view.Edit()->ed_copyAsLaTeX(kLatexPlain);
          if (std::optional<ui::FlavorBytes> text = own.Get(clip_flavor::kText))
            latex.assign(text->begin(), text->end());
        }
        QPlainTextEdit editor;
        editor.resize(300, 100);
        editor.show();
        // Set before ClickToDrag, which runs the whole drag; the viewport is the widget that takes
        // drops in a QPlainTextEdit.
        ui::drive::DropDragsOn(editor.viewport(), QPoint(10, 10));
        ui::PaneClick press;
        press.where = {10, 10};
        {
          ScriptedMouse mouse({HPoint{10, 10}, HPoint{20, 10}});
          view.ClickToDrag(press);
        }
        ui::drive::StopDroppingDrags();
        end = view.LastDragEnd();
        dropped = editor.toPlainText().toStdString();
        clipboard = QGuiApplication::clipboard()->text().toStdString();
      });
  EXPECT_EQ(end, ui::DragEnd::kDroppedElsewhere);
  // Without this, two empty texts would pass the comparison that follows.
  EXPECT_FALSE(latex.empty());
  EXPECT_EQ(desktoptest::WithoutStampedLatexComments(dropped), desktoptest::WithoutStampedLatexComments(latex));
  EXPECT_EQ(clipboard, "copied before");
}

TEST(DesktopDrag, ATornOffPaletteComesBackWhereItWasAtTheNextStart) {
  // Declared outside both runs, so the second start finds the same home.
  desktoptest::TestHome home("tear-off");
  const Point place{220, 340};
  QImage shot;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        palettes::CTearOffWindow* window = theApp->TearOffs().TearOff(false, 3, place);
        // A failed ASSERT leaves only the lambda; shot then stays null and the check after the run
        // ends the test.
        ASSERT_NE(window, nullptr);
        ui::drive::ProcessEvents();
        shot = ui::drive::GrabWindow(*window);
      });
  ASSERT_FALSE(shot.isNull());
  const std::string pngPath = std::string(VORNE_BINARY_DIR) + "/desktop-tear-off.png";
  shot.save(QString::fromStdString(pngPath));
  EXPECT_GT(shot.width(), 30) << "see " << pngPath;

  std::vector<TearOffWindowLists::Window> symbols, templates;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        symbols = theApp->TearOffs().SymbolTearOffs();
        templates = theApp->TearOffs().TemplateTearOffs();
      });
  // Must stop the test here, because symbols[0] is read next.
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0].group, 3);
  EXPECT_EQ(symbols[0].bounds.top, place.v);
  EXPECT_EQ(symbols[0].bounds.left, place.h);
  EXPECT_TRUE(templates.empty());
}
