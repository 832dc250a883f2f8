// Closing a changed document that is bound to a file, with the desktop's
// alerts (offscreen): Cancel keeps it open and the file as it was, Don't
// Save closes it and leaves the file, Save writes the file.
#include "AlertAnswers.h"
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "platform/res/ProgramTexts.h"
#include "platform/tests/ScopedHome.h"
#include "app/application/WindowCommandNumbers.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/QtAlerts.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <gtest/gtest.h>

using namespace vorne;
namespace fs = std::filesystem;

TEST(DesktopCloseAlert, CancelKeepsTheDocumentDontSaveLeavesTheFileSaveWritesIt) {
  desktoptest::TestHome home("close-alert");
  const fs::path file = home.Path() / "saved.qxf";
  fs::copy_file(fs::path(VORNE_SOURCE_DIR) / "examples/01-linear.qxf", file);
  const std::string before = vorne::test::ReadBytes(file.string());
  struct Step {
    const char* press;
    bool stillOpen;
    bool written;
  };
  const Step steps[] = {{"Cancel", true, false}, {"Don’t Save", false, false}, {"Save", false, true}};
  std::vector<bool> open, written, asked;
  std::vector<std::string> questions;
  desktoptest::RunProgram(
      {ui::kAEOpenDocuments, {file.string()}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ASSERT_TRUE(LoadInstalledProgramTexts());
        ui::QtAlertBackEnd alerts(desktoptest::BackEnd());
        for (const Step& step : steps) {
          if (theApp->WindowList().empty()) theApp->OpenDocument(file.string());
          ASSERT_FALSE(theApp->WindowList().empty());
          CEqFrameWnd& window = *theApp->WindowList()[0];
          ui::drive::TypeKey(window, 'q', ui::KeyCodeForCharacter('q'), 0);
          desktoptest::AlertSeen seen;
          desktoptest::AnswerNextAlert(QString::fromUtf8(step.press), seen);
          ui::drive::ChooseMenuItem(window, ui::kCmdClose);
          asked.push_back(seen.shown);
          questions.push_back(seen.text.toStdString());
          open.push_back(!theApp->WindowList().empty());
          written.push_back(vorne::test::ReadBytes(file.string()) != before);
        }
      });
  ASSERT_EQ(open.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(asked[i]) << steps[i].press;
    EXPECT_NE(questions[i].find("saved.qxf"), std::string::npos) << questions[i];
    EXPECT_EQ(open[i], steps[i].stillOpen) << steps[i].press;
    EXPECT_EQ(written[i], steps[i].written) << steps[i].press;
  }
}

TEST(DesktopCloseAlert, CancelStopsCloseAllWindows) {
  desktoptest::TestHome home("close-all");
  struct Case {
    std::vector<std::int16_t> answers;  // 1 Save, 2 Cancel, 3 Don't Save
    std::size_t asked;
    std::size_t left;
  };
  const Case cases[] = {{{2}, 1, 3}, {{3, 2}, 2, 2}, {{3, 3, 3}, 3, 0}};
  std::vector<std::pair<std::size_t, std::size_t>> seen;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        for (const Case& c : cases) {
          while (theApp->WindowList().size() < 3) theApp->MakeNewDocument();
          // Keys go to the front window: each is brought forward to be changed.
          for (CEqFrameWnd* w : theApp->WindowList()) {
            w->Select();
            ui::drive::WaitUntilActive(*w);
            ui::drive::TypeKey(*w, 'z', ui::KeyCodeForCharacter('z'), 0);
            ASSERT_TRUE(w->View()->Edit()->m_Status & kStatusModified);
          }
          ScopedHeadlessAlerts alerts;
          alerts->ScriptAnswers(c.answers);
          CEqFrameWnd& front = *theApp->WindowList().back();
          front.Select();
          // The window manager owns the close box: Close All Windows (Shift+Ctrl+W) closes them all.
          const ui::KeyPress closeAll{'w', ui::KeyCodeForCharacter('w'), ui::kCmdKey | ui::kShiftKey};
          ASSERT_EQ(ui::TheMenuBar().FindKeyCommand(closeAll), kCmdCloseAll);
          front.ObeyCommand(kCmdCloseAll, nullptr);
          seen.push_back({alerts->Shown().size(), theApp->WindowList().size()});
        }
        for (CEqFrameWnd* w : theApp->WindowList())
          w->View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, cases[i].asked) << "case " << i;
    EXPECT_EQ(seen[i].second, cases[i].left) << "case " << i;
  }
}
