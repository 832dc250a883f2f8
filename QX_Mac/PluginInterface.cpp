#include "QX_Mac/PluginInterface.h"

#include "QX_Mac/DocWatch.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/QXPasteAction.h"
#include "QX_Mac/QXTool.h"
#include "QX_Mac/QuorvitexActionComponent.h"

namespace vorne::qxplugin {

PluginInterface InstallPluginInterface(PluginContext& context) {
  RegisterPluginActions(context);
  QXTool(context).Init();
  InstallPasteFilter(context.host);
  return PluginInterface{InstallDocumentWatch(context)};
}

}  // namespace vorne::qxplugin
