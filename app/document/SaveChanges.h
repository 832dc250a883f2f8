#pragma once
// The question asked before a changed document closes or the program quits.
#include <string>

namespace vorne {

// The alert's items.
enum class SaveChangesAnswer { kSave = 1, kCancel = 2, kDontSave = 3 };

SaveChangesAnswer AskSaveChanges(const std::string& documentName);

}  // namespace vorne
