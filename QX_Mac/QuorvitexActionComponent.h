#pragma once
// The plug-in's actions: what each menu and context-menu item does, and
// whether (and under which label) it is offered for the current selection.
#include "QX_Mac/IntelliSearch.h"
#include "platform/pagehost/PageHost.h"

#include <map>
#include <string>
#include <vector>

namespace vorne::qxplugin {

struct PluginContext;
class IQXSuite;

// One action the host asks about, and what it is told.
struct ActionStateEntry {
  pagehost::ActionId id = 0;
  bool enabled = false;
  std::string name;  // empty: left as it was
};

// The undo name of a text-to-equation conversion (end delimiter, text
// taken away and placeholder in its place).
inline constexpr const char* kConvertTextStep = "Convert Text To Equation";

class QuorvitexActionComponent {
 public:
  explicit QuorvitexActionComponent(PluginContext& context) : m_Context(context) {}

  void DoAction(pagehost::ActionId id);
  // Sets each listed action's state, and the convert actions' names.
  void UpdateActionStates(std::vector<ActionStateEntry>& list);

  void DoNewEquation();
  void DoEditEquation();
  void DoExport();
  void ConvertToEquation(pagehost::ActionId id);
  void DoHandleDynamic(pagehost::ActionId id);
  // Takes the selected text away and asks for its equation in one step:
  // the placeholder stands where the text was. True when a request started.
  bool GetSelectedTextEquation(IQXSuite& suite);
  // Deletes [start, start + length) when it lies inside the story and is
  // not all of it.
  bool DeleteText(const pagehost::TextRange& story, std::int32_t start, std::int32_t length);

  // The delimiter pairs of the conversion preferences in the order they
  // are tried (a user start delimiter of two or more characters first).
  static DelimiterPairs ConversionDelimiterPairs(const struct EqConversionPref& pref);
  // The state every action not named otherwise gets: enabled exactly when
  // an equation is selected.
  static bool DefaultActionEnabled(PluginContext& context);

 private:
  PluginContext& m_Context;
};

// Registers the plug-in's actions with the host and puts them into its
// menu; each asks the component for its state and runs through it.
void RegisterPluginActions(PluginContext& context);

class AboutBoxAction {
 public:
  static void OpenDialog(PluginContext& context);
};

class PreferencesAction {
 public:
  // True when the dialog was opened.
  static bool OpenDialog(PluginContext& context);
};

}  // namespace vorne::qxplugin
