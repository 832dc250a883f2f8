/*
 * Turns the URI list of a file drag into paths that exist and hands them to the window's callback.
 * A drop with no usable path, or one that arrives while no callback is set, beeps and is refused.
 */
#include "app/dialogs/BatchDropWindow.h"

#include "app/application/DropRecords.h"
#include "platform/ui/Beep.h"

#include <filesystem>
#include <system_error>

namespace vorne::dialogs {

std::vector<std::string> DroppedPaths(const std::string& uriList) {
  std::vector<std::string> paths;
  for (const std::string& path : LocalFilesOfUriList(uriList)) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A path whose status cannot be read is skipped alone; the rest of the list still counts.
    if (error) continue;
    if (std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status)) paths.push_back(path);
  }
  return paths;
}

bool BatchDropWindow::ItemIsAcceptable(const ui::DropData& data) {
  return m_Take && data.HasFlavor(ui::kFlavorFileList);
}

bool BatchDropWindow::ReceiveDragItem(const ui::DropData& data, const ui::DropPlace&) {
  const std::optional<ui::FlavorBytes> list = data.FlavorData(ui::kFlavorFileList);
  const std::vector<std::string> paths =
      list ? DroppedPaths(std::string(list->begin(), list->end())) : std::vector<std::string>{};
  if (paths.empty() || !m_Take) {
    SysBeep();
    return false;
  }
  m_Take(paths);
  return true;
}

}  // namespace vorne::dialogs
