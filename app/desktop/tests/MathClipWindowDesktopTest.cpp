// The math-clip window in the whole program on the offscreen Qt platform:
// a selection dragged from an equation onto the grid becomes a clip (also
// when the last row is full), a clip dragged into a plain text widget (a
// text editor of another program) arrives as LaTeX, and pictures of the
// window are kept in dialog-pictures/ (the test runs again at scale 2).
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/EquationDragData.h"
#include "app/toolwindows/CMathClipWindow.h"
#include "editor/CEqEdit.h"
#include "editor/ClipboardFlavors.h"
#include "editor/CopyAsParameters.h"
#include "editor/tests/ScriptedMouse.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

using namespace vorne;
using vorne::test::ScriptedMouse;

namespace {

constexpr ui::CommandT kCmdAddToMathClips = 10100;

std::string PictureName(const char* name) {
  const char* scale = std::getenv("QT_SCALE_FACTOR");
  return std::string(name) + (scale && std::string(scale) == "2" ? "-x2.png" : ".png");
}

toolwindows::CMathClipWindow* ClipWindow() {
  return dynamic_cast<toolwindows::CMathClipWindow*>(theApp->Floating().Get(FloatingWindow::MathClips));
}

void SetEquation(EquationViewPane& view, const std::string& content) {
  ASSERT_TRUE(view.SetEquationText("\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{" + content + "}"));
  view.Edit()->ESelect_All();
}

}  // namespace

TEST(MathClipWindowDesktop, ClipsAreAddedByDropsDraggedOutAsTextAndDrawn) {
  desktoptest::TestHome home("math-clips");
  long clipsAfterDrop = 0, rowsBefore = 0, rowsAfter = 0, selectedAfterDrop = 0;
  std::string dropped, latex;
  QImage shot;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty() && ClipWindow(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        CEqEdit::m_EqMacroHotKey.Clear();
        CEqFrameWnd& doc = *theApp->WindowList()[0];
        doc.Select();
        toolwindows::CMathClipWindow* window = ClipWindow();
        ASSERT_NE(window, nullptr);
        window->Show();
        EquationViewPane& view = *doc.View();
        // Three clips fill the first row of three.
        for (const char* content : {"\\B{\\C(a+b)}", "\\B{\\F{\\B{\\C(1)}}{\\B{\\C(2)}}}", "\\B{\\C(x)}"}) {
          SetEquation(view, content);
          doc.ObeyCommand(kCmdAddToMathClips, nullptr);
        }
        toolwindows::CClipWindowList& list = window->List();
        rowsBefore = list.Rows();
        // A selection dragged from the equation onto the grid.
        SetEquation(view, "\\B{\\C(y)}");
        ui::drive::ProcessEvents();
        ui::drive::DropDragsOn(static_cast<QWidget*>(list.Peer()), QPoint(30, 30));
        ui::PaneClick press;
        press.where = {10, 10};
        {
          ScriptedMouse mouse({HPoint{10, 10}, HPoint{20, 10}});
          view.ClickToDrag(press);
        }
        ui::drive::StopDroppingDrags();
        clipsAfterDrop = CEqEdit::m_EqMacroHotKey.Count();
        rowsAfter = list.Rows();
        selectedAfterDrop = list.SelectedNumber();

        // Clip 1 dragged into a text editor of another program.
        {
          SetEquation(view, "\\B{\\C(a+b)}");
          PrivateClipboard own;
          view.Edit()->ed_copyAsLaTeX(kLatexPlain);
          if (std::optional<ui::FlavorBytes> text = own.Get(clip_flavor::kText))
            latex.assign(text->begin(), text->end());
        }
        QPlainTextEdit editor;
        editor.resize(300, 100);
        editor.show();
        ui::drive::DropDragsOn(editor.viewport(), QPoint(10, 10));
        list.SelectCell(1);
        list.ClickSelf({Point{30, 30}, 0, 1, 5000});
        list.DragSelf({Point{30, 40}, 0, 1, 5001});
        ui::drive::StopDroppingDrags();
        dropped = editor.toPlainText().toStdString();

        CEqEdit::m_EqMacroHotKey.SetKey(1, HOTKEY{static_cast<std::uint16_t>(ui::kCmdKey | ui::kOptionKey),
                                                  static_cast<std::uint8_t>(ui::KeyCodeForCharacter('j')), 'j'});
        window->showMoreInfo(1);
        list.SelectCell(2);
        ui::drive::ProcessEvents();
        const std::filesystem::path folder = std::filesystem::path(VORNE_BINARY_DIR) / "dialog-pictures";
        std::filesystem::create_directories(folder);
        shot = ui::drive::GrabWindow(*window);
        shot.save(QString::fromStdString((folder / PictureName("math-clip-window")).string()));
        window->showMoreInfo(0);
      });
  EXPECT_EQ(rowsBefore, 1);
  EXPECT_EQ(clipsAfterDrop, 4);
  EXPECT_EQ(rowsAfter, 2) << "the full last row got one more";
  EXPECT_EQ(selectedAfterDrop, 4);
  ASSERT_FALSE(latex.empty());
  EXPECT_EQ(desktoptest::WithoutStampedLatexComments(dropped), desktoptest::WithoutStampedLatexComments(latex));
  EXPECT_FALSE(shot.isNull());
  CEqEdit::m_EqMacroHotKey.Clear();
}
