// The hot-key window on the desktop (offscreen Qt), opened from Edit › Hot
// Keys… with example clips and toolbar items: a shortcut typed into the
// list and kept with OK reaches the store; one typed and cancelled does not.
#include "GoldenPictures.h"
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/dialogs/HotKeyDialog.h"
#include "editor/CEqEdit.h"
#include "export/raster/PictFile.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QImage>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using namespace vorne;
namespace drive = ui::drive;

namespace {

// Fills the static shortcut stores of CEqEdit with known examples, then runs the hot-key command
// twice on them, ending the first visit with OK and the second with Cancel. What each visit does
// is armed before the command is chosen, and the stores are read as soon as the command returns.
// The second visit therefore starts from what the first one kept. Results are gathered in locals
// during the run and judged after it.
constexpr ui::CommandT kCmdHotKeys = 10110;

// A small picture as the program stores them: a framed box with a letter.
std::string ExamplePicture(int width, int height, const char* text) {
  CairoCanvas canvas(width, height);
  // The rectangle is given as top, left, bottom, right, so height comes before width: a 120 by 40
  // picture is framed by {2, 2, 38, 118}.
  canvas.FrameRect({2, 2, static_cast<std::int16_t>(height - 2), static_cast<std::int16_t>(width - 2)});
  canvas.TextSize(18);
  canvas.MoveTo(8, static_cast<short>(height - 10));
  canvas.DrawText(text, 0, static_cast<short>(std::strlen(text)));
  return *raster::MakePictureBytes({0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)}, 72, {},
                                   raster::RasterOf(canvas));
}

HOTKEY Key(char c, std::uint16_t modifiers) {
  return HOTKEY{modifiers, static_cast<std::uint8_t>(ui::KeyCodeForCharacter(c)), c};
}

void ExampleStores() {
  // The stores are static and shared by the whole process, so they are emptied first; the test
  // relies on the clips being at index 0 and 1.
  CEqEdit::m_EqMacroHotKey.Clear();
  CEqEdit::m_EqButtonHotKey.Clear();
  CEqEdit::m_EqMacroHotKey.Append({Key('1', ui::kCmdKey | ui::kOptionKey), "", ExamplePicture(120, 40, "a+b"), "sum"});
  // The second clip starts with an empty key, so modifiers found there later can only come from
  // the typed shortcut.
  CEqEdit::m_EqMacroHotKey.Append({HOTKEY{}, "", ExamplePicture(60, 40, "x"), "x"});
  CEqEdit::m_EqButtonHotKey.Append({Key('b', ui::kCmdKey | ui::kControlKey), ExamplePicture(28, 28, "B"), 1, 1});
}

QImage SavePicture(const ui::LWindow& window, const char* name) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_BINARY_DIR) / "dialog-pictures";
  std::filesystem::create_directories(folder);
  QImage shot = drive::GrabWindow(window);
  shot.save(QString::fromStdString((folder / name).string()));
  return shot;
}

}  // namespace

TEST(DesktopHotKeyDialog, OKKeepsATypedShortcutAndCancelDropsIt) {
  desktoptest::TestHome home("hot-keys");
  bool shown = false;
  std::uint16_t keptModifiers = 0;
  std::uint8_t afterCancel = 0;
  std::size_t alertsShown = 0;
  QImage clipsShot;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        ExampleStores();
        theApp->WindowList()[0]->Select();
        drive::WaitUntilActive(*theApp->WindowList()[0]);
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          shown = true;
          drive::ProcessEvents();
          // The second row is selected with the down arrow and given Ctrl+Alt+K.
          drive::TypeKey(dialog, 31, ui::kKeyCodeDownArrow, 0);
          // This goes to the row selected just before, which is clip 1 in the store.
          drive::TypeKey(dialog, 'k', ui::KeyCodeForCharacter('k'), ui::kCmdKey | ui::kOptionKey);
          drive::ProcessEvents();
          clipsShot = SavePicture(dialog, "hot-keys-clips.png");
          // The panel is switched after typing and before OK, so the typed shortcut also has to
          // survive the change of tab.
          dialog.FindPaneByID(dialogs::kHotKeyTabs)->SetValue(dialogs::kPanelToolbarItems);
          drive::ProcessEvents();
          SavePicture(dialog, "hot-keys-toolbar.png");
          drive::PressOK(dialog);
        });
        theApp->ObeyMenuChoice(kCmdHotKeys);
        keptModifiers = CEqEdit::m_EqMacroHotKey.Get(1)->key.modifiers;
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          drive::ProcessEvents();
          // No arrow key is sent this time, so the shortcut is aimed at the first row, and clip 0
          // is the one checked afterwards.
          drive::TypeKey(dialog, 'q', ui::KeyCodeForCharacter('q'), ui::kCmdKey | ui::kOptionKey);
          drive::PressCancel(dialog);
        });
        theApp->ObeyMenuChoice(kCmdHotKeys);
        afterCancel = CEqEdit::m_EqMacroHotKey.Get(0)->key.keyCode;
        alertsShown = alerts->Shown().size();
      });
  EXPECT_TRUE(shown);
  EXPECT_EQ(keptModifiers, ui::kCmdKey | ui::kOptionKey);
  EXPECT_EQ(afterCancel, ui::KeyCodeForCharacter('1')) << "Cancel left clip 0's shortcut as it was";
  EXPECT_EQ(alertsShown, 0u);
  EXPECT_EQ(desktoptest::DifferenceFromGolden(clipsShot, "hot-keys-clips.png"), 0)
      << "see dialog-pictures/hot-keys-clips.png";
}
