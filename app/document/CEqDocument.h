#pragma once
// The editor's document: one equation in one window. It is made for a new
// untitled equation or for a file of any kind the editor reads, knows the
// file it is bound to and the kind under which it saves, keeps the
// auto-recovery copy of its equation, and carries out the commands that
// concern the document as a whole. It stands in the commander chain between
// its window and the application.
#include "app/document/DocumentKinds.h"
#include "app/document/RecoveryLock.h"
#include "app/document/RecoveryOrigin.h"
#include "app/files/QXFile.h"
#include "platform/core/GraphicsTypes.h"
#include "platform/fs/FileStamp.h"
#include "platform/print/Printing.h"
#include "platform/ui/Commander.h"
#include "platform/ui/Periodical.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEqEdit;

namespace vorne {

class CEqFrameWnd;

// A changed equation is written to its recovery file at most this often (ticks).
inline constexpr std::uint32_t kAutoRecoveryIntervalTicks = 500;

class CEqDocument : public ui::LCommander, public ui::LPeriodical {
 public:
  // A new untitled document, or, with a path, one filled from that file
  // (Opened() tells whether the file could be read).
  explicit CEqDocument(ui::LCommander* super, const std::string& path = {});
  ~CEqDocument() override;

  bool Opened() const { return m_Opened; }
  CEqFrameWnd* Window() const { return mWindow; }
  // The equation the user edits: the one of the window's view once it has
  // one, otherwise the document's own (loaded, not yet shown).
  CEqEdit* Equation() const;

  bool IsModified() const;
  doc::FourCharCode GetFileType() const { return mFileType; }
  // The file's name when the document is bound to a name on disk, else the window's title.
  std::string GetDescriptor() const;
  bool UsesFileSpec(const std::string& path) const;
  bool IsSpecified() const { return mSpecified; }
  const files::QXFile* File() const { return mFile.get(); }
  bool IsNewUntitled() const { return mIsNewUntitled; }

  // Titles an untitled window: the base title, or the base title and the first free number from 2.
  void NameNewDoc();
  // Fills the document from the file; false when no equation could be read.
  bool OpenFile(const std::string& path);
  // Replaces the equation with the text; false when it holds none.
  bool SetContents(const std::string& qxf);
  // True when every font of the equation is installed; otherwise a missing
  // program font takes its installed alternative and the rest are named in a caution.
  bool check_quorvitex_doc_fonts();
  // Makes the document unbound, titled `title` (an equation recovered or imported).
  void Unbind(const std::string& title);
  // A recovered equation, titled `title`: bound to the file it came from when
  // that is known (the first Save asks before writing there), else unbound;
  // unsaved, and with a recovery copy of its own.
  void TakeRecoveredOrigin(const std::string& title, const std::optional<RecoveryOrigin>& origin);

  // Writes the equation as `type` into the file at `path` (the document is
  // then bound to it) or, with `handle`, into the caller's buffer.
  bool Plug_In_DoAESave(const std::string& path, doc::FourCharCode type, std::string* handle);
  // The equation as `type` in memory for a plug-in's request, without an
  // alert: nobody may be there to close one, and the request's answer tells
  // the failure. Nothing when no output was made.
  std::optional<std::string> ExportForRequest(doc::FourCharCode type);
  // Save: the document's kind to its file, or Save As without one. True when written.
  bool DoSave();
  // Save As with the dialog; true when the document was saved into the
  // chosen file and is bound to it. A kind that does not give the equation
  // back (TIFF, the text notations) is exported instead: false.
  bool AskSaveAs();
  // Writes the kind into the file, the document keeping its own file and
  // state; true when written.
  bool ExportTo(const std::string& path, doc::FourCharCode kind);
  // Binds the document to the file and saves its kind there ('****': its own kind).
  bool DoAESave(const std::string& path, doc::FourCharCode type);
  // Reads the file again; the equation stays when the file cannot be read.
  bool DoRevert();
  // Asks to save changes; true when the document closed (it is then gone).
  bool AttemptClose();
  // Print: the equation on one page, through the print dialog.
  void DoPrint();
  // Page Setup: the page the document prints on from now on.
  void DoPageSetup();
  const std::optional<print::PageFormat>& PageFormat() const { return mPageFormat; }

  void CreateAutoRecoveryFile();
  // A new name for a recovery file: month, day, "-", hour, minute, "-", tick digits, ".qxf".
  static std::string MakeAutoRecoveryFileName();
  // Writes the equation when it changed since the last write.
  void SaveAutoRecoveryFile();
  const files::QXFile* RecoveryFile() const { return mRecoveryFile.get(); }

  // The equation changed (what an edit does): modified, and due for a recovery write.
  void MarkEdited();

  // A document made for a page-layout plug-in's request answers that request
  // once: with its EPS and preview when saved, or "nothing changed".
  bool isMadeFromOutside() const { return mMadeFromOutside; }
  void setMadeFromOutside(bool made) { mMadeFromOutside = made; }
  int getContentsIndex() const { return mContentsIndex; }
  void setContentsIndex(int index) { mContentsIndex = index; }
  // Titles the window after the requester's document.
  void setWindowTitleFromOutside();
  // The result a request gets: the EPS and its preview picture; false (and
  // no alert) when either could not be made, since a layout cannot place an
  // equation it has no picture of.
  bool MakePluginResult(std::string& eps, std::optional<std::string>& preview);
  // Ends the request: with the result, or with none; with an error when a
  // result was asked for and none could be made. Later calls do nothing.
  void AnswerPluginRequest(bool withResult);
  // Quitting hands the plug-in the equation as it is; false (nothing sent)
  // when nobody waits for it any more and the document is now one of its own.
  bool AttemptQuitSelf();
  // The equation text as the document would save it.
  std::string EquationText() const;

  bool ObeyCommand(ui::CommandT command, void* param) override;
  void FindCommandStatus(ui::CommandT command, ui::CommandStatus& status) override;
  // Idle work: the document's recovery file, when its equation changed.
  void SpendTime() override;

 private:
  void InitialWindow();
  void PlaceWindow(const Rect& remembered);
  // `defaultSizes`: every node takes the default size of its place before
  // the loaded styles are copied (a converted equation).
  bool InstallEquation(const std::string& qxf, bool defaultSizes = false);
  void ShowEquation();
  void MarkClean();
  // Whether another program changed the file since this document read or
  // wrote it; a file now gone holds nothing to lose.
  bool ChangedOnDisk() const;
  void SetTitle(const std::string& title);
  bool WidthGuard();
  bool PluginSave();
  bool PluginAttemptClose();
  // When the program that asked for the equation has left, the request ends
  // unanswered and the document becomes one of its own, bound to no file;
  // a changed equation says so. True when that happened.
  bool KeptWithoutRequester();
  bool ObeyColourCommand(int index);
  // The default, factory or named style set applied to the equation.
  bool ObeyStyleSetCommand(ui::CommandT command, void* param);
  bool ImportMathMLFiles();
  void OpenFurtherBlock(const std::string& title, int number, const std::string& qxf);

  doc::FourCharCode mFileType = doc::kKindQxf;
  CEqFrameWnd* mWindow = nullptr;
  std::unique_ptr<CEqEdit> mEquation;
  std::unique_ptr<files::QXFile> mFile;
  bool mSpecified = false;
  bool mIsNewUntitled = false;
  bool mAskBeforeSavingRecovered = false;  // bound to a recovered equation's file, not yet saved there
  // The file as this document last read or wrote it; none when the document
  // never did (a recovered equation's file, a file not yet made).
  std::optional<FileStamp> mDiskStamp;
  std::unique_ptr<files::QXFile> mRecoveryFile;
  std::unique_ptr<RecoveryLock> mRecoveryLock;  // held while the copy is this editor's
  // Copies left behind when a write failed: still this editor's while it runs.
  std::vector<std::unique_ptr<RecoveryLock>> mLeftRecoveryLocks;
  std::uint32_t mLastRecoverySave = 0;
  bool m_Opened = false;
  Rect mStoredWindowLocation;  // the window's place the opened file remembers
  bool mMadeFromOutside = false;
  int mContentsIndex = -1;                       // the plug-in request's entry; -1 once answered
  std::optional<print::PageFormat> mPageFormat;  // from Page Setup or the last print job
};

// Writes the recovery copy of every document changed since its last one, at
// once (the program is about to end without closing them).
void SaveEveryAutoRecoveryFile();

// The document of a window, or null.
CEqDocument* DocumentOf(ui::LCommander* window);

}  // namespace vorne
