#pragma once
// The plug-in's mouse handler on the host's event dispatcher: a double-click
// on a selected equation opens it for editing, and a right-click first
// fits the plug-in's items in the host's three context menus to the
// selection. Everything else goes on to the host.
#include "platform/pagehost/PageHost.h"

namespace vorne::qxplugin {

struct PluginContext;

class QXEventHandler {
 public:
  explicit QXEventHandler(PluginContext& context) : m_Context(context) {}

  // True when the double-click was taken (an edit started or refused).
  bool ButtonDblClk(const pagehost::PageEvent* event);
  // Rebuilds the context menus; answers what the host's own handling does
  // (it never takes the click).
  bool RButtonDn(const pagehost::PageEvent* event);
  // Dispatches one event of the host.
  bool Handle(const pagehost::PageEvent& event);

 private:
  void AdjustContextMenus();

  PluginContext& m_Context;
};

}  // namespace vorne::qxplugin
