#pragma once
// Plain text turned into a content block: one box per line, characters in
// runs, blanks and tabs as spaces.
#include "foundation/HString.h"

#include <cstddef>

namespace qxf {

// Whether the system or keyboard script is a two-byte one (Japanese,
// traditional Chinese, Korean, simplified Chinese); false unless set.
extern bool gTwoByteScript;

// Appends the content block of `length` bytes of plain text; nothing for no text.
void ConvertTextToContent(const char* text, std::size_t length, HString& out);
// The same for a movable block, whose size is the text's length.
void ConvertTextToContent(char** text, HString& out);

}  // namespace qxf
