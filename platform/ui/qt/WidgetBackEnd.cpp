#include "platform/ui/qt/WidgetBackEnd.h"

#include "platform/ui/qt/QtUiBackEnd.h"

#include <cstdlib>
#include <string_view>

namespace vorne::ui {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Qt's platforms that draw into memory only.
bool ShowsNothing(std::string_view platform) { return platform == "offscreen" || platform == "minimal"; }

}  // namespace

WidgetBackEndEnvironment WidgetBackEndEnvironment::OfProcess() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

std::string WhyWidgetsCannotShow(const WidgetBackEndEnvironment& environment) {
  if (ShowsNothing(environment.platform)) return "the Qt platform \"" + environment.platform + "\" shows no windows";
  if (environment.display.empty() && environment.waylandDisplay.empty()) return "no display (DISPLAY is not set)";
  return {};
}

std::unique_ptr<UiBackEnd> MakeWidgetBackEnd(int& argc, char** argv, std::string* why) {
  std::string reason = WhyWidgetsCannotShow(WidgetBackEndEnvironment::OfProcess());
  if (!reason.empty()) {
    if (why) *why = std::move(reason);
    return nullptr;
  }
  return std::make_unique<QtUiBackEnd>(argc, argv);
}

}  // namespace vorne::ui
