// Closing a changed document that is bound to a file, with the desktop's
// alerts (offscreen): Cancel keeps it open and the file as it was, Don't
// Save closes it and leaves the file, Save writes the file; Close All
// Windows asks about every changed window in turn, over that window.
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

#include "foundation/TextIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

TEST(DesktopCloseAlert, CloseAllWindowsAsksAboutEachChangedWindowWhateverTheAnswers) {
  desktoptest::TestHome home("close-all");
  enum Answer : std::int16_t { Save = 1, Cancel = 2, DontSave = 3 };
  struct Case {
    std::vector<std::int16_t> answers;  // in the order asked
    std::size_t left;
  };
  // Every order of the three answers, and one answer throughout: a Cancel
  // keeps only the window it was about, and the next window is asked.
  const Case cases[] = {
      {{Save, DontSave, Cancel}, 1}, {{Save, Cancel, DontSave}, 1}, {{DontSave, Save, Cancel}, 1},
      {{DontSave, Cancel, Save}, 1}, {{Cancel, Save, DontSave}, 1}, {{Cancel, DontSave, Save}, 1},
      {{Cancel, Cancel, Cancel}, 3}, {{Save, Save, Save}, 0},       {{DontSave, DontSave, DontSave}, 0},
  };
  const char* const names[] = {"first.qxf", "second.qxf", "third.qxf"};
  struct Seen {
    std::vector<std::string> asked;      // the document each question named, in order
    std::vector<std::string> askedOver;  // the window each question stood over
    std::vector<std::string> left;       // the windows still open
    std::vector<std::string> written;    // the files that changed
  };
  std::vector<Seen> seen;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        // The untitled window of the start is no part of the cases.
        // (A copy: each close takes its window out of the list.)
        for (CEqFrameWnd* w : std::vector<CEqFrameWnd*>(theApp->WindowList())) w->ObeyCommand(ui::kCmdClose, nullptr);
        for (const Case& c : cases) {
          std::map<std::string, std::string> before;
          for (const char* name : names) {
            const fs::path file = home.Path() / name;
            fs::copy_file(fs::path(VORNE_SOURCE_DIR) / "examples/01-linear.qxf", file,
                          fs::copy_options::overwrite_existing);
            before[name] = vorne::test::ReadBytes(file.string());
            CEqFrameWnd* w = theApp->OpenDocument(file.string());
            ASSERT_NE(w, nullptr);
            // Keys go to the front window: each is brought forward to be changed.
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
          Seen result;
          for (const AlertRecord& alert : alerts->Shown()) {
            if (alert.alertId != texts::kSaveChangesAlertId) continue;
            result.asked.push_back(alert.params[0]);
            result.askedOver.push_back(alert.over ? alert.overTitle : std::string("none"));
          }
          for (CEqFrameWnd* w : theApp->WindowList()) result.left.push_back(w->GetDescriptor());
          for (const char* name : names)
            if (vorne::test::ReadBytes((home.Path() / name).string()) != before[name]) result.written.push_back(name);
          seen.push_back(result);
          // The windows kept are let go before the next case.
          for (CEqFrameWnd* w : std::vector<CEqFrameWnd*>(theApp->WindowList())) {
            w->View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
            w->ObeyCommand(ui::kCmdClose, nullptr);
          }
        }
      });
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    ASSERT_EQ(seen[i].asked.size(), 3u) << "every changed window is asked about";
    EXPECT_EQ(seen[i].askedOver, seen[i].asked) << "each question stands over the document it names";
    std::vector<std::string> cancelled, saved;
    for (std::size_t q = 0; q < 3; ++q) {
      if (c.answers[q] == Cancel) cancelled.push_back(seen[i].asked[q]);
      if (c.answers[q] == Save) saved.push_back(seen[i].asked[q]);
    }
    std::sort(cancelled.begin(), cancelled.end());
    std::sort(saved.begin(), saved.end());
    std::sort(seen[i].left.begin(), seen[i].left.end());
    EXPECT_EQ(seen[i].left.size(), c.left);
    EXPECT_EQ(seen[i].left, cancelled) << "only the windows whose question was cancelled stay";
    EXPECT_EQ(seen[i].written, saved) << "only the files whose question was answered Save are written";
  }
}
