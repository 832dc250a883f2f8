#pragma once
// The plug-in's tool in the host's tool box: the user drags a rectangle,
// the host makes a graphic frame of it, and the frame receives a new empty
// equation that the editor is asked to edit. The tool names itself and its
// tracker; the register tells the host which tracker belongs to the tool.
#include "platform/pagehost/PageHostTypes.h"

#include <string>

namespace vorne::qxplugin {

struct PluginContext;

// The tool's widget rectangle in the tool box, in pixels.
struct ToolRect {
  int left = 0;
  int top = 0;
  int right = 26;
  int bottom = 22;
};

class QXTool {
 public:
  explicit QXTool(PluginContext& context) : m_Context(context) {}
  // Adds the tool to the host's tool box under its translated name.
  void Init();
  bool IsSelectionTool() const { return true; }
  static ToolRect WidgetRect() { return {}; }

 private:
  PluginContext& m_Context;
};

// Follows one drag; made by the host for each.
class QXTracker {
 public:
  explicit QXTracker(PluginContext& context) : m_Context(context) {}
  // The path the tracker makes is a graphic frame.
  bool IsGraphicFrame() const { return true; }
  // After the host has added the new frame under `parent`: the new equation.
  void AddToHierarchy(const pagehost::ItemRef& parent, const pagehost::ItemRef& newItem);

 private:
  PluginContext& m_Context;
};

class QXTrackerRegister {
 public:
  // The host's drag with the tool named `toolName` is followed by a tracker.
  static void Register(PluginContext& context, const std::string& toolName);
};

}  // namespace vorne::qxplugin
