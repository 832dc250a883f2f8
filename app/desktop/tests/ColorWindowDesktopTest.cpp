// The colour window and the colour dialog on the desktop (offscreen Qt),
// made by their command beside an open document: pictures of both are kept
// in dialog-pictures/ (run with QT_SCALE_FACTOR=2 for the doubled screen).
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/toolwindows/CColorNameDlg.h"
#include "app/toolwindows/CColorWindow.h"
#include "editor/CEqEdit.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace vorne;
namespace drive = ui::drive;

namespace {

constexpr ui::CommandT kCmdMakeColourWindow = 12303;

std::string PictureName(const char* name) {
  const char* scale = std::getenv("QT_SCALE_FACTOR");
  return std::string(name) + (scale && std::string(scale) == "2" ? "-x2.png" : ".png");
}

QImage SavePicture(const ui::LWindow& window, const char* name) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_BINARY_DIR) / "dialog-pictures";
  std::filesystem::create_directories(folder);
  QImage shot = drive::GrabWindow(window);
  shot.save(QString::fromStdString((folder / PictureName(name)).string()));
  return shot;
}

}  // namespace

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
        window->List(toolwindows::ColorList::Application).ClickSelf({Point{20, 10}, 0, 1, 0});
        drive::ProcessEvents();
        windowShot = SavePicture(*window, "colour-window");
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
