#pragma once
// The file choosers shown with Qt's own file dialog: the save dialog with
// the program's custom area added below the name field, and the open dialog.
#include "platform/ui/FileDialogs.h"

namespace vorne::ui {

class QtFileDialogs : public FileDialogBackEnd {
 public:
  PutFileReply RunPutFile(const PutFileOptions& options, PutFileClient& client) override;
  std::vector<std::string> RunGetFiles(const GetFileOptions& options) override;
  std::string RunChooseFolder(const std::string& windowTitle) override;
};

}  // namespace vorne::ui
