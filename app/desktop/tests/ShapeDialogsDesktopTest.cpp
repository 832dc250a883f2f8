// The fence-type, horizontal-fence, matrix, frame-style and large-operator
// dialogs on the desktop (offscreen Qt): lines drawn on the matrix grid with
// the mouse's own events, and each dialog's picture against a golden one
// (VORNE_UPDATE_GOLDEN=1 rewrites them; the pictures are left in the build
// folder to be looked at).
#include "GoldenPictures.h"
#include "DesktopTestSupport.h"

#include "app/dialogs/ElementDialogDescriptions.h"
#include "app/dialogs/MatrixDialog.h"
#include "app/dialogs/ShapeDialogIds.h"
#include "app/widgets/ProgramPictures.h"
#include "app/widgets/WidgetMessages.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace vorne {
namespace {

using namespace ui;
using namespace dialogs;
namespace drive = ui::drive;

// The mouse pressed at the first point of the picture, moved through the
// others with its button down, released at the last.
void DragOn(LPane& picture, std::vector<QPoint> points) {
  QWidget* w = PaneWidget(picture);
  ASSERT_NE(w, nullptr);
  const auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  };
  send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
  for (std::size_t i = 1; i < points.size(); ++i) send(QEvent::MouseMove, points[i], Qt::LeftButton);
  send(QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
  drive::ProcessEvents();
}

class ShapeDialogsDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    desktoptest::BackEnd();
    URegistrar::RegisterStandardClasses();
    widgets::RegisterWidgetClasses();
    RegisterElementDialogs();
    savedFolder = widgets::ProgramPictures::Folder();
    widgets::ProgramPictures::SetFolder(std::string(VORNE_BINARY_DIR) + "/app/share/vorne/pictures");
  }
  void TearDown() override {
    widgets::ProgramPictures::SetFolder(savedFolder);
    UDesktop::DestroyAll();
    drive::ProcessEvents();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    LCommander::SwitchTarget(nullptr);
  }
  // The dialog made, set up by `prepare`, shown and grabbed.
  QImage Shot(ResIDT id, const std::function<void(LWindow&)>& prepare) {
    LWindow* window = UReanimator::CreateWindow(id, nullptr);
    EXPECT_NE(window, nullptr);
    if (!window) return {};
    window->Show();
    drive::ProcessEvents();
    prepare(*window);
    drive::ProcessEvents();
    QImage shot = drive::GrabWindow(*window);
    window->DoClose();
    drive::ProcessEvents();
    return shot;
  }
  std::string savedFolder;
};

TEST_F(ShapeDialogsDesktop, TheMouseDrawsLinesOnTheGrid) {
  MatrixGridRecord grid;
  Shot(palette_dialog::kMatrixDialog, [&](LWindow& d) {
    LPane& picture = *d.FindPaneByID(kMatrixPicturePane);
    // 4 x 4: cells 55, gaps 7 from 4; between rows 0 and 1 at v 59 to 65.
    DragOn(picture, {{100, 62}, {180, 62}, {249, 62}});
    DragOn(picture, {{62, 20}, {62, 130}});
    DragOn(picture, {{30, 30}});  // a cell: nothing
    grid = dynamic_cast<CEqDlgMatrix&>(d).Grid();
  });
  EXPECT_TRUE(grid.rowLines[0].on);
  EXPECT_EQ(grid.rowLines[0].from, 1);
  EXPECT_EQ(grid.rowLines[0].to, 3);
  EXPECT_TRUE(grid.columnLines[0].on);
  EXPECT_EQ(grid.columnLines[0].from, 0);
  EXPECT_EQ(grid.columnLines[0].to, 2);
  EXPECT_FALSE(grid.rowLines[1].on);
}

TEST_F(ShapeDialogsDesktop, EachDialogLooksAsItDid) {
  struct Case {
    const char* name;
    ResIDT id;
    std::function<void(LWindow&)> prepare;
  };
  const std::vector<Case> cases = {
      {"fence-type", palette_dialog::kFenceTypeDialog, [](LWindow&) {}},
      {"horizontal-fence", palette_dialog::kHorizontalFenceDialog, [](LWindow&) {}},
      {"matrix", palette_dialog::kMatrixDialog,
       [](LWindow& d) {
         LPane& picture = *d.FindPaneByID(kMatrixPicturePane);
         DragOn(picture, {{100, 62}, {249, 62}});
         DragOn(picture, {{124, 200}, {124, 249}});
         DragOn(picture, {{20, 248}, {120, 248}});  // below the last row
       }},
      {"frame-style", palette_dialog::kFrameStyleDialog, [](LWindow&) {}},
      {"large-operator", palette_dialog::kLargeOperatorDialog, [](LWindow&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage shot = Shot(c.id, c.prepare);
    ASSERT_FALSE(shot.isNull());
    const std::string name = std::string("dialog-") + c.name + ".png";
    const std::string out = std::string(VORNE_BINARY_DIR) + "/" + name;
    shot.save(QString::fromStdString(out));
    EXPECT_EQ(desktoptest::DifferenceFromGolden(shot, name), 0) << "see " << out;
  }
}

}  // namespace
}  // namespace vorne
