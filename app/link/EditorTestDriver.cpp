#include "app/link/EditorTestDriver.h"

#ifdef VORNE_TEST_DRIVER
#include "app/application/CEqApp.h"
#include "app/document/CEqDocument.h"
#include "editor/CEqEdit.h"
#include "platform/link/NotificationCenter.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vorne {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

void PlaySteps(CEqDocument& document, const std::vector<std::string>& steps) {
  for (const std::string& step : steps) {
    if (step.rfind("type ", 0) == 0) {
      if (CEqEdit* equation = document.Equation())
        for (char c : step.substr(5)) equation->EChar(static_cast<unsigned char>(c));
      document.MarkEdited();
    } else if (step == "save") {
      document.ObeyCommand(ui::kCmdSave, nullptr);
      return;  // the document is gone
    } else if (step == "close") {
      document.AttemptClose();
      return;
    }
  }
}

}  // namespace

void InstallEditorTestDriver(CEqApp& app, link::NotificationCenter& center) {
  auto pending = std::make_shared<std::vector<std::string>>();
  app.SetPluginDocumentObserver([pending](CEqDocument& document) {
    const std::vector<std::string> steps = std::move(*pending);
    pending->clear();
    PlaySteps(document, steps);
  });
  center.AddObserver("VORNE_TEST_DRIVER", [&app, pending](const link::Delivery& delivery) {
    const std::string* script = link::GetString(delivery.userInfo, "SCRIPT");
    if (!script) return;
    for (const std::string& command : Split(*script, ';')) {
      if (command == "quit")
        app.ObeyCommand(ui::kCmdQuit, nullptr);
      else if (command.rfind("next:", 0) == 0)
        *pending = Split(command.substr(5), ',');
    }
  });
}

}  // namespace vorne
#endif
