#pragma once
// The user of the simulated host: selects items and text, puts the caret,
// double-clicks and right-clicks on the page, chooses menu items and tools,
// and lets the idle tasks run until they settle.
#include "platform/pagehost/sim/SimHost.h"

namespace vorne::pagehost::sim {

class SimDriver {
 public:
  explicit SimDriver(SimHost& host) : m_Host(host) {}

  void SelectItems(const std::vector<ItemRef>& items) { m_Host.SelectItems(items); }
  void SelectText(DocumentId document, StoryId story, std::int32_t start, std::int32_t end);
  void PutCaret(DocumentId document, StoryId story, std::int32_t position);

  // A double-click goes to the event handlers first; when none takes it the
  // host selects the item under the point. True when a handler took it.
  bool DoubleClickAt(DocumentId document, PagePoint where);
  // A right-click selects the item under the point, lets the handlers see
  // it, and returns the context menu's entries that are enabled.
  std::vector<MenuEntry> RightClickAt(DocumentId document, PagePoint where);

  // Chooses the menu or context-menu entry of that path; false when it is
  // missing or disabled.
  bool ChooseMenuItem(const std::string& path);
  bool ChooseContextMenuItem(const std::string& path);
  // Drags the named tool over a rectangle of the front document; a tool
  // that draws frames gets the new frame, all in one undo step.
  bool DragTool(const std::string& name, const PageRect& rect);

  // Runs idle tasks until none is left (true) or `maxSteps` steps ran.
  bool RunIdleTasksUntilSettled(int maxSteps = 10000) { return m_Host.RunIdleTasks(maxSteps); }

 private:
  bool Choose(const std::vector<MenuEntry>& entries, const std::string& path);
  SimHost& m_Host;
};

}  // namespace vorne::pagehost::sim
