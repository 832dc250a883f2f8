// A plug-in dialog on the toolkit's own modal handler: filled by its
// controller, heard by its observer, OK validated and applied, Cancel and
// the close box changing nothing, a refused field ready for the correction,
// work that goes on while the dialog waits, and no dialog at all where no
// toolkit shows one.
#include "platform/pagehost/HostDialogRunner.h"

#include "ScriptedModalBackEnd.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Registrar.h"

#include <gtest/gtest.h>

namespace vorne::pagehost {
namespace {

using test::ScriptedModalBackEnd;

// Runs RunHostDialog against a small registered dialog whose user is played by a scripted back
// end. The fixture registers the dialog before each test. A test then queues the user's steps on a
// ScriptedModalBackEnd, runs the dialog with a CountController and often a LoudObserver, and
// compares the returned HostDialogEnd with what those two recorded. Steps must be queued before
// the run, because RunHostDialog returns only when the dialog has ended. The controller and
// observer outlive the dialog, so their counters can be read after its window is gone.
constexpr ui::ResIDT kDialogId = 4200;
constexpr ui::PaneIDT kCountField = 10;
constexpr ui::PaneIDT kLoudBox = 11;

void RegisterDialog() {
  ui::WindowDescription window;
  window.id = kDialogId;
  window.kind = ui::WindowKind::Modal;
  window.root.classId = ui::kClassDialog;
  window.root.text = "Counting";
  window.root.frame = ui::FrameOf(0, 0, 300, 120);
  // The buttons use their message numbers as pane IDs, so a test can press one by passing
  // kMessageOK or kMessageCancel as the pane.
  window.root.children = {
      ui::ControlPane(ui::kClassEditText, kCountField, ui::FrameOf(10, 10, 100, 22)),
      ui::ControlPane(ui::kClassCheckBox, kLoudBox, ui::FrameOf(10, 40, 100, 22), "Loud"),
      ui::ControlPane(ui::kClassPushButton, ui::kMessageCancel, ui::FrameOf(100, 80, 80, 22), "Cancel"),
      ui::ControlPane(ui::kClassPushButton, ui::kMessageOK, ui::FrameOf(200, 80, 80, 22), "OK"),
  };
  ui::UReanimator::RegisterWindowDescription(window);
}

// Takes a count of 1 to 9; remembers what it was asked to do.
class CountController : public DialogController {
 public:
  // Starts with a count that passes validation, so OK without typing applies "3". The pane lookups
  // here are used unchecked: the dialog must contain both kCountField and kLoudBox.
  void InitializeDialogFields(ui::LWindow& dialog) override { dialog.FindPaneByID(kCountField)->SetDescriptor("3"); }
  // Returns the pane to be corrected, or kNoInvalidWidgets to let OK proceed. Exactly one
  // character from '1' to '9' passes, so an empty field, "0" and "12" are refused. Refused
  // attempts count too.
  ui::PaneIDT ValidateDialogFields(ui::LWindow& dialog) override {
    ++validations;
    const std::string text = dialog.FindPaneByID(kCountField)->GetDescriptor();
    return text.size() == 1 && text[0] >= '1' && text[0] <= '9' ? kNoInvalidWidgets : kCountField;
  }
  void ApplyDialogFields(ui::LWindow& dialog) override {
    applied = dialog.FindPaneByID(kCountField)->GetDescriptor();
    loud = dialog.FindPaneByID(kLoudBox)->GetValue();
  }
  int validations = 0;
  std::string applied;
  // Starts at -1, a value distinct from an unchecked box's 0, so a run that never applied can be
  // told apart.
  int loud = -1;
};

class LoudObserver : public DialogObserver {
 public:
  // Attaches to the check box alone, so `heard` holds no entry for the buttons.
  void AutoAttach(ui::LWindow& dialog) override {
    ++attached;
    AttachTo(dialog, kLoudBox);
  }
  void AutoDetach(ui::LWindow& dialog) override {
    ++detached;
    DetachFrom(dialog, kLoudBox);
  }
  void Update(ui::LWindow&, ui::PaneIDT widget) override { heard.push_back(widget); }
  int attached = 0;
  int detached = 0;
  std::vector<ui::PaneIDT> heard;
};

class HostDialogRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::URegistrar::RegisterStandardClasses();
    RegisterDialog();
  }
  // Undoes what SetUp registered and drops windows and the keyboard target, since this toolkit
  // state is reached through static calls and would otherwise carry over into the next test.
  void TearDown() override {
    ui::UDesktop::DestroyAll();
    ui::UReanimator::ResetWindowDescriptions();
    ui::URegistrar::Reset();
    ui::LCommander::SwitchTarget(nullptr);
  }
};

TEST_F(HostDialogRunnerTest, TheUsersAnswerDecidesWhatIsApplied) {
  using Hand = std::function<void(ScriptedModalBackEnd&)>;
  // Builds a hand that queues a single button press. `button` is captured by value at both levels
  // because the inner step runs long after this call has returned.
  const auto press = [](ui::PaneIDT button) {
    return [button](ScriptedModalBackEnd& user) {
      user.Then([button](ui::LWindow& w) { ScriptedModalBackEnd::Press(w, button); });
    };
  };
  // An empty `applied` with 0 validations is the controller's initial state, which shows that
  // neither validation nor applying took place.
  const struct {
    const char* what;
    Hand hand;
    HostDialogEnd end;
    std::string applied;
    int validations;
  } cases[] = {
      {"OK as filled", press(ui::kMessageOK), HostDialogEnd::kApplied, "3", 1},
      {"Cancel", press(ui::kMessageCancel), HostDialogEnd::kCancelled, "", 0},
      {"the close box", [](ScriptedModalBackEnd&) {}, HostDialogEnd::kCancelled, "", 0},
      {"typing, then Cancel",
       [](ScriptedModalBackEnd& user) {
         user.Then([](ui::LWindow& w) { ScriptedModalBackEnd::Type(w, kCountField, "7"); });
         user.Then([](ui::LWindow& w) { ScriptedModalBackEnd::Press(w, ui::kMessageCancel); });
       },
       HostDialogEnd::kCancelled, "", 0},
      {"a refused count, corrected",
       [](ScriptedModalBackEnd& user) {
         user.Then([](ui::LWindow& w) {
           ScriptedModalBackEnd::Type(w, kCountField, "12");
           ScriptedModalBackEnd::Press(w, ui::kMessageOK);
         });
         // Runs only if the refusal left the dialog up. "12" fails as the first validation, with
         // the selection 0 to 2 spanning both characters; "8" then passes as the second, hence "8"
         // and 2 in the expected row.
         user.Then([](ui::LWindow& w) {
           // The refused field has the keyboard, its text selected for the correction.
           auto* field = dynamic_cast<ui::LEditText*>(w.FindPaneByID(kCountField));
           EXPECT_TRUE(field && field->IsTarget());
           EXPECT_TRUE(field && field->SelectionStart() == 0 && field->SelectionEnd() == 2);
           ScriptedModalBackEnd::Type(w, kCountField, "8");
           ScriptedModalBackEnd::Press(w, ui::kMessageOK);
         });
       },
       HostDialogEnd::kApplied, "8", 2},
  };
  for (const auto& c : cases) {
    // Each case gets a new back end, controller and observer, so steps and counts from one row
    // cannot leak into the next.
    ScriptedModalBackEnd user;
    c.hand(user);
    CountController controller;
    LoudObserver observer;
    EXPECT_EQ(RunHostDialog(kDialogId, controller, &observer), c.end) << c.what;
    EXPECT_EQ(controller.applied, c.applied) << c.what;
    EXPECT_EQ(controller.validations, c.validations) << c.what;
    EXPECT_EQ(observer.attached, 1) << c.what;
    EXPECT_TRUE(ui::UDesktop::Windows().empty()) << c.what;
    // TearDown runs only after the last row, so the keyboard target is cleared here between rows.
    ui::LCommander::SwitchTarget(nullptr);
  }
}

TEST_F(HostDialogRunnerTest, TheObserverHearsItsControlsWhileTheDialogIsUp) {
  ScriptedModalBackEnd user;
  user.Then([](ui::LWindow& w) { ScriptedModalBackEnd::Toggle(w, kLoudBox); });
  user.Then([](ui::LWindow& w) { ScriptedModalBackEnd::Press(w, ui::kMessageOK); });
  CountController controller;
  LoudObserver observer;
  EXPECT_EQ(RunHostDialog(kDialogId, controller, &observer), HostDialogEnd::kApplied);
  // Comparing the whole vector also rules out a repeated notification: one toggle must give
  // exactly one entry.
  EXPECT_EQ(observer.heard, std::vector<ui::PaneIDT>{kLoudBox});
  EXPECT_EQ(controller.loud, 1);
  EXPECT_EQ(observer.detached, 1);
}

TEST_F(HostDialogRunnerTest, WorkGoesOnWhileTheDialogWaits) {
  ScriptedModalBackEnd user(/*turnsPerWait=*/2);
  user.Then([](ui::LWindow& w) { ScriptedModalBackEnd::Type(w, kCountField, "5"); });
  user.Then([](ui::LWindow& w) { ScriptedModalBackEnd::Press(w, ui::kMessageOK); });
  CountController controller;
  int turns = 0;
  // The work's function returns true to keep the dialog waiting. No observer is passed, which the
  // runner must accept.
  EXPECT_EQ(RunHostDialog(kDialogId, controller, nullptr,
                          {std::chrono::milliseconds(1000),
                           [&] {
                             ++turns;
                             return true;
                           }}),
            HostDialogEnd::kApplied);
  // Two waits of two turns each; the dialog took the answer after the second.
  EXPECT_EQ(turns, 4);
  EXPECT_EQ(controller.applied, "5");
}

// The first turn gives 1 < 2, so the dialog stays up and "5" is typed. The second gives 2 < 2,
// which is false, and the dialog closes before the queued OK is pressed; validations therefore
// stay at 0.
TEST_F(HostDialogRunnerTest, WorkThatEndsClosesTheDialogAsCancelled) {
  ScriptedModalBackEnd user(/*turnsPerWait=*/1);
  user.Then([](ui::LWindow& w) { ScriptedModalBackEnd::Type(w, kCountField, "5"); });
  user.Then([](ui::LWindow& w) { ScriptedModalBackEnd::Press(w, ui::kMessageOK); });
  CountController controller;
  LoudObserver observer;
  int turns = 0;
  EXPECT_EQ(
      RunHostDialog(kDialogId, controller, &observer, {std::chrono::milliseconds(1000), [&] { return ++turns < 2; }}),
      HostDialogEnd::kCancelled);
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(controller.validations, 0);
  EXPECT_TRUE(ui::UDesktop::Windows().empty());
}

TEST_F(HostDialogRunnerTest, NothingShowsWithoutAToolkitThatShowsDialogs) {
  CountController controller;
  LoudObserver observer;
  // Headless (no back end installed): a dialog would answer at once.
  EXPECT_EQ(RunHostDialog(kDialogId, controller, &observer), HostDialogEnd::kNotShown);
  {
    // With a back end present, the unregistered number 4201 is the sole reason that nothing shows.
    // The same controller and observer serve both attempts, so the zero counts below cover both.
    ScriptedModalBackEnd user;
    EXPECT_EQ(RunHostDialog(kDialogId + 1, controller, &observer), HostDialogEnd::kNotShown);  // no such description
  }
  EXPECT_EQ(observer.attached, 0);
  EXPECT_EQ(controller.validations, 0);
  EXPECT_TRUE(ui::UDesktop::Windows().empty());
}

}  // namespace
}  // namespace vorne::pagehost
