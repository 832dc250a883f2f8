#pragma once
// What a dialog loop of the document window works with: the equation it
// edits, how the window shows a previewed change, where the dialog's
// messages come from and the preference file defaults are written to.
#include "platform/ui/DialogHandler.h"

#include <functional>
#include <string>

class CEqEdit;
class CPreference;

namespace vorne::dialogs {

// Where a dialog loop's messages come from: the user on screen through the
// dialog handler, or a script in tests (which may change the dialog's
// controls before it answers each message).
class DialogMessages {
 public:
  virtual ~DialogMessages() = default;
  virtual ui::MessageT Next(ui::StDialogHandler& handler, ui::LWindow& dialog) = 0;
};

struct ElementDialogSession {
  CEqEdit& edit;
  // The view draws the equation again after a preview.
  std::function<void()> redraw;
  // Null: the user's (DoDialog).
  DialogMessages* messages = nullptr;
  // The application's preference file, where the fence, root and large
  // operator defaults are written at once; null when none is open (the
  // default is then kept in memory only).
  CPreference* preferences = nullptr;
  // What the dialog's title names (the element it edits); empty: the title as described.
  std::string elementName;

  ui::MessageT Next(ui::StDialogHandler& handler, ui::LWindow& dialog) {
    return messages ? messages->Next(handler, dialog) : handler.DoDialog();
  }
  void Redraw() {
    if (redraw) redraw();
  }
};

}  // namespace vorne::dialogs
