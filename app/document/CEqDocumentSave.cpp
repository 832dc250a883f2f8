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
#include "app/document/SaveChanges.h"
#include "app/document/WriterEnvironment.h"
#include "editor/CEqEdit.h"
#include "foundation/UtilAlerts.h"
#include "platform/core/PString.h"
#include "platform/fs/FinderInfo.h"
#include "platform/res/StringLists.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Alerts.h"

#include <filesystem>

namespace vorne {

namespace {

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
  // Every picture is written at the equation's own size: a picture's pixels
  // follow its stated resolution alone, and PDF and SVG are drawn in the
  // points the EPS takes, whatever the view's zoom or the scale preferences.
  doc::ExportSettings settings;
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
  mDiskStamp = StampOfFile(path);
  return true;
}

bool CEqDocument::ChangedOnDisk() const {
  if (!mFile || !mDiskStamp) return false;
  const std::optional<FileStamp> now = StampOfFile(mFile->GetSpecifier());
  return now && *now != *mDiskStamp;
}

bool CEqDocument::DoSave() {
  if (!Equation()) return false;
  if (!mFile) return AskSaveAs();
  // The file may have changed since the copy was kept: the user says first
  // that the recovered equation replaces it.
  if (mAskBeforeSavingRecovered && !ReplaceWithRecoveredAllowed(mFile->GetSpecifier())) return false;
  // Another program (another editor) saved the file since this document read
  // it: writing now would lose its changes unseen, so the user decides.
  if (ChangedOnDisk()) {
    switch (AskSaveOverChangedFile(GetDescriptor())) {
      case ChangedFileAnswer::kSaveAnyway: break;
      case ChangedFileAnswer::kSaveAs: return AskSaveAs();
      case ChangedFileAnswer::kCancel: return false;
    }
  }
  if (!Plug_In_DoAESave(mFile->GetSpecifier(), GetFileType(), nullptr)) return false;
  MarkClean();
  if (mAskBeforeSavingRecovered) SetTitle(FileName(mFile->GetSpecifier()));
  mAskBeforeSavingRecovered = false;
  return true;
}

bool CEqDocument::AskSaveAs() {
  SaveAsDialog dialog(*this, GetFileType());
  if (!dialog.ShowDialog()) return false;
  if (!doc::ReopensAsTheEquation(dialog.FileType())) {
    // Written or not, the document itself is still unsaved: a close waiting
    // on this Save As must not go on.
    ExportTo(dialog.ChosenPath(), dialog.FileType());
    return false;
  }
  if (!Plug_In_DoAESave(dialog.ChosenPath(), dialog.FileType(), nullptr)) return false;
  SetTitle(FileName(dialog.ChosenPath()));
  mSpecified = true;
  mAskBeforeSavingRecovered = false;
  MarkClean();
  return true;
}

bool CEqDocument::ExportTo(const std::string& path, doc::FourCharCode kind) {
  // A file that does not give the equation back is an export: the document
  // keeps its own file, name and unsaved state, so that Save still writes
  // the equation whole.
  std::unique_ptr<files::QXFile> ownFile = std::move(mFile);
  const doc::FourCharCode ownType = mFileType;
  const std::optional<FileStamp> ownStamp = mDiskStamp;
  const bool written = Plug_In_DoAESave(path, kind, nullptr);
  mFile = std::move(ownFile);
  mFileType = ownType;
  mDiskStamp = ownStamp;
  return written;
}

bool CEqDocument::DoAESave(const std::string& path, doc::FourCharCode type) {
  const doc::FourCharCode kind = type == doc::kKindAny ? GetFileType() : type;
  if (!Plug_In_DoAESave(path, kind, nullptr)) return false;
  MarkClean();
  SetTitle(FileName(path));
  mSpecified = true;
  mAskBeforeSavingRecovered = false;
  return true;
}

bool CEqDocument::DoRevert() {
  if (!mFile) return false;
  // Taken before the read: a change made while reading shows as a change.
  const std::optional<FileStamp> stamp = StampOfFile(mFile->GetSpecifier());
  // The file is read whole before anything of the document changes: a file
  // that cannot be read leaves the equation as it is.
  const doc::DocumentRead read = doc::ReadDocumentFile(mFile->GetSpecifier(), CPref::GetDefault());
  if (!read.ok || !InstallEquation(read.qxf, read.setDefaultSizes)) {
    NoteAlertToUser(texts::kMessageList, texts::kCannotOpenFile);
    return false;
  }
  mDiskStamp = stamp;
  MarkClean();
  return true;
}

}  // namespace vorne
