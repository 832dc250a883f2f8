// The colour window and the colour dialog on the desktop (offscreen Qt),
// made by their command beside an open document: pictures of both are kept
// in dialog-pictures/ (run with QT_SCALE_FACTOR=2 for the doubled screen).
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/tests/UndatedText.h"
#include "app/toolwindows/CColorNameDlg.h"
#include "app/toolwindows/CColorListBox.h"
#include "app/toolwindows/CColorWindow.h"
#include "app/toolwindows/ColorFields.h"
#include "editor/CEqEdit.h"
#include "model/CEqn.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QImage>
#include <QMimeData>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace vorne;
namespace drive = ui::drive;

namespace {

constexpr ui::CommandT kCmdMakeColourWindow = 12303;

// The suffix keeps a doubled run from overwriting the normal pictures: "colour-window" becomes
// "colour-window-x2.png" when the variable is exactly "2". Unset or with another value, such as
// "1.5", it gives "colour-window.png".
std::string PictureName(const char* name) {
  const char* scale = std::getenv("QT_SCALE_FACTOR");
  return std::string(name) + (scale && std::string(scale) == "2" ? "-x2.png" : ".png");
}

// The folder is made first because saving an image does not create missing folders. The grabbed
// image is returned so that the test can check it without reading the file back.
QImage SavePicture(const ui::LWindow& window, const char* name) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_BINARY_DIR) / "dialog-pictures";
  std::filesystem::create_directories(folder);
  QImage shot = drive::GrabWindow(window);
  shot.save(QString::fromStdString((folder / PictureName(name)).string()));
  return shot;
}

}  // namespace

// The steps inside RunProgram only record what happened in these locals; the checks follow once it
// has returned. A missing colour window ends the steps early and leaves `made` false.
TEST(DesktopColorWindow, WindowAndDialogAreDrawn) {
  desktoptest::TestHome home("colour-window");
  bool made = false, dialogShown = false;
  QImage windowShot, dialogShot;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        theApp->WindowList()[0]->Select();
        theApp->ObeyCommand(kCmdMakeColourWindow, nullptr);
        auto* window = dynamic_cast<toolwindows::CColorWindow*>(theApp->Floating().Get(FloatingWindow::Colour));
        if (!window) return;
        made = true;
        window->Show();
        window->documentWindowChanged(theApp->WindowList()[0]->EditableEquation());
        // Point takes the vertical value first, so this is 20 down and 10 across. With rows 16
        // high, as the drag test below counts them, that is the second row of an unscrolled list.
        window->List(toolwindows::ColorList::Application).ClickSelf({Point{20, 10}, 0, 1, 0});
        drive::ProcessEvents();
        windowShot = SavePicture(*window, "colour-window");
        // Set up before the Edit message below, because the dialog has to be pictured and
        // cancelled while that message is still being handled.
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          dialogShown = true;
          drive::ProcessEvents();
          dialogShot = SavePicture(dialog, "colour-dialog");
          drive::PressCancel(dialog);
        });
        window->ListenToMessage(toolwindows::kEditButton, nullptr);
      });
  EXPECT_TRUE(made);
  EXPECT_TRUE(dialogShown);
  EXPECT_FALSE(windowShot.isNull());
  EXPECT_FALSE(dialogShot.isNull());
}

// Rows dragged with the mouse through the desktop's drag: onto the other
// list a copy, onto the equation nothing; a colour another program drags in
// opens the New dialog with it.
TEST(DesktopColorWindow, RowsAreDraggedBetweenTheListsAndColoursComeInFromOtherPrograms) {
  desktoptest::TestHome home("colour-drags");
  bool made = false, dialogShown = false;
  unsigned before = 0, afterCopy = 0, afterView = 0;
  ui::DragEnd toDocument = ui::DragEnd::kRefused, toView = ui::DragEnd::kRefused, fromOutside = ui::DragEnd::kRefused;
  std::string viewBefore, viewAfter, dialogRed;
  COLOR_UNIT copied{};  // the document's last colour after the drop
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        CEqFrameWnd& document = *theApp->WindowList()[0];
        document.Select();
        theApp->ObeyCommand(kCmdMakeColourWindow, nullptr);
        auto* window = dynamic_cast<toolwindows::CColorWindow*>(theApp->Floating().Get(FloatingWindow::Colour));
        if (!window) return;
        made = true;
        window->Show();
        CEqEdit* ed = document.EditableEquation();
        window->documentWindowChanged(ed);
        drive::ProcessEvents();
        // A colour the document does not have yet.
        COLOR_UNIT teal{};
        teal.model = kColorModelRGB;
        teal.kind = toolwindows::kColorKindProcess;
        // Half of the 16-bit range in green and blue; red and the first value stay 0 from the
        // empty initialiser.
        teal.value[1] = teal.value[2] = teal.green = teal.blue = 32768;
        teal.tint = 1.0f;
        teal.entryMode = toolwindows::kOverprintAutomatic;
        toolwindows::SetColorName(teal, "Teal");
        CEqn::m_UserDefinedColorTable.append(teal);
        toolwindows::CColorListBox& app = window->List(toolwindows::ColorList::Application);
        app.refreshColorList();
        drive::ProcessEvents();
        // The colour was appended to the table, so its row is taken to be the last one once the
        // list is refreshed.
        const int row = app.Rows() - 1;
        app.SelectRow(row);
        app.autoScroll();
        drive::ProcessEvents();
        // The middle of the row, counted from the first visible one, hence worked out after the
        // scroll: row 12 with row 5 on top gives (12 - 5) * 16 + 8 = 120.
        const Point onRow{static_cast<std::int16_t>((row - app.VisibleCells().top) * 16 + 8), 20};
        before = ed->m_ColorTable->getUsedCount();
        // The drop target has to be chosen before the drag starts. The drag itself moves only 6
        // sideways, staying on the same row.
        drive::DropDragsOn(ui::PaneWidget(window->List(toolwindows::ColorList::Document)), QPoint(20, 8));
        drive::DragInPane(app, onRow, Point{onRow.v, static_cast<std::int16_t>(onRow.h + 6)});
        toDocument = app.LastDragEnd();
        afterCopy = ed->m_ColorTable->getUsedCount();
        // The last colour is at count - 1, which would wrap round for an empty table. A failed
        // lookup leaves a blank colour, so the name check below fails.
        if (afterCopy == 0 || ed->m_ColorTable->getByIndex(afterCopy - 1, &copied) != kColorOK) copied = COLOR_UNIT{};
        // Read after the first drop, so that the comparison covers the drag onto the equation
        // alone.
        viewBefore = document.View()->EquationText();
        drive::DropDragsOn(ui::PaneWidget(*document.View()), QPoint(20, 20));
        drive::DragInPane(app, onRow, Point{onRow.v, static_cast<std::int16_t>(onRow.h + 6)});
        drive::StopDroppingDrags();
        toView = app.LastDragEnd();
        viewAfter = document.View()->EquationText();
        afterView = ed->m_ColorTable->getUsedCount();

        QMimeData red;
        // This MIME type carries red, green, blue and opacity as 16-bit numbers: here full red,
        // fully opaque.
        const std::uint16_t rgba[4] = {65535, 0, 0, 65535};
        red.setData("application/x-color", QByteArray(reinterpret_cast<const char*>(rgba), sizeof rgba));
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          dialogShown = true;
          dialogRed = drive::Text(*dialog.FindPaneByID(toolwindows::kFirstValueField));
          drive::PressCancel(dialog);
        });
        fromOutside = drive::DropFromOutside(ui::PaneWidget(app), QPoint(20, 8), red);
        // An action still waiting because no dialog came would refer to this test's locals, so it
        // is dropped before they go.
        drive::CancelDialogActions();
      });
  // Checked first, since without the window the starting values alone would satisfy some checks
  // below, such as the refused drop on the equation.
  ASSERT_TRUE(made);
  EXPECT_EQ(toDocument, ui::DragEnd::kDroppedHere);
  EXPECT_EQ(afterCopy, before + 1);
  // The copy is the dragged row's colour, not the one selected before.
  EXPECT_EQ(toolwindows::ColorNameText(copied), "Teal");
  EXPECT_EQ(copied.red, 0);
  EXPECT_EQ(copied.green, 32768);
  EXPECT_EQ(copied.blue, 32768);
  EXPECT_EQ(toView, ui::DragEnd::kRefused);
  // The equation's text includes its save date, which may differ between the two readings and is
  // no sign of an edit.
  EXPECT_EQ(vorne::test::WithoutSaveDate(viewAfter), vorne::test::WithoutSaveDate(viewBefore));
  EXPECT_EQ(afterView, afterCopy);
  EXPECT_EQ(fromOutside, ui::DragEnd::kDroppedHere);
  EXPECT_TRUE(dialogShown);
  // The dialog's field counts to 255, so the full 16-bit red of 65535 reads 65535 / 257 = 255.
  EXPECT_EQ(dialogRed, "255");
}
