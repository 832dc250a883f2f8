// The commands that concern the document as a whole: Save and Save As with
// the guard against equations wider than their maximum width, the colour
// commands, the style-set commands and the import of MathML and TeX files.
#include "MathMLConvert/Convert.h"
#include "foundation/TextIds.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "app/application/CEqFrameWnd.h"
#include "app/toolwindows/CColorWindow.h"
#include "app/application/UserDataFolder.h"
#include "app/dialogs/OpenFileChooser.h"
#include "app/dialogs/StyleSetDialogs.h"
#include "app/widgets/DialogFailure.h"
#include "app/document/CEqDocument.h"
#include "app/document/CImportTeX.h"
#include "app/document/DocumentClock.h"
#include "app/document/DocumentImport.h"
#include "app/document/DocumentList.h"
#include "editor/CEqEdit.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetHost.h"
#include "foundation/UtilAlerts.h"
#include "model/CPref.h"
#include "app/files/QXFile.h"
#include "platform/core/Limits.h"
#include "platform/res/StringLists.h"
#include "platform/core/PString.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/FileDialogs.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace vorne {

namespace {

constexpr ui::CommandT kCmdMathMLImport = 32151;
constexpr ui::CommandT kCmdTexImport = 32150;
constexpr ui::CommandT kDocumentCmdStyleSets = 10112;
constexpr ui::CommandT kCmdDefaultStyleSet = 10113;
constexpr ui::CommandT kCmdFactoryStyleSet = 10114;
constexpr ui::CommandT kCmdNamedStyleSet = 10115;
// A colour command carries its colour as an offset from this number: 20000 is index 0 of the
// equation's colour table, 20003 is index 3. ObeyCommand and FindCommandStatus both subtract it,
// so they have to agree on this base.
constexpr ui::CommandT kFirstColourCommand = 20000;
constexpr ui::CommandT kLastColourCommand = 29999;
// Commands the width guard stands before; no handler here carries them out.
constexpr ui::CommandT kGuardedCommands[] = {32130, 32131, 32132, 32133, 32136, 32137, 32138, 32142, 32146};
// The answer of the too-wide alert that stops the command; WidthGuard takes every other answer as
// permission.
constexpr short kTooWideCancel = 2;

// The menu's check mark.
constexpr std::uint16_t kDocumentCheckMark = 18;
// Save of a document made for a page-layout plug-in hands the equation back
// and closes the window; its menu item says so.
constexpr char kSaveItemText[] = "Save";
constexpr char kPluginSaveItemText[] = "Save and Return to Layout";

bool IsGuarded(ui::CommandT command) {
  for (ui::CommandT guarded : kGuardedCommands)
    if (command == guarded) return true;
  return false;
}

// Both ends belong to the range, so indexes 0 to 9999 are possible; whether the table has a colour
// there is found out later, through getUIDFromIndex.
bool IsColourCommand(ui::CommandT command) { return command >= kFirstColourCommand && command <= kLastColourCommand; }

// A style set is applied to the equation of the document the command came
// to, which is the front one when a user chose it.
class DocumentStyleSetHost : public StyleSetHost {
 public:
  // The host keeps only a reference, so it must not outlive the document. ObeyStyleSetCommand
  // keeps it on the stack for the length of one command.
  explicit DocumentStyleSetHost(CEqDocument& document) : m_Document(document) {}
  CEqEdit* FrontEquation() override { return m_Document.Equation(); }
  void RedrawFrontEquation() override {
    if (CEqFrameWnd* window = m_Document.Window()) window->RedrawEquation(true);
  }
  void UpdateColorList() override {
    if (auto* colours = toolwindows::TheColorWindow()) colours->updateColorListBox();
  }

 private:
  CEqDocument& m_Document;
};

}  // namespace

// Returns false only for a command that is none of the four. A missing equation, a missing name or
// a list that does not load changes nothing, but the command still counts as handled.
bool CEqDocument::ObeyStyleSetCommand(ui::CommandT command, void* param) {
  if (!Equation()) return true;
  // The manager is given a pointer to the host, so the host is declared first and is destroyed
  // last.
  DocumentStyleSetHost host(*this);
  CStyleSetManager manager(&host);
  switch (command) {
    case kDocumentCmdStyleSets:
      // The lambda borrows the manager from this stack frame, so the dialog must have ended before
      // this function returns.
      widgets::RunDialogCommand(dialogs::kStyleSetDialogID,
                                [&] { dialogs::RunStyleSetDialog(this, Equation(), &manager); });
      break;
    case kCmdDefaultStyleSet: manager.setDefaultStyleSet(); break;
    case kCmdFactoryStyleSet: manager.setFactoryStyleSet(); break;
    case kCmdNamedStyleSet: {
      // The named command needs its parameter, the style set's name as a Pascal string (a length
      // byte, then the characters), and the list has to be loaded before a name is looked up.
      if (!param || !manager.loadStyleSetList()) break;
      const std::string name = PStringToString(static_cast<const unsigned char*>(param));
      manager.setStyleSetWithName(name.c_str());
      break;
    }
    default: return false;
  }
  return true;
}

// An equation wider than the width it is meant to keep is saved only when
// the user lets it be.
bool CEqDocument::WidthGuard() {
  // With nothing to measure there is nothing to object to, so the command may go on.
  if (!Equation() || !Equation()->m_Root) return true;
  HRect frame, bounds;
  Equation()->eq_get_all_frame(frame, bounds);
  // The absolute value keeps the width positive even when the frame's right edge lies left of its
  // left edge.
  const float width = std::fabs(static_cast<float>(frame.right - frame.left));
  const float maximum = Equation()->eq_get_view_value(SpacingEntry::kMaximumWidth, Equation()->eq_get_size_full());
  // A maximum of zero or less means no limit. The limit itself still passes: with a maximum of
  // 200, a width of 200 goes through and 200.5 brings up the alert.
  if (maximum <= 0 || width <= maximum) return true;
  unsigned char item[256];
  GetIndString(item, texts::kMessageList, texts::kTooWideMessage);
  // The text has to be set before ShowAlert, which displays it in the alert.
  ParamText(PStringToString(item));
  return ShowAlert(AlertKind::Note, texts::kConfirmAlertId) != kTooWideCancel;
}

bool CEqDocument::ObeyColourCommand(int index) {
  if (!Equation() || !Equation()->m_ColorTable) return true;
  const int uid = Equation()->m_ColorTable->getUIDFromIndex(static_cast<unsigned>(index));
  // A negative uid means the table has no colour at this index; the command ends as handled and
  // the current colour stays.
  if (uid < 0) return true;
  // The block is recoloured only when one is on; the current colour is changed in either case, and
  // FindCommandStatus puts its check mark by that.
  if (Equation()->m_BlockOn) Equation()->EEq_Color(static_cast<unsigned>(uid));
  Equation()->m_CurColor = uid;
  ShowEquation();
  return true;
}

// Each chosen file gets a document of its own. The first failure returns false and leaves the
// remaining files unread, while documents already filled stay open. An empty choice does no work
// and returns true.
bool CEqDocument::ImportMathMLFiles() {
  for (const std::string& path : dialogs::AskOpenFiles("Import MathML", dialogs::kImportMathML)) {
    CEqDocument* made = MakeDocument(GetSuperCommander());
    made->Window()->Show();
    std::string text;
    try {
      text = files::QXFile(path).ReadDataFork();
    } catch (const std::system_error&) {
      return false;
    }
    // Text above the limit is turned away before the converter starts to parse it.
    if (text.size() > limits::kMaxXmlInputBytes) return false;
    const CPref& o = CPref::GetDefault();
    st_import_param param;
    param.option = o.m_UseCompactQXF;
    param.platform = kPlatformMac;
    param.localDTD = o.m_MathMLIgnoreRemoteDTD;
    // The path is cut to fit the fixed buffer and is always terminated; going through "%s" keeps a
    // percent sign in the path from being read as a format.
    std::snprintf(param.dtdFolder, sizeof param.dtdFolder, "%s", g_qxUserDataPath.c_str());
    std::string qxf;
    const std::uint32_t start = doc::TickCount();
    if (!ImportFromMathML(text, qxf, param)) {
      doc::NoteSlowImport(start);
      const CMlError* error = CMlSingleton<CMlError>::GetInstance();
      say_alert("Error while Importing!!\n %s %s", error->GetErrorMessage().c_str(), error->GetFunctionName().c_str());
      return false;
    }
    // The converter leaves its warnings in a shared singleton, so they are copied here, right
    // after this file's conversion and before the next file's can run. They are shown once the
    // document is complete.
    const std::string warnings = CMlSingleton<CMlWarning>::GetInstance()->OutputToString();
    if (!made->SetContents(qxf)) return false;
    made->MarkClean();
    made->mIsNewUntitled = false;
    // The title is the last part of the path only: "/work/sum.mml" gives "sum.mml".
    made->SetTitle(std::filesystem::path(path).filename().string());
    made->mSpecified = true;
    if (!warnings.empty()) say_notify("%s", warnings.c_str());
  }
  return true;
}

bool CEqDocument::ObeyCommand(ui::CommandT command, void* param) {
  switch (command) {
    case ui::kCmdClose:
      AttemptClose();  // the document may be gone now
      return true;
    case ui::kCmdSave:
      // A plug-in document takes its own way and is not measured by the width guard, since its
      // equation goes back to the layout.
      if (mMadeFromOutside)
        PluginSave();
      else if (WidthGuard())
        DoSave();
      return true;
    case ui::kCmdSaveAs:
      if (WidthGuard()) AskSaveAs();
      return true;
    case ui::kCmdPageSetup: DoPageSetup(); return true;
    case ui::kCmdPrint: DoPrint(); return true;
    case kCmdMathMLImport: return ImportMathMLFiles();
    case kCmdTexImport: CImportTeX(this).import(); return true;
    case kDocumentCmdStyleSets:
    case kCmdDefaultStyleSet:
    case kCmdFactoryStyleSet:
    case kCmdNamedStyleSet: return ObeyStyleSetCommand(command, param);
    default: break;
  }
  if (IsColourCommand(command)) return ObeyColourCommand(static_cast<int>(command - kFirstColourCommand));
  // A refusal ends here with false, so the superclass never sees the command. When the guard
  // agrees, the command goes on to LCommander like any other.
  if (IsGuarded(command) && !WidthGuard()) return false;
  return LCommander::ObeyCommand(command, param);
}

void CEqDocument::FindCommandStatus(ui::CommandT command, ui::CommandStatus& status) {
  if (command == ui::kCmdSave) {
    status.enabled = Equation() != nullptr;
    // The name is set in both cases, so that an item last named for a plug-in document gets its
    // plain text back for an ordinary one.
    status.name = mMadeFromOutside ? kPluginSaveItemText : kSaveItemText;
    return;
  }
  if (command == ui::kCmdSaveAs || command == kCmdMathMLImport || command == kCmdTexImport ||
      command == ui::kCmdClose || command == kDocumentCmdStyleSets || command == ui::kCmdPageSetup ||
      command == ui::kCmdPrint) {
    status.enabled = true;
    return;
  }
  if (IsColourCommand(command)) {
    // Without a colour table the status is left just as the caller passed it in.
    if (!Equation() || !Equation()->m_ColorTable) return;
    const unsigned index = static_cast<unsigned>(command - kFirstColourCommand);
    const int uid = Equation()->m_ColorTable->getUIDFromIndex(index);
    status.usesMark = true;
    // The uid is tested for being negative first, so an index without a colour is never marked as
    // the current one. A mark of 0 takes away an earlier check mark.
    status.mark = uid >= 0 && uid == static_cast<int>(Equation()->m_CurColor) ? kDocumentCheckMark : 0;
    status.enabled = uid >= 0;
    return;
  }
  LCommander::FindCommandStatus(command, status);
}

}  // namespace vorne
