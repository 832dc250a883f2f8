// The user toolbar on the desktop (offscreen Qt), grabbed at the screen's
// pixel ratio (the test runs once more with QT_SCALE_FACTOR=2): its buttons'
// faces are cut from the palette pictures of that scale, with the key labels
// and a place mark; the pictures are left in the build folder to be looked at.
#include "DesktopTestSupport.h"

#include "app/palettes/PalettePictureSet.h"
#include "app/toolwindows/LUserToolbar.h"
#include "editor/CEqEdit.h"
#include "platform/ui/Drag.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cmath>

namespace vorne {
namespace {

using namespace ui;
namespace drive = ui::drive;

// Each test starts from registered pane classes, an empty hot key table and the shortcut key
// preference switched on. These settings are static, so they outlive a test, and TearDown puts
// back most of what the test touched.
class UserToolbarDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    desktoptest::BackEnd();
    URegistrar::RegisterStandardClasses();
    toolwindows::RegisterUserToolbar();
    CEqEdit::m_EqButtonHotKey.Clear();
    CEqPref::sTolviShortcutKeyON = 1;
  }
  // The windows go first and pending events are run before the class registrations and window
  // descriptions they were built from are reset. The keys are released because the test may leave
  // Control down if it stops early.
  void TearDown() override {
    ReleaseAllKeys();
    UDesktop::DestroyAll();
    drive::ProcessEvents();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    LCommander::SwitchTarget(nullptr);
    CEqEdit::m_EqButtonHotKey.Clear();
  }
};

TEST_F(UserToolbarDesktop, TheBarShowsItsFacesAtTheScreensPixelRatio) {
  ASSERT_TRUE(palettes::PalettePictureSet::Program().Ready());
  const double ratio = qApp->devicePixelRatio();
  auto* window =
      dynamic_cast<toolwindows::LUserToolbar*>(UReanimator::CreateWindow(toolwindows::kUserToolbarID, nullptr));
  ASSERT_NE(window, nullptr);
  toolwindows::CUserItemToolbarBase& bar = *window->Buttons();
  // Buttons 0 to 2 pass 1 as the first argument and buttons 3 to 5 pass 21, so the bar shows faces
  // from two groups.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(bar.RegisterButton(i < 3 ? 1 : 21, i, bar.ButtonCount()));
  window->Show();
  drive::ProcessEvents();
  // The rounded ratio goes into the file name, so the runs at scale 1 and 2 keep separate
  // pictures.
  const std::string scale = std::to_string(static_cast<int>(std::lround(ratio)));
  const struct {
    const char* name;
    bool labels;
    int mark;
  } looks[] = {{"plain", false, -1}, {"labels", true, -1}, {"mark", false, 2}};
  for (const auto& look : looks) {
    SCOPED_TRACE(look.name);
    // Set on every pass, so the Control key held for "labels" is up again for "mark".
    SetKeyDown(ui::kKeyCodeControl, look.labels);
    bar.SpendTime();
    ui::DragItem item;
    item.AddFlavor(ui::kFlavorButton, ui::FlavorBytes(16, 0));
    const ui::DropData data = ui::DropData::OfItem(item);
    if (look.mark >= 0) {
      ASSERT_TRUE(ui::DropEnter(bar, data));
      const Rect slot = toolwindows::UserSlotRect(look.mark);
      // The point is given vertical first, 5 units inside the slot's top left corner.
      ui::DropMove(bar, data, {static_cast<std::int16_t>(slot.top + 5), static_cast<std::int16_t>(slot.left + 5)});
    }
    bar.Refresh();
    drive::ProcessEvents();
    const QImage shot = drive::GrabWindow(*window);
    ASSERT_FALSE(shot.isNull());
    const Rect f = window->GlobalBounds();
    // Bounds are in logical units and the grab in device pixels: 300 wide at ratio 2 gives 600.
    EXPECT_EQ(shot.width(), static_cast<int>(std::lround((f.right - f.left) * ratio)));
    const std::string path =
        std::string(VORNE_BINARY_DIR) + "/usertoolbar-desktop-" + look.name + "-x" + scale + ".png";
    EXPECT_TRUE(shot.save(QString::fromStdString(path)));
    int dark = 0;
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
      for (int x = 0; x < rgb.width(); ++x) dark += qGray(rgb.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50) << "the faces show";
    // The drag is only entered and moved, never dropped, so it must be ended here.
    if (look.mark >= 0) ui::DropLeave(bar);
  }
  EXPECT_FALSE(bar.TipAt({18, 20}).empty()) << "a button names its item";
}

}  // namespace
}  // namespace vorne
