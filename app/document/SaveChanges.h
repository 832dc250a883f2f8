#pragma once
// The questions asked before a changed document closes or the program
// quits, and before a save would replace another program's changes.
#include <string>

namespace vorne {

namespace ui {
class LWindow;
}

// The alert's items.
enum class SaveChangesAnswer { kSave = 1, kCancel = 2, kDontSave = 3 };

// Asked over the document's window (null: over the window in use).
SaveChangesAnswer AskSaveChanges(const std::string& documentName, const ui::LWindow* window);

// The question asked before a save would replace a file another program
// changed since the document read or wrote it. Cancel is the default: a
// press of Return never loses the other program's changes.
enum class ChangedFileAnswer { kSaveAnyway = 1, kSaveAs = 2, kCancel = 3 };

ChangedFileAnswer AskSaveOverChangedFile(const std::string& documentName);

}  // namespace vorne
