#pragma once
// New equations in the layout. Each starts as a placeholder, the built-in
// empty equation, placed inline at the text caret or into a frame drawn
// with the plug-in's tool, and a request asks the editor to edit it. The
// editor's answer to a request for an equation on the page is loaded into
// the host's place gun. Every action first makes sure the editor runs.
#include "QX_Mac/ThreadManager.h"
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <string>

namespace vorne::qxplugin {

struct PluginContext;

inline constexpr const char* kNewEquationOnLayerStep = "New Equation On Layer";

class EquationAction {
 public:
  // Brings the editor to the front, launching it when it does not run.
  explicit EquationAction(PluginContext& context);

  // Whether the editor runs or its launch was started; when not, the user
  // has been told and the action is to leave the document as it is.
  bool EditorReachable() const { return m_EditorError == 0; }

 protected:
  PluginContext& m_Context;

 private:
  std::int16_t m_EditorError = 0;
};

class NewEquationAction : public EquationAction {
 public:
  using EquationAction::EquationAction;

  // A placeholder inline at the caret and a request for it; without a text
  // caret the message "0x7D200kStrKeyMsg15" and nothing else. True when a
  // request was started.
  bool addNewEquation();
  bool isFocusOnTextFrame();
  bool addEmptyQXEPSToSelectedTextFrame(EquationInfo& info);
  // The placeholder in place of a frame just drawn, and a request for it.
  bool replaceNewEquation(const pagehost::ItemRef& frame);
  // The placeholder file, written again unless it holds exactly the
  // built-in equation; `file` receives its path.
  bool saveEmptyEPSFile(std::string& file);
  // The editor's EPS loaded into the front document's place gun (embedded
  // when the preferences say so), in one undo step.
  bool addNewEquationOnLayer(const std::string& eps);
};

}  // namespace vorne::qxplugin
