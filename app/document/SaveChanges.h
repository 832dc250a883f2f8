#pragma once
// The question asked before a changed document closes or the program quits.
#include <string>

namespace vorne {

namespace ui {
class LWindow;
}

// The alert's items.
enum class SaveChangesAnswer { kSave = 1, kCancel = 2, kDontSave = 3 };

// Asked over the document's window (null: over the window in use).
SaveChangesAnswer AskSaveChanges(const std::string& documentName, const ui::LWindow* window);

}  // namespace vorne
