#pragma once
// The batch conversion window as a drop area: files and folders dragged onto
// it from the file manager join its list. Only local files and folders that
// exist are taken; other URLs are left out, and a drop that names none of
// them is refused.
#include "platform/ui/Drag.h"
#include "platform/ui/Window.h"

#include <functional>
#include <string>
#include <vector>

namespace vorne::dialogs {

// The files and folders on this machine that a URL list names and that
// exist now, byte for byte as the file system names them.
std::vector<std::string> DroppedPaths(const std::string& uriList);

class BatchDropWindow : public ui::LWindow, public ui::LDropArea {
 public:
  using LWindow::LWindow;
  using PathsDropped = std::function<void(const std::vector<std::string>& paths)>;
  // What takes the paths of a drop; none: the window takes no drops.
  void SetPathsDropped(PathsDropped take) { m_Take = std::move(take); }

  bool ItemIsAcceptable(const ui::DropData& data) override;
  bool ReceiveDragItem(const ui::DropData& data, const ui::DropPlace& place) override;

 private:
  PathsDropped m_Take;
};

}  // namespace vorne::dialogs
