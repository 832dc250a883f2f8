#pragma once
// The document watch: it follows the host's document signals, counts the
// open documents, keeps equation files and links in step with saves and
// stops every request when the last document closes. The first signal
// installs the plug-in's mouse handler.
#include "QX_Mac/QXEventHandler.h"
#include "platform/pagehost/PageHost.h"

#include <memory>
#include <string>
#include <vector>

namespace vorne::qxplugin {

struct PluginContext;

inline constexpr const char* kDocWatchServiceName = "DocWatch Responder Service";
inline constexpr std::int32_t kInvalidServiceId = 0;

class DocWchServiceProvider {
 public:
  DocWchServiceProvider();
  std::string GetName() const { return kDocWatchServiceName; }
  std::int32_t GetServiceID() const { return m_ServiceIds.empty() ? kInvalidServiceId : m_ServiceIds.front(); }
  bool IsDefaultServiceProvider() const { return false; }
  std::int32_t GetInstantiationPolicy() const { return 0; }
  bool HasMultipleIDs() const { return true; }
  void GetServiceIDs(std::vector<std::int32_t>& list) const;

 private:
  std::vector<std::int32_t> m_ServiceIds;
};

class DocWchResponder {
 public:
  explicit DocWchResponder(PluginContext& context) : m_Context(context) {}
  // One signal of the host, for the document it names.
  void Respond(pagehost::DocumentSignal signal, pagehost::DocumentId document);
  bool HandlerInstalled() const { return m_EventHandler != nullptr; }

 private:
  PluginContext& m_Context;
  std::shared_ptr<QXEventHandler> m_EventHandler;
};

// Registers a responder for the provider's signals with the host.
std::shared_ptr<DocWchResponder> InstallDocumentWatch(PluginContext& context);

}  // namespace vorne::qxplugin
