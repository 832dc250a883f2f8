// Starting the editor and quitting it: the steps in their order, the
// user-data folder, and a clean end (the sanitizers watch for leaks).
#include "AlertAnswers.h"
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/StartupSteps.h"
#include "app/application/UserDataFolder.h"
#include "app/update/CheckLatestVersion.h"
#include "model/CPref.h"
#include "platform/net/HttpsGet.h"
#include "platform/prefs/PreferenceDomain.h"
#include "platform/res/ProgramTexts.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Window.h"
#include "platform/ui/qt/QtAlerts.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vorne;
namespace fs = std::filesystem;

namespace {
// The network as the update check meets it: each request is refused, and
// the number of document windows open when it came is kept.
class WindowCountingHttpsClient : public net::HttpsClient {
 public:
  // The address and the limits are ignored. The count is taken before the reply is made, and it
  // reads theApp, so a request must come while the program is running.
  net::HttpsReply Get(const std::string&, const net::HttpsLimits&) override {
    windowsWhenAsked.push_back(theApp->WindowList().size());
    net::HttpsReply reply;
    reply.outcome = net::HttpsOutcome::ConnectionFailed;
    return reply;
  }
  // One entry for each request: the size tells how often the network was asked, the values how
  // many windows were open at the time.
  std::vector<std::size_t> windowsWhenAsked;
};

// Names in the order the steps were taken, so that a failed comparison prints words and not
// enumerator numbers.
std::vector<std::string> StepNames() {
  std::vector<std::string> names;
  for (StartupStep step : StartupStepsTaken()) names.push_back(StartupStepName(step));
  return names;
}
}  // namespace

TEST(DesktopStartup, StartsInOrderShowsAnUntitledWindowAndQuits) {
  desktoptest::TestHome home("startup");
  // The record of steps outlasts a run within this process, so it is emptied before a start whose
  // steps are to be compared.
  ClearStartupSteps();
  std::size_t windowsWhileRunning = 0;
  std::string title;
  // The second function tells when the start has come far enough; the third then looks at the
  // running program, before it is made to quit.
  const int result = desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        // Copied into locals here, because theApp is null once RunProgram has returned.
        windowsWhileRunning = theApp->WindowList().size();
        title = theApp->WindowList()[0]->GetDescriptor();
      });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(windowsWhileRunning, 1u);
  EXPECT_EQ(title, "Untitled");
  // The whole list is compared, so a step that is missing, added or out of place fails the test. A
  // new startup step has to be entered here at its place.
  EXPECT_EQ(StepNames(), (std::vector<std::string>{"user data folder made",
                                                   "equation tables prepared",
                                                   "system checked",
                                                   "classes registered",
                                                   "menu bar made",
                                                   "font menu filled",
                                                   "initialized",
                                                   "open application",
                                                   "tear-off windows restored",
                                                   "math-clip window made",
                                                   "main toolbar made",
                                                   "user toolbar made",
                                                   "colour window made",
                                                   "nudge window made",
                                                   "size window made",
                                                   "untitled document made",
                                                   "quit requested",
                                                   "event loop ended",
                                                   "window list emptied",
                                                   "application destroyed"}));
  const fs::path folder = home.Path() / "Documents" / kUserDataFolderName;
  EXPECT_TRUE(fs::is_directory(folder));
  // The stored path ends in a slash, unlike folder.string().
  EXPECT_EQ(g_qxUserDataPath, folder.string() + "/");
  EXPECT_EQ(theApp, nullptr);
  EXPECT_TRUE(ui::UDesktop::Windows().empty());

  // A second start finds the folder and leaves what is in it.
  std::ofstream(folder / "kept.txt") << "kept";
  // Emptied again so that front() below is the second start's first step and not the first one's.
  ClearStartupSteps();
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); }, [] {});
  // front() on an empty list is undefined, so the test stops here if no step was recorded.
  ASSERT_FALSE(StartupStepsTaken().empty());
  // The first start recorded the folder as made; this one has to record it as found.
  EXPECT_EQ(StartupStepsTaken().front(), StartupStep::UserDataFolderFound);
  EXPECT_TRUE(fs::exists(folder / "kept.txt"));
}

TEST(DesktopStartup, OpenDocumentsMakesNoUntitledWindowAndSkipsBadFiles) {
  desktoptest::TestHome home("open");
  ClearStartupSteps();
  const std::string example = std::string(VORNE_SOURCE_DIR) + "/examples/01-linear.qxf";
  const std::string garbage = (home.Path() / "garbage.qxf").string();
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // program opens the file.
  std::ofstream(garbage) << "not an equation";
  std::vector<std::string> titles;
  desktoptest::RunProgram(
      {ui::kAEOpenDocuments, {example, garbage, (home.Path() / "missing.qxf").string(), example}},
      [] { return !theApp->WindowList().empty(); },
      [&] {
        // The titles are copied while the windows exist; they are gone after the run.
        for (CEqFrameWnd* w : theApp->WindowList()) titles.push_back(w->GetDescriptor());
      });
  EXPECT_EQ(titles, (std::vector<std::string>{"01-linear.qxf"})) << "the same file twice is one window";
  const auto& steps = StartupStepsTaken();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), StartupStep::UntitledDocumentMade), 0);
  // Of the four paths handed over, one counts as opened: the garbage file, the missing file and
  // the repeated example add no step.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), StartupStep::DocumentOpened), 1);
}

TEST(DesktopStartup, UserDataFolderIsCopiedOrMadeEmptyAndNeverTouchedOnceThere) {
  desktoptest::TestHome home("userdata");
  const fs::path source = home.Path() / "program" / kUserDataFolderName;
  // The source has a file in a subfolder, a file at the top and a link, so the copy is tested at
  // both depths and against a link leading outside.
  fs::create_directories(source / "Style Sets");
  std::ofstream(source / "Style Sets" / "Default") << "style";
  std::ofstream(source / "MATHML.DTD") << "dtd";
  // The link's target has to exist. fs::exists follows links, so a dangling link would read as
  // absent even if it had been copied.
  fs::create_symlink("/etc/passwd", source / "outside");
  const fs::path made = home.Path() / "Documents" / kUserDataFolderName;

  struct Case {
    // Passed on as the second argument. When it is true, a newly made folder stays empty.
    bool shiftHeld;
    // Whether an empty folder is already in place before the call.
    bool existsBefore;
    UserDataOutcome outcome;
    // Whether both source files are expected afterwards. This holds in the first row alone: no
    // Shift and no folder yet.
    bool copied;
  };
  // clang-format off
  const Case cases[] = {
      {false, false, UserDataOutcome::Made, true},
      {true, false, UserDataOutcome::Made, false},
      {false, true, UserDataOutcome::Found, false},
      {true, true, UserDataOutcome::Found, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each row starts without the folder. Otherwise the files copied in the first row would still
    // be there in the second, which expects none.
    fs::remove_all(made);
    if (c.existsBefore) fs::create_directories(made);
    EXPECT_EQ(PrepareUserDataFolder(source.string(), c.shiftHeld), c.outcome);
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(fs::exists(made / "Style Sets" / "Default"), c.copied);
    EXPECT_EQ(fs::exists(made / "MATHML.DTD"), c.copied);
    EXPECT_FALSE(fs::exists(made / "outside")) << "links out of the program's folder are not followed";
  }
  // Nothing to copy: an empty folder all the same.
  fs::remove_all(made);
  // A source that does not exist is no failure: the outcome is still Made.
  EXPECT_EQ(PrepareUserDataFolder((home.Path() / "nowhere").string(), false), UserDataOutcome::Made);
  EXPECT_TRUE(fs::is_empty(made));
}

// Handing over many files at once asks before opening a window for each:
// twenty open without a question, twenty-one ask, and Cancel opens none.
TEST(DesktopStartup, ManyHandedFilesAskBeforeOpening) {
  desktoptest::TestHome home("many");
  const fs::path example = fs::path(VORNE_SOURCE_DIR) / "examples/01-linear.qxf";
  std::vector<std::string> files;
  // Separate copies are needed, since the same file handed over twice opens one window. They are
  // named e0.qxf to e20.qxf.
  for (int i = 0; i < 21; ++i) {
    const fs::path copy = home.Path() / ("e" + std::to_string(i) + ".qxf");
    fs::copy_file(example, copy);
    files.push_back(copy.string());
  }
  const std::vector<std::string> twenty(files.begin(), files.begin() + 20);
  desktoptest::AlertSeen cancelled;
  std::size_t windowsAfterCancel = 0, windowsAfterTwenty = 0, alertsForTwenty = 0;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        // The installed texts are loaded first because the check on "21 documents" reads the
        // wording of the alert.
        ASSERT_TRUE(LoadInstalledProgramTexts());
        {
          // A real Qt alert is wanted here, with a button to press. The block ends this back end
          // before the recording one below takes over.
          ui::QtAlertBackEnd alerts(desktoptest::BackEnd());
          // The answer is arranged before the event is handled, because the alert comes up inside
          // HandleAppleEvent.
          desktoptest::AnswerNextAlert("Cancel", cancelled);
          theApp->HandleAppleEvent({ui::kAEOpenDocuments, files});
          windowsAfterCancel = theApp->WindowList().size();
        }
        // From here on alerts are recorded, so an unwanted question about the twenty files would
        // show in the count.
        ScopedHeadlessAlerts recorded;
        theApp->HandleAppleEvent({ui::kAEOpenDocuments, twenty});
        alertsForTwenty = recorded->Shown().size();
        windowsAfterTwenty = theApp->WindowList().size();
      });
  EXPECT_TRUE(cancelled.shown);
  EXPECT_NE(cancelled.text.toStdString().find("21 documents"), std::string::npos) << cancelled.text.toStdString();
  EXPECT_EQ(windowsAfterCancel, 1u) << "only the untitled window";
  EXPECT_EQ(alertsForTwenty, 0u);
  // The untitled window stays open beside the new ones: 1 + 20 = 21.
  EXPECT_EQ(windowsAfterTwenty, 21u);
}

// A due update check waits for the network: `vorne FILE` shows the file's
// window first, then checks, once.
TEST(DesktopStartup, DueUpdateCheckRunsOnceAfterTheStartsWindowIsOpen) {
  const std::string example = std::string(VORNE_SOURCE_DIR) + "/examples/01-linear.qxf";
  desktoptest::TestHome home("update-check");
  WindowCountingHttpsClient client;
  // Declared after `client`, so it is destroyed first and the client outlives its time in use.
  net::ScopedHttpsClient clientInUse(client);
  // The options outlive a start in this process: no check is remembered.
  CPref::GetDefault().Domain().Remove(kLastUpdateCheckKey);
  // The run waits for the first request and not for a window, so the check has happened before the
  // program is told to quit.
  desktoptest::RunProgram(
      {ui::kAEOpenDocuments, {example}}, [&] { return !client.windowsWhenAsked.empty(); }, [] {});
  // One entry of value 1: one request, made with one window open. A check made before the window
  // would give 0, and a second check a second entry.
  EXPECT_EQ(client.windowsWhenAsked, std::vector<std::size_t>{1});
}
