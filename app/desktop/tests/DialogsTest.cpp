// Dialogs on the desktop (offscreen Qt): a dialog holding every control kind
// driven by the keyboard and the mouse inside its modal loop, the unit field's
// verdict on every way text arrives, the edit field's messages against Qt's
// own focus handling, the answer of a dialog asked as data, its picture
// against a golden one, and text that fits its controls at two font sizes.
#include "GoldenPictures.h"
#include "DesktopTestSupport.h"

#include "app/widgets/CEditText.h"
#include "app/widgets/HUnitEditText.h"
#include "app/widgets/PictureViews.h"
#include "app/widgets/ProgramPictures.h"
#include "platform/gfx/CairoCanvas.h"
#include "app/widgets/WidgetMessages.h"
#include "platform/ui/Beep.h"
#include "platform/ui/DialogHandler.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace vorne {
namespace {

using namespace ui;
namespace drive = ui::drive;

// SetUp registers both dialogs under these numbers. 7150 has to stay unregistered, because a test
// below asks for kEveryControlDialog + 50 as a dialog that does not exist.
constexpr ResIDT kEveryControlDialog = 7100;
constexpr ResIDT kNestedDialog = 7101;

// Panes of the test dialog, in reading order.
constexpr PaneIDT kRowsField = 10;
// The unit field is judged together with the pop-up that follows it; the two are linked only where
// a test calls SetPopMenu.
constexpr PaneIDT kWidthField = 11;
constexpr PaneIDT kUnitPopUp = 12;
constexpr PaneIDT kLeftButton = 21, kCentreButton = 22, kRightButton = 23;
constexpr PaneIDT kEqualWidths = 30;
constexpr PaneIDT kTabs = 40;
constexpr PaneIDT kTextButton = 50;
constexpr PaneIDT kPicture = 51;
constexpr PaneIDT kMoreButton = 60;

// Builds a pane description with the fields shared by the controls. Frames are given as top, left,
// bottom, right within the parent, so {44, 12, 64, 80} is 20 high and 68 wide.
PaneDescription Control(ClassIDT kind, PaneIDT id, Rect frame, const char* text = "") {
  PaneDescription d;
  d.classId = kind;
  d.id = id;
  d.frame = frame;
  d.text = text;
  d.valueMessage = id;  // a control's message is its pane number
  return d;
}

// The order in which the children are added matters: it is the Tab order the keyboard test
// expects, and it ties each caption to the field after it. A new control that takes the focus
// changes the expected lists in that test and the golden picture.
WindowDescription EveryControlDialog() {
  WindowDescription d;
  d.id = kEveryControlDialog;
  d.kind = WindowKind::Modal;
  d.root.classId = kClassDialog;
  d.root.text = "Every Control";
  d.root.frame = {80, 80, 330, 460};
  auto& c = d.root.children;
  PaneDescription tabs = Control(kClassTabs, kTabs, {8, 12, 32, 368});
  tabs.items = {"General", "Spacing"};
  // Tabs count from 1: the keyboard test sees 2 after one Ctrl+Tab and 1 again after the next.
  tabs.value = 1;
  c.push_back(tabs);
  c.push_back(Control(kClassCaption, 1, {44, 12, 64, 80}, "&Rows:"));
  c.push_back(Control(kClassEditText, kRowsField, {42, 90, 64, 150}));
  // This caption must stay directly before the width field, since Alt+W is expected to put the
  // focus there.
  c.push_back(Control(kClassCaption, 2, {74, 12, 94, 80}, "&Width:"));
  PaneDescription width = Control(widgets::kClassUnitEditText, kWidthField, {72, 90, 94, 150});
  // The maximum is a percentage, not a number of points: 800 percent of 12 points lets the field
  // take up to 96 points.
  width.maxValue = 800;
  c.push_back(width);
  PaneDescription unit = Control(kClassPopupButton, kUnitPopUp, {72, 160, 94, 230});
  unit.items = {"%", "pt", "Q", "mm", "in", "pc"};
  unit.value = kUnitPoint;
  c.push_back(unit);
  PaneDescription group = Control(kClassRadioGroup, 20, {104, 12, 184, 180});
  // The buttons' frames are relative to the group, so the first one starts at 0, 0 and not at the
  // group's own 104, 12.
  group.children = {Control(kClassRadioButton, kLeftButton, {0, 0, 22, 160}, "&Left"),
                    Control(kClassRadioButton, kCentreButton, {26, 0, 48, 160}, "&Centre"),
                    Control(kClassRadioButton, kRightButton, {52, 0, 74, 160}, "Ri&ght")};
  // The description turns Left on while EveryControlRequest turns Centre on, so a test that sees
  // Centre on knows the request won over the description.
  group.children[0].value = 1;
  c.push_back(group);
  c.push_back(Control(kClassCheckBox, kEqualWidths, {190, 12, 212, 220}, "&Equal column widths"));
  PaneDescription textButton = Control(widgets::kClassTextButton, kTextButton, {104, 200, 124, 300});
  textButton.classData = {0, 1};
  c.push_back(textButton);
  PaneDescription picture = Control(widgets::kClassPictureView, kPicture, {130, 200, 180, 260});
  picture.classData = {2050};  // picture 2050 + index, else 2049
  c.push_back(picture);
  c.push_back(Control(kClassPushButton, kMoreButton, {216, 12, 240, 100}, "&More…"));
  // Cancel and OK carry their message as pane number, and Control copies that into valueMessage. A
  // click on one of them therefore sends the very message that ends the dialog and comes back in
  // the answer.
  c.push_back(Control(kClassPushButton, kMessageCancel, {216, 190, 240, 270}, "Cancel"));
  c.push_back(Control(kClassPushButton, kMessageOK, {216, 280, 240, 360}, "OK"));
  return d;
}

// Shares the number kRowsField with the large dialog, which works because panes are looked up
// within one window. It has no radio buttons, and the test for incomplete descriptions relies on
// that.
WindowDescription NestedDialog() {
  WindowDescription d;
  d.id = kNestedDialog;
  d.kind = WindowKind::Modal;
  d.root.classId = kClassDialog;
  d.root.text = "Nested";
  d.root.frame = {0, 0, 100, 200};
  d.root.children = {Control(kClassEditText, kRowsField, {10, 10, 32, 100}),
                     Control(kClassPushButton, kMessageCancel, {60, 20, 84, 90}, "Cancel"),
                     Control(kClassPushButton, kMessageOK, {60, 100, 84, 180}, "OK")};
  return d;
}

// The values the dialog opens with; the rows value 3 is shown as the text "3". Exactly one of the
// three radio buttons is on. After Cancel the answer must hold these same values.
DialogRequest EveryControlRequest() {
  DialogRequest request{kEveryControlDialog, {}};
  request.controls = {{kRowsField, 3}, {kLeftButton, 0}, {kCentreButton, 1}, {kRightButton, 0}, {kEqualWidths, 1}};
  return request;
}

// Notes each message together with the field's text and focus at the moment it is sent, because
// both can have changed by the time a test looks. For messages other than the two edit field ones
// the text stays empty and focused stays false.
class Recorder : public LListener {
 public:
  void ListenToMessage(MessageT message, void* param) override {
    auto* field = dynamic_cast<LEditText*>(static_cast<LPane*>(param));
    const bool paneParam = message == widgets::kMsgEditFieldClicked || message == widgets::kMsgEditFieldLeaveKey;
    heard.push_back({message, paneParam && field ? field->GetText() : std::string(),
                     paneParam && field && PaneWidget(*field) && PaneWidget(*field)->hasFocus()});
  }
  struct Heard {
    MessageT message;
    std::string text;
    bool focused;  // the field still had the focus when it spoke
  };
  std::vector<Heard> heard;
  bool Heard(MessageT message) const {
    for (const auto& h : heard)
      if (h.message == message) return true;
    return false;
  }
};

class Dialogs : public ::testing::Test {
 protected:
  // The back end comes first, since it creates the Qt application that widgets need. The classes
  // are registered before the descriptions that name them, and the beep count starts from zero for
  // each test.
  void SetUp() override {
    desktoptest::BackEnd();
    URegistrar::RegisterStandardClasses();
    widgets::RegisterWidgetClasses();
    UReanimator::RegisterWindowDescription(EveryControlDialog());
    UReanimator::RegisterWindowDescription(NestedDialog());
    ResetBeepCount();
  }
  // Actions still waiting for a dialog are dropped first, so that none of them runs in a later
  // test's dialog. The windows are then destroyed and their events handled while the classes and
  // descriptions are still registered.
  void TearDown() override {
    drive::CancelDialogActions();
    UDesktop::DestroyAll();
    drive::ProcessEvents();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    LCommander::SwitchTarget(nullptr);
  }
  // Runs the dialog as data on the desktop back end with `act` inside it.
  DialogAnswer Run(const DialogRequest& request, std::function<void(LWindow&)> act) {
    // The back end reports a dialog it cannot show through this callback, which fills `missing`.
    // It is installed only for the length of this call.
    WindowDialogBackEnd shown([this](ResIDT id) { missing.push_back(id); });
    ScopedDialogBackEnd installed(shown);
    // The action must be in place before the dialog is run, because RunModalDialog returns only
    // once the dialog is over. For the same reason `act` has to end the dialog itself.
    drive::WhenDialogShows(std::move(act));
    return RunModalDialog(request);
  }
  std::vector<ResIDT> missing;
};

// Gives kPaneIDNone when no pane has the focus, so a lost focus shows up in a test's list as a
// wrong entry and not as a crash.
PaneIDT Focused(LWindow& dialog) {
  LPane* pane = drive::FocusedPane(dialog);
  return pane ? pane->GetPaneID() : kPaneIDNone;
}

TEST_F(Dialogs, TheKeyboardMovesThroughTheControlsAndReturnIsOK) {
  std::vector<PaneIDT> forward, backward;
  std::string selectedAtStart;
  const DialogAnswer answer = Run(EveryControlRequest(), [&](LWindow& dialog) {
    // The first field has the focus, its text selected.
    forward.push_back(Focused(dialog));
    selectedAtStart =
        qobject_cast<QLineEdit*>(PaneWidget(*dialog.FindPaneByID(kRowsField)))->selectedText().toStdString();
    // Eleven controls take the focus, so eleven Tabs from the rows field go once round and end on
    // it again; with the starting point that makes twelve entries.
    for (int i = 0; i < 11; ++i) {
      drive::PressKey(dialog, Qt::Key_Tab);
      forward.push_back(Focused(dialog));
    }
    // The focus is back on the rows field here, so going backwards passes the tabs first and then
    // OK and Cancel.
    for (int i = 0; i < 3; ++i) {
      drive::PressKey(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
      backward.push_back(Focused(dialog));
    }
    // Arrows move within the radio group and turn the reached button on.
    PaneWidget(*dialog.FindPaneByID(kCentreButton))->setFocus();
    drive::PressKey(dialog, Qt::Key_Down);
    EXPECT_EQ(Focused(dialog), kRightButton);
    // From Right the selection wraps to Left. The two Ups then go back round to Right and on to
    // Centre.
    drive::PressKey(dialog, Qt::Key_Down);  // round to the first
    drive::PressKey(dialog, Qt::Key_Up);
    drive::PressKey(dialog, Qt::Key_Up);
    EXPECT_EQ(Focused(dialog), kCentreButton);
    // Leaves Right as the button that is on, which is what the answer is checked for at the end.
    drive::PressKey(dialog, Qt::Key_Down);
    // Space toggles the focused check box.
    PaneWidget(*dialog.FindPaneByID(kEqualWidths))->setFocus();
    // The request had this box on, so one toggle must bring 0 back in the answer.
    drive::PressKey(dialog, Qt::Key_Space);
    // Ctrl+Tab switches the tabs, Ctrl+Shift+Tab back, round the ends.
    drive::PressKey(dialog, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(drive::Value(*dialog.FindPaneByID(kTabs)), 2);
    drive::PressKey(dialog, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(drive::Value(*dialog.FindPaneByID(kTabs)), 1);
    // With two tabs, going back from the first wraps to the second.
    drive::PressKey(dialog, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(drive::Value(*dialog.FindPaneByID(kTabs)), 2);
    // Alt and a label's mnemonic reach the control after the label.
    drive::PressKey(dialog, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(Focused(dialog), kWidthField);
    drive::PressOK(dialog);
  });
  EXPECT_EQ(selectedAtStart, "3");
  // Reading order; captions, the group, the text button and the picture take no focus.
  EXPECT_EQ(forward,
            (std::vector<PaneIDT>{kRowsField, kWidthField, kUnitPopUp, kLeftButton, kCentreButton, kRightButton,
                                  kEqualWidths, kMoreButton, kMessageCancel, kMessageOK, kTabs, kRowsField}));
  EXPECT_EQ(backward, (std::vector<PaneIDT>{kTabs, kMessageOK, kMessageCancel}));
  EXPECT_EQ(answer.message, kMessageOK);
  EXPECT_EQ(answer.Value(kLeftButton), 0);
  EXPECT_EQ(answer.Value(kCentreButton), 0);
  EXPECT_EQ(answer.Value(kRightButton), 1);
  EXPECT_EQ(answer.Value(kEqualWidths), 0);
}

// Each way of leaving runs a fresh dialog that has been changed first, so the test shows both that
// it ends as Cancel and that the changes are dropped.
TEST_F(Dialogs, EscapeCtrlPeriodAndTheCloseBoxAreCancel) {
  const std::function<void(LWindow&)> ways[] = {
      [](LWindow& d) { drive::PressCancel(d); },
      [](LWindow& d) { drive::PressKey(d, Qt::Key_Period, Qt::ControlModifier); },
      [](LWindow& d) { drive::CloseFromTitleBar(d); },
  };
  for (const auto& way : ways) {
    const DialogAnswer answer = Run(EveryControlRequest(), [&](LWindow& dialog) {
      // Without these two changes an answer equal to the request would prove nothing.
      drive::SetFieldText(*dialog.FindPaneByID(kRowsField), "9");
      drive::Click(*dialog.FindPaneByID(kRightButton));
      way(dialog);
    });
    EXPECT_EQ(answer.message, kMessageCancel);
    // Cancel answers the request untouched.
    const DialogRequest request = EveryControlRequest();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(answer.controls.size(), request.controls.size());
    for (std::size_t i = 0; i < request.controls.size(); ++i)
      EXPECT_EQ(answer.controls[i].value, request.controls[i].value) << request.controls[i].pane;
    EXPECT_EQ(drive::FrontDialog(), nullptr);
  }
}

// The first half reads what the request put into the controls, the second half changes them and
// reads the answer.
TEST_F(Dialogs, TheRequestShowsAndADrivenChangeComesBack) {
  std::string rowsShown;
  std::int32_t centreShown = 0, boxShown = 0;
  const DialogAnswer answer = Run(EveryControlRequest(), [&](LWindow& dialog) {
    rowsShown = drive::Text(*dialog.FindPaneByID(kRowsField));
    centreShown = drive::Value(*dialog.FindPaneByID(kCentreButton));
    boxShown = drive::Value(*dialog.FindPaneByID(kEqualWidths));
    drive::SetFieldText(*dialog.FindPaneByID(kRowsField), "12");
    // Clicking Left must also turn Centre off; the test never touches Centre, yet expects it as 0
    // in the answer.
    drive::Click(*dialog.FindPaneByID(kLeftButton));
    drive::Click(*dialog.FindPaneByID(kMessageOK));
  });
  EXPECT_EQ(rowsShown, "3");
  EXPECT_EQ(centreShown, 1);
  EXPECT_EQ(boxShown, 1);
  EXPECT_EQ(answer.message, kMessageOK);
  EXPECT_EQ(answer.Value(kRowsField), 12);
  EXPECT_EQ(answer.Value(kLeftButton), 1);
  EXPECT_EQ(answer.Value(kCentreButton), 0);
  EXPECT_TRUE(missing.empty());
}

TEST_F(Dialogs, ARequestWithoutItsDescriptionIsNotShownButReported) {
  bool shown = false;
  // 7100 + 50 is 7150, a number nothing is registered under.
  DialogRequest request{kEveryControlDialog + 50, {{kRowsField, 1}}};
  EXPECT_EQ(Run(request, [&](LWindow& d) { shown = true; }).message, kMessageNothing);
  // This dialog exists but has no pane kRightButton. One control that cannot be found is enough
  // for the whole request not to be shown, and the dialog's own number is what gets reported.
  DialogRequest lacking{kNestedDialog, {{kRightButton, 1}}};
  EXPECT_EQ(Run(lacking, [&](LWindow& d) { shown = true; }).message, kMessageNothing);
  // Neither action has run, as no dialog appeared, so both are still waiting and have to be
  // withdrawn.
  drive::CancelDialogActions();
  EXPECT_FALSE(shown);
  EXPECT_EQ(missing, (std::vector<ResIDT>{kEveryControlDialog + 50, kNestedDialog}));
  EXPECT_EQ(drive::FrontDialog(), nullptr);
}

TEST_F(Dialogs, ANestedDialogIsModalToItsParentAndGivesItBack) {
  LWindow* outer = nullptr;
  LWindow* innerSeen = nullptr;
  MessageT innerMessage = kMessageNothing;
  const DialogAnswer answer = Run(EveryControlRequest(), [&](LWindow& dialog) {
    outer = &dialog;
    // Armed from inside the outer dialog's action and before the inner dialog is run, so the next
    // dialog to show is the nested one.
    drive::WhenDialogShows([&](LWindow& inner) {
      innerSeen = &inner;
      EXPECT_EQ(Focused(inner), kRowsField);
      drive::SetFieldText(*inner.FindPaneByID(kRowsField), "4");
      drive::PressOK(inner);
    });
    // Runs a second modal loop inside the outer dialog's action and comes back when the nested
    // dialog has ended. Only then can the next line check that the outer one is in front again.
    innerMessage = RunModalDialog({kNestedDialog, {{kRowsField, 2}}}).message;
    EXPECT_EQ(drive::FrontDialog(), outer);
    drive::PressCancel(dialog);
  });
  ASSERT_NE(innerSeen, nullptr);
  // Both windows are closed by now, so the pointers are only compared and not followed.
  EXPECT_NE(innerSeen, outer);
  // The nested dialog ends with OK and the outer one with Cancel, so an answer handed to the wrong
  // dialog would be noticed.
  EXPECT_EQ(innerMessage, kMessageOK);
  EXPECT_EQ(answer.message, kMessageCancel);
}

TEST_F(Dialogs, TheEditFieldSpeaksBeforeQtTakesTabAndAfterAClick) {
  Recorder recorder;
  std::vector<PaneIDT> focusAfter;
  Run(EveryControlRequest(), [&](LWindow& dialog) {
    LPane& rows = *dialog.FindPaneByID(kRowsField);
    rows.AddListener(&recorder);
    // Moves the focus away from the rows field, so that the click recorded below really comes from
    // elsewhere. What the field says on losing the focus is then cleared.
    drive::Click(*dialog.FindPaneByID(kEqualWidths));
    recorder.heard.clear();
    drive::Click(rows);
    drive::PressKey(dialog, Qt::Key_Tab);
    focusAfter.push_back(Focused(dialog));
    PaneWidget(rows)->setFocus();
    drive::PressKey(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
    focusAfter.push_back(Focused(dialog));
    PaneWidget(rows)->setFocus();
    // The third key that leaves the field. Nothing else in this action closes the dialog, so this
    // press also has to end it.
    drive::PressKey(dialog, Qt::Key_Enter, Qt::KeypadModifier);
  });
  std::vector<MessageT> messages;
  // The field may send other messages too; only the click and the leave key are compared.
  for (const auto& h : recorder.heard)
    if (h.message == widgets::kMsgEditFieldClicked || h.message == widgets::kMsgEditFieldLeaveKey)
      messages.push_back(h.message);
  // One click gives 1014, then Tab, Shift+Tab and the keypad's Enter give 1015 each.
  EXPECT_EQ(messages, (std::vector<MessageT>{1014, 1015, 1015, 1015}));
  for (const auto& h : recorder.heard)
    if (h.message == widgets::kMsgEditFieldLeaveKey) {
      EXPECT_TRUE(h.focused) << "1015 comes before the focus moves";
    }
  // The click made the field the target first (a click from elsewhere focuses it).
  EXPECT_TRUE(recorder.heard.front().focused);
  EXPECT_EQ(focusAfter, (std::vector<PaneIDT>{kWidthField, kTabs}));
}

// Text reaches the field by typing, pasting, an input method and redo. Whatever the way, a refused
// change must leave the earlier text in place and beep once.
TEST_F(Dialogs, TheUnitFieldJudgesEveryWayTextArrives) {
  std::vector<std::string> shown;
  long beeps = 0;
  Run(EveryControlRequest(), [&](LWindow& dialog) {
    auto& width = dynamic_cast<widgets::HUnitEditText&>(*dialog.FindPaneByID(kWidthField));
    width.SetPopMenu(dialog.FindPaneByID(kUnitPopUp));  // points, at most 800 percent of 12 points
    auto* edit = qobject_cast<QLineEdit*>(PaneWidget(width));
    // Notes the text as the driver reads it from the control and as the field itself reports it.
    // "9|9" means the two agree; a refusal that reached only one of them would give two different
    // halves.
    const auto note = [&] { shown.push_back(drive::Text(width) + "|" + width.GetText()); };
    drive::SetFieldText(width, "");
    drive::SetFieldText(width, "");
    edit->setFocus();
    // The limit is 8 * 12 = 96 points, so 9 is taken and 97 is not. The field keeps "9", the
    // starting point for the refusals that follow.
    drive::TypeText(dialog, "97");  // 97 points is above the maximum: the 7 is refused
    note();
    drive::PasteIntoField(width, "3p6");  // no picas in points
    note();
    drive::PasteIntoField(width, "1234567890123456789012345678901234567890");
    note();
    // An input method commits a whole text at once.
    QInputMethodEvent commit;
    // A committed text does not come as a key press, so a check made only on keys would let this
    // letter through.
    commit.setCommitString("x");
    QApplication::sendEvent(edit, &commit);
    note();
    // Undo and redo inside the field: the redone text is above a maximum lowered meanwhile.
    drive::PressKey(dialog, Qt::Key_End);
    // 95 is below the limit of 96, so this is the one change after the first 9 that is accepted.
    // It also gives undo and redo something to work on.
    drive::TypeText(dialog, "5");
    note();
    edit->undo();
    note();
    // 500 percent of 12 points is 60. The 95 that was allowed when typed is now too large, so the
    // redo is refused and the field stays at 9.
    width.SetMaxValue(500);
    edit->redo();
    note();
    // Read before Cancel, so that nothing closing the dialog does can be counted. The five are the
    // 7, the two pastes, the committed x and the redo.
    beeps = BeepCount();
    drive::PressCancel(dialog);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"9|9", "9|9", "9|9", "9|9", "95|95", "9|9", "9|9"}));
  EXPECT_EQ(beeps, 5) << "one beep for each refused change";
}

// The picture of the dialog with every control, against the golden one
// (VORNE_UPDATE_GOLDEN=1 rewrites it); the pictures are left in the build
// folder to be looked at.
TEST_F(Dialogs, TheDialogLooksAsItDid) {
  // The picture view shows a picture of the program's (its base number 0 is
  // none, so the dialog's own is given one here).
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vorne-dialog-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The picture folder is shared by the whole program, so the earlier one is kept and put back
  // after the dialog has been drawn.
  const std::string savedFolder = widgets::ProgramPictures::Folder();
  widgets::ProgramPictures::SetFolder(folder.string());
  {
    // The canvas is 30 wide and 25 high; the oval from 2, 2 to 23 down and 28 across leaves a
    // margin of 2 on each side.
    CairoCanvas picture(30, 25);
    picture.RGBForeColor({0, 0x8000, 0xFFFF});
    picture.PaintOval({2, 2, 23, 28});
    ASSERT_TRUE(picture.WritePng(widgets::ProgramPictures::PathOf(2049)));
  }
  QImage shot, nested;
  Run(EveryControlRequest(), [&](LWindow& dialog) {
    LPane& textButton = *dialog.FindPaneByID(kTextButton);
    textButton.SetDescriptor("Text button");
    textButton.SetValue(1);  // its selected style, bold
    // The pane's base is 2050, so index -1 leads to picture 2049, the one file written above.
    dynamic_cast<widgets::HPictureView&>(*dialog.FindPaneByID(kPicture)).SetViewIndex(-1);
    // The nested dialog is photographed while it is open over the large one. The large one is
    // taken only after the nested one has gone and pending events are handled, so its picture also
    // shows that it came back properly.
    drive::WhenDialogShows([&](LWindow& inner) {
      nested = drive::GrabWindow(inner);
      drive::PressCancel(inner);
    });
    RunModalDialog({kNestedDialog, {{kRowsField, 7}}});
    drive::ProcessEvents();
    shot = drive::GrabWindow(dialog);
    drive::PressCancel(dialog);
  });
  // Restored before the first ASSERT after the run, so a missing screenshot does not leave later
  // tests with a folder that is gone.
  widgets::ProgramPictures::SetFolder(savedFolder);
  std::filesystem::remove_all(folder);
  ASSERT_FALSE(shot.isNull());
  const std::string out = std::string(VORNE_BINARY_DIR) + "/dialog-every-control.png";
  // Saved before the comparison, so the path named in a failure message leads to the picture that
  // was compared.
  shot.save(QString::fromStdString(out));
  nested.save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/dialog-nested.png"));
  EXPECT_EQ(desktoptest::DifferenceFromGolden(shot, "dialog-every-control.png"), 0) << "see " << out;
}

// Every control's text fits its realised frame, at the desktop's font and at
// half as large again: the back end grows a control (and its window) rather
// than cut its text. `description` is made as a window and left open.
std::vector<std::string> CutTexts(ResIDT description) {
  // One entry for each problem found; an empty list means the description passed. A control can
  // appear twice, once for a text that does not fit and once for lying outside the window.
  std::vector<std::string> cut;
  LWindow* window = UReanimator::CreateWindow(description, nullptr);
  if (!window) return {"window " + std::to_string(description) + " cannot be made"};
  window->Show();
  drive::ProcessEvents();
  QWidget* top = PaneWidget(*window);
  for (QWidget* w : top->findChildren<QWidget*>()) {
    // Judged relative to the window, so controls that are hidden within it are left out.
    if (!w->isVisibleTo(top)) continue;
    // Only controls with a fixed text of their own are measured. Edit fields are left out, since
    // their text scrolls and may be longer than the field.
    const bool hasText = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w);
    if (!hasText) continue;
    // The hint is the size Qt wants for the text in the current font, so a widget smaller than its
    // hint in either direction counts as cutting it.
    const QSize hint = w->sizeHint();
    if (hint.width() > w->width() || hint.height() > w->height())
      cut.push_back(std::to_string(description) + ": " + w->metaObject()->className());
    // The widget may sit inside a group, so its corner is converted to window coordinates before
    // it is compared with the window's own rectangle.
    const QRect inWindow(w->mapTo(top, QPoint(0, 0)), w->size());
    if (!top->rect().contains(inWindow))
      cut.push_back(std::to_string(description) + ": outside the window: " + w->metaObject()->className());
  }
  // Closed and its events handled before returning, so the windows do not pile up while a caller
  // goes through many descriptions.
  window->DoClose();
  drive::ProcessEvents();
  return cut;
}

TEST_F(Dialogs, EveryDescriptionIsMadeAndNoTextIsCut) {
  const QFont normal = QApplication::font();
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(testing::Message() << "font scale " << scale);
    // Starts from the normal font on each round, so the factor 1.5 is not applied on top of an
    // earlier change.
    QFont font = normal;
    font.setPointSizeF(normal.pointSizeF() * scale);
    QApplication::setFont(font);
    for (ResIDT id : UReanimator::RegisteredWindowDescriptions()) EXPECT_EQ(CutTexts(id), std::vector<std::string>{});
  }
  // The font belongs to the whole application and would otherwise stay enlarged for the tests that
  // follow.
  QApplication::setFont(normal);
}

}  // namespace
}  // namespace vorne

namespace vorne {
namespace {

// The program's own descriptions: every dialog it registers can be made
// (no missing or wrong pane) and fits its texts.
TEST(DialogsOfTheProgram, EveryRegisteredDialogOpensAndFits) {
  desktoptest::TestHome home("dialogs");
  std::vector<std::string> problems;
  std::size_t checked = 0;
  // No window has to appear first, so ready() is true at once; RunProgram still waits until the
  // application object exists.
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return true; },
      [&] {
        const QFont normal = QApplication::font();
        for (const double scale : {1.0, 1.5}) {
          QFont font = normal;
          font.setPointSizeF(normal.pointSizeF() * scale);
          QApplication::setFont(font);
          for (ui::ResIDT id : ui::UReanimator::RegisteredWindowDescriptions()) {
            // Only modal dialogs are opened here; descriptions of other kinds of window are passed
            // over.
            if (ui::UReanimator::FindWindowDescription(id)->kind != ui::WindowKind::Modal) continue;
            // Counted once for each font size, so ten dialogs would be reported as twenty.
            ++checked;
            // An exception becomes one more entry in the list, so a dialog that cannot be built
            // does not hide the results of the rest. It must not leave this callback either,
            // because Qt does not support exceptions passing through its event loop.
            try {
              for (const std::string& cut : CutTexts(id)) problems.push_back(cut);
            } catch (const std::exception& e) {
              problems.push_back(std::to_string(id) + ": " + e.what());
            }
          }
        }
        QApplication::setFont(normal);
      });
  // The comparison with an empty list prints every problem at once, where a check inside the loop
  // would name them one by one.
  EXPECT_EQ(problems, std::vector<std::string>{}) << checked << " dialogs checked";
}

}  // namespace
}  // namespace vorne
