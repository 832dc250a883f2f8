#include "QX_Mac/NewEquationAction.h"

#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/ProcessCmdUtils.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/RequestThread.h"

namespace vorne::qxplugin {

EquationAction::EquationAction(PluginContext& context)
    : m_Context(context), m_EditorError(context.editor.runApplication(kEditorCreator)) {}

bool NewEquationAction::isFocusOnTextFrame() { return QXSuiteASB(m_Context).CanInlineEquation(); }

bool NewEquationAction::saveEmptyEPSFile(std::string& file) { return EnsureEmptyEquationFile(file); }

bool NewEquationAction::addEmptyQXEPSToSelectedTextFrame(EquationInfo& info) {
  std::string path;
  if (!saveEmptyEPSFile(path)) return false;
  return QXSuiteASB(m_Context).InlineEquation(path, info) != 1;
}

bool NewEquationAction::addNewEquation() {
  if (!isFocusOnTextFrame()) {
    showMessage(m_Context.host, kKeyNoTextFocus);
    return false;
  }
  EquationInfo info;
  if (!addEmptyQXEPSToSelectedTextFrame(info)) return false;
  return StartRequest(m_Context, kModeNewInline, info).has_value();
}

bool NewEquationAction::replaceNewEquation(const pagehost::ItemRef& frame) {
  if (!frame.IsValid()) return false;
  std::string path;
  if (!saveEmptyEPSFile(path)) return false;
  pagehost::ItemRef made;
  if (ProcessImportFile(m_Context, frame.document, path, made) != 0) return false;
  // The imported frame takes the drawn one's place and bounds, so it is the
  // item the request works on from here.
  if (ProcessReplace(m_Context, frame, made) != 0 || ProcessEmbedLink(m_Context, made) != 0) return false;
  return StartRequest(m_Context, kModeNewInFrame, made).has_value();
}

bool NewEquationAction::addNewEquationOnLayer(const std::string& eps) {
  pagehost::PageHost& host = m_Context.host;
  const pagehost::DocumentId document = host.FrontDocument();
  if (document == pagehost::kNoDocument || !host.BeginCommandSequence(document, kNewEquationOnLayerStep)) return false;
  const auto fail = [&] {
    host.AbortCommandSequence();
    return false;
  };
  if (ProcessImportAndLoadPlaceGun(m_Context, document, eps) != 0) return fail();
  if (m_Context.pref.embedEquations && ProcessEmbedLink(m_Context, host.PlaceGunItem(document)) != 0) return fail();
  return host.EndCommandSequence();
}

}  // namespace vorne::qxplugin
