#include "QX_Mac/scribus/ScribusActions.h"

#include "QX_Mac/EquationExport.h"
#include "QX_Mac/NewEquationAction.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXActionIds.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/QuorvitexActionComponent.h"
#include "QX_Mac/RequestStarters.h"

namespace vorne::qxplugin {

namespace {

constexpr const char* kMenu = "Vorne";

// The one selected frame, when exactly one is selected.
pagehost::ItemRef SingleSelectedFrame(const pagehost::PageHost& host) {
  const std::vector<pagehost::ItemRef> selection = host.LayoutSelection();
  return selection.size() == 1 ? selection[0] : pagehost::ItemRef{};
}

bool IsEmptyImageFrame(const pagehost::PageHost& host, const pagehost::ItemRef& frame) {
  return frame.IsValid() && host.KindOf(frame) == pagehost::ItemKind::kFrame && host.Children(frame).empty();
}

void NewEquationInSelectedFrame(PluginContext& context) {
  const pagehost::ItemRef frame = SingleSelectedFrame(context.host);
  if (!IsEmptyImageFrame(context.host, frame)) return;
  NewEquationAction(context).replaceNewEquation(frame);
}

void ConvertSelectedPicture(PluginContext& context) {
  const pagehost::ItemRef frame = SingleSelectedFrame(context.host);
  if (!frame.IsValid() || context.host.Children(frame).empty()) return;
  ConvertSelectedGraphicObjToEq(context, frame);
}

// The preferences entry is offered as the plug-in's own menu offers it on
// every host.
pagehost::ActionState PreferencesState(PluginContext& context) {
  std::vector<ActionStateEntry> list{{kActionPreferences, false, {}}};
  QuorvitexActionComponent(context).UpdateActionStates(list);
  return {list[0].enabled, false, {}};
}

}  // namespace

void RegisterScribusActions(PluginContext& context) {
  pagehost::PageHost& host = context.host;
  // The labels are the plug-in's own texts, as on every host.
  host.RegisterAction({scribus_menu::kNewEquation, host.Translate(kKeyNewEquationItem),
                       [&context] { NewEquationInSelectedFrame(context); }, nullptr});
  host.RegisterAction({scribus_menu::kEditEquation, host.Translate(kKeyEditEquationItem),
                       [&context] { QXSuiteASB(context).EditEquation(); }, nullptr});
  host.RegisterAction({scribus_menu::kConvertPicture, host.Translate(kKeyConvertToEq),
                       [&context] { ConvertSelectedPicture(context); }, nullptr});
  host.RegisterAction({scribus_menu::kExportEquations, host.Translate(kKeyExportItem),
                       [&context] { ExportAllEquations(context); }, nullptr});
  host.RegisterAction({scribus_menu::kPreferences, host.Translate(kKeyPreferencesItem),
                       [&context] { QuorvitexActionComponent(context).DoAction(kActionPreferences); },
                       [&context] { return PreferencesState(context); }});
  for (int action : {scribus_menu::kNewEquation, scribus_menu::kEditEquation, scribus_menu::kConvertPicture,
                     scribus_menu::kExportEquations, scribus_menu::kPreferences})
    host.AddMenuItem(kMenu, action);
  // The script consumes a double-click only on an equation; it edits that one.
  host.AddPageEventHandler([&context](const pagehost::PageEvent& event) {
    if (event.kind != pagehost::PageEventKind::kDoubleClick) return false;
    QXSuiteASB(context).EditEquation();
    return true;
  });
}

}  // namespace vorne::qxplugin
