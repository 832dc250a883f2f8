// Saving and exporting: every output of a document goes through one
// dispatch keyed by the kind's four-character code, into a file or into a
// caller's buffer. A file is replaced whole: the new bytes are written under
// a temporary name in the same folder and renamed over the old file, so a
// save that fails leaves the old file as it was and says why.
#include "app/application/CEqFrameWnd.h"
#include "foundation/TextIds.h"
#include "app/document/CEqDocument.h"
#include "app/document/DocumentClock.h"
#include "app/document/DocumentExport.h"
#include "app/document/DocumentImport.h"
#include "app/document/SaveAsDialog.h"
#include "app/document/WriterEnvironment.h"
#include "editor/CEqEdit.h"
#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "platform/core/PString.h"
#include "platform/fs/FinderInfo.h"
#include "platform/res/StringLists.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Alerts.h"

#include <filesystem>

namespace vorne {

namespace {

// The copy rate is the export rate while a save runs, whatever happens.
class ExportRateScope {
 public:
  ExportRateScope() : m_Saved(CEqPref::sCopyRateStatus) { CEqPref::sCopyRateStatus = CEqPref::sExportRateStatus; }
  ~ExportRateScope() { CEqPref::sCopyRateStatus = m_Saved; }
  ExportRateScope(const ExportRateScope&) = delete;
  ExportRateScope& operator=(const ExportRateScope&) = delete;

 private:
  std::int16_t m_Saved;
};

// The caution that the file could not be written, with the system's reason.
void ReportWriteFailure(const std::string& path, const std::string& reason) {
  unsigned char item[256];
  GetIndString(item, texts::kMessageList, texts::kCannotWriteMessage);
  // The alert shows its first text only: the path and the reason go in it.
  ParamText(PStringToString(item) + "\r\r" + Utf8ToMacRoman(path + ": " + reason));
  ShowAlert(AlertKind::Caution, texts::kMessageAlertId);
}

void ReportExportFailure(const doc::ExportResult& result) {
  // clang-format off
  switch (result.failure) {
    case doc::ExportFailure::kConversionFailed:
      say_alert("Error while exporting!! %s %s", result.message.c_str(), result.function.c_str());
      return;
    case doc::ExportFailure::kNoPicture:
      NoteAlertToUser(texts::kMessageList, texts::kNoPictureMessage);
      [[fallthrough]];
    default: NoteAlertToUser(texts::kMessageList, texts::kNoOutputMessage); return;
  }
  // clang-format on
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool ReplaceWithRecoveredAllowed(const std::string& path) {
  unsigned char item[256];
  GetIndString(item, texts::kMessageList, texts::kReplaceWithRecovered);
  std::string message = PStringToString(item);
  if (const std::size_t mark = message.find("%s"); mark != std::string::npos)
    message.replace(mark, 2, Utf8ToMacRoman(path));
  ParamText(message);
  return ShowAlert(AlertKind::Caution, texts::kConfirmAlertId) == 1;
}

doc::ExportSettings ExportSettingsNow() {
  doc::ExportSettings settings;
  settings.exportRatePercent = CEqPref::sCopyRateStatus;
  settings.now = doc::LocalTime();
  return settings;
}

}  // namespace

std::optional<std::string> CEqDocument::ExportForRequest(doc::FourCharCode type) {
  if (!Equation() || !Equation()->m_Root) return std::nullopt;
  // The text names the window it comes from, as a save to a handle does.
  const qxf::ScopedEnvironment fromWindow(EnvironmentForWindow(mWindow, std::string()));
  return doc::ExportDocument(*Equation(), type, ExportSettingsNow()).bytes;
}

bool CEqDocument::Plug_In_DoAESave(const std::string& path, doc::FourCharCode type, std::string* handle) {
  if (!Equation() || !Equation()->m_Root) return false;
  if (!handle && !doc::IsFileKind(type)) {
    NoteAlertToUser(texts::kMessageList, texts::kNoOutputMessage);
    return false;
  }
  doc::ExportResult result;
  {
    // The text names the window it comes from, by the file it goes into.
    const qxf::ScopedEnvironment fromWindow(EnvironmentForWindow(mWindow, handle ? std::string() : FileName(path)));
    result = doc::ExportDocument(*Equation(), type, ExportSettingsNow());
  }
  if (!result.bytes) {
    ReportExportFailure(result);
    return false;
  }
  if (!result.warnings.empty()) {
    if (result.warningsAreNotes)
      say_notify("%s", result.warnings.c_str());
    else
      say_alert("%s", result.warnings.c_str());
  }
  if (handle) {
    *handle = std::move(*result.bytes);
    return true;
  }
  if (const std::string reason = files::QXFile(path).ReplaceDataFork(*result.bytes); !reason.empty()) {
    ReportWriteFailure(path, reason);
    return false;
  }
  // The attribute goes on the new file: the rename left the old one's behind.
  // Where the file system keeps no attributes, the file's bytes tell its kind.
  const doc::FileCodes codes = doc::FileCodesOf(type);
  (void)WriteFinderInfo(path, codes.type, codes.creator);
  if (!mFile || !mFile->UsesSpecifier(path)) mFile = std::make_unique<files::QXFile>(path);
  mFileType = type;
  return true;
}

bool CEqDocument::DoSave() {
  if (!Equation()) return false;
  if (!mFile) return AskSaveAs();
  // The file may have changed since the copy was kept: the user says first
  // that the recovered equation replaces it.
  if (mAskBeforeSavingRecovered && !ReplaceWithRecoveredAllowed(mFile->GetSpecifier())) return false;
  bool saved = false;
  {
    ExportRateScope rate;
    saved = Plug_In_DoAESave(mFile->GetSpecifier(), GetFileType(), nullptr);
  }
  if (!saved) return false;
  MarkClean();
  if (mAskBeforeSavingRecovered) SetTitle(FileName(mFile->GetSpecifier()));
  mAskBeforeSavingRecovered = false;
  return true;
}

bool CEqDocument::AskSaveAs() {
  SaveAsDialog dialog(*this, GetFileType());
  if (!dialog.ShowDialog()) return false;
  bool saved = false;
  {
    ExportRateScope rate;
    saved = Plug_In_DoAESave(dialog.ChosenPath(), dialog.FileType(), nullptr);
  }
  if (!saved) return false;
  SetTitle(FileName(dialog.ChosenPath()));
  mSpecified = true;
  mAskBeforeSavingRecovered = false;
  MarkClean();
  return true;
}

bool CEqDocument::DoAESave(const std::string& path, doc::FourCharCode type) {
  const doc::FourCharCode kind = type == doc::kKindAny ? GetFileType() : type;
  bool saved = false;
  {
    ExportRateScope rate;
    saved = Plug_In_DoAESave(path, kind, nullptr);
  }
  if (!saved) return false;
  MarkClean();
  SetTitle(FileName(path));
  mSpecified = true;
  mAskBeforeSavingRecovered = false;
  return true;
}

bool CEqDocument::DoRevert() {
  if (!mFile) return false;
  // The file is read whole before anything of the document changes: a file
  // that cannot be read leaves the equation as it is.
  const doc::DocumentRead read = doc::ReadDocumentFile(mFile->GetSpecifier(), CPref::GetDefault());
  if (!read.ok || !InstallEquation(read.qxf, read.setDefaultSizes)) {
    NoteAlertToUser(texts::kMessageList, texts::kCannotOpenFile);
    return false;
  }
  MarkClean();
  return true;
}

}  // namespace vorne
