// What the application does when the desktop sends it to the background:
// save the front document if the user asked for that, and turn a pending
// PDF copy into the clipboard's PDF flavour.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/document/CEqDocument.h"
#include "editor/ClipboardCopy.h"
#include "editor/ClipboardFlavors.h"
#include "editor/CopyAsParameters.h"
#include "export/pdf/EpsToPdf.h"
#include "model/CEqPref.h"
#include "platform/clip/Scrap.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <new>

namespace vorne {

namespace {

// The kinds a suspend may write: pictures and the program's own text. The
// text formats are never written behind the user's back.
constexpr doc::FourCharCode kSuspendSaveKinds[] = {doc::kKindEps, doc::kKindGif,  doc::kKindJpeg,
                                                   doc::kKindQxf, doc::kKindPdf,  doc::kKindPict,
                                                   doc::kKindPng, doc::kKindTiff, doc::kKindSvg};

bool SavesOnSuspend(doc::FourCharCode kind) {
  return std::find(std::begin(kSuspendSaveKinds), std::end(kSuspendSaveKinds), kind) != std::end(kSuspendSaveKinds);
}

// Both halves of the pending PDF are released however the conversion ends.
struct PendingPdfRelease {
  ~PendingPdfRelease() {
    gEPSforPDF.reset();
    gPdfEq.reset();
  }
};

}  // namespace

void CEqApp::SaveFrontDocumentOnSuspend() {
  if (!CEqPref::sAutoSaveWhenSuspended) return;
  ui::LWindow* front = ui::UDesktop::FetchTopRegular();
  auto* document = front ? dynamic_cast<CEqDocument*>(front->GetSuperCommander()) : nullptr;
  // Only a document bound to a file: an untitled one would need the Save As
  // dialog, and nothing may ask the user while the program is leaving.
  if (!document || !document->File() || !document->IsModified() || !SavesOnSuspend(document->GetFileType())) return;
  document->DoSave();
}

void CEqApp::PutPendingPdf() {
  if (!gEPSforPDF || !gPdfEq) return;
  PendingPdfRelease release;
  try {
    const std::optional<std::string> pdf =
        eps::EPSToPDF(gPdfEq.get(), *gEPSforPDF, PendingPdfSettings(ed_import_export_options()));
    if (!pdf || pdf->empty()) return;
    ScrapRef scrap = nullptr;
    if (GetCurrentScrap(&scrap) != 0) return;
    PutScrapFlavor(scrap, clip_flavor::kPdf, 0, static_cast<long>(pdf->size()), pdf->data());
  } catch (const std::bad_alloc&) {
    // Nothing is put; the pending copy is released all the same.
  }
}

void CEqApp::ProcessNextEvent(const ui::EventRecord& event) {
  if (ui::IsSuspendEvent(event)) {
    SaveFrontDocumentOnSuspend();
    PutPendingPdf();
  }
  ui::LApplication::ProcessNextEvent(event);
}

}  // namespace vorne
