/*
 * Turns the host's document signals into plug-in work. InstallDocumentWatch registers one callback
 * that filters signals by the provider's ids and passes them to the responder, which sets up page
 * events, keeps links in step after saves and maintains docCount in the shared context. That count
 * decides when the request threads are stopped and taken down, so it must move once per opened and
 * once per closed document.
 */
#include "QX_Mac/DocWatch.h"

#include "QX_Mac/DataLinkChanger.h"
#include "QX_Mac/MovedResultFiles.h"
#include "QX_Mac/PluginContext.h"

namespace vorne::qxplugin {

namespace {

// The signals the watch registers for, in the host's order of registration
// (during save a copy comes before after save a copy).
constexpr pagehost::DocumentSignal kWatchedSignals[] = {
    pagehost::kSignalBeforeNew,      pagehost::kSignalDuringNew,       pagehost::kSignalAfterNew,
    pagehost::kSignalBeforeOpen,     pagehost::kSignalDuringOpen,      pagehost::kSignalAfterOpen,
    pagehost::kSignalBeforeSave,     pagehost::kSignalAfterSave,       pagehost::kSignalBeforeSaveAs,
    pagehost::kSignalAfterSaveAs,    pagehost::kSignalBeforeSaveACopy, pagehost::kSignalDuringSaveACopy,
    pagehost::kSignalAfterSaveACopy, pagehost::kSignalBeforeRevert,    pagehost::kSignalAfterRevert,
    pagehost::kSignalBeforeClose,    pagehost::kSignalAfterClose,
};

// Modes of the link changer by signal.
constexpr int kModeAfterSave = 1;
constexpr int kModeAfterSaveAs = 2;
constexpr int kModeAfterSaveACopy = 3;

}  // namespace

// Copying keeps the table's order, so GetServiceID answers with the first entry, kSignalBeforeNew.
DocWchServiceProvider::DocWchServiceProvider() : m_ServiceIds(std::begin(kWatchedSignals), std::end(kWatchedSignals)) {}

void DocWchServiceProvider::GetServiceIDs(std::vector<std::int32_t>& list) const {
  if (m_ServiceIds.empty()) {
    list.push_back(kInvalidServiceId);
    return;
  }
  list.insert(list.end(), m_ServiceIds.begin(), m_ServiceIds.end());
}

void DocWchResponder::Respond(pagehost::DocumentSignal signal, pagehost::DocumentId document) {
  // Runs before the document check, so even a signal without a document installs the page handler.
  // The host's callback holds only a weak pointer: once the responder is gone, page events are
  // reported as not handled.
  if (!m_EventHandler) {
    m_EventHandler = std::make_shared<QXEventHandler>(m_Context);
    std::weak_ptr<QXEventHandler> handler = m_EventHandler;
    m_Context.host.AddPageEventHandler([handler](const pagehost::PageEvent& event) {
      const std::shared_ptr<QXEventHandler> alive = handler.lock();
      return alive && alive->Handle(event);
    });
  }
  if (document == pagehost::kNoDocument) return;
  DataLinkChanger changer(m_Context);
  ThreadManager& threads = m_Context.threads;
  switch (signal) {
    case pagehost::kSignalAfterNew:
    case pagehost::kSignalAfterOpen: ++m_Context.docCount; break;
    case pagehost::kSignalAfterSave:
      if (const std::optional<std::string> file = m_Context.host.DocumentFile(document))
        RememberSavedDocumentFile(m_Context, *file);
      changer.ClearUnlinkedFile(document, kModeAfterSave);
      break;
    case pagehost::kSignalAfterSaveAs: changer.ChangeLinkAndSave(document, kModeAfterSaveAs); break;
    case pagehost::kSignalAfterSaveACopy: changer.ChangeLinkAndSave(document, kModeAfterSaveACopy); break;
    case pagehost::kSignalBeforeClose:
      // The count drops only after the close, so 1 here means the last document is closing. With
      // two open, the first close skips this and leaves 1; the second stops the threads.
      if (m_Context.docCount == 1) threads.stopAll();
      break;
    case pagehost::kSignalAfterClose:
      // No undo reaches the document's replaced equations any more.
      m_Context.replacedFiles.erase(document);
      // The editor keeps what is open there as a document of its own.
      m_Context.link.WithdrawRequestsOf(document);
      // The guard keeps the count at zero when a document closes that was never counted.
      if (m_Context.docCount > 0) --m_Context.docCount;
      DeleteMovedOriginals(m_Context);
      if (m_Context.docCount == 0) {
        threads.stopAll();
        threads.uninstallAll();
        threads.releaseAll();
      }
      break;
    default: break;
  }
}

// The host's callback does not own the responder, so the caller must keep the returned pointer:
// dropping it ends the watch. The context is held by reference and must outlive the responder.
std::shared_ptr<DocWchResponder> InstallDocumentWatch(PluginContext& context) {
  auto responder = std::make_shared<DocWchResponder>(context);
  std::weak_ptr<DocWchResponder> weak = responder;
  std::vector<std::int32_t> ids;
  DocWchServiceProvider().GetServiceIDs(ids);
  context.host.AddDocumentSignalHandler([weak, ids](pagehost::DocumentSignal signal, pagehost::DocumentId document) {
    const std::shared_ptr<DocWchResponder> alive = weak.lock();
    if (alive && std::find(ids.begin(), ids.end(), signal) != ids.end()) alive->Respond(signal, document);
  });
  return responder;
}

}  // namespace vorne::qxplugin
