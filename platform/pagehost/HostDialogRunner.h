#pragma once
// A plug-in dialog run on the toolkit's own modal handler, for a host that
// does not run the plug-in's dialogs itself (the plug-in in a process of its
// own beside the layout program): the window is made from the plug-in's
// description, the controller fills it and the observer hears its controls.
// OK asks the controller to validate: a field it names keeps the dialog open
// with that field ready for typing; otherwise the fields are applied and the
// dialog closes. Cancel, Escape and the close box change nothing.
#include "platform/pagehost/HostDialogs.h"

#include <chrono>
#include <functional>

namespace vorne::pagehost {

enum class HostDialogEnd : std::uint8_t {
  kNotShown,  // no toolkit that shows dialogs, or no such description
  kCancelled,
  kApplied,
};

// Work that goes on while the dialog waits for the user; when it answers
// false the dialog closes as if cancelled (what it worked for is gone).
struct ModalTurn {
  std::chrono::milliseconds every{0};
  std::function<bool()> work;
};

HostDialogEnd RunHostDialog(ui::ResIDT descriptionId, DialogController& controller, DialogObserver* observer,
                            const ModalTurn& turn = {});

}  // namespace vorne::pagehost
