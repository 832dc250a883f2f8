/*
 * Starts four kinds of editor request and reduces each outcome to 1 or 0. The three that work on
 * an existing item first create its stream, then refuse an item already under way, then start.
 * Text conversion has no item yet, so it inserts an empty equation and lets the caller remove the
 * text before the request goes out.
 */
#include "QX_Mac/RequestStarters.h"

#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/RequestThread.h"
#include "platform/core/Limits.h"

namespace vorne::qxplugin {

namespace {

// Slot 0 is a valid start and gives 1; no value and a negative slot both give 0.
std::int16_t Started(const std::optional<int>& entry) { return entry && *entry >= 0 ? 1 : 0; }

// A second request for an item whose first is still under way would place
// its answer over the first one's (or find the item gone): it is refused,
// with a word, and the editor comes forward.
bool RefusedWhileUnderWay(PluginContext& context, const pagehost::ItemRef& item) {
  if (!context.threads.isEditing(item)) return false;
  showMessage(context.host, kKeyRequestUnderWay);
  context.editor.BringToFront(kEditorCreator);
  return true;
}

}  // namespace

std::int16_t ApplyStyleToEquation(PluginContext& context, const pagehost::ItemRef& item) {
  // Tested first, so an item without a stream is refused without a message.
  if (!CreateEquationEPSStream(context.host, item, EquationStreamBound())) return 0;
  if (RefusedWhileUnderWay(context, item)) return 0;
  return Started(StartRequest(context, kModeStyleSet, item));
}

std::int16_t ConvertEqToText(PluginContext& context, const pagehost::ItemRef& item) {
  if (!CreateEquationEPSStream(context.host, item, EquationStreamBound())) return 0;
  if (RefusedWhileUnderWay(context, item)) return 0;
  return Started(StartRequest(context, kModeEquationToText, item));
}

std::int16_t ConvertSelectedGraphicObjToEq(PluginContext& context, const pagehost::ItemRef& item) {
  if (!CreateGraphicObjStream(context.host, item, limits::kMaxPlugInFileBytes)) return 0;
  if (RefusedWhileUnderWay(context, item)) return 0;
  return Started(StartRequest(context, kModeGraphicToEquation, item));
}

// A failure after the insertion leaves the placeholder in the story. The caller must therefore
// hold an open command sequence and abort it on 0, as GetSelectedTextEquation does.
std::int16_t ConvertSelectedTextToEquation(
    PluginContext& context, const std::string& text,
    const std::function<bool(const pagehost::ItemRef& placeholder)>& takeTextAway) {
  std::string path;
  if (!EnsureEmptyEquationFile(path)) return 0;
  EquationInfo inserted;
  if (QXSuiteASB(context).InlineEquation(path, inserted) != 0 || !inserted.IsValid()) return 0;
  if (takeTextAway && !takeTextAway(inserted)) return 0;
  return Started(StartRequest(context, kModeTextToEquation, inserted, &text));
}

}  // namespace vorne::qxplugin
