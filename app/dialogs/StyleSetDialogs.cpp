/*
 * Runs the modal window in which a user applies and manages the style sets of a folder.
 * StyleSetSession drives it: a message from NextMessage either ends the window or goes through
 * Obey to one action, and saving a new set, renaming and deleting end in Refill, so rows and
 * buttons match the folder again. The session captures the equation's information and settings
 * when it is built, and Cancel puts them back if a set was applied. RegisterStyleSetDialogs has to
 * run first, since the windows are made from the descriptions registered there.
 */
#include "app/dialogs/StyleSetDialogs.h"

#include "app/dialogs/DialogLayout.h"
#include "app/dialogs/StyleSetNames.h"
#include "editor/CEqEdit.h"
#include "editor/CStyleSet.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetHost.h"
#include "foundation/HString.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/FrameworkException.h"
#include "platform/fs/UserFolders.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/DialogHandler.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Registrar.h"

#include <dirent.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

namespace vorne::dialogs {

namespace {

using namespace layout;
using namespace sspane;

constexpr unsigned short kDuplicateNameText = 32;
constexpr unsigned short kDeleteQuestionText = 33;
constexpr unsigned short kStyleSetCautionAlert = 128;
constexpr short kStyleSetListWidth = 260;
constexpr short kStyleSetListHeight = 240;
// The button column is placed from the list's width, so a wider list moves the buttons and widens
// the window.
constexpr short kButtonLeft = kMargin + kStyleSetListWidth + kMargin;
constexpr short kStyleSetButtonWidth = 150;

// Byte 0 holds the length and the text starts at byte 1: a first byte of 5 yields the next five
// bytes, unconverted.
std::string NameOf(const StyleSetSpec& spec) {
  return std::string(reinterpret_cast<const char*>(spec.m_Name + 1), spec.m_Name[0]);
}

// Alerts show the program's single-byte text.
std::string AlertText(const std::string& utf8) { return Utf8ToMacRoman(utf8); }

constexpr const char* kRefusedNameText =
    "A style set's name cannot hold \"/\" or control characters, and cannot be \".\" or \"..\".";

// A row of the window's list is an index into m_Specs, so both must come from the same Read. The
// name dialogs' checks read again, which is why Refill follows them.
class StyleSetList {
 public:
  void Read() {
    // ListStyleSets fills an array it is given, so the vector is grown to full capacity first and
    // then cut to the count; a negative count leaves it empty.
    m_Specs.assign(kStyleSetListCapacity, StyleSetSpec{});
    const int count = ListStyleSets(m_Specs.data(), kStyleSetListCapacity);
    m_Specs.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
  }
  const std::vector<StyleSetSpec>& Specs() const { return m_Specs; }
  // Any row outside the list, such as the -1 of no selection, yields null, which the actions test
  // for. The pointer lasts only until the next Read.
  const StyleSetSpec* At(std::int32_t row) const {
    return row >= 0 && row < static_cast<std::int32_t>(m_Specs.size()) ? &m_Specs[static_cast<std::size_t>(row)]
                                                                       : nullptr;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const StyleSetSpec& spec : m_Specs) names.push_back(NameOf(spec));
    return names;
  }

 private:
  std::vector<StyleSetSpec> m_Specs;
};

// Whether the folder holds more entries than the list looks at.
bool FolderHoldsMore() {
  std::string folder;
  if (!getStyleSetFolder(folder)) return false;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  int entries = 0;
  // Names that begin with a dot are not counted. Counting stops at the first entry past the
  // capacity, which already settles the answer.
  while (const dirent* e = ::readdir(dir))
    if (e->d_name[0] != '.' && ++entries > kStyleSetListCapacity) break;
  ::closedir(dir);
  return entries > kStyleSetListCapacity;
}

void ShowList(ui::LWindow& dialog, const StyleSetList& list) {
  ui::LPane* pane = dialog.FindPaneByID(kList);
  pane->SetItems(list.Names());
  pane->SetMaxValue(static_cast<std::int32_t>(list.Specs().size()));
  // List values count from 1, so 0 clears the selection.
  pane->SetValue(0);
  if (ui::LPane* more = dialog.FindPaneByID(kMoreNote)) {
    if (FolderHoldsMore())
      more->Show();
    else
      more->Hide();
  }
}

// Turns the list's value into an index for StyleSetList::At: the third row's 3 becomes 2, and 0
// for no selection becomes -1.
std::int32_t SelectedRow(ui::LWindow& dialog) { return dialog.FindPaneByID(kList)->GetValue() - 1; }

void EnableSelectionButtons(ui::LWindow& dialog) {
  const bool selected = SelectedRow(dialog) >= 0;
  for (ui::PaneIDT id : {kOverwrite, kRename, kDelete, kMakeDefault, sspane::kApply})
    if (ui::LPane* b = dialog.FindPaneByID(id)) {
      if (selected)
        b->Enable();
      else
        b->Disable();
    }
}

// The window listens to its list: a selection enables the buttons that act on it.
class CStyleSetDlg : public ui::LWindow, public ui::LListener {
 public:
  using LWindow::LWindow;
  // Creation fails here when one of these panes is missing, so later code can use the list without
  // a test. The note is not among them, hence the test in ShowList.
  void FinishCreateSelf() override {
    for (ui::PaneIDT id : {ui::PaneIDT{kSave}, ui::PaneIDT{kOverwrite}, ui::PaneIDT{kRename}, ui::PaneIDT{kDelete},
                           ui::PaneIDT{kMakeDefault}, ui::PaneIDT{sspane::kApply}, kList})
      if (!FindPaneByID(id)) ThrowFramework(kErrNilPointer);
    FindPaneByID(kList)->AddListener(this);
    EnableSelectionButtons(*this);
  }
  void ListenToMessage(ui::MessageT message, void*) override {
    if (message == kList) EnableSelectionButtons(*this);
  }
};

class CNameDialog : public ui::LWindow {
 public:
  using LWindow::LWindow;
  // AskName uses the field under kName straight after its cast, so a dialog without one has to
  // fail here.
  void FinishCreateSelf() override {
    if (!dynamic_cast<ui::LEditText*>(FindPaneByID(kName))) ThrowFramework(kErrNilPointer);
  }
};

ui::MessageT NextMessage(ui::StDialogHandler& handler, ui::LWindow& dialog, DialogMessages* messages) {
  return messages ? messages->Next(handler, dialog) : handler.DoDialog();
}

// Messages other than OK and Cancel are dropped.
ui::MessageT RunUntilEnd(ui::StDialogHandler& handler, ui::LWindow& dialog, DialogMessages* messages) {
  ui::MessageT m = ui::kMessageNothing;
  while ((m = NextMessage(handler, dialog, messages)) != ui::kMessageOK && m != ui::kMessageCancel) {
  }
  return m;
}

// Asks for a name until one is taken or the user cancels. `check` says why
// a name is refused (empty: taken).
template <typename Check>
bool AskName(ui::LCommander* super, DialogMessages* messages, ui::ResIDT id, const std::string& start,
             std::string& name, Check check) {
  ui::StDialogHandler handler(id, super);
  ui::LWindow* dialog = handler.GetDialog();
  if (!dialog) ThrowFramework(kErrNilPointer);
  auto* field = dynamic_cast<ui::LEditText*>(dialog->FindPaneByID(kName));
  field->SetText(start);
  field->SelectAll();
  field->BecomeTarget();
  dialog->Show();
  while (RunUntilEnd(handler, *dialog, messages) == ui::kMessageOK) {
    // Overwritten at each OK, so after a cancel the name may be one that was refused; only a true
    // result makes it valid.
    name = field->GetText();
    if (name.empty()) {
      SysBeep();
      continue;
    }
    // The check also does the work, writing or renaming the set. False therefore keeps the dialog
    // open, with the typed text, for another try.
    if (check(name)) return true;
  }
  return false;
}

class StyleSetSession {
 public:
  StyleSetSession(ui::LCommander* super, CEqEdit* equation, CStyleSetManager* manager, DialogMessages* messages)
      : m_Super(super), m_Messages(messages), m_Set(equation, manager), m_Manager(manager) {
    // Everything applying may change, to put back on Cancel.
    HString information, settings;
    qxf::QxfWriter writer(*equation);
    writer.eq_save_setting(settings, qxf::kColorSaveAll);
    writer.eq_save_information(information);
    // Information goes before settings, although written second, to make the one text that
    // setStyleSetWithContent gets on Cancel. A null text() is replaced because a string cannot be
    // built from null.
    m_Snapshot.assign(information.text() ? information.text() : "", information.length());
    m_Snapshot.append(settings.text() ? settings.text() : "", settings.length());
  }

  void Run() {
    ui::StDialogHandler handler(kStyleSetDialogID, m_Super);
    ui::LWindow* dialog = handler.GetDialog();
    if (!dialog) ThrowFramework(kErrNilPointer);
    m_Dialog = dialog;
    // Refill reads m_Dialog, so it follows the assignment; it precedes Show so that the window
    // appears with its rows in place.
    Refill();
    dialog->Show();
    for (;;) {
      const ui::MessageT message = NextMessage(handler, *dialog, m_Messages);
      // A double click on a set is OK with that set chosen.
      if (message == ui::kMessageOK || message == ui::kMessageListDoubleClick) {
        // With no row selected Apply changes nothing and the window still closes; sets applied
        // earlier stay in force.
        Apply(SelectedRow(*dialog));
        return;
      }
      if (message == ui::kMessageCancel) {
        // One snapshot is enough however many sets were applied: after applying two in turn,
        // Cancel goes back to the settings before the first. Changes to the folder are not undone.
        if (m_Set.m_Applied && m_Manager) m_Manager->setStyleSetWithContent(m_Snapshot);
        Redraw();
        return;
      }
      Obey(message);
    }
  }

 private:
  // ShowList drops the selection, so the buttons are set after it.
  void Refill() {
    m_List.Read();
    ShowList(*m_Dialog, m_List);
    EnableSelectionButtons(*m_Dialog);
  }
  void Redraw() {
    if (m_Manager && m_Manager->Host()) m_Manager->Host()->RedrawFrontEquation();
  }
  bool Apply(std::int32_t row) {
    const StyleSetSpec* spec = m_List.At(row);
    std::string text;
    if (!spec || !m_Set.loadSelectedStyleSet(*spec, text)) return false;
    if (!m_Set.setStyleSet(text)) return false;
    // Reached only when both loading and installing succeeded. This class never clears it, so a
    // later Apply that fails still leaves Cancel the earlier one to put back.
    m_Set.m_Applied = 1;
    Redraw();
    return true;
  }
  bool Save(const std::string& name) {
    if (m_Set.saveStyleSetOfDocument(name)) return true;
    // Copied at once, because the folder lookup and text conversions below could change errno
    // before the reason is chosen.
    const int error = errno;
    std::string folder;
    const std::string where = getStyleSetFolder(folder) ? folder : "the style-set folder";
    say_notify("The style set \"%s\" could not be saved in \"%s\": %s.", AlertText(name).c_str(),
               AlertText(where).c_str(),
               error == ENOSPC                     ? "the disk is full"
               : error == EACCES || error == EPERM ? "no permission"
                                                   : "it could not be written");
    return false;
  }
  void SaveNew() {
    std::string name;
    AskName(m_Super, m_Messages, kSaveStyleSetDialogID, {}, name, [&](const std::string& n) {
      // Read again at each OK, so a set added to the folder while the dialog is open counts as a
      // duplicate.
      m_List.Read();
      switch (JudgeStyleSetName(n, m_List.Names())) {
        case StyleSetNameVerdict::kTaken: return Save(n);
        case StyleSetNameVerdict::kDuplicate: NoteAlertToUser(texts::kMessageList, kDuplicateNameText); return false;
        // AskName has already turned away an empty name, so what arrives here is a refused one.
        default: say_notify("%s", kRefusedNameText); return false;
      }
    });
    Refill();
  }
  // Here an existing name is wanted, so it goes to Save without JudgeStyleSetName, once the alert
  // returns 1. The names stay the same and no Refill is needed.
  void Overwrite() {
    const StyleSetSpec* spec = m_List.At(SelectedRow(*m_Dialog));
    if (!spec) return;
    const std::string name = NameOf(*spec);
    std::string question = "Replace the style set \"" + name + "\" with this equation's settings?";
    ParamText(Utf8ToMacRoman(question));
    if (ShowAlert(AlertKind::Caution, static_cast<std::int16_t>(kStyleSetCautionAlert)) != 1) return;
    Save(name);
  }
  void Rename() {
    const StyleSetSpec* spec = m_List.At(SelectedRow(*m_Dialog));
    if (!spec) return;
    // A copy, because the check below calls m_List.Read(), which refills the vector that spec
    // points into.
    const StyleSetSpec chosen = *spec;
    const std::string old = NameOf(chosen);
    std::string name;
    AskName(m_Super, m_Messages, kRenameStyleSetDialogID, old, name, [&](const std::string& n) {
      m_List.Read();
      switch (JudgeStyleSetName(n, m_List.Names(), old)) {
        // The dialog closes as if done, and no rename is attempted.
        case StyleSetNameVerdict::kSameAsOld: return true;
        case StyleSetNameVerdict::kDuplicate: NoteAlertToUser(texts::kMessageList, kDuplicateNameText); return false;
        case StyleSetNameVerdict::kTaken: break;
        default: say_notify("%s", kRefusedNameText); return false;
      }
      if (m_Manager && m_Manager->renameStyleSet(chosen, n)) return true;
      say_notify("The style set \"%s\" could not be renamed.", AlertText(old).c_str());
      return false;
    });
    Refill();
  }
  void Delete() {
    const StyleSetSpec* spec = m_List.At(SelectedRow(*m_Dialog));
    if (!spec) return;
    if (CautionAlertToUser(texts::kMessageList, kDeleteQuestionText, kStyleSetCautionAlert) != 1) return;
    if (m_Manager && !m_Manager->deleteStyleSet(*spec))
      say_notify("The style set \"%s\" could not be deleted.", AlertText(NameOf(*spec)).c_str());
    // Done after a failed deletion too, so the rows show what the folder holds now.
    Refill();
  }
  // Works from the selected set's stored text, not the equation's present settings, and leaves
  // m_Applied alone.
  void MakeDefault() {
    const StyleSetSpec* spec = m_List.At(SelectedRow(*m_Dialog));
    std::string text;
    if (spec && m_Set.loadSelectedStyleSet(*spec, text)) m_Set.makeDefault(text);
  }
  void Obey(ui::MessageT message) {
    switch (message) {
      case kSave: SaveNew(); return;
      case kOverwrite: Overwrite(); return;
      case kRename: Rename(); return;
      case kDelete: Delete(); return;
      case kMakeDefault: MakeDefault(); return;
      case sspane::kApply: Apply(SelectedRow(*m_Dialog)); return;
      default: return;
    }
  }

  ui::LCommander* m_Super;
  DialogMessages* m_Messages;
  CStyleSet m_Set;
  CStyleSetManager* m_Manager;
  std::string m_Snapshot;
  StyleSetList m_List;
  ui::LWindow* m_Dialog = nullptr;
};

// Builds both name dialogs, which differ in ID, class and title. Cancel starts 190 from the right
// margin: two widths of 90 and a gap of 10.
ui::WindowDescription NameDialog(ui::ResIDT id, ui::ClassIDT classId, const char* title) {
  constexpr short kWidth = 340, kHeight = 120;
  ui::WindowDescription d;
  d.id = id;
  d.kind = ui::WindowKind::Modal;
  d.root.classId = classId;
  d.root.text = title;
  d.root.frame = {0, 0, kHeight, kWidth};
  d.root.visible = false;
  d.root.children = {Caption(kMargin, kMargin, 80, "Name:"), Field(kName, kMargin, 100, kWidth - 100 - kMargin),
                     Button(ui::kMessageCancel, kHeight - 40, kWidth - kMargin - 190, 90, "Cancel"),
                     Button(ui::kMessageOK, kHeight - 40, kWidth - kMargin - 90, 90, "OK")};
  return d;
}

ui::WindowDescription StyleSetWindow() {
  constexpr short kWidth = kButtonLeft + kStyleSetButtonWidth + kMargin;
  // The 70 below the list hold the note, 4 under the list, and the closing buttons, 30 under it.
  constexpr short kHeight = kMargin + kStyleSetListHeight + 70;
  ui::WindowDescription d;
  d.id = kStyleSetDialogID;
  d.kind = ui::WindowKind::Modal;
  d.root.classId = kClassStyleSetDialog;
  d.root.text = "Style Sets";
  d.root.frame = {0, 0, kHeight, kWidth};
  d.root.visible = false;
  ui::PaneDescription list =
      Control(ui::kClassListBox, kList, At(kMargin, kMargin, kStyleSetListWidth, kStyleSetListHeight));
  d.root.children.push_back(list);
  const std::pair<ui::MessageT, const char*> buttons[] = {{kSave, "Save Current…"},       {kOverwrite, "Replace"},
                                                          {kRename, "Rename…"},           {kDelete, "Delete…"},
                                                          {kMakeDefault, "Make Default"}, {sspane::kApply, "Apply"}};
  short top = kMargin;
  // Steps of 34 put the sixth button at kMargin + 170, still beside the list, which ends at
  // kMargin + 240.
  for (const auto& [message, text] : buttons) {
    d.root.children.push_back(Button(message, top, kButtonLeft, kStyleSetButtonWidth, text));
    top = static_cast<short>(top + 34);
  }
  ui::PaneDescription more = Caption(kMargin + kStyleSetListHeight + 4, kMargin, kStyleSetListWidth,
                                     "The folder holds more style sets than listed.");
  more.id = kMoreNote;
  // Hidden until ShowList finds that the folder holds more.
  more.visible = false;
  d.root.children.push_back(more);
  d.root.children.push_back(Button(ui::kMessageCancel, kHeight - 40, kWidth - kMargin - 190, 90, "Cancel"));
  d.root.children.push_back(Button(ui::kMessageOK, kHeight - 40, kWidth - kMargin - 90, 90, "OK"));
  return d;
}

}  // namespace

void RunStyleSetDialog(ui::LCommander* super, CEqEdit* equation, CStyleSetManager* manager, DialogMessages* messages) {
  // The session's constructor dereferences the equation, so null has to leave before it.
  if (!equation) return;
  StyleSetSession(super, equation, manager, messages).Run();
  // Needed after Cancel as well, since sets saved, renamed or deleted in the window stay that way.
  if (manager) manager->updateStyleSetList();
}

// The save and rename dialogs share CNameDialog under two class IDs, each matching the ID in its
// window description.
void RegisterStyleSetDialogs() {
  ui::URegistrar::RegisterClass(kClassStyleSetDialog, ui::WindowCreatorFor<CStyleSetDlg>());
  ui::URegistrar::RegisterClass(kClassSaveStyleSetDialog, ui::WindowCreatorFor<CNameDialog>());
  ui::URegistrar::RegisterClass(kClassRenameStyleSetDialog, ui::WindowCreatorFor<CNameDialog>());
  ui::URegistrar::RegisterClass(kClassLoadStyleSetDialog, ui::WindowCreatorFor<ui::LWindow>());
  ui::UReanimator::RegisterWindowDescription(StyleSetWindow());
  ui::UReanimator::RegisterWindowDescription(
      NameDialog(kSaveStyleSetDialogID, kClassSaveStyleSetDialog, "Save Current Style Set"));
  ui::UReanimator::RegisterWindowDescription(
      NameDialog(kRenameStyleSetDialogID, kClassRenameStyleSetDialog, "Rename Style Set"));
}

}  // namespace vorne::dialogs
