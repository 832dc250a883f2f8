#pragma once
// The editor's side of the page-layout link: it observes the plug-ins'
// requests, binds each to an entry of the request table, hands its payload to
// a document made for it and answers, at once or when that document is saved
// or closed. Answers go to the requesting connection only.
#include "app/link/ContentsBlock.h"
#include "app/link/PluginDocuments.h"
#include "platform/link/LinkProtocol.h"
#include "platform/link/NotificationCenter.h"

#include <functional>
#include <optional>
#include <string>

namespace vorne::pluginlink {

using link::kMaxDocNameBytes;

// Most windows the plug-ins' new and edit requests keep open at once; more
// are answered "too many opened". A page layout asks for one equation at a
// time, and each window holds tens of megabytes, so a flood of requests must
// not fill the memory and the screen with windows nobody edits.
inline constexpr int kMaxRequestWindows = 20;

class PluginLink {
 public:
  // Observes requests on `center` until destroyed.
  PluginLink(link::NotificationCenter& center, PluginDocuments& documents);
  ~PluginLink();
  PluginLink(const PluginLink&) = delete;
  PluginLink& operator=(const PluginLink&) = delete;

  void QXNotificationObserverCallback(const link::Delivery& request);

  // Ends request `index` with a result (EPS or text, and a preview picture)
  // or, without `eps`, with "nothing changed". Entries that are not taken
  // are left alone, so a request is answered at most once.
  void sendContentsToClients(int index, std::optional<std::string> eps, std::optional<std::string> pict);
  // Ends request `index` with the error `answer` (a "QX_ME_" name) instead
  // of a result; a loopback TCP entry is ended without a result.
  void sendErrorToClients(int index, const char* answer);
  // False once the connection that made request `index` has left the bus
  // (its layout program quit) or withdrew the request (the document that
  // asked was closed): an answer would reach nobody.
  bool RequesterListens(int index);
  // Ends request `index` without an answer: nobody waits for one any more.
  void ForgetRequest(int index) { m_Table.Release(index); }

  // Told the index of a loopback TCP entry whose result was just handed over.
  void SetLoopbackResultListener(std::function<void(int)> listener) { m_LoopbackResults = std::move(listener); }
  PluginDocuments& Documents() { return m_Documents; }

  ContentsBlock& Table() { return m_Table; }
  const std::string* getDocName(int index) const { return m_Table.getDocName(index); }
  bool isThreadEnded(int index) const { return m_Table.isThreadEnded(index); }
  // Makes sure every answer posted so far has left the process.
  void Flush() { m_Center.Flush(); }

 private:
  struct Requester {
    std::optional<std::int16_t> version;
    std::optional<std::int16_t> eqIndex;
    std::optional<std::uint32_t> requestId;
    std::string connection;
  };
  void sendNoticifcationResponse(const char* answer, const Requester& requester);
  // Takes an entry for the request; -1 (answered) when the table is full.
  int TakeEntry(const Requester& requester, const std::string& docName);
  // Answers an error for a taken entry and frees it.
  void FailEntry(int entry, const char* answer, const Requester& requester);
  // Marks the requester's own request it names as withdrawn; a request of
  // another connection, or none, is left alone.
  void HandleWithdraw(const link::Delivery& request, const Requester& requester);
  void HandleStyleSet(const link::Delivery& request, Requester& requester, const std::string& docName, bool force);
  void HandleText(const link::Delivery& request, const Requester& requester, const std::string& docName);
  void HandleImage(const link::Delivery& request, const Requester& requester, const std::string& docName);
  void HandleExport(const link::Delivery& request, const Requester& requester, const std::string& docName,
                    const std::string& command);

  link::NotificationCenter& m_Center;
  PluginDocuments& m_Documents;
  ContentsBlock m_Table;
  int m_ObserverId = 0;
  std::function<void(int)> m_LoopbackResults;
};

// The link the documents made for requests answer through; null while the
// editor serves no plug-in.
PluginLink* InstalledPluginLink();
void InstallPluginLink(PluginLink* link);

}  // namespace vorne::pluginlink
