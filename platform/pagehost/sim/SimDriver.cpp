/*
 * Plays the user's part by calling the host's own selection, event, menu and tool functions.
 * Clicks find the top item under the point with ItemAt, and page events go through
 * DispatchPageEvent, whose result decides whether the host's own reaction still follows. Menu
 * choices pass through Choose to RunAction.
 */
#include "platform/pagehost/sim/SimDriver.h"

namespace vorne::pagehost::sim {

void SimDriver::SelectText(DocumentId document, StoryId story, std::int32_t start, std::int32_t end) {
  m_Host.SelectText({document, story, start, end});
}

void SimDriver::PutCaret(DocumentId document, StoryId story, std::int32_t position) {
  m_Host.SelectText({document, story, position, position});
}

bool SimDriver::DoubleClickAt(DocumentId document, PagePoint where) {
  // A handler that takes the click ends it here, with the selection left as it was. Otherwise a
  // click on empty page clears the selection.
  if (m_Host.DispatchPageEvent({PageEventKind::kDoubleClick, document, where})) return true;
  const ItemRef hit = m_Host.ItemAt(document, where);
  m_Host.SelectItems(hit.IsValid() ? std::vector<ItemRef>{hit} : std::vector<ItemRef>{});
  return false;
}

std::vector<MenuEntry> SimDriver::RightClickAt(DocumentId document, PagePoint where) {
  const ItemRef hit = m_Host.ItemAt(document, where);
  // Selecting comes before the event and the state queries, so both see the clicked item as
  // selected. A click on empty page keeps the old selection.
  if (hit.IsValid()) m_Host.SelectItems({hit});
  std::vector<MenuEntry> shown;
  if (m_Host.DispatchPageEvent({PageEventKind::kRightButton, document, where})) return shown;
  for (const MenuEntry& entry : m_Host.ContextMenuItems()) {
    const auto state = m_Host.StateOfAction(entry.action);
    if (state && state->enabled) shown.push_back(entry);
  }
  return shown;
}

bool SimDriver::Choose(const std::vector<MenuEntry>& entries, const std::string& path) {
  // The first entry with this path decides, even when its action is disabled and a later entry has
  // the same path.
  for (const MenuEntry& entry : entries)
    if (entry.path == path) return m_Host.RunAction(entry.action);
  return false;
}

bool SimDriver::ChooseMenuItem(const std::string& path) { return Choose(m_Host.MenuItems(), path); }

bool SimDriver::ChooseContextMenuItem(const std::string& path) { return Choose(m_Host.ContextMenuItems(), path); }

bool SimDriver::DragTool(const std::string& name, const PageRect& rect) {
  for (const ToolSpec& tool : m_Host.Tools())
    if (tool.name == name && tool.frameAdded) {
      // The host draws the frame in a step of its own, and the tool's work
      // on it joins that step.
      const DocumentId document = m_Host.FrontDocument();
      if (!m_Host.BeginCommandSequence(document, SimHost::kNewFrameStepName)) return false;
      const ItemRef frame = m_Host.AddEmptyFrame(document, rect);
      if (frame.IsValid()) tool.frameAdded({}, frame);
      m_Host.EndCommandSequence();
      return frame.IsValid();
    } else if (tool.name == name && tool.dragged) {
      tool.dragged(m_Host.FrontDocument(), rect);
      return true;
    }
  return false;
}

}  // namespace vorne::pagehost::sim
