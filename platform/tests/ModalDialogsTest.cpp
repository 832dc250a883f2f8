// The headless dialog back end: it records what each dialog was shown with
// and plays the scripted user on it as the controls would let a user.
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

namespace vorne::ui {
namespace {

DialogRequest TwoGroupsAndABox() {
  DialogRequest request{1118, {}};
  for (PaneIDT pane = 1000; pane < 1003; ++pane) request.controls.push_back({pane, pane == 1000 ? 1 : 0, true, 1});
  for (PaneIDT pane = 1500; pane < 1502; ++pane) request.controls.push_back({pane, pane == 1501 ? 1 : 0, true, 2});
  request.controls.push_back({1100, 0, false});
  return request;
}

TEST(ModalDialogs, ScriptedChoicesFollowRadioGroupsAndSkipDisabledControls) {
  ScopedHeadlessDialogs dialogs;
  dialogs->Script({{{{1002, 1}, {1100, 1}, {4242, 1}}, kMessageOK}});
  const DialogAnswer answer = RunModalDialog(TwoGroupsAndABox());
  EXPECT_TRUE(answer.IsOK());
  EXPECT_EQ(answer.Value(1000), 0);
  EXPECT_EQ(answer.Value(1002), 1);
  EXPECT_EQ(answer.Value(1501), 1);  // the other group is untouched
  EXPECT_EQ(answer.Value(1100), 0);  // disabled: the click went nowhere
  EXPECT_EQ(answer.Find(4242), nullptr);
  ASSERT_EQ(dialogs->Shown().size(), 1u);
  EXPECT_EQ(dialogs->Shown()[0].descriptionId, 1118);
}

TEST(ModalDialogs, AnUnscriptedDialogIsCancelledAsShown) {
  ScopedHeadlessDialogs dialogs;
  const DialogAnswer answer = RunModalDialog(TwoGroupsAndABox());
  EXPECT_EQ(answer.message, kMessageCancel);
  EXPECT_EQ(answer.Value(1000), 1);
}

TEST(ModalDialogs, ADialogThatCannotBeMadeHasNoControls) {
  ScopedHeadlessDialogs dialogs;
  dialogs->Script({{{}, kMessageNothing}});
  const DialogAnswer answer = RunModalDialog(TwoGroupsAndABox());
  EXPECT_FALSE(answer.IsOK());
  EXPECT_TRUE(answer.controls.empty());
}

TEST(ModalDialogs, TheScopeRestoresThePreviousBackEnd) {
  ScopedHeadlessDialogs outer;
  {
    ScopedHeadlessDialogs inner;
    RunModalDialog(TwoGroupsAndABox());
    EXPECT_EQ(inner->Shown().size(), 1u);
  }
  RunModalDialog(TwoGroupsAndABox());
  EXPECT_EQ(outer->Shown().size(), 1u);
}

}  // namespace
}  // namespace vorne::ui
