#include "QX_Mac/scribus/ScribusActions.h"

#include "QX_Mac/NewEquationAction.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/QXSuite.h"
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

}  // namespace

void RegisterScribusActions(PluginContext& context) {
  pagehost::PageHost& host = context.host;
  host.RegisterAction(
      {scribus_menu::kNewEquation, "New Equation", [&context] { NewEquationInSelectedFrame(context); }, nullptr});
  host.RegisterAction(
      {scribus_menu::kEditEquation, "Edit Equation", [&context] { QXSuiteASB(context).EditEquation(); }, nullptr});
  host.RegisterAction({scribus_menu::kConvertPicture, "Convert Picture to Equation",
                       [&context] { ConvertSelectedPicture(context); }, nullptr});
  host.AddMenuItem(kMenu, scribus_menu::kNewEquation);
  host.AddMenuItem(kMenu, scribus_menu::kEditEquation);
  host.AddMenuItem(kMenu, scribus_menu::kConvertPicture);
  // The script consumes a double-click only on an equation; it edits that one.
  host.AddPageEventHandler([&context](const pagehost::PageEvent& event) {
    if (event.kind != pagehost::PageEventKind::kDoubleClick) return false;
    QXSuiteASB(context).EditEquation();
    return true;
  });
}

}  // namespace vorne::qxplugin
