#include "app/document/CEqDocument.h"

#include "foundation/TextIds.h"
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/EquationViewPane.h"
#include "app/application/FirstPlaces.h"
#include "app/document/DocumentClock.h"
#include "app/document/DocumentFonts.h"
#include "app/document/DocumentImport.h"
#include "app/document/DocumentList.h"
#include "app/document/SaveChanges.h"
#include "app/document/WriterEnvironment.h"
#include "editor/CEqEdit.h"
#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "model/EqTree.h"
#include "model/NodeBudget.h"
#include "model/layout/DefaultSizesKeepingText.h"
#include "model/qxf/QxfAlerts.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/FrameworkException.h"
#include "platform/core/Limits.h"
#include "platform/core/PString.h"
#include "platform/fs/RegularFile.h"
#include "platform/res/StringLists.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Window.h"

#include <filesystem>
#include <new>

namespace vorne {

namespace {

constexpr const char* kUntitledTitle = "Untitled";
// Untitled windows are numbered from 2 up to this number.
constexpr int kMaxUntitledNumber = 511;
// The cascade of new windows: 15 places, each 10 pixels right and 25 down of the last.
constexpr int kCascadeSteps = 15;
constexpr int kCascadeLeft = 4;
constexpr int kCascadeTop = 125;
constexpr int kCascadeStepH = 10;
constexpr int kCascadeStepV = 25;

// The note of a file that cannot be opened: the list's text and the file's
// name, so that the user knows which of several files it was, and what it is
// when it is no regular file at all.
void TellCannotOpen(const std::string& path) {
  unsigned char item[256];
  GetIndString(item, texts::kMessageList, texts::kCannotOpenFile);
  const std::string text = PStringToString(item);
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string kind = vorne::SpecialFileKind(path);
  const std::string why = kind.empty() ? "" : " It is not a regular file (" + kind + ").";
  ParamText(text + why + "\n\n" + Utf8ToMacRoman(name));
  ShowAlert(AlertKind::Note, texts::kMessageAlertId);
}

bool TitleTaken(const std::string& title, const ui::LWindow* own) {
  for (ui::LWindow* window : ui::UDesktop::Windows())
    if (window != own && window->GetDescriptor() == title) return true;
  return false;
}

// Another document window has its content's top left corner there.
bool PlaceTaken(int left, int top, const ui::LWindow* own) {
  for (ui::LWindow* window : ui::UDesktop::Windows())
    if (window != own && window->IsRegular() && window->Frame().left == left && window->Frame().top == top) return true;
  return false;
}

}  // namespace

CEqDocument* DocumentOf(ui::LCommander* window) {
  return window ? dynamic_cast<CEqDocument*>(window->GetSuperCommander()) : nullptr;
}

CEqDocument::CEqDocument(ui::LCommander* super, const std::string& path) : LCommander(super) {
  InitialWindow();
  if (!path.empty()) {
    m_Opened = OpenFile(path);
    if (!m_Opened) {
      TellCannotOpen(path);
      NameNewDoc();
    }
  } else {
    NameNewDoc();
    mIsNewUntitled = true;
  }
  PlaceWindow(path.empty() ? CEqPref::sNewWinLocation : mStoredWindowLocation);
  Equation()->m_ActionMgr.SetLimits(CEqPref::sNumberOfUndoRedo);
  // The recovery file is made at the first recovery write, an interval after
  // the first change: a window nobody edits leaves none behind. The writes
  // run from the idle work of the event loop.
  mLastRecoverySave = doc::TickCount();
  StartRepeating();
}

CEqDocument::~CEqDocument() {
  StopRepeating();
  if (mRecoveryFile) {
    mRecoveryFile->CloseDataFork();
    std::error_code ignored;
    std::filesystem::remove(mRecoveryFile->GetSpecifier(), ignored);
    RemoveRecoveryOrigin(mRecoveryFile->GetSpecifier());
    if (mRecoveryLock) mRecoveryLock->Remove();
  }
  if (mWindow && ui::UDesktop::Contains(mWindow)) mWindow->DoClose();
}

void CEqDocument::InitialWindow() {
  mEquation = std::make_unique<CEqEdit>();
  mEquation->m_ViewRate = mEquation->m_CalcViewRate = 100;
  mWindow = dynamic_cast<CEqFrameWnd*>(ui::UReanimator::CreateWindow(kDocumentWindowID, this));
  if (!mWindow || !mWindow->View()) ThrowFramework(kErrNilPointer);
  if (theApp) theApp->AddWindow(mWindow);
  mRecoveryFile.reset();
  mRecoveryLock.reset();
  mLastRecoverySave = 0;
  ShowEquation();
}

// Windows cascade down and to the right, starting again after 15; a window
// whose place was remembered goes there when the preferences say so.
void CEqDocument::PlaceWindow(const Rect& remembered) {
  const std::size_t windows = theApp ? theApp->WindowList().size() : 1;
  const int k = static_cast<int>((windows == 0 ? 0 : windows - 1) % kCascadeSteps);
  Rect frame = mWindow->Frame();
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const bool known = !(remembered == Rect{});
  // The cascade starts under the tool windows' first places, clear of the
  // toolbars and their title bars.
  const int cascadeTop = FirstDocumentTop(kCascadeTop, FloatingWindowDecoration());
  int left = kCascadeLeft + kCascadeStepH * k, top = cascadeTop + kCascadeStepV * k;
  int newWidth = width, newHeight = height;
  const bool rememberedPlace = known && CEqPref::sRemberWinLoc;
  if (rememberedPlace) {
    left = remembered.left;
    top = remembered.top;
  }
  if (known && CEqPref::sRemberWinSize) {
    newWidth = remembered.right - remembered.left;
    newHeight = remembered.bottom - remembered.top;
  }
  // A remembered place taken by a window already open: the new one goes a
  // cascade step further, so that no window hides another whole. (The
  // cascade itself starts again after its last step, as it always has.)
  for (int step = 0; rememberedPlace && step < kCascadeSteps && PlaceTaken(left, top, mWindow); ++step) {
    left += kCascadeStepH;
    top += kCascadeStepV;
  }
  frame.left = static_cast<std::int16_t>(left);
  frame.top = static_cast<std::int16_t>(top);
  frame.right = static_cast<std::int16_t>(left + newWidth);
  frame.bottom = static_cast<std::int16_t>(top + newHeight);
  // Its title bar and close box clear of the tool windows shown.
  const WindowDecoration decoration = FloatingWindowDecoration();
  std::vector<Rect> toolWindows;
  for (ui::LWindow* window : ui::UDesktop::Windows())
    if (window->Kind() == ui::WindowKind::Floating && window->IsVisible())
      toolWindows.push_back(DecoratedRect(window->Frame(), decoration));
  const std::vector<Rect> screens = ScreenRects();
  if (!screens.empty()) frame = ClearOfToolWindows(frame, toolWindows, decoration, screens.front());
  // Nor over the title bar of a document window open already (moved clear
  // of the tool windows, the first may have come within a cascade step).
  // Until a tool window has shown the title bar's height, a cascade step
  // stands for it.
  std::vector<Rect> documents;
  for (ui::LWindow* window : ui::UDesktop::Windows())
    if (window != mWindow && window->IsRegular() && window->IsVisible()) documents.push_back(window->Frame());
  const auto titleHeight = static_cast<std::int16_t>(decoration.top > 0 ? decoration.top : kCascadeStepV);
  frame = ClearOfTitleBars(frame, documents, titleHeight, kCascadeStepH);
  mWindow->SetFrame(frame);
}

void CEqDocument::NameNewDoc() {
  std::string title = kUntitledTitle;
  for (int number = 2; TitleTaken(title, mWindow) && number <= kMaxUntitledNumber; ++number)
    title = std::string(kUntitledTitle) + " " + std::to_string(number);
  SetTitle(title);
}

void CEqDocument::SetTitle(const std::string& title) {
  if (!mWindow) return;
  mWindow->SetDescriptor(title);
  if (theApp) theApp->RenameMenu(mWindow);
}

CEqEdit* CEqDocument::Equation() const {
  if (mWindow && mWindow->View() && mWindow->View()->Edit()) return mWindow->View()->Edit();
  return mEquation.get();
}

bool CEqDocument::IsModified() const { return Equation() && (Equation()->m_Status & kStatusModified) != 0; }

std::string CEqDocument::GetDescriptor() const {
  if (mFile && mSpecified) return mFile->CopyName();
  return mWindow ? mWindow->GetDescriptor() : std::string();
}

bool CEqDocument::UsesFileSpec(const std::string& path) const { return mFile && mFile->UsesSpecifier(path); }

void CEqDocument::MarkEdited() {
  if (Equation()) Equation()->m_Status |= kStatusEdited;
}

void CEqDocument::MarkClean() {
  if (!Equation()) return;
  Equation()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
  // What is saved is a place of its own in the history: letters typed after
  // it make a new undo step, so that one Undo goes back to the saved text.
  Equation()->m_ActionMgr.m_MergeNext = 0;
}

std::string CEqDocument::EquationText() const {
  HString text;
  if (!Equation() || !Equation()->m_Root) return {};
  // Written from this document's window, whichever is in front.
  const qxf::ScopedEnvironment fromWindow(EnvironmentForWindow(mWindow));
  qxf::eq_save_all(*Equation(), text);
  return text.text() ? std::string(text.text(), static_cast<std::size_t>(text.length())) : std::string();
}

// Installing an equation: load, the loaded styles, the root made the
// content, then shown.
bool CEqDocument::InstallEquation(const std::string& qxf, bool defaultSizes) {
  if (qxf.size() > limits::kMaxEquationTextBytes) return false;
  try {
    qxf::QxfLoaded loaded;
    qxf::QxfReport report;
    // The version alerts as the preferences ask for them at this moment.
    const qxf::ScopedEnvironment withPreferences(EnvironmentWithPreferences());
    {
      NodeBudgetScope budget(limits::kMaxEquationNodes);
      loaded = qxf::eq_load(*mEquation, qxf.c_str(), EQSIZE_FULL, &report);
      if (budget.Exceeded()) {
        if (loaded.root) eq_dispose_all(loaded.root);
        return false;
      }
    }
    // What the load found (a damaged text, another format version, items
    // left out) is told once the load has returned, whatever came of it.
    qxf::ShowReportedAlerts(report, loaded.staged);
    if (!loaded.root) return false;
    // A converted equation takes the default sizes of its places; its texts
    // stay texts.
    if (defaultSizes) layout::SetDefaultKeepingText(*mEquation, EQSIZE_FULL, loaded.root);
    qxf::eq_load_style_copy(*mEquation, loaded.staged);
    mStoredWindowLocation = loaded.staged.__winLocation;
    mEquation->SetContent(loaded.root, 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  ShowEquation();
  return true;
}

void CEqDocument::ShowEquation() {
  if (!mWindow || !mWindow->View()) return;
  // The document's own copy goes to the view, which the user edits from then on.
  if (!mEquation || !mEquation->m_Root) return;
  HString saved;
  qxf::eq_save_all(*mEquation, saved);
  if (saved.text() && saved.length() > 0)
    mWindow->View()->SetEquationText(std::string(saved.text(), static_cast<std::size_t>(saved.length())));
}

bool CEqDocument::SetContents(const std::string& qxf) { return InstallEquation(qxf); }

void CEqDocument::Unbind(const std::string& title) {
  mFile.reset();
  mDiskStamp.reset();
  mSpecified = false;
  mAskBeforeSavingRecovered = false;
  SetTitle(title);
}

bool CEqDocument::OpenFile(const std::string& path) {
  mFile.reset();
  mDiskStamp.reset();
  mSpecified = false;
  // Taken before the read: a change made while reading shows as a change.
  const std::optional<FileStamp> stamp = StampOfFile(path);
  doc::DocumentRead read = doc::ReadDocumentFile(path, CPref::GetDefault());
  if (!read.ok || !InstallEquation(read.qxf, read.setDefaultSizes)) return false;
  MarkClean();
  const std::string name = std::filesystem::path(path).filename().string();
  SetTitle(name);
  mFileType = read.fileType;
  mSpecified = read.specified;
  if (read.boundToFile) {
    mFile = std::make_unique<files::QXFile>(path);
    mDiskStamp = stamp;
  }
  if (!read.warnings.empty()) say_notify("%s", read.warnings.c_str());
  for (const doc::DocumentRead::Block& block : read.furtherBlocks) OpenFurtherBlock(name, block.number, block.qxf);
  return true;
}

bool CEqDocument::check_quorvitex_doc_fonts() {
  const doc::FontCheck check = doc::CheckDocumentFonts(*Equation(), doc::FontInstalled);
  if (!check.allInstalled) {
    ParamText(check.missing);
    ShowAlert(AlertKind::Caution, texts::kMessageAlertId);
  }
  return check.allInstalled;
}

void CEqDocument::OpenFurtherBlock(const std::string& title, int number, const std::string& qxf) {
  CEqDocument* further = MakeDocument(GetSuperCommander());
  if (!further->SetContents(qxf)) {
    DisposeDocument(further);
    return;
  }
  further->MarkClean();
  further->mIsNewUntitled = false;
  further->SetTitle(title + " #" + std::to_string(number));
  further->Window()->Show();
}

bool CEqDocument::AttemptClose() {
  if (mMadeFromOutside) return PluginAttemptClose();
  if (IsModified()) {
    // The question shows over the window it is about.
    if (mWindow) mWindow->Select();
    switch (AskSaveChanges(GetDescriptor(), mWindow)) {
      case SaveChangesAnswer::kCancel: return false;
      case SaveChangesAnswer::kSave:
        if (!DoSave()) return false;
        break;
      case SaveChangesAnswer::kDontSave: break;
    }
  }
  if (mIsNewUntitled && mWindow) CEqPref::sNewWinLocation = mWindow->GlobalBounds();
  DisposeDocument(this);
  return true;
}

void CEqDocument::SpendTime() {
  // The title's change mark follows the equation after whatever changed it
  // (typing, a paste, a style command, a drop, a save).
  if (mWindow) mWindow->SetModified(IsModified());
  // Every changed document is kept, not only the one in front: the edits of a
  // window the user left would otherwise wait for it to come forward again.
  if (!mWindow || !Equation()) return;
  if ((Equation()->m_Status & kStatusRecoveryDirty) == 0) return;
  if (static_cast<std::uint32_t>(doc::TickCount() - mLastRecoverySave) <= kAutoRecoveryIntervalTicks) return;
  SaveAutoRecoveryFile();
}

}  // namespace vorne
