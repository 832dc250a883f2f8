#pragma once
// Unicode code points written as UTF-8.
#include <string>

namespace vorne {

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace vorne
