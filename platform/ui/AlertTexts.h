#pragma once
// What an alert shows, taken from its template: the message with the
// parameter texts put in for ^0 to ^3, and the buttons with the items that
// Return and Escape choose. Texts are UTF-8, ready for the screen; they are
// plain text whatever they look like (names from files end up in them).
#include "platform/ui/Alerts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorne {

struct AlertTexts {
  std::string message;
  std::vector<std::string> buttons;  // item 1 first
  std::int16_t defaultItem = 1;
  std::int16_t cancelItem = 0;  // 0: Escape chooses nothing
  bool fromTemplate = false;    // false: the plain stand-in for an unknown id
  std::string checkBox;         // the check box's label; empty: none
};

// The texts of the alert. An id without a usable template gives a plain
// alert, its message the parameter texts and one OK button, never an empty box.
AlertTexts AlertTextsFor(const AlertRecord& alert);

// `message` (single-byte) with each ^0 to ^3 replaced by that parameter; a
// caret before anything else stays as it is. Parameters are put in once, so
// a "^1" inside a parameter is not replaced again.
std::string FillAlertParameters(const std::string& message, const std::string (&params)[4]);

}  // namespace vorne
