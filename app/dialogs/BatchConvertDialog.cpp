/*
 * Runs the modal batch conversion window, from filling its controls to telling the user the
 * outcome. Preferences and the session's remembered choices supply the first values; then a loop
 * takes one message at a time, which edits the list or a control, leaves the window, or starts a
 * conversion. A conversion checks the controls, stores the settings, opens the log, collects the
 * items and passes them to the progress window. An attempt that is refused or called off yields no
 * outcome, and the loop goes on with the same window. The window's class and description have to
 * be registered before the first run.
 */
#include "app/dialogs/BatchConvertDialog.h"

#include "app/batch/BatchStyleSet.h"
#include "app/dialogs/BatchConvertSettings.h"
#include "app/dialogs/BatchDropWindow.h"
#include "app/dialogs/BatchProgress.h"
#include "app/dialogs/DialogLayout.h"
#include "app/dialogs/ImportExportOptionsCommand.h"
#include "app/dialogs/ImportExportOptionsPanes.h"
#include "app/dialogs/OpenFileChooser.h"
#include "editor/CStyleSetManager.h"
#include "foundation/UtilAlerts.h"
#include "model/CPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/core/OrderedWork.h"
#include "platform/core/PString.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/DialogHandler.h"
#include "platform/ui/EditText.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Registrar.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vorne::dialogs {

namespace {

using namespace layout;
using namespace bcpane;
using batch::BatchConvert;

constexpr std::int16_t kCautionAlert = 128;
constexpr std::int16_t kAlertOK = 1;

// The window's two columns: the chosen items at the left, the settings at the right.
constexpr short kListWidth = 300;
constexpr short kListHeight = 300;
constexpr short kSettingsLeft = kMargin + kListWidth + kMargin;
constexpr short kBatchLabelWidth = 110;
constexpr short kSettingsWidth = 420;
constexpr short kBatchWindowWidth = kSettingsLeft + kSettingsWidth + kMargin;

// clang-format off
const std::vector<std::string> kReadItems = {
    "All Readable Documents", "Vorne Documents (QXF)", "-", "Pictures",
    "EPS and PDF", "-", "MathML and SVG", "TeX and LaTeX", "AsciiMath", "Spoken Math Text", "-",
    "Word Documents"};
// An entry's place here, counted from 1 with the separators included, is the item number
// SaveFormatOfItem looks up. "PDF" is eighth and matches the row {8, "PDF "}; an entry put in
// before it would shift every later one onto the wrong type. The read list is tied to
// ReadFormatOfItem in the same way.
const std::vector<std::string> kSaveItems = {
    "Same Format as Each File", "Vorne Document (QXF)", "-", "PICT (Colour)", "PICT (Grey)",
    "EPS (No Colour)", "EPS (Colour)", "PDF", "SVG", "-", "PNG", "JPEG", "GIF", "TIFF", "-", "MathML",
    "AMS-LaTeX", "LaTeX", "Plain TeX", "MediaWiki TeX", "AsciiMath", "Spoken Math Text"};
// clang-format on

ui::LPane& Pane(ui::LWindow& window, ui::PaneIDT id) {
  // A missing pane throws instead of coming back as null, so callers can use the result without a
  // check.
  ui::LPane* pane = window.FindPaneByID(id);
  if (!pane) ThrowFramework(kErrNilPointer);
  return *pane;
}
ui::LEditText& TextField(ui::LWindow& window, ui::PaneIDT id) {
  // The cast gives null both for a missing pane and for one that is not an edit field, so one test
  // covers the two.
  auto* field = dynamic_cast<ui::LEditText*>(window.FindPaneByID(id));
  if (!field) ThrowFramework(kErrNilPointer);
  return *field;
}
bool IsBatchOptionOn(ui::LWindow& window, ui::PaneIDT id) { return Pane(window, id).GetValue() != 0; }
void SetEnabled(ui::LPane& pane, bool enabled) {
  if (enabled)
    pane.Enable();
  else
    pane.Disable();
}

// Changes only what can be used, not what the controls hold: a pattern typed earlier is still
// there when its radio button is chosen again. ParamFromControls asks the same switches, so text
// in a disabled field does not reach a run.
void UpdateControlStatus(ui::LWindow& window) {
  const bool userNaming = IsBatchOptionOn(window, kUserNaming);
  SetEnabled(Pane(window, kCounter), userNaming);
  SetEnabled(Pane(window, kNamePattern), userNaming);
  const bool styleSet = IsBatchOptionOn(window, kUseStyleSet);
  SetEnabled(Pane(window, kStyleSet), styleSet);
  SetEnabled(Pane(window, kResetStyles), styleSet);
}

// Word documents hold equations, never whole documents of one kind: the
// pictures may come along, and "same format" becomes the QXF document.
void FollowReadFormat(ui::LWindow& window) {
  ui::LPane& pictures = Pane(window, kWordPictures);
  if (ReadFormatOfItem(Pane(window, kReadFormat).GetValue()) == BatchConvert::kWordDocument) {
    pictures.Enable();
    ui::LPane& save = Pane(window, kSaveFormat);
    // This goes one way: leaving Word documents does not bring "same format" back. Since the
    // function runs again after each obeyed message, picking "same format" while Word is being
    // read is undone at once.
    if (save.GetValue() == kSaveSameFormatItem) save.SetValue(kSaveQxfItem);
  } else {
    pictures.Disable();
  }
}

std::vector<std::string> StyleSetItems() {
  // The factory entry must stay first to match kFactoryStyleItem. The separator takes item 2, so
  // the first named set is item 3.
  std::vector<std::string> items = {"Factory Settings", "-"};
  std::vector<StyleSetSpec> specs(kStyleSetListCapacity);
  const int count = ListStyleSets(specs.data(), kStyleSetListCapacity);
  for (int i = 0; i < count; ++i) items.push_back(PStringToString(specs[static_cast<std::size_t>(i)].m_Name));
  return items;
}

void InitControls(ui::LWindow& window, const BatchWindowChoices& choices) {
  const CPref& prefs = CPref::GetDefault();
  const NamingGroup& naming = prefs.m_Naming[kNamingBatchConvert];
  Pane(window, kDefaultNaming).SetValue(naming.m_UseDefaultFormat ? 1 : 0);
  // The two radio buttons show one preference, so they start as opposites.
  Pane(window, kUserNaming).SetValue(naming.m_UseDefaultFormat ? 0 : 1);
  Pane(window, kReadFormat).SetValue(choices.readItem);
  Pane(window, kSaveFormat).SetValue(choices.saveItem);
  Pane(window, kRenameConflict).SetValue(choices.renameConflict);
  Pane(window, kUseStyleSet).SetValue(choices.useStyleSet);
  Pane(window, kResetStyles).SetValue(choices.resetStyles);
  TextField(window, kNamePattern).SetText(naming.m_UserFormat);
  TextField(window, kCounter).SetText(std::to_string(naming.m_NextValue));
  Pane(window, kWriteLog).SetValue(prefs.m_BatchConvertLog ? 1 : 0);
  Pane(window, kWordPictures).SetValue(prefs.m_ExtractWordImages ? 1 : 0);
  ui::LPane& styles = Pane(window, kStyleSet);
  styles.SetItems(StyleSetItems());
  // The maximum follows the list just built: with two named sets there are four items. The
  // selection starts at the factory entry each time, as the chosen set is not among the remembered
  // choices.
  styles.SetMaxValue(static_cast<std::int32_t>(styles.Items().size()));
  styles.SetValue(kFactoryStyleItem);
  // These two read the values set above, so they come last; the first may also replace the save
  // format.
  FollowReadFormat(window);
  UpdateControlStatus(window);
}

// Holds what lasts between windows without being a preference. It is called on Cancel as well as
// before a run, whereas the naming, log and picture settings are stored for a run alone.
void KeepChoices(ui::LWindow& window, BatchWindowChoices* choices) {
  if (!choices) return;
  choices->readItem = Pane(window, kReadFormat).GetValue();
  choices->saveItem = Pane(window, kSaveFormat).GetValue();
  choices->renameConflict = IsBatchOptionOn(window, kRenameConflict);
  choices->useStyleSet = IsBatchOptionOn(window, kUseStyleSet);
  choices->resetStyles = IsBatchOptionOn(window, kResetStyles);
}

void SavePreferences(ui::LWindow& window) {
  CPref& prefs = CPref::GetDefault();
  // The counter field is not stored here: its next value is known only after the run, and Convert
  // stores it then. A failed write is reported but does not stop the run, which uses the values in
  // memory.
  NamingGroup& naming = prefs.m_Naming[kNamingBatchConvert];
  naming.m_UseDefaultFormat = IsBatchOptionOn(window, kDefaultNaming) ? 1 : 0;
  naming.m_UserFormat = TextField(window, kNamePattern).GetText();
  prefs.m_BatchConvertLog = IsBatchOptionOn(window, kWriteLog) ? 1 : 0;
  prefs.m_ExtractWordImages = IsBatchOptionOn(window, kWordPictures) ? 1 : 0;
  if (!prefs.SavePref()) say_notify("The batch settings could not be written; they hold until the editor quits.");
}

// The chosen files and folders, as the file system names them, beside the
// list that shows them.
class ChosenItems {
 public:
  // Duplicates are found by comparing the text of the paths, so one file reached by two different
  // spellings is listed twice. Empty paths are dropped. The last entry ends up selected even when
  // nothing was added, and an empty list gets the value 0.
  void Add(const std::vector<std::string>& paths, ui::LWindow& window) {
    for (const std::string& path : paths)
      if (!path.empty() && std::find(m_Paths.begin(), m_Paths.end(), path) == m_Paths.end()) m_Paths.push_back(path);
    Show(window, static_cast<std::int32_t>(m_Paths.size()));
  }
  void RemoveSelected(ui::LWindow& window) {
    // The list's value counts from 1 and 0 means no selection, which becomes row -1 here and is
    // answered with a beep.
    const std::int32_t row = Pane(window, kItems).GetValue() - 1;
    if (row < 0 || row >= static_cast<std::int32_t>(m_Paths.size())) {
      SysBeep();
      return;
    }
    m_Paths.erase(m_Paths.begin() + row);
    // The selection stays in place, on the entry that moved up, or steps back at the end. Removing
    // item 2 of 3 gives min(2, 2) = 2; removing item 3 of 3 gives min(3, 2) = 2; removing the sole
    // item gives 0.
    Show(window, std::min(row + 1, static_cast<std::int32_t>(m_Paths.size())));
  }
  const std::vector<std::string>& Paths() const { return m_Paths; }

 private:
  // Each change to the paths has to end here, because the pane holds its own items, maximum and
  // value, and Remove is enabled just while there is something to remove.
  void Show(ui::LWindow& window, std::int32_t selected) {
    ui::LPane& list = Pane(window, kItems);
    list.SetItems(m_Paths);
    list.SetMaxValue(static_cast<std::int32_t>(m_Paths.size()));
    list.SetValue(selected);
    SetEnabled(Pane(window, kRemove), !m_Paths.empty());
  }
  std::vector<std::string> m_Paths;
};

// The log of the run, or none: when it was asked for and cannot be had the
// user learns it now and chooses between a run without it and no run.
bool OpenLogOrAsk(ui::LWindow& window, std::FILE*& log, std::string& path) {
  // Both results are cleared first, so true with a null `log` means a run without one, either
  // because none was asked for or because the user agreed to do without.
  log = nullptr;
  path.clear();
  if (!IsBatchOptionOn(window, kWriteLog)) return true;
  const NamingGroup& naming = CPref::GetDefault().m_Naming[kNamingBatchConvert];
  std::string why;
  // An empty folder sends OpenBatchLog straight to the user-data folder; a given one is tried
  // first. On failure `path` names the last place tried, which the question below shows.
  log = OpenBatchLog(naming.m_UseLocation ? naming.m_LocationPath : std::string(), path, why);
  if (log) return true;
  const std::string question = "The log \"" + path + "\" cannot be written (" + why + "). Convert without a log?";
  ParamText(Utf8ToMacRoman(question));
  // Cleared once the question holds it; otherwise SayOutcome would name a log that was not
  // written.
  path.clear();
  return ShowAlert(AlertKind::Caution, kCautionAlert) == kAlertOK;
}

// Why the run converted nothing, said as a sentence of its own.
void SayRunRefused(const std::string& refusal) {
  std::string text = refusal + ".";
  // The added full stop means there is a first character even for an empty refusal. The cast to
  // unsigned char is needed because toupper is undefined for negative values other than EOF.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  // Passed through "%s" so that a percent sign in the text is not taken as a format.
  say_notify("%s", Utf8ToMacRoman(text).c_str());
}

void SayOutcome(const BatchWindowOutcome& outcome) {
  // A refusal stands in place of the counts, since the run then converted nothing.
  if (!outcome.counts.refused.empty()) {
    SayRunRefused(outcome.counts.refused);
    return;
  }
  std::string text =
      std::to_string(outcome.counts.converted) + " of " + std::to_string(outcome.counts.tried) + " files converted.";
  text += outcome.logPath.empty() ? " No log was written." : " The log is \"" + outcome.logPath + "\".";
  say_notify("%s", Utf8ToMacRoman(text).c_str());
}

class BatchWindowRun {
 public:
  // The session is held by reference and must outlive this object; RunBatchConvertWindow finishes
  // the run within the one expression.
  explicit BatchWindowRun(const BatchWindowSession& session) : m_Session(session) {}

  BatchWindowOutcome Run() {
    ui::StDialogHandler handler(kBatchConvertDialogID, m_Session.super);
    ui::LWindow* window = handler.GetDialog();
    if (!window) ThrowFramework(kErrNilPointer);
    m_Window = window;
    InitControls(*window, m_Session.choices ? *m_Session.choices : BatchWindowChoices{});
    // Adding nothing still brings the pane into step with the empty list and disables Remove.
    m_Items.Add({}, *window);
    // A window of another class still works, just without dropping files. The callback refers to
    // this object and to the window, so it must not be called after Run returns.
    if (auto* drops = dynamic_cast<BatchDropWindow*>(window))
      drops->SetPathsDropped([this, window](const std::vector<std::string>& paths) { m_Items.Add(paths, *window); });
    window->Show();
    for (;;) {
      // A session with its own message source drives the window through it; otherwise the dialog
      // handler waits for the user.
      const ui::MessageT message = m_Session.messages ? m_Session.messages->Next(handler, *window) : handler.DoDialog();
      if (message == ui::kMessageCancel) {
        // The window may be gone already (closed with the program).
        if (handler.GetDialog()) KeepChoices(*window, m_Session.choices);
        return {};
      }
      if (message == ui::kMessageOK) {
        // An empty result means the window stays: the message is used up and the loop waits for
        // the next.
        if (std::optional<BatchWindowOutcome> outcome = Convert()) return *outcome;
        continue;
      }
      Obey(message);
      // Done after every such message because the read and save pop-ups have no case in Obey, yet
      // a change in either may call for an adjustment.
      FollowReadFormat(*window);
    }
  }

 private:
  void Obey(ui::MessageT message) {
    ui::LWindow& window = *m_Window;
    switch (message) {
      case kAddFiles: m_Items.Add(AskOpenFiles("Add Files to Convert", {}), window); return;
      case kAddFolder:
        m_Items.Add({ui::CurrentFileDialogs().RunChooseFolder("Add a Folder to Convert")}, window);
        return;
      case kRemove: m_Items.RemoveSelected(window); return;
      case kOptions: RunImportExportOptions(m_Session.super, kPanelFolders, m_Session.styleSets); return;
      case kDefaultNaming:
      case kUserNaming: {
        // The message is also the ID of the button clicked, so its state can be read directly and
        // the other button gets the opposite. With kUserNaming now on, kDefaultNaming is set to 0.
        const bool on = IsBatchOptionOn(window, message);
        Pane(window, message == kDefaultNaming ? kUserNaming : kDefaultNaming).SetValue(on ? 0 : 1);
        UpdateControlStatus(window);
        return;
      }
      case kUseStyleSet: UpdateControlStatus(window); return;
      default: return;
    }
  }

  // The run, when the window's settings allow one; nothing when the window stays.
  std::optional<BatchWindowOutcome> Convert() {
    ui::LWindow& window = *m_Window;
    // The checks come before anything is stored or opened, so an attempt stopped by one of them
    // leaves preferences and log untouched.
    if (m_Items.Paths().empty()) {
      SysBeep();
      return std::nullopt;
    }
    if (IsBatchOptionOn(window, kUserNaming)) {
      const std::string problem = NamePatternProblem(TextField(window, kNamePattern).GetText());
      if (!problem.empty()) {
        say_notify("%s", Utf8ToMacRoman(problem).c_str());
        // Selecting the text and moving the focus lets the user type a replacement at once.
        TextField(window, kNamePattern).SelectAll();
        TextField(window, kNamePattern).BecomeTarget();
        return std::nullopt;
      }
    }
    BatchWindowOutcome outcome;
    outcome.param = ParamFromControls(window);
    // A style set gone since the window listed it refuses the run, and the
    // window stays for another choice.
    if (const std::string refusal = batch::BatchStyleSet::Resolve(outcome.param).Refusal(); !refusal.empty()) {
      SayRunRefused(refusal);
      return std::nullopt;
    }
    // Stored ahead of the log question, which reads its folder from the preferences. Declining to
    // go on without a log therefore still leaves the new settings saved.
    SavePreferences(window);
    KeepChoices(window, m_Session.choices);
    std::FILE* log = nullptr;
    if (!OpenLogOrAsk(window, log, outcome.logPath)) return std::nullopt;
    BatchConvert run;
    for (const std::string& item : m_Items.Paths()) run.CollectItem(item);
    outcome.param.logFile = log;
    // Zero jobs in the session stands for one thread per available core.
    const unsigned jobs = m_Session.jobs ? m_Session.jobs : AvailableCores();
    outcome.counts = RunWithProgress(run, outcome.param, jobs, m_Session.super, m_Session.messages);
    outcome.ran = true;
    // The outcome carries these settings back to the caller, so the pointer is cleared before the
    // file is closed and cannot be used afterwards.
    outcome.param.logFile = nullptr;
    if (log) std::fclose(log);
    // Stored at once, so a crash before the next save does not hand the
    // same numbers out again.
    CPref& prefs = CPref::GetDefault();
    if (!prefs.m_Naming[kNamingBatchConvert].m_UseDefaultFormat) {
      // The counter went into the run from the window's field and is read back from the same
      // settings. If it stands at 15 now, the next window opens with 15 in that field, through
      // InitControls.
      prefs.m_Naming[kNamingBatchConvert].m_NextValue = outcome.param.counter;
      if (!prefs.SavePref()) say_notify("The next counter value could not be written.");
    }
    SayOutcome(outcome);
    return outcome;
  }

  const BatchWindowSession& m_Session;
  ui::LWindow* m_Window = nullptr;
  ChosenItems m_Items;
};

ui::WindowDescription BatchWindow() {
  std::vector<ui::PaneDescription> panes;
  panes.push_back(Caption(kMargin, kMargin, kListWidth, "Files and folders to convert:"));
  const short listTop = kMargin + kRowHeight;
  panes.push_back(Control(ui::kClassListBox, kItems, At(listTop, kMargin, kListWidth, kListHeight)));
  const short buttonsTop = listTop + kListHeight + 8;
  constexpr short kButton = 96;
  // The three buttons fill the list's width of 300, with gaps of 6: they span 0 to 96, 102 to 210
  // and 216 to 300, measured from the margin.
  panes.push_back(Button(kAddFiles, buttonsTop, kMargin, kButton, "Add Files…"));
  panes.push_back(Button(kAddFolder, buttonsTop, kMargin + kButton + 6, kButton + 12, "Add Folder…"));
  panes.push_back(Button(kRemove, buttonsTop, kMargin + 2 * kButton + 24, kButton - 12, "Remove"));

  const short left = kSettingsLeft;
  const short fieldLeft = left + kBatchLabelWidth;
  const short fieldWidth = kSettingsWidth - kBatchLabelWidth;
  // The right column is laid out downwards from here: each row uses `top` and then moves it on, so
  // a new row needs its own step.
  short top = kMargin;
  panes.push_back(Caption(top, left, kBatchLabelWidth, "Read:"));
  panes.push_back(PopUp(kReadFormat, top, fieldLeft, fieldWidth, kReadItems));
  top += kRowHeight;
  panes.push_back(Caption(top, left, kBatchLabelWidth, "Save as:"));
  panes.push_back(PopUp(kSaveFormat, top, fieldLeft, fieldWidth, kSaveItems));
  top += kRowHeight;
  panes.push_back(Button(kOptions, top, fieldLeft, fieldWidth, "Options…"));
  top += kRowHeight + 10;
  panes.push_back(RadioButton(kDefaultNaming, top, left, kSettingsWidth, "Name each file after its document"));
  top += kRowHeight;
  panes.push_back(RadioButton(kUserNaming, top, left, kSettingsWidth, "Name files with a pattern:"));
  top += kRowHeight;
  panes.push_back(Caption(top, left + 20, kBatchLabelWidth - 20, "Pattern:"));
  panes.push_back(layout::Field(kNamePattern, top, fieldLeft, fieldWidth));
  top += kRowHeight;
  panes.push_back(Caption(top, left + 20, kBatchLabelWidth - 20, "Next {#}:"));
  panes.push_back(layout::Field(kCounter, top, fieldLeft, 80));
  top += kRowHeight;
  panes.push_back(CheckBox(kRenameConflict, top, left, kSettingsWidth, "Rename a file already there"));
  top += kRowHeight + 10;
  panes.push_back(CheckBox(kUseStyleSet, top, left, kBatchLabelWidth, "Style set:"));
  // The one entry is a placeholder; InitControls puts in the style sets found when the window
  // opens.
  panes.push_back(PopUp(kStyleSet, top, fieldLeft, fieldWidth, {"Factory Settings"}));
  top += kRowHeight;
  panes.push_back(CheckBox(kResetStyles, top, left + 20, kSettingsWidth - 20, "Reset to default styles first"));
  top += kRowHeight + 10;
  panes.push_back(CheckBox(kWriteLog, top, left, kSettingsWidth, "Write the log BatchConvert.log"));
  top += kRowHeight;
  panes.push_back(CheckBox(kWordPictures, top, left, kSettingsWidth, "Extract pictures from Word documents"));

  // The foot is placed below the left column's buttons alone. Rows added at the right do not push
  // it down, so their total height has to be checked against it.
  const int footTop = buttonsTop + 26 + kMargin;
  panes.push_back(ui::ControlPane(
      ui::kClassPushButton, ui::kMessageCancel,
      ui::FrameOf(kBatchWindowWidth - 2 * kFootButtonWidth - kFootButtonGap - kMargin, footTop, kFootButtonWidth, 26),
      "Cancel"));
  panes.push_back(ui::ControlPane(
      ui::kClassPushButton, ui::kMessageOK,
      ui::FrameOf(kBatchWindowWidth - kFootButtonWidth - kMargin, footTop, kFootButtonWidth, 26), "Convert"));
  return ModalDialog(kBatchConvertDialogID, kClassBatchConvertDialog, "Select files/folders to convert",
                     kBatchWindowWidth, footTop + 26 + kMargin, std::move(panes));
}

}  // namespace

BatchConvert::ConvertParam ParamFromControls(ui::LWindow& window) {
  BatchConvert::ConvertParam param;
  param.readFilter = ReadFormatOfItem(Pane(window, kReadFormat).GetValue());
  if (IsBatchOptionOn(window, kUserNaming)) {
    param.nameMacro = TextField(window, kNamePattern).GetText();
    // Text that does not start with a number counts as 0, and what follows the digits is ignored:
    // "12a" gives 12.
    param.counter = CounterOfText(TextField(window, kCounter).GetText());
  }
  // The colour setting is passed by reference and changes for items 4 to 7 alone: item 4 turns it
  // on for PICT, item 6 turns it off for EPS. Other items leave the default of the settings.
  const SaveFormat save = SaveFormatOfItem(Pane(window, kSaveFormat).GetValue(), param.colour);
  param.saveType = save.saveType;
  param.sameFormat = save.sameFormat;
  if (IsBatchOptionOn(window, kUseStyleSet)) {
    ui::LPane& styles = Pane(window, kStyleSet);
    const std::int32_t item = styles.GetValue();
    const std::vector<std::string>& names = styles.Items();
    // Item numbers start at 1 and the names at 0, so item 3 is names[2]. A separator or a value
    // outside the list matches neither branch and leaves the style choice at its default.
    if (item == kFactoryStyleItem) {
      param.styleName = BatchConvert::StyleChoice::kFactory;
    } else if (item >= 1 && item <= static_cast<std::int32_t>(names.size()) && names[item - 1] != "-") {
      param.styleName = BatchConvert::StyleChoice::kNamed;
      param.styleSetName = names[static_cast<std::size_t>(item - 1)];
    }
    // Read inside the style set branch, so a tick left in the disabled box has no effect.
    param.resetStyles = IsBatchOptionOn(window, kResetStyles);
  }
  param.renameConflict = IsBatchOptionOn(window, kRenameConflict);
  const CPref& prefs = CPref::GetDefault();
  param.locationPath = prefs.m_Naming[kNamingBatchConvert].m_LocationPath;
  param.extractImages = IsBatchOptionOn(window, kWordPictures);
  return param;
}

BatchWindowOutcome RunBatchConvertWindow(const BatchWindowSession& session) { return BatchWindowRun(session).Run(); }

void RegisterBatchConvertDialog() {
  // The creator registered here makes a BatchDropWindow, which is what lets the cast in Run
  // succeed and dropped files reach the list. The description names the same class ID.
  ui::URegistrar::RegisterClass(kClassBatchConvertDialog, ui::WindowCreatorFor<BatchDropWindow>());
  ui::UReanimator::RegisterWindowDescription(BatchWindow());
  RegisterBatchProgressWindow();
}

}  // namespace vorne::dialogs
