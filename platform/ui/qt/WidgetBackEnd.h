#pragma once
// Qt's widget back end for a program whose own code must not see Qt (the
// page-layout plug-in's process, which shows only dialogs). It is made only
// where its windows can reach the user: Qt ends the process when it finds no
// display, and a dialog on a platform that shows nothing would wait for an
// answer nobody can give.
#include "platform/ui/UiBackEnd.h"

#include <memory>
#include <string>

namespace vorne::ui {

struct WidgetBackEndEnvironment {
  std::string platform;        // QT_QPA_PLATFORM
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  static WidgetBackEndEnvironment OfProcess();
};

// Why no window of the widget back end could reach the user in this
// environment; empty when one can.
std::string WhyWidgetsCannotShow(const WidgetBackEndEnvironment& environment);

// The back end, installed as the current one, or null with the reason.
// argc and argv must outlive it (Qt takes its own options out of them).
std::unique_ptr<UiBackEnd> MakeWidgetBackEnd(int& argc, char** argv, std::string* why);

}  // namespace vorne::ui
