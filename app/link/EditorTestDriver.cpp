#include "app/link/EditorTestDriver.h"

#ifdef VORNE_TEST_DRIVER
#include "app/application/CEqApp.h"
#include "app/document/CEqDocument.h"
#include "app/document/DocumentList.h"
#include "app/link/PluginLink.h"
#include "editor/CAction.h"
#include "editor/CEqEdit.h"
#include "editor/PaletteGroups.h"
#include "platform/link/NotificationCenter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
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

// The file takes its name once whole, so that a test waiting for it never
// reads half of it.
void WriteWhole(const std::string& path, const std::string& text) {
  const std::string part = path + ".part";
  std::ofstream(part, std::ios::trunc) << text;
  std::rename(part.c_str(), path.c_str());
}

// The system's monotonic clock, in seconds: the moment a document was made
// and shown, for a benchmark in another process that reads the same clock.
std::string MonotonicSeconds() {
  std::ostringstream text;
  text << std::fixed << std::setprecision(6)
       << std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() << '\n';
  return text.str();
}

void PlaySteps(CEqDocument& document, const std::vector<std::string>& steps) {
  for (const std::string& step : steps) {
    if (step.rfind("type ", 0) == 0) {
      if (CEqEdit* equation = document.Equation())
        for (char c : step.substr(5)) equation->EChar(static_cast<unsigned char>(c));
      document.MarkEdited();
    } else if (step == "fraction") {
      // A fraction template at the caret, which the next letters fill
      // (numerator first).
      if (CEqEdit* equation = document.Equation()) equation->ed_key_commands().ETemplate(kGroupFraction, 0);
      document.MarkEdited();
    } else if (step == "tab" || step == "end") {
      if (CEqEdit* equation = document.Equation())
        equation->ed_key_commands().EMove(step == "tab" ? kActionTab : kActionEnd);
    } else if (step.rfind("mark ", 0) == 0) {
      WriteWhole(step.substr(5), MonotonicSeconds());
    } else if (step == "save") {
      document.ObeyCommand(ui::kCmdSave, nullptr);
      return;  // the document is gone
    } else if (step == "close") {
      document.AttemptClose();
      return;
    }
  }
}

// The newest document still open for a plug-in's request plays the steps.
void PlayOnOpenRequest(const std::vector<std::string>& steps) {
  const std::vector<CEqDocument*> documents = Documents();
  for (auto document = documents.rbegin(); document != documents.rend(); ++document)
    if ((*document)->isMadeFromOutside()) {
      PlaySteps(**document, steps);
      return;
    }
}

// One line for each document made for a plug-in's request: whether the
// requester still takes its answer ("listened") or not ("withdrawn").
std::string RequestsReport() {
  std::string report;
  pluginlink::PluginLink* link = pluginlink::InstalledPluginLink();
  for (CEqDocument* document : Documents())
    if (document->isMadeFromOutside())
      report += link && link->RequesterListens(document->getContentsIndex()) ? "listened\n" : "withdrawn\n";
  return report;
}

}  // namespace

void InstallEditorTestDriver(CEqApp& app, link::NotificationCenter& center) {
  auto pending = std::make_shared<std::vector<std::string>>();
  app.SetPluginDocumentObserver([pending](CEqDocument& document) {
    const std::vector<std::string> steps = std::move(*pending);
    pending->clear();
    PlaySteps(document, steps);
  });
  auto play = [&app, pending](const std::string& script) {
    for (const std::string& command : Split(script, ';')) {
      if (command == "quit")
        app.ObeyCommand(ui::kCmdQuit, nullptr);
      else if (command.rfind("next:", 0) == 0)
        *pending = Split(command.substr(5), ',');
      else if (command.rfind("open:", 0) == 0)
        PlayOnOpenRequest(Split(command.substr(5), ','));
      else if (command.rfind("report:", 0) == 0)
        WriteWhole(command.substr(7), RequestsReport());
    }
  };
  // A script in the environment plays as soon as the editor runs, before any
  // request reaches it (an editor launched by a plug-in gets no earlier post).
  if (const char* script = std::getenv(kTestDriverScriptVariable)) play(script);
  center.AddObserver("VORNE_TEST_DRIVER", [play](const link::Delivery& delivery) {
    if (const std::string* script = link::GetString(delivery.userInfo, "SCRIPT")) play(*script);
  });
}

}  // namespace vorne
#endif
