#pragma once
// What the plug-in adds to the host once it is started: its actions and
// menu, its tool, its paste filter and the document watch (which installs
// the mouse handler at the first document signal).
#include <memory>

namespace vorne::qxplugin {

struct PluginContext;
class DocWchResponder;

struct PluginInterface {
  std::shared_ptr<DocWchResponder> documentWatch;
};

PluginInterface InstallPluginInterface(PluginContext& context);

}  // namespace vorne::qxplugin
