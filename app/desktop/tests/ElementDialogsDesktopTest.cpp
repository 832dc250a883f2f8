// The element dialogs on the desktop (offscreen Qt): each opened from its
// menu item on an example equation, operated with keys or clicks, and its
// picture compared with a golden one (VORNE_UPDATE_GOLDEN=1 rewrites them;
// the pictures are left in the build folder to be looked at).
#include "GoldenPictures.h"
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/dialogs/ElementDialogIds.h"
#include "editor/CEqEdit.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace vorne;
namespace drive = ui::drive;

namespace {

// A fence with a bar, a fraction, a subscript of a subscript, an integral
// box, each on a line of its own.
constexpr const char kExample[] =
    "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\M(1,4){\\B{\\T(0,0){\\B{\\C(y)}\\V(22)\\V(22)}}"
    "\\B{\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}}\\B{\\C(x)\\T(16){\\B{\\C(i)\\T(16){\\B{\\C(j)}}}}}"
    "\\B{\\T(30){\\B{\\C(f)}\\I(0,2)}}}}";

CEq* NodeAt(CEq* root, std::initializer_list<int> path) {
  CEq* node = root;
  for (int index : path) {
    node = node ? node->m_Child : nullptr;
    for (int i = 0; node && i < index; ++i) node = node->m_Next;
  }
  return node;
}

void PlaceCaret(CEqEdit& edit, std::initializer_list<int> box) {
  edit.m_BlockOn = 0;
  edit.m_CurBox = NodeAt(edit.m_Root, box);
  edit.m_CurNode = edit.m_CurBox ? edit.m_CurBox->m_Child : nullptr;
  edit.ed_refresh_after_change();
}

struct DialogShot {
  const char* name;
  ui::CommandT command;
  std::initializer_list<int> caret;
};

// clang-format off
const DialogShot kShots[] = {
    {"fence-alignment", kCmdFenceAlignmentDialog, {0, 0, 0}},
    {"fence-height", kCmdFenceHeightDialog, {0, 0, 0}},
    {"root-alignment", kCmdTemplateAlignmentDialog, {1, 0, 0}},
    {"script-alignment", kCmdScriptAlignmentDialog, {2, 1, 0, 1, 0}},
    {"operator-alignment", kCmdLargeOpAlignmentDialog, {3, 0, 0}},
    {"box-height", kCmdBoxHeightDialog, {2}},
    {"line-spacing", kCmdLineSpacing, {2}},
    {"other-size", kCmdOtherSize, {2}},
    {"size-unit", kCmdSizeUnit, {2}},
    {"style-table", kCmdStyleDialog, {2}},
};
// clang-format on

}  // namespace

TEST(DesktopElementDialogs, EachDialogOpensFromItsMenuItemAndLooksAsItDid) {
  desktoptest::TestHome home("element-dialogs");
  std::map<std::string, QImage> shots;
  std::vector<std::string> notChosen;
  std::int32_t alignmentAfterKeys = -1, levelAfterClicks = -1;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd* window = theApp->WindowList()[0];
        CEqEdit& edit = *window->View()->Edit();
        ASSERT_TRUE(window->View()->SetEquationText(kExample));
        for (const DialogShot& shot : kShots) {
          PlaceCaret(edit, shot.caret);
          window->RefreshEquation();
          drive::WhenDialogShows([&](ui::LWindow& dialog) {
            drive::ProcessEvents();
            shots[shot.name] = drive::GrabWindow(dialog);
            drive::PressCancel(dialog);
          });
          if (!drive::ChooseMenuItem(*window, shot.command)) {
            drive::CancelDialogActions();
            notChosen.push_back(shot.name);
          }
        }
        // Keys only: the second choice by the arrow key, Return for OK.
        PlaceCaret(edit, {0, 0, 0});
        drive::WhenDialogShows([](ui::LWindow& dialog) {
          ui::LPane* first = dialog.FindPaneByID(dialogs::kFirstChoice);
          QWidget* widget = static_cast<QWidget*>(first->Peer());
          widget->setFocus();
          drive::PressKey(dialog, Qt::Key_Down);
          drive::PressOK(dialog);
        });
        drive::ChooseMenuItem(*window, kCmdFenceAlignmentDialog);
        alignmentAfterKeys = NodeAt(edit.m_Root, {0, 0})->GetTemplateInfo()->m_Param.m_Align;
        // Clicks: level +1, then OK.
        drive::WhenDialogShows([](ui::LWindow& dialog) {
          dialog.FindPaneByID(dialogs::kLevelPopup)->SetValue(10);  // level +1
          drive::Click(*dialog.FindPaneByID(ui::kMessageOK));
        });
        drive::ChooseMenuItem(*window, kCmdFenceHeightDialog);
        levelAfterClicks = NodeAt(edit.m_Root, {0, 0})->GetTemplateInfo()->m_TempFlag;
        // The edited document is thrown away: quitting asks nothing.
        edit.m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_TRUE(notChosen.empty()) << notChosen.front();
  EXPECT_EQ(alignmentAfterKeys, 1);
  EXPECT_EQ(levelAfterClicks, 1);
  for (const DialogShot& shot : kShots) {
    SCOPED_TRACE(shot.name);
    const QImage& picture = shots[shot.name];
    ASSERT_FALSE(picture.isNull());
    const std::string name = std::string("dialog-") + shot.name + ".png";
    const std::string out = std::string(VORNE_BINARY_DIR) + "/" + name;
    picture.save(QString::fromStdString(out));
    EXPECT_EQ(desktoptest::DifferenceFromGolden(picture, name), 0) << "see " << out;
  }
}
