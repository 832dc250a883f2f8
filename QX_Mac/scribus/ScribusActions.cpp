#include "QX_Mac/scribus/ScribusActions.h"

#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/EquationExport.h"
#include "QX_Mac/NewEquationAction.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXActionIds.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/QuorvitexActionComponent.h"
#include "QX_Mac/RequestStarters.h"
#include "platform/core/Limits.h"

namespace vorne::qxplugin {

namespace {

constexpr const char* kMenu = "Vorne";

// The one selected frame, when exactly one is selected.
pagehost::ItemRef SingleSelectedFrame(const pagehost::PageHost& host) {
  const std::vector<pagehost::ItemRef> selection = host.LayoutSelection();
  return selection.size() == 1 ? selection[0] : pagehost::ItemRef{};
}

// An image frame with no picture, or with only the empty equation a new
// equation starts as (left behind when the editor closed it unsaved): a new
// equation may go there.
bool IsEmptyImageFrame(const pagehost::PageHost& host, const pagehost::ItemRef& frame) {
  if (!frame.IsValid() || host.KindOf(frame) != pagehost::ItemKind::kFrame) return false;
  const std::vector<pagehost::ItemId> children = host.Children(frame);
  if (children.empty()) return true;
  const std::optional<pagehost::LinkInfo> link =
      children.size() == 1 ? host.LinkOf({frame.document, children.front()}) : std::nullopt;
  std::string placeholder;
  return link && EnsureEmptyEquationFile(placeholder) && link->path == placeholder;
}

void NewEquationInSelectedFrame(PluginContext& context) {
  const pagehost::ItemRef frame = SingleSelectedFrame(context.host);
  if (!IsEmptyImageFrame(context.host, frame)) {
    showMessage(context.host, kKeySelectEmptyFrame);
    return;
  }
  // The placeholder goes in only when the editor can take the request: a
  // request that cannot start leaves the frame as it was.
  NewEquationAction action(context);
  if (action.EditorReachable()) action.replaceNewEquation(frame);
}

// Whether the one selected frame holds a picture whose file can be read.
bool HoldsReadablePicture(const pagehost::PageHost& host, const pagehost::ItemRef& frame) {
  return frame.IsValid() && !host.Children(frame).empty() &&
         CreateGraphicObjStream(host, frame, limits::kMaxPlugInFileBytes).has_value();
}

void ConvertSelectedPicture(PluginContext& context) {
  const pagehost::ItemRef frame = SingleSelectedFrame(context.host);
  if (!HoldsReadablePicture(context.host, frame)) {
    showMessage(context.host, kKeySelectPicture);
    return;
  }
  ConvertSelectedGraphicObjToEq(context, frame);
}

// Every command says what it needs when the selection does not give it.
void EditSelectedEquation(PluginContext& context) {
  QXSuiteASB suite(context);
  if (suite.CanEditEquation()) {
    suite.EditEquation();
    return;
  }
  const pagehost::ItemRef frame = SingleSelectedFrame(context.host);
  showMessage(context.host, HoldsReadablePicture(context.host, frame) ? kKeyPictureHoldsNoEquation : kKeySelectEquation);
}

}  // namespace

void RegisterScribusActions(PluginContext& context) {
  pagehost::PageHost& host = context.host;
  // The labels are the plug-in's own texts, as on every host.
  host.RegisterAction({scribus_menu::kNewEquation, host.Translate(kKeyNewEquationItem),
                       [&context] { NewEquationInSelectedFrame(context); }, nullptr});
  host.RegisterAction({scribus_menu::kEditEquation, host.Translate(kKeyEditEquationItem),
                       [&context] { EditSelectedEquation(context); }, nullptr});
  host.RegisterAction({scribus_menu::kConvertPicture, host.Translate(kKeyConvertToEq),
                       [&context] { ConvertSelectedPicture(context); }, nullptr});
  host.RegisterAction({scribus_menu::kExportEquations, host.Translate(kKeyExportItem),
                       [&context] { ExportAllEquations(context); }, nullptr});
  host.RegisterAction({scribus_menu::kPreferences, host.Translate(kKeyPreferencesItem),
                       [&context] { QuorvitexActionComponent(context).DoAction(kActionPreferences); },
                       // Always offered: on a first start it is where the
                       // editor's path is set, before any equation exists.
                       nullptr});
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
