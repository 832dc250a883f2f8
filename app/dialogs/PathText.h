#pragma once
// File names are bytes; a text field shows UTF-8. A path that is not valid
// UTF-8 is shown with a replacement character for each bad byte, and the
// caller keeps the bytes themselves for as long as the field is untouched.
#include <string>
#include <string_view>

namespace vorne::dialogs {

bool IsValidUtf8(std::string_view bytes);
std::string ShownPathText(std::string_view bytes);

}  // namespace vorne::dialogs
